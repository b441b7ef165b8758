#pragma once
// Makes the model the shop selected the avatar the player sees, whichever child of the rig the
// level shows.
//
// The level shows child 0 or child 1 of the rig by its opening, while the tasks drive child
// gameplay::count. Every child of the rig is one shop avatar's model (its look in child "Model",
// its body, which meets the route's checkpoints, its scripts and props); on start this script
// shows the selected model and turns every other model into an empty slot: look hidden, body
// off. So whichever child the level shows, the one look on screen, the Person the route reaches,
// the animator the tasks set and the props they show belong to the selected model. A selection
// with no model leaves the rig as authored.

#include "platform/Script.h"

namespace velquora {

class AvatarChoice : public Script<AvatarChoice> {
public:
    void start() override;
};

}  // namespace velquora
