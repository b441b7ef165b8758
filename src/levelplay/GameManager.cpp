#include "levelplay/GameManager.h"

#include "cabin/Ikscript.h"
#include "cabin/Person.h"
#include "cameras/SuccessCamera.h"
#include "cameras/VehicleCamera.h"
#include "frontend/Constants.h"
#include "guidance/CutScenes.h"
#include "levelplay/CLProgress.h"
#include "levelplay/CountdownText.h"
#include "levelplay/LevelTable.h"
#include "levelplay/ProgressKeys.h"
#include "levelplay/StoredProgress.h"
#include "platform/ClassWide.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"
#include "shop/gameplay.h"
#include "shop/watchvideo.h"

#include <string>

namespace velquora {

VELQUORA_CLASS_WIDE(int, GameManager::TotalScore, 0);
// Counts from 1: the first failure shows the ordinary fail panel and makes it 2, and from then on
// each failure offers the skip instead until nextLevel() sets it back. Wrong dishes and time-ups
// share the count.
VELQUORA_CLASS_WIDE(int, GameManager::failCounter, 1);
VELQUORA_CLASS_WIDE(bool, GameManager::tutorialSeen, false);
VELQUORA_CLASS_WIDE(bool, GameManager::Run, false);
VELQUORA_CLASS_WIDE(bool, GameManager::PickTray, false);

namespace {

// Time-up is tested with this margin: at 60 fps every level time reaches the threshold exactly
// on a frame, and the rounding of the summed frame times must not move it a frame later. The
// margin is far below one frame at any frame rate the runner allows.
constexpr double TimeUpTolerance = 1e-4;
// 0.5 is the largest time that countdownText rounds to 0, halves going to the even neighbour, so a
// level ends as its display reaches 00:00. A 60 s level therefore runs 59.5 s.
constexpr double TimeUpThreshold = 0.5;  // seconds of level time left
constexpr float ClickVolume = 0.7f;
constexpr int WinPoints = 500;
// Wider screens keep the joystick's authored layout.
constexpr int JoystickLayoutMaxScreenWidth = 1440;

}  // namespace

// --- The level, the avatar and the task queue ---

const LevelRules* GameManager::rules() const { return rulesOfLevel(Level); }

ObjectRef GameManager::levelRoot() const { return listElement(levels, Level - 1); }

ObjectRef GameManager::taskQueue() const { return levelRoot().child(0); }

void GameManager::showNextTask() const { taskQueue().child(1).show(); }

ObjectRef GameManager::avatarRig() const { return listElement(Character, 0); }

ObjectRef GameManager::avatarModel() const { return avatarRig().child(gameplay::count); }

AnimatorRef GameManager::avatarAnimator() const { return avatarModel().animator(); }

ScriptRef<Person> GameManager::avatarPerson() const { return scriptOn<Person>(avatarModel()); }

ScriptRef<Ikscript> GameManager::avatarIk() const { return scriptOn<Ikscript>(avatarModel()); }

ObjectRef GameManager::steeredAvatar() const { return listElement(Character, gameplay::count); }

// --- Hooks ---

void GameManager::start() {
    subscribe(&EngineEvents::rewardEarned, [this] { rewardEarned(); });

    // Fresh play state.
    PickTray = false;
    SuccessCount = 0;
    takeOrderCount = 0;
    selectFood = false;
    menu = false;
    order = false;
    Run = false;

    // Cameras, controls and tutorial overlays off.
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

    // Score.
    TotalScore = prefs().getInt(PrefKeys::TotalScore);
    ShowScore();
    Score.setText(std::to_string(TotalScore) + " Score");

    // The opening runs on a short clock until the level's time is set below.
    timer = 3;
    damage = false;
    stopTime = false;

    // Panels off.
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

    // Full speed, and the orbit camera waits for an outcome.
    setTimeScale(1);
    scriptOn<SuccessCamera>(MainCamera).setEnabled(false);

    // A stored index outside 0..9 plays the nearest level.
    const StoredProgress quest = storedQuest(prefs());
    if (quest.note) log(*quest.note);
    Level = quest.value + 1;
    levelRoot().show();

    // The display stays off through the opening.
    GUIOff();

    // The joystick drives, and the minimap follows, the avatar the shop selected.
    const ObjectRef avatar = steeredAvatar();
    JoyStick.joystick().setTarget(avatar);
    map.minimap().setTarget(avatar);

    // The level's opening and time; a level number without a row gets neither, and the
    // short clock stays.
    if (const LevelRules* level = rules())
        for (const OpeningStep step : level->opening) runOpeningStep(*level, step);
    set_timer();
}

// Carries out one entry of the row's opening list. start() passes the entries in list order
// without waiting, so sequences started by different steps run side by side.
void GameManager::runOpeningStep(const LevelRules& level, OpeningStep step) {
    switch (step) {
    case OpeningStep::None: break;
    case OpeningStep::StartLevel: StartLevel(); break;
    case OpeningStep::Card: startSequence(instructions()); break;
    case OpeningStep::TourOrCard:
        if (tutorialSeen) {
            startSequence(instructions());
        } else {
            startSequence(tt());
            MainCamera.hide();
        }
        break;
    case OpeningStep::ShowAvatar: avatarRig().child(level.avatarModel).show(); break;
    case OpeningStep::ShowPlane: Plane.show(); break;
    case OpeningStep::ReleaseL1Passengers: startSequence(Passenger1()); break;
    case OpeningStep::ReleaseL10Passengers: startSequence(Passenger10()); break;
    case OpeningStep::CutSceneTwo: CS->CutSceneTwo(); break;
    case OpeningStep::CutScene5: CS->CutScene5(); break;
    case OpeningStep::CutScene7: CS->CutScene7(); break;
    }
}

void GameManager::eachFrame() {
    // A wrong dish: controls and follow camera stay off for as long as the flag is up.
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

    // A win.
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

    // The countdown.
    if (timer > 0 && !stopTime) timer -= deltaTime();

    timeLeft.setText(countdownText(timer));

    // Time-up; the timer is set back above the threshold and stopped so it is handled once.
    if (timer <= TimeUpThreshold + TimeUpTolerance) {
        timer = 1;
        stopTime = true;
        map.hide();
        infoBtn.hide();
        JoyStick.hide();
        RunFast.hide();
        scriptOn<VehicleCamera>(MainCamera).setEnabled(false);
        scriptOn<SuccessCamera>(MainCamera).setEnabled(true);
        timeUpImage.show();
        notifyPlayer(Feedback::TimeUp);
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
    // The card itself goes too, so that the info button, which shows `info`, cannot bring
    // it back with its OK and restart play.
    instructionOne.hide();
    setTimeScale(1);
    const LevelRules* level = rules();
    if (level && level->runButton) RunFast.show();
    if (level && level->seatsPassengers) {
        // The passengers walk to their seats before the player may move.
        JoyStick.hide();
        TutuorialTwo.show();
        startSequence(SitPassengers());
    }
    if (level && level->ratePrompt) startSequence(ratelevelthree());
    startSequence(AvoidingCameraJerk());
    // Gives back whatever the countdown took since start(), so reading the card costs no play
    // time.
    set_timer();
    setJoyStick();
    analytics().customEvent("Level Play" + std::to_string(Level));
    ads().hideNativeBanner();
    ads().showInterstitial();
}

// A level number without a row leaves the timer as it is, so after start() it would keep the 3 s
// and reach time-up 2.5 s later.
void GameManager::set_timer() {
    if (const LevelRules* level = rules()) timer = level->time;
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
    const ObjectRef rig = avatarRig();
    const ObjectRef pose = listElement(LevelPositions, Level - 1);
    rig.setPosition(pose.position());
    rig.setRotation(pose.rotation());
    scriptOn<VehicleCamera>(MainCamera)->target = rig;
}

// Unlike guiOff(), this also hides the three food buttons and leaves the map up for another 0.1 s
// through MapOff.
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

// Takes the map down at once and leaves the food buttons alone. The five widgets hidden here are
// the ones GUION() shows, so guiOn() undoes it fully.
void GameManager::guiOff() {
    timerBackImage.hide();
    pauseButton.hide();
    JoyStick.hide();
    infoBtn.hide();
    map.hide();
}

void GameManager::guiOn() { GUION(); }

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

// Sets the passengers walking 1.5 s apart and allows 1 s more before the joystick returns: four
// passengers keep the player still for 4 x 1.5 + 1 = 7 s. An empty list still waits the 1 s.
Sequence GameManager::SitPassengers() {
    for (std::size_t i = 0; i < L2Passengers.size(); ++i) {
        listElement(L2Passengers, static_cast<long>(i)).pathMover().setEnabled(true);
        co_await velquora::wait(1.5);
    }
    co_await velquora::wait(1);
    JoyStick.show();
    TutuorialTwo.hide();
}

// Each gap is 1 s longer than the last, since the wait after passenger i is i + 1 seconds:
// passengers appear at 0, 1, 3 and 6 s.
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
    // Added to the total as stored now, not as read when the level started: another window on
    // the same store may have won a level meanwhile.
    TotalScore = ScorePoints = prefs().addInt(PrefKeys::TotalScore, WinPoints);
    ShowScore();
    winGameImage.show();
    notifyPlayer(Feedback::Win);
    co_await velquora::wait(2);

    setTimeScale(0);
    // Some levels unlock a shop avatar.
    if (const LevelRules* level = rules(); level && level->unlockKey) prefs().setInt(level->unlockKey, 1);
    ads().showNativeBanner();
}

Sequence GameManager::damageWait() {
    analytics().customEvent("Level Failed" + std::to_string(Level));
    youLoose.show();
    notifyPlayer(Feedback::WrongDish);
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

// Interrupts play 3 s after startOk() with the rating panel. rateUs() and noRate() both undo the
// guiOff() and the frozen time.
Sequence GameManager::ratelevelthree() {
    co_await velquora::wait(3);
    rateUsPopup.show();
    guiOff();
    setTimeScale(0);
}

// --- Outcome and navigation ---

void GameManager::FailCount() {
    // damageWait() tests the same counter against the same limit, so a change to the limit has to
    // be made in both.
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

// Freezes the level behind the pause panel. What is hidden here, foodOff() included, stays hidden
// unless resumeGame() shows it again.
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
    // pauseMenu() hid the order button through foodOff(); only levels whose row asks for it get it
    // back here.
    if (const LevelRules* level = rules(); level && level->orderButtonOnResume) openOrderbtn.show();
    ads().hideNativeBanner();
}

// Quest is left as it is, so the next start() reads the same level again, and failCounter keeps
// counting across the retry.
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
    if (Level >= LevelCount) {
        loadScene(SceneNames::LevelSelect);
    } else {
        // Quest holds a zero-based index: finishing level 3 passes 2, updateLevel() stores 3, and
        // the next start() plays 3 + 1 = 4.
        scriptOn<CLProgress>(gameObject())->updateLevel(PrefKeys::Quest, Level - 1);
        loadScene(SceneNames::Loading);
    }
    ads().showInterstitial();
    ads().hideNativeBanner();
}

// Leaving after a win records the level just as nextLevel() does; the last level has no successor,
// so nothing is stored for it.
void GameManager::HomeSuccess() {
    if (Level < LevelCount) scriptOn<CLProgress>(gameObject())->updateLevel(PrefKeys::Quest, Level - 1);
    loadScene(SceneNames::MainMenu);
    ads().hideTopBanner();
    ads().hideNativeBanner();
}

void GameManager::rateUs() {
    ButtonClick();
    phone().openLink(Constants::marketPage());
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
    videoAskedFor_ = false;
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
    videoAskedFor_ = true;
    ads().showRewardedVideo();
}

void GameManager::rewardEarned() {
    if (!videoAskedFor_) return;
    videoAskedFor_ = false;
    prefs().setInt(PrefKeys::SavedQuest, addSaturated(storedSavedQuest(prefs()).value, 1));
    loadScene(SceneNames::LevelSelect);
}

}  // namespace velquora
