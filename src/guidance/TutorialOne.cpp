#include "guidance/TutorialOne.h"

#include "cameras/VehicleCamera.h"
#include "levelplay/GameManager.h"
#include "movement/navmeshTest.h"

namespace velquora {

namespace {
constexpr double CardInterval = 2;         // seconds between cards
constexpr std::size_t SkipHidingCard = 8;  // showing this card hides the skip control
constexpr double StartCardTime = 2;        // seconds the start card stays
}  // namespace

void TutorialOne::start() {
    GM = findFirstScript<GameManager>();
    startSequence(StartTutorial());
}

Sequence TutorialOne::StartTutorial() {
    for (std::size_t i = 0; i < Objects.size(); ++i) {
        if (i == SkipHidingCard) GM->skiptut.hide();
        Objects[i].show();
        co_await wait(CardInterval);
    }
}

void TutorialOne::CloseTutorial() {
    for (const ObjectRef& card : Objects) card.hide();
    // The walkthrough is over: its skip control has nothing left to skip.
    GM->skiptut.hide();
    LetsStart.show();
    if (gameStarted_) return;
    gameStarted_ = true;
    startSequence(GameStart());
}

Sequence TutorialOne::GameStart() {
    co_await wait(StartCardTime);
    LetsStart.hide();
    // Hiding its own object stops the card sequence; this one runs on to its end.
    GM->TutuorialOne.hide();
    const ObjectRef rig = GM->avatarRig();
    rig.child(0).animator().setBool("walk", false);
    scriptOn<navmeshTest>(rig).setEnabled(false);
    rig.navAgent().setEnabled(false);
    rig.setPosition(rig.position() + Vec3::up());
    // The play camera takes the view from this frame on: behind the attendant where she now
    // stands, not where this frame's update left it, a metre lower with the walk.
    scriptOn<VehicleCamera>(GM->MainCamera)->follow();
    GM->Instructions();
}

}  // namespace velquora
