#pragma once
// The level controller: reads which level to play, sets it up, counts the level time down,
// turns a win, a wrong dish and time-up into the outcome sequences, and runs the level's
// panels, navigation, instruction card and tutorial pages. Its operations live in the
// subsystem they belong to (levelplay/ for setup, frame loop, outcome and the food panels;
// guidance/ for the instructions, tutorial and cut-scene path; cabin/ for the captain's call
// and the parachute pick-up).

#include "platform/Components.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

#include <string>
#include <vector>

namespace velquora {

class CutScenes;
class Ikscript;
class Person;
class ShoppingManager;
struct LevelRules;
enum class OpeningStep;

class GameManager : public Script<GameManager> {
public:
    // A dish picture and the dish it shows (the name of the dish's menu button).
    struct FoodPic {
        Texture foodpics{};
        std::string name{};
    };

    // --- Class-wide state (reset at program start) ---
    static int TotalScore;
    static int failCounter;
    static bool tutorialSeen;
    static bool Run;
    static bool PickTray;

    // --- Heads-up display and task buttons ---
    ObjectRef DialogBox;
    TextRef DialogText;
    ObjectRef Hitted;
    ObjectRef infoBtn;
    ObjectRef JoyStick;
    ObjectRef map;
    ObjectRef openMenuBtn, openOrderbtn, openSelectedBtn;
    ObjectRef pauseButton;
    ObjectRef RunFast;
    TextRef Score;
    TextRef ScoreText;
    ObjectRef ScoreBar;
    ObjectRef skiptut;
    ObjectRef timerBackImage;
    TextRef timeLeft;
    ObjectRef TrackOut;
    ObjectRef tutorialBtn;
    ObjectRef BeltBtn, Belt2Btn, phoneBtn, PickBtn;

    // --- Panels and overlays ---
    ObjectRef carDamageBackground;
    ImageRef f_image;
    ObjectRef info;
    ObjectRef instructionOne;
    TextRef instructionText;
    ObjectRef okButton;
    ObjectRef InfoInstruction;
    TextRef InfoText;
    ObjectRef pauseImage;
    ObjectRef rateUsPopup;
    ObjectRef SkipLevel;
    ObjectRef skipLevel2;
    ObjectRef timeUpImage;
    ObjectRef TutorialPanel;
    ObjectRef Tutorialtxt1, Tutorialtxt2, Tutorialtxt3, Tutorialtxt4, Tutorialtxt5;
    ObjectRef timesupBackground;
    ObjectRef winImage;
    ObjectRef winGameImage;
    ObjectRef youLoose;

    // --- Cameras ---
    ObjectRef CameraOne, CameraTwo;
    ObjectRef cameraAction;
    ObjectRef MainCamera;
    ObjectRef TutorialCameras;

    // --- Level objects ---
    std::vector<ObjectRef> Character;  // [0] is the avatar rig
    AudioClip click;
    ScriptRef<CutScenes> CS;
    ScriptRef<ShoppingManager> SM;  // the galley
    std::vector<ObjectRef> LevelPositions;  // start poses, index Level - 1
    std::vector<ObjectRef> levels;          // level roots, index Level - 1
    std::vector<ObjectRef> L1Passengers, L2Passengers, L10Passengers;
    ObjectRef Plane;
    ObjectRef Parachute;
    ObjectRef Phone;
    ObjectRef ServeMe;
    ObjectRef Tray;
    ObjectRef TutuorialOne, TutuorialTwo, TutuorialThree;
    std::vector<FoodPic> MyObj;  // dish pictures by dish name

    // --- Play state ---
    bool damage = false;
    int Level = 0;
    bool menu = false, order = false, selectFood = false;
    int SuccessCount = 0;
    bool stopTime = false;
    int ScorePoints = 0;
    int takeOrderCount = 0;
    double timer = 0;  // seconds of level time left
    ObjectRef temp;
    std::string dishTemp;
    bool win = false;
    std::string Statement;

    // --- The level, the avatar and the task queue, as every script reaches them ---
    // The row of the level being played; null for a level number outside 1 to 10.
    const LevelRules* rules() const;
    // The level root levels[Level - 1]; missing for a level number outside 1 to 10.
    ObjectRef levelRoot() const;
    // The task queue: child 0 of the level root, whose children are the level's tasks in
    // order. Levels 3, 5 and 7 keep their cut-scene set at child 0 until the opening cut
    // scene destroys it; from the frame after, the queue is child 0 there too.
    ObjectRef taskQueue() const;
    // Shows the next task, child 1 of the task queue: a finished task destroys itself
    // (child 0), and the removal takes effect at the end of the frame.
    void showNextTask() const;
    // The avatar rig Character[0]: placed at the start pose, followed by the cameras.
    ObjectRef avatarRig() const;
    // The avatar model the shop selected: child gameplay::count of the rig.
    ObjectRef avatarModel() const;
    // The avatar model's animator, which carries the avatar's flags.
    AnimatorRef avatarAnimator() const;
    // The avatar model's Person, with its carried props.
    ScriptRef<Person> avatarPerson() const;
    // The avatar model's Ikscript, which puts a carried prop in the hands.
    ScriptRef<Ikscript> avatarIk() const;
    // Character[gameplay::count], the entry the joystick moves and the minimap follows. The
    // level scene authors every entry as the rig.
    ObjectRef steeredAvatar() const;

    // --- Hooks ---
    void start() override;
    void eachFrame() override;

    // --- Setup and heads-up display ---
    void startOk();
    void StartLevel();
    void GUIOff();
    void GUION();
    void guiOff();
    void guiOn();

    // --- Outcome and navigation ---
    void pauseMenu();
    void resumeGame();
    void restart();
    void Home();
    void HomeSuccess();
    void nextLevel();
    void rateUs();
    void noRate();
    void watchVideo();
    void NoSkip();
    void FailCount();
    void UpdateScore(int scr);
    void ShowScore();
    void ButtonClick();
    void foodOff();

    // --- Instructions, tutorial and cut-scene path ---
    void Instructions();
    void Info();
    void InfoOk();
    void Tutorial();
    void ImageFade();
    void text2();
    void text3();
    void text4();
    void text5();
    void tutorialEnd();
    void CutScene();
    // Bound to RunFast: toggles run mode, the joystick's forward speed between these two.
    void RunPlayer();
    static constexpr float WalkSpeed = 2.3f;  // metres per second at full stick
    static constexpr float RunSpeed = 4.0f;

    // --- Cabin tasks: the captain's call and the parachute pick-up (cabin/GameManagerCabin.cpp) ---
    // Bound to phoneBtn: answers the call at the phone point in `temp` (8 s, or 12 s where the
    // captain orders tea).
    void planeCall();
    // Starts PickingParachute and nothing else: `temp`, the button and the pick-up volume are
    // left as they are.
    void PickParachute();
    Sequence OnPhone();
    // 1 s after the pick: the point in `temp` removed, the parachute in the avatar's hands and
    // the next task shown.
    Sequence PickingParachute();

    // --- Food panels, order confirmation and the level-3 hint ---
    // Each toggles its panel: open, or closed with a closing step 1 s later.
    void Menu();
    void Order();
    void SelectedFoodPanel();
    // Confirms the order in `temp`: chains the next order point where the level does, and
    // leaves a serve point "Serve" + dishTemp where the order point stood.
    void OrderOk();
    // Dismisses the level-3 hint and gives the joystick back.
    void T3Done();
    Sequence ButtonOn();
    Sequence MenuClosing();
    Sequence OrderClosing();
    Sequence SelectedFoodClosing();

    // --- Timed sequences ---
    Sequence MapOff();
    Sequence AvoidingCameraJerk();
    Sequence SitPassengers();
    Sequence Passenger1();
    Sequence Passenger10();
    // The win sequence. Its name hides the free velquora::wait(seconds) inside every member,
    // so the sequences of this class write velquora::wait in full; an unqualified wait(2)
    // finds this one and does not compile.
    Sequence wait();
    Sequence damageWait();
    Sequence timeroverwait();
    Sequence ratelevelthree();
    Sequence instructions();
    Sequence tt();
    Sequence text1();
    Sequence TextTwo();
    Sequence End_T();
    Sequence CutSceneStarted();
    Sequence ImageUnFade();
    Sequence SceneOne();
    Sequence SceneTwo();

private:
    void runOpeningStep(const LevelRules& level, OpeningStep step);
    void set_timer();
    void setJoyStick();
    // The reward of the skip-level video: one more level open, back to the level select. A
    // reward this level did not ask for (a video asked for in the shop) changes nothing.
    void rewardEarned();

    // Set while the raised damage flag has had its damage sequence started.
    bool damageHandled_ = false;
    // Set from watchVideo until its reward arrives or the offer is declined.
    bool videoAskedFor_ = false;
};

}  // namespace velquora
