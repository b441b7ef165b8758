#pragma once
// The typewriter reveal of an authored text: one character every 0.04 s, each with a click,
// added to whatever the text widget already shows.

#include "platform/Components.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

#include <string>

namespace velquora {

class GameManager;

class T_Text : public Script<T_Text> {
public:
    std::string Statement;      // the text to reveal
    TextRef MyText;             // where it is typed
    ScriptRef<GameManager> GM;  // replaced on start by the scene's level controller; plays the click

    void start() override;

    Sequence TextComplete();
};

}  // namespace velquora
