// The level controller's guidance: the instruction card with its typewriter reveal, the info
// card, the screen fade, the level-1 camera tour, the tutorial panel pages, the controller's
// own cut-scene path into the tour and the run toggle.

#include "guidance/TypedCharacter.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelTable.h"
#include "movement/navmeshTest.h"
#include "platform/Services.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace velquora {

namespace {

constexpr float FadeRate = 4;  // opacity per second of scaled time: about 0.25 s each way

}  // namespace

// --- Instruction card and info card ---

void GameManager::Instructions() {
    // The card itself appears 2 s later, while the banner is requested immediately.
    startSequence(instructions());
    ads().showNativeBanner();
}

Sequence GameManager::instructions() {
    co_await velquora::wait(2);
    info.show();
    instructionOne.show();
    // A level without rules keeps the text already in the widget, which is then typed out instead.
    if (const LevelRules* level = rules()) instructionText.setText(std::string(level->objective));
    // Read back from the widget before it is cleared, so both cases above feed the typewriter the
    // same way.
    Statement = instructionText.text();
    instructionText.setText("");
    // Typed from a copy: a second card started meanwhile replaces Statement.
    const std::string statement = Statement;
    co_await velquora::wait(1);
    // The loop has no step of its own: `at` moves by the length of the character just typed, so
    // characterLength must return at least 1. Characters of several bytes are appended whole.
    // Forty characters take at least 40 x 0.02 = 0.8 s.
    for (std::size_t at = 0; at < statement.size();) {
        const std::size_t length = characterLength(statement, at);
        ButtonClick();
        instructionText.append(statement.substr(at, length));
        at += length;
        co_await velquora::wait(0.02);
    }
    co_await velquora::wait(0.2);
    instructionOne.animator().setBool("text", true);
    // Offered only after the last character, so the card cannot be confirmed through this button
    // while it is typing.
    okButton.show();
}

void GameManager::Info() {
    // This container is shared with the instruction card, so InfoOk hides it for both.
    info.show();
    InfoInstruction.show();
    if (const LevelRules* level = rules()) InfoText.setText(std::string(level->objective));
    GUIOff();
    ads().showNativeBanner();
}

void GameManager::InfoOk() {
    GUION();
    InfoInstruction.hide();
    info.hide();
    setTimeScale(1);
    ads().hideNativeBanner();
}

// --- Screen fade ---

void GameManager::ImageFade() { startSequence(CutSceneStarted()); }

Sequence GameManager::CutSceneStarted() {
    co_await nextFrame();
    f_image.object().show();
    f_image.setEnabled(true);
    CanvasGroupRef cover = f_image.object().canvasGroup();
    cover.setAlpha(0);
    // Without a group opacity the cover could never fill; the fade-in then ends at once.
    while (cover && cover.alpha() < 1) {
        // The step follows the frame time: at 0.02 s per frame the opacity grows by 0.08 and
        // reaches 1 on the 13th step. The min stops it at exactly 1, which ends the loop.
        cover.setAlpha(std::min(1.0f, cover.alpha() + FadeRate * deltaTime()));
        co_await velquora::wait(0.01);
    }
    // Chained here, so a caller starts the fade once and the screen clears by itself.
    startSequence(ImageUnFade());
}

Sequence GameManager::ImageUnFade() {
    // This hold is what callers time their swaps against: the cover is full from about 0.25 s to
    // 1.25 s after the fade starts, so a change made at 1 s is hidden. Shortening it would expose
    // those changes.
    co_await velquora::wait(1);
    CanvasGroupRef cover = f_image.object().canvasGroup();
    cover.setAlpha(1);
    while (cover.alpha() > 0) {
        cover.setAlpha(std::max(0.0f, cover.alpha() - FadeRate * deltaTime()));
        co_await velquora::wait(0.01);
    }
    f_image.setEnabled(false);
    f_image.object().hide();
}

// --- Tutorial camera tour ---

void GameManager::Tutorial() { startSequence(tt()); }

Sequence GameManager::tt() {
    // Timeline: the first camera runs until 6 s, the second until 13 s, when the play camera takes
    // over, and the skip control appears at 15 s. Each switch comes 1 s after a fade starts.
    TutorialCameras.show();
    TutorialCameras.child(0).show();
    co_await velquora::wait(5);
    ImageFade();
    co_await velquora::wait(1);
    TutorialCameras.child(0).hide();
    TutorialCameras.child(1).show();
    co_await velquora::wait(6);
    ImageFade();
    co_await velquora::wait(1);
    TutorialCameras.destroy();
    MainCamera.show();
    TutuorialOne.show();
    const ObjectRef rig = avatarRig();
    // The avatar's navigation is switched on only after the tour cameras are gone.
    scriptOn<navmeshTest>(rig).setEnabled(true);
    rig.navAgent().setEnabled(true);
    co_await velquora::wait(2);
    skiptut.show();
}

// --- Tutorial panel pages ---

Sequence GameManager::text1() {
    // The first three pages follow each other without input: page 1 at 2 s, page 2 at 6 s and page
    // 3 at 8 s. From there text4, text5 and tutorialEnd each need a call of their own.
    CameraOne.show();
    co_await velquora::wait(2);
    Tutorialtxt1.show();
    co_await velquora::wait(2);
    text2();
}

void GameManager::text2() {
    ButtonClick();
    Tutorialtxt1.hide();
    // TextTwo waits in game time, so time has to be running before it starts.
    setTimeScale(1);
    startSequence(TextTwo());
}

Sequence GameManager::TextTwo() {
    co_await velquora::wait(2);
    Tutorialtxt2.show();
    co_await velquora::wait(2);
    text3();
}

void GameManager::text3() {
    ButtonClick();
    setTimeScale(1);
    Tutorialtxt3.show();
    Tutorialtxt2.hide();
    timerBackImage.show();
}

void GameManager::text4() {
    ButtonClick();
    Tutorialtxt4.show();
    Tutorialtxt3.hide();
    timerBackImage.hide();
}

void GameManager::text5() {
    ButtonClick();
    Tutorialtxt5.show();
    Tutorialtxt4.hide();
    JoyStick.show();
}

void GameManager::tutorialEnd() {
    ButtonClick();
    Tutorialtxt5.hide();
    TutorialPanel.hide();
    ScoreBar.hide();
    JoyStick.hide();
    setTimeScale(1);
    tutorialSeen = true;
    // Three sequences start together and are matched by their waits: the screen is covered by
    // about 0.25 s, End_T swaps cameras at 1 s, the cover is gone by about 1.5 s, and the
    // instruction card appears at 2 s.
    startSequence(CutSceneStarted());
    startSequence(End_T());
    startSequence(instructions());
}

Sequence GameManager::End_T() {
    co_await velquora::wait(1);
    CameraOne.hide();
    cameraAction.hide();
    steeredAvatar().show();
    MainCamera.show();
}

// --- The controller's own cut-scene path into the tour ---

void GameManager::CutScene() {
    CameraOne.show();
    startSequence(SceneOne());
}

Sequence GameManager::SceneOne() {
    co_await velquora::wait(8);
    ImageFade();
    Tutorial();
}

Sequence GameManager::SceneTwo() {
    // Shows the second camera from 1 s to 8 s, then hands over under the fade.
    co_await velquora::wait(1);
    CameraOne.hide();
    CameraTwo.show();
    co_await velquora::wait(6);
    ImageFade();
    co_await velquora::wait(1);
    CameraTwo.hide();
    cameraAction.show();
    Tutorial();
}

// --- Run toggle ---

void GameManager::RunPlayer() {
    // The flag mirrors the speed last set here, so the two must change together or the next toggle
    // would set the speed already in use.
    if (Run) {
        JoyStick.joystick().setForwardSpeed(WalkSpeed);
        Run = false;
    } else {
        JoyStick.joystick().setForwardSpeed(RunSpeed);
        Run = true;
    }
}

}  // namespace velquora
