#pragma once
// The character shop. Its class-wide `count` is the selected avatar, which the level uses.

#include "platform/Script.h"

namespace velquora {

class gameplay : public Script<gameplay> {
public:
    // Index of the shown (selected) avatar; child `count` of the avatar rig in a level.
    // Class-wide: 0 at program start (see gameplay.cpp).
    static int count;
};

}  // namespace velquora
