#include "levelplay/GameManager.h"

#include "cameras/SuccessCamera.h"
#include "cameras/VehicleCamera.h"
#include "frontend/Constants.h"
#include "guidance/CutScenes.h"
#include "levelplay/CLProgress.h"
#include "levelplay/CountdownText.h"
#include "levelplay/ProgressKeys.h"
#include "platform/ClassWide.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"
#include "shop/gameplay.h"
#include "shop/watchvideo.h"

#include <iterator>
#include <optional>
#include <string>

namespace velquora {

VELQUORA_CLASS_WIDE(int, GameManager::TotalScore, 0);
VELQUORA_CLASS_WIDE(int, GameManager::failCounter, 1);
VELQUORA_CLASS_WIDE(bool, GameManager::tutorialSeen, false);
VELQUORA_CLASS_WIDE(bool, GameManager::Run, false);
VELQUORA_CLASS_WIDE(bool, GameManager::PickTray, false);

namespace {

// Seconds of play time of levels 1 to 10.
constexpr float LevelTimes[] = {300, 130, 200, 190, 250, 200, 120, 200, 300, 120};

// The play time of `level`, or nothing for a level number outside 1 to 10.
std::optional<float> levelTime(int level) {
    if (level < 1 || level > static_cast<int>(std::size(LevelTimes))) return std::nullopt;
    return LevelTimes[level - 1];
}

constexpr float ClickVolume = 0.7f;
constexpr int WinPoints = 500;
// Wider screens keep the joystick's authored layout.
constexpr int JoystickLayoutMaxScreenWidth = 1440;

}  // namespace

// --- Hooks ---

void GameManager::start() {
    subscribe(&EngineEvents::rewardEarned, [this] { rewardEarned(); });

    // 1. Fresh play state.
    PickTray = false;
    SuccessCount = 0;
    takeOrderCount = 0;
    selectFood = false;
    menu = false;
    order = false;
    Run = false;

    // 2. Cameras, controls and tutorial overlays off.
    TutorialCameras.hide();
    map.hide();
    RunFast.hide();
    DialogBox.hide();
    CameraOne.hide();
    CameraTwo.hide();
    infoBtn.hide();
    f_image.setEnabled(false);
    f_image.object().hide();
    JoyStick.hide();
    tutorialBtn.hide();
    Hitted.hide();
    TrackOut.hide();
    skipLevel2.hide();
    map.show();
    TutorialPanel.hide();
    Tutorialtxt1.hide();
    Tutorialtxt2.hide();
    Tutorialtxt3.hide();
    Tutorialtxt4.hide();
    Tutorialtxt5.hide();
    win = false;
    pauseButton.hide();
    SkipLevel.hide();
    ScoreBar.hide();

    // 3. Score.
    TotalScore = prefs().getInt(PrefKeys::TotalScore);
    ShowScore();
    Score.setText(std::to_string(TotalScore) + " Score");

    // 4. The opening runs on a short clock until the level's time is set below.
    timer = 3;
    damage = false;
    stopTime = false;

    // 5. Panels off.
    cameraAction.hide();
    instructionOne.hide();
    winImage.hide();
    timeUpImage.hide();
    timerBackImage.hide();
    youLoose.hide();
    rateUsPopup.hide();
    info.hide();
    pauseImage.hide();
    winGameImage.hide();
    timesupBackground.hide();
    carDamageBackground.hide();

    // 6.
    setTimeScale(1);
    scriptOn<SuccessCamera>(MainCamera).setEnabled(false);

    // 7. A stored index outside 0..9 names no level root: nothing is shown.
    Level = addSaturated(prefs().getInt(PrefKeys::Quest), 1);
    listElement(levels, Level - 1).show();

    // 8.
    GUIOff();

    // 9. The joystick drives, and the minimap follows, the avatar the shop selected.
    const ObjectRef avatar = listElement(Character, gameplay::count);
    JoyStick.joystick().setTarget(avatar);
    map.minimap().setTarget(avatar);

    // 10. The level's opening and time.
    const ObjectRef rig = listElement(Character, 0);
    switch (Level) {
    case 1:
        StartLevel();
        if (tutorialSeen) {
            startSequence(instructions());
        } else {
            startSequence(tt());
            MainCamera.hide();
        }
        rig.child(0).show();
        startSequence(Passenger1());
        break;
    case 2:
        rig.child(0).show();
        Plane.show();
        startSequence(instructions());
        StartLevel();
        break;
    case 3:
        Plane.show();
        rig.child(1).show();
        CS->CutSceneTwo();
        break;
    case 4:
    case 6:
    case 9:
        Plane.show();
        rig.child(1).show();
        startSequence(instructions());
        StartLevel();
        break;
    case 5:
        rig.child(1).show();
        CS->CutScene5();
        Plane.show();
        break;
    case 7:
        Plane.show();
        rig.child(1).show();
        CS->CutScene7();
        StartLevel();
        break;
    case 8:
        Plane.show();
        rig.child(0).show();
        startSequence(instructions());
        StartLevel();
        break;
    case 10:
        startSequence(Passenger10());
        rig.child(1).show();
        startSequence(instructions());
        StartLevel();
        break;
    default:
        break;  // no such level: no opening, and the short clock stays
    }
    set_timer();
}

void GameManager::eachFrame() {
    // 1. A wrong dish: controls and follow camera stay off for as long as the flag is up.
    if (damage) {
        infoBtn.hide();
        RunFast.hide();
        scriptOn<VehicleCamera>(MainCamera).setEnabled(false);
        JoyStick.hide();
        map.hide();
        scriptOn<SuccessCamera>(MainCamera).setEnabled(true);
        if (!damageHandled_) {
            damageHandled_ = true;
            startSequence(damageWait());
        }
    } else {
        damageHandled_ = false;
    }

    // 2. A win.
    if (win) {
        stopTime = true;
        setTimeScale(0.5f);
        scriptOn<VehicleCamera>(MainCamera).setEnabled(false);
        scriptOn<SuccessCamera>(MainCamera).setEnabled(true);
        RunFast.hide();
        GUIOff();
        startSequence(wait());
        win = false;
    }

    // 3. The countdown.
    if (timer > 0 && !stopTime) timer -= deltaTime();

    // 4.
    timeLeft.setText(countdownText(timer));

    // 5. Time-up; the timer is set back above the threshold and stopped so it is handled once.
    if (timer <= 0.5f) {
        timer = 1;
        stopTime = true;
        map.hide();
        infoBtn.hide();
        JoyStick.hide();
        RunFast.hide();
        scriptOn<VehicleCamera>(MainCamera).setEnabled(false);
        scriptOn<SuccessCamera>(MainCamera).setEnabled(true);
        timeUpImage.show();
        startSequence(timeroverwait());
        setTimeScale(0.5f);
        pauseButton.hide();
        timerBackImage.hide();
    }
}

// --- Setup and heads-up display ---

void GameManager::startOk() {
    ButtonClick();
    map.show();
    JoyStick.show();
    infoBtn.show();
    pauseButton.show();
    timerBackImage.show();
    InfoInstruction.hide();
    info.hide();
    setTimeScale(1);
    if (Level == 1 || Level == 10) RunFast.show();
    if (Level == 2) {
        // The passengers walk to their seats before the player may move.
        JoyStick.hide();
        TutuorialTwo.show();
        startSequence(SitPassengers());
    }
    if (Level == 3) startSequence(ratelevelthree());
    startSequence(AvoidingCameraJerk());
    set_timer();
    setJoyStick();
    analytics().customEvent("Level Play" + std::to_string(Level));
    ads().hideNativeBanner();
    ads().showInterstitial();
}

void GameManager::set_timer() {
    if (const auto time = levelTime(Level)) timer = *time;
}

void GameManager::setJoyStick() {
    if (input().screenWidth() > JoystickLayoutMaxScreenWidth) return;
    const JoystickRef joystick = JoyStick.joystick();
    joystick.setPosition({150, 120});
    joystick.setZoneRadius(90);
    joystick.setTouchSize(40);
    joystick.setDeadZone(30);
}

void GameManager::StartLevel() {
    const ObjectRef rig = listElement(Character, 0);
    const ObjectRef pose = listElement(LevelPositions, Level - 1);
    rig.setPosition(pose.position());
    rig.setRotation(pose.rotation());
    scriptOn<VehicleCamera>(MainCamera)->target = rig;
}

void GameManager::GUIOff() {
    timerBackImage.hide();
    pauseButton.hide();
    JoyStick.hide();
    infoBtn.hide();
    startSequence(MapOff());
    openMenuBtn.hide();
    openOrderbtn.hide();
    openSelectedBtn.hide();
}

void GameManager::GUION() {
    timerBackImage.show();
    pauseButton.show();
    JoyStick.show();
    infoBtn.show();
    map.show();
}

void GameManager::guiOff() {
    timerBackImage.hide();
    pauseButton.hide();
    JoyStick.hide();
    infoBtn.hide();
    map.hide();
}

void GameManager::guiOn() {
    timerBackImage.show();
    pauseButton.show();
    JoyStick.show();
    infoBtn.show();
    map.show();
}

// --- Timed sequences of the setup ---

Sequence GameManager::MapOff() {
    co_await velquora::wait(0.1);
    map.hide();
}

Sequence GameManager::AvoidingCameraJerk() {
    scriptOn<VehicleCamera>(MainCamera).setEnabled(false);
    co_await velquora::wait(0.4);
    scriptOn<VehicleCamera>(MainCamera).setEnabled(true);
}

Sequence GameManager::SitPassengers() {
    for (std::size_t i = 0; i < L2Passengers.size(); ++i) {
        listElement(L2Passengers, static_cast<long>(i)).pathMover().setEnabled(true);
        co_await velquora::wait(1.5);
    }
    co_await velquora::wait(1);
    JoyStick.show();
    TutuorialTwo.hide();
}

Sequence GameManager::Passenger1() {
    for (std::size_t i = 0; i < L1Passengers.size(); ++i) {
        listElement(L1Passengers, static_cast<long>(i)).show();
        co_await velquora::wait(static_cast<double>(i + 1));
    }
}

Sequence GameManager::Passenger10() {
    for (std::size_t i = 0; i < L10Passengers.size(); ++i) {
        listElement(L10Passengers, static_cast<long>(i)).show();
        co_await velquora::wait(static_cast<double>(i + 1));
    }
}

// --- Outcome sequences ---

Sequence GameManager::wait() {
    analytics().customEvent("Level Success" + std::to_string(Level));
    win = false;
    co_await velquora::wait(2);

    JoyStick.hide();
    UpdateScore(WinPoints);
    foodOff();
    prefs().setInt(PrefKeys::TotalScore, ScorePoints);
    winGameImage.show();
    co_await velquora::wait(2);

    setTimeScale(0);
    // Winning levels 3 and 6 unlocks the first two shop avatars.
    if (Level == 3) prefs().setInt(PrefKeys::Car1, 1);
    if (Level == 6) prefs().setInt(PrefKeys::Car2, 1);
    ads().showNativeBanner();
}

Sequence GameManager::damageWait() {
    analytics().customEvent("Level Failed" + std::to_string(Level));
    youLoose.show();
    pauseButton.hide();
    ScoreBar.hide();
    timerBackImage.hide();
    co_await velquora::wait(1);

    co_await velquora::wait(3);

    if (failCounter >= 2) {
        skipLevel2.show();
    } else {
        carDamageBackground.show();
        ++failCounter;
    }
    foodOff();
    damage = false;
    setTimeScale(0);
    ads().showNativeBanner();
}

Sequence GameManager::timeroverwait() {
    analytics().customEvent("Level Failed" + std::to_string(Level));
    co_await velquora::wait(2);
    FailCount();
}

Sequence GameManager::ratelevelthree() {
    co_await velquora::wait(3);
    rateUsPopup.show();
    guiOff();
    setTimeScale(0);
}

// --- Outcome and navigation ---

void GameManager::FailCount() {
    if (failCounter < 2) {
        timesupBackground.show();
        ++failCounter;
    } else {
        SkipLevel.show();
    }
    foodOff();
    setTimeScale(0);
    ads().showNativeBanner();
}

void GameManager::UpdateScore(int scr) {
    TotalScore = addSaturated(TotalScore, scr);
    ScorePoints = TotalScore;
    ScoreText.setText(std::to_string(TotalScore));
}

void GameManager::ShowScore() { ScoreText.setText(std::to_string(TotalScore)); }

void GameManager::ButtonClick() { gameObject().audioSource().playOneShot(click, ClickVolume); }

void GameManager::foodOff() {
    DialogBox.hide();
    openMenuBtn.hide();
    openOrderbtn.hide();
    openSelectedBtn.hide();
}

void GameManager::pauseMenu() {
    ButtonClick();
    setTimeScale(0);
    infoBtn.hide();
    pauseImage.show();
    pauseButton.hide();
    map.hide();
    timerBackImage.hide();
    // The joystick stays on screen but ignores touches.
    JoyStick.joystick().setInputEnabled(false);
    foodOff();
    ads().showNativeBanner();
}

void GameManager::resumeGame() {
    ButtonClick();
    infoBtn.show();
    setTimeScale(1);
    pauseImage.hide();
    pauseButton.show();
    map.show();
    timerBackImage.show();
    JoyStick.joystick().setInputEnabled(true);
    // Only the order-taking levels bring their order button back.
    if (Level >= 3 && Level <= 7) openOrderbtn.show();
    ads().hideNativeBanner();
}

void GameManager::restart() {
    ButtonClick();
    loadScene(SceneNames::Loading);
    setTimeScale(1);
    ads().showInterstitial();
    ads().hideNativeBanner();
}

void GameManager::Home() {
    ButtonClick();
    loadScene(SceneNames::MainMenu);
    ads().hideTopBanner();
    ads().hideNativeBanner();
}

void GameManager::nextLevel() {
    ButtonClick();
    failCounter = 1;
    if (Level > 9) {
        loadScene(SceneNames::LevelSelect);
    } else {
        scriptOn<CLProgress>(gameObject())->updateLevel(PrefKeys::Quest, Level - 1);
        loadScene(SceneNames::Loading);
    }
    ads().showInterstitial();
    ads().hideNativeBanner();
}

void GameManager::HomeSuccess() {
    if (Level <= 9) scriptOn<CLProgress>(gameObject())->updateLevel(PrefKeys::Quest, Level - 1);
    loadScene(SceneNames::MainMenu);
    ads().hideTopBanner();
    ads().hideNativeBanner();
}

void GameManager::rateUs() {
    ButtonClick();
    phone().openLink(std::string("market://details?id=") + Constants::PACKAGE_NAME);
    rateUsPopup.hide();
    guiOn();
    setTimeScale(1);
    ads().hideNativeBanner();
}

void GameManager::noRate() {
    ButtonClick();
    rateUsPopup.hide();
    guiOn();
    setTimeScale(1);
}

void GameManager::NoSkip() {
    ButtonClick();
    if (SkipLevel.shown()) {
        SkipLevel.hide();
        timesupBackground.show();
    } else {
        skipLevel2.hide();
        carDamageBackground.show();
    }
    ads().hideNativeBanner();
    ads().showNativeBanner();
}

void GameManager::watchVideo() {
    scriptOn<watchvideo>(gameObject())->watchVideo();
    ads().hideNativeBanner();
    ads().showRewardedVideo();
}

void GameManager::rewardEarned() {
    prefs().setInt(PrefKeys::SavedQuest, addSaturated(prefs().getInt(PrefKeys::SavedQuest), 1));
    loadScene(SceneNames::LevelSelect);
}

}  // namespace velquora
