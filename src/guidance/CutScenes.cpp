/*
 * Runs each cut scene as a timed sequence that swaps cameras and removes its set from the level
 * root. The public methods only start a sequence and return at once. Sets are found by child
 * index, so the order of the root's children and the moment of each removal matter.
 */
#include "guidance/CutScenes.h"

#include "cameras/CamBack.h"
#include "levelplay/GameManager.h"

namespace velquora {

void CutScenes::CutSceneOne() {
    GM->RunFast.hide();
    startSequence(Performing1());
}

void CutScenes::CutSceneTwo() { startSequence(Performing2()); }
void CutScenes::CutScene5() { startSequence(PerformingCutScene5()); }
void CutScenes::CutScene7() { startSequence(Performing7()); }
void CutScenes::CutSceneFour2() { startSequence(PerformingCutSceneFour2()); }

Sequence CutScenes::Performing1() {
    GM->GUIOff();
    GM->ImageFade();
    // The fade covers the screen in about 0.25 s and holds for another second, so a swap made 1 s
    // after ImageFade happens out of sight. The other sequences rely on the same wait.
    co_await wait(1);
    const ObjectRef root = GM->levelRoot();
    const ObjectRef set = root.child(2);  // counted before the removal below
    root.child(1).destroy();
    GM->MainCamera.hide();
    set.show();
    GM->avatarRig().hide();
    co_await wait(6);
    // Set last, so the set has had its 6 seconds on screen first.
    GM->win = true;
}

Sequence CutScenes::Performing2() {
    GM->MainCamera.hide();
    co_await wait(12);
    GM->ImageFade();
    co_await wait(1);
    GM->levelRoot().child(0).destroy();  // the set: the task queue moves up to child 0
    GM->MainCamera.show();
    GM->StartLevel();
    GM->Instructions();
}

Sequence CutScenes::PerformingCutScene5() {
    GM->MainCamera.hide();
    co_await wait(8);
    GM->ImageFade();
    co_await wait(1);
    GM->MainCamera.show();
    GM->levelRoot().child(0).destroy();  // the set: the task queue moves up to child 0
    GM->Instructions();
    GM->StartLevel();
}

Sequence CutScenes::Performing7() {
    GM->MainCamera.hide();
    GM->avatarAnimator().setBool("jerk", true);
    co_await wait(3);
    GM->avatarAnimator().setBool("jerk", false);
    const ObjectRef set = GM->levelRoot().child(0);
    // The set passes from its animator to its CamBack script after the 3 s jerk, and stays on
    // screen for 6 s more.
    set.animator().setEnabled(false);
    scriptOn<CamBack>(set).setEnabled(true);
    co_await wait(6);
    GM->ImageFade();
    co_await wait(1);
    GM->levelRoot().child(0).destroy();  // the set: the task queue moves up to child 0
    GM->MainCamera.show();
    GM->Instructions();
}

Sequence CutScenes::PerformingCutSceneFour2() {
    GM->ImageFade();
    co_await wait(1);
    GM->JoyStick.hide();
    GM->MainCamera.hide();
    GM->levelRoot().child(1).show();
    co_await wait(5);
    GM->ImageFade();
    co_await wait(1);
    GM->JoyStick.show();
    GM->MainCamera.show();
    // The set is child 1 here, so removing it leaves child 0 at its index.
    GM->levelRoot().child(1).destroy();
    GM->taskQueue().child(0).show();
}

}  // namespace velquora
