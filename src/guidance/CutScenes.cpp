#include "guidance/CutScenes.h"

#include "cameras/CamBack.h"
#include "levelplay/GameManager.h"
#include "shop/gameplay.h"

namespace velquora {

namespace {

// The current level's root; missing for a level number outside the authored roots.
ObjectRef levelRoot(const ScriptRef<GameManager>& gm) { return listElement(gm->levels, gm->Level - 1); }

// The avatar model the shop selected, on the avatar rig.
ObjectRef avatar(const ScriptRef<GameManager>& gm) { return listElement(gm->Character, 0).child(gameplay::count); }

}  // namespace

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
    co_await wait(1);
    const ObjectRef root = levelRoot(GM);
    const ObjectRef set = root.child(2);  // counted before the removal below
    root.child(1).destroy();
    GM->MainCamera.hide();
    set.show();
    listElement(GM->Character, 0).hide();
    co_await wait(6);
    GM->win = true;
}

Sequence CutScenes::Performing2() {
    GM->MainCamera.hide();
    co_await wait(12);
    GM->ImageFade();
    co_await wait(1);
    levelRoot(GM).child(0).destroy();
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
    levelRoot(GM).child(0).destroy();
    GM->Instructions();
    GM->StartLevel();
}

Sequence CutScenes::Performing7() {
    GM->MainCamera.hide();
    avatar(GM).animator().setBool("jerk", true);
    co_await wait(3);
    avatar(GM).animator().setBool("jerk", false);
    const ObjectRef set = levelRoot(GM).child(0);
    set.animator().setEnabled(false);
    scriptOn<CamBack>(set).setEnabled(true);
    co_await wait(6);
    GM->ImageFade();
    co_await wait(1);
    levelRoot(GM).child(0).destroy();
    GM->MainCamera.show();
    GM->Instructions();
}

Sequence CutScenes::PerformingCutSceneFour2() {
    GM->ImageFade();
    co_await wait(1);
    GM->JoyStick.hide();
    GM->MainCamera.hide();
    levelRoot(GM).child(1).show();
    co_await wait(5);
    GM->ImageFade();
    co_await wait(1);
    GM->JoyStick.show();
    GM->MainCamera.show();
    const ObjectRef root = levelRoot(GM);
    root.child(1).destroy();
    root.child(0).child(0).show();
}

}  // namespace velquora
