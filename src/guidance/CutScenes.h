#pragma once
// The scripted cut scenes of levels 3, 5 and 7, cut scene one that ends a level, and cut
// scene four-two. Each shows a cut-scene set (a child of the level root) while the play
// camera is hidden, covers the switch back with the screen fade, removes the set and hands
// the level back.

#include "platform/Script.h"
#include "platform/Sequence.h"

namespace velquora {

class GameManager;

class CutScenes : public Script<CutScenes> {
public:
    ScriptRef<GameManager> GM;

    void CutSceneOne();
    void CutSceneTwo();
    void CutScene5();
    void CutScene7();
    void CutSceneFour2();

    Sequence Performing1();
    Sequence Performing2();
    Sequence PerformingCutScene5();
    Sequence Performing7();
    Sequence PerformingCutSceneFour2();
};

}  // namespace velquora
