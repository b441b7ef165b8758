#pragma once
// The level-1 walkthrough: after the camera tour it shows its cards one every 2 s while the
// avatar rig walks by itself; closing it shows the start card and, 2 s later, hands over to the
// instruction card.

#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

#include <vector>

namespace velquora {

class GameManager;

class TutorialOne : public Script<TutorialOne> {
public:
    std::vector<ObjectRef> Objects;  // the cards, in display order; the ninth hides the skip control
    ObjectRef LetsStart;             // the start card shown once the walkthrough is closed
    ScriptRef<GameManager> GM;       // replaced on start by the scene's level controller

    void start() override;
    // Bound to the walkthrough's close controls.
    void CloseTutorial();

    Sequence StartTutorial();
    Sequence GameStart();

private:
    // One hand-over per walkthrough: a second close before it runs starts no second one.
    bool gameStarted_ = false;
};

}  // namespace velquora
