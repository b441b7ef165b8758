#include "guidance/CutScenes.h"

namespace velquora {

// Skeleton: being written.
void CutScenes::CutSceneOne() {}
void CutScenes::CutSceneTwo() {}
void CutScenes::CutScene5() {}
void CutScenes::CutScene7() {}
void CutScenes::CutSceneFour2() {}
Sequence CutScenes::Performing1() { co_return; }
Sequence CutScenes::Performing2() { co_return; }
Sequence CutScenes::PerformingCutScene5() { co_return; }
Sequence CutScenes::Performing7() { co_return; }
Sequence CutScenes::PerformingCutSceneFour2() { co_return; }

}  // namespace velquora
