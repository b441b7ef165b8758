#include "content/LevelScene.h"

#include "cameras/CamBack.h"
#include "cameras/CameraAction.h"
#include "cameras/SuccessCamera.h"
#include "cameras/VehicleCamera.h"
#include "guidance/CutScene1.h"
#include "guidance/CutScenes.h"
#include "levelplay/CLProgress.h"
#include "levelplay/GameManager.h"
#include "movement/navmeshTest.h"
#include "shop/watchvideo.h"

#include <string>
#include <utility>
#include <vector>

namespace velquora {

namespace {

constexpr int LevelCount = 10;
constexpr int WallLayer = 8;
constexpr int ShopAvatarCount = 4;

// Builds objects under one parent, named as the fields that will hold them.
class Author {
public:
    explicit Author(SceneObject& parent) : parent_(parent) {}

    SceneObject& shown(const std::string& name) { return parent_.addChild(name); }
    SceneObject& hidden(const std::string& name) {
        SceneObject& object = parent_.addChild(name);
        object.setActive(false);
        return object;
    }
    SceneObject& text(const std::string& name, const std::string& content = {}, bool visible = true) {
        SceneObject& object = visible ? shown(name) : hidden(name);
        object.add(Text{.content = content, .bestFit = false});
        return object;
    }

private:
    SceneObject& parent_;
};

// Makes `object` a button that calls `call` on `target`.
template <class T>
void bind(SceneObject& object, const ScriptRef<T>& target, void (T::*call)()) {
    object.add(Button{.enabled = true,
                      .interactable = true,
                      .onClick = {[target, call] { (target.operator->()->*call)(); }}});
}

// A button child named after the operation it calls.
template <class T>
SceneObject& button(SceneObject& parent, const std::string& operation, const ScriptRef<T>& target,
                    void (T::*call)()) {
    SceneObject& object = parent.addChild(operation);
    bind(object, target, call);
    return object;
}

SceneObject& hiddenRoot(Scene& scene, const std::string& name) {
    SceneObject& object = scene.create(name);
    object.setActive(false);
    return object;
}

void buildHud(SceneObject& canvas, GameManager& gm, const ScriptRef<GameManager>& self) {
    Author ui(canvas);

    SceneObject& dialogBox = ui.hidden("DialogBox");
    gm.DialogBox = dialogBox;
    gm.DialogText = TextRef(Author(dialogBox).text("DialogText"));
    gm.Hitted = ui.hidden("Hitted");

    SceneObject& infoBtn = ui.hidden("infoBtn");
    bind(infoBtn, self, &GameManager::Info);
    gm.infoBtn = infoBtn;

    SceneObject& joyStick = ui.hidden("JoyStick");
    joyStick.add(VirtualJoystick{.name = "Move_Turn_Joystick",
                                 .target = {},
                                 .inputEnabled = true,
                                 .position = {200, 160},
                                 .zoneRadius = 110,
                                 .touchSize = 60,
                                 .deadZone = 20,
                                 .forwardSpeed = 2.3f,
                                 .turnSpeed = 120});
    gm.JoyStick = joyStick;

    SceneObject& map = ui.shown("map");
    map.add(Minimap{});
    gm.map = map;

    // The three sliding food panels.
    for (auto [name, field] : {std::pair{"openMenuBtn", &gm.openMenuBtn}, std::pair{"openOrderbtn", &gm.openOrderbtn},
                               std::pair{"openSelectedBtn", &gm.openSelectedBtn}}) {
        SceneObject& panel = ui.hidden(name);
        panel.add(Animator{});
        panel.add(Button{});
        *field = panel;
    }

    SceneObject& pauseButton = ui.hidden("pauseButton");
    bind(pauseButton, self, &GameManager::pauseMenu);
    gm.pauseButton = pauseButton;

    SceneObject& runFast = ui.hidden("RunFast");
    bind(runFast, self, &GameManager::RunPlayer);
    gm.RunFast = runFast;

    gm.Score = TextRef(ui.text("Score", "0 Score"));
    gm.ScoreText = TextRef(ui.text("ScoreText", "0"));
    gm.ScoreBar = ui.hidden("ScoreBar");
    gm.skiptut = ui.hidden("skiptut");

    SceneObject& timerBack = ui.hidden("timerBackImage");
    gm.timerBackImage = timerBack;
    gm.timeLeft = TextRef(Author(timerBack).text("timeLeft", "00:00"));

    gm.TrackOut = ui.hidden("TrackOut");
    gm.tutorialBtn = ui.hidden("tutorialBtn");
    gm.BeltBtn = ui.hidden("BeltBtn");
    gm.Belt2Btn = ui.hidden("Belt2Btn");
    gm.phoneBtn = ui.hidden("phoneBtn");
    gm.PickBtn = ui.hidden("PickBtn");
}

void buildPanels(SceneObject& canvas, GameManager& gm, const ScriptRef<GameManager>& self) {
    Author ui(canvas);
    using GM = GameManager;

    SceneObject& carDamage = ui.hidden("carDamageBackground");
    button(carDamage, "restart", self, &GM::restart);
    button(carDamage, "Home", self, &GM::Home);
    gm.carDamageBackground = carDamage;

    SceneObject& fade = ui.hidden("f_image");
    fade.add(Image{.enabled = false, .fillAmount = 1, .sprite = {}, .color = {0, 0, 0, 1}});
    fade.add(CanvasGroup{.alpha = 0});
    gm.f_image = ImageRef(fade);

    SceneObject& info = ui.hidden("info");
    gm.info = info;
    SceneObject& instructionOne = Author(info).hidden("instructionOne");
    instructionOne.add(Animator{});
    gm.instructionOne = instructionOne;
    gm.instructionText = TextRef(Author(instructionOne).text("instructionText"));
    SceneObject& okButton = Author(instructionOne).hidden("okButton");
    bind(okButton, self, &GM::startOk);
    gm.okButton = okButton;
    SceneObject& infoCard = Author(info).hidden("InfoInstruction");
    gm.InfoInstruction = infoCard;
    gm.InfoText = TextRef(Author(infoCard).text("InfoText"));
    button(infoCard, "InfoOk", self, &GM::InfoOk);

    SceneObject& pause = ui.hidden("pauseImage");
    button(pause, "resumeGame", self, &GM::resumeGame);
    button(pause, "restart", self, &GM::restart);
    button(pause, "Home", self, &GM::Home);
    gm.pauseImage = pause;

    SceneObject& rateUs = ui.hidden("rateUsPopup");
    button(rateUs, "rateUs", self, &GM::rateUs);
    button(rateUs, "noRate", self, &GM::noRate);
    gm.rateUsPopup = rateUs;

    for (auto [name, field] : {std::pair{"SkipLevel", &gm.SkipLevel}, std::pair{"skipLevel2", &gm.skipLevel2}}) {
        SceneObject& offer = ui.hidden(name);
        button(offer, "watchVideo", self, &GM::watchVideo);
        button(offer, "NoSkip", self, &GM::NoSkip);
        *field = offer;
    }

    gm.timeUpImage = ui.hidden("timeUpImage");

    SceneObject& tutorialPanel = ui.hidden("TutorialPanel");
    gm.TutorialPanel = tutorialPanel;
    Author pages(tutorialPanel);
    ObjectRef* pageFields[] = {&gm.Tutorialtxt1, &gm.Tutorialtxt2, &gm.Tutorialtxt3, &gm.Tutorialtxt4,
                               &gm.Tutorialtxt5};
    for (int page = 0; page < 5; ++page) {
        SceneObject& object = pages.hidden("Tutorialtxt" + std::to_string(page + 1));
        *pageFields[page] = object;
    }
    // Pages 1, 3, 4 and 5 carry the control that turns the page.
    button(*tutorialPanel.child(0), "text2", self, &GM::text2);
    button(*tutorialPanel.child(2), "text4", self, &GM::text4);
    button(*tutorialPanel.child(3), "text5", self, &GM::text5);
    button(*tutorialPanel.child(4), "tutorialEnd", self, &GM::tutorialEnd);

    SceneObject& timesUp = ui.hidden("timesupBackground");
    button(timesUp, "restart", self, &GM::restart);
    button(timesUp, "Home", self, &GM::Home);
    gm.timesupBackground = timesUp;

    gm.winImage = ui.hidden("winImage");

    SceneObject& win = ui.hidden("winGameImage");
    button(win, "nextLevel", self, &GM::nextLevel);
    button(win, "restart", self, &GM::restart);
    button(win, "HomeSuccess", self, &GM::HomeSuccess);
    gm.winGameImage = win;

    gm.youLoose = ui.hidden("youLoose");
}

void buildCameras(Scene& scene, GameManager& gm, const ScriptRef<GameManager>& self) {
    SceneObject& mainCamera = scene.create("MainCamera");
    mainCamera.setPosition({0, 2, -6});
    // A walking attendant in a cabin: close behind and low, and only walls pull it in.
    VehicleCamera& follow = mainCamera.addScript<VehicleCamera>();
    follow.ManViewSet();
    follow.lineOfSightMask = layerBit(WallLayer);
    SuccessCamera& orbit = mainCamera.addScript<SuccessCamera>();
    orbit.GM = self;
    orbit.setEnabled(false);
    gm.MainCamera = mainCamera;

    gm.CameraOne = hiddenRoot(scene, "CameraOne");
    gm.CameraTwo = hiddenRoot(scene, "CameraTwo");
    SceneObject& actionCamera = hiddenRoot(scene, "cameraAction");
    actionCamera.addScript<CameraAction>().GM = self;
    gm.cameraAction = actionCamera;

    SceneObject& tourCameras = hiddenRoot(scene, "TutorialCameras");
    tourCameras.addChild("TutorialCamera0").setPosition({-10, 8, -10});
    SceneObject& secondTourCamera = tourCameras.addChild("TutorialCamera1");
    secondTourCamera.setPosition({10, 8, 10});
    secondTourCamera.setActive(false);
    gm.TutorialCameras = tourCameras;
}

// The avatar rig with one avatar model per shop avatar (the tasks drive the model the shop
// selected); every Character entry is the rig, so the joystick, the minimap, the camera and
// the tasks all act on the same transform.
void buildAvatarRig(Scene& scene, GameManager& gm, const ScriptRef<GameManager>& self) {
    SceneObject& rig = scene.create("Character0");
    for (int model = 0; model < ShopAvatarCount; ++model) {
        SceneObject& avatar = rig.addChild("avatar" + std::to_string(model));
        avatar.setActive(false);
        avatar.setTag("Player");
        avatar.add(Animator{});
        avatar.add(Collider{.shape = Shape::sphere(0.4f, {0, 0.9f, 0}), .enabled = true});
    }
    SceneObject& destination = scene.create("Destination");
    destination.setPosition({0, 0, 12});
    rig.add(NavAgent{.speed = 1.5f, .enabled = false, .destination = {}});
    navmeshTest& walkTo = rig.addScript<navmeshTest>();
    walkTo.Destination = destination;
    walkTo.agent = NavAgentRef(rig);
    walkTo.GM = self;
    walkTo.setEnabled(false);
    gm.Character.assign(ShopAvatarCount, ObjectRef(rig));
}

// Passengers of a level, in a group after the level root's indexed children: shown by the
// level's opening (levels 1 and 10) or walking their paths once their movers are enabled
// (level 2).
std::vector<ObjectRef> buildPassengers(SceneObject& levelRoot, const std::string& field, bool visible) {
    SceneObject& group = levelRoot.addChild("Passengers");
    std::vector<ObjectRef> passengers;
    for (int i = 0; i < 3; ++i) {
        SceneObject& passenger = group.addChild(field + std::to_string(i));
        passenger.setActive(visible);
        passenger.setTag("Passenger");
        passenger.setPosition({-4.0f + 2.0f * i, 0, -8});
        passenger.add(Animator{});
        passenger.add(Collider{.shape = Shape::sphere(0.4f, {0, 0.9f, 0}), .enabled = true});
        passenger.add(PathMover{.waypoints = {{-4.0f + 2.0f * i, 0, 0}, {-4.0f + 2.0f * i, 0, 6.0f + i}},
                                .speed = 1.2f,
                                .enabled = false,
                                .nextWaypoint = 0});
        passengers.emplace_back(passenger);
    }
    return passengers;
}

void buildLevels(Scene& scene, GameManager& gm) {
    SceneObject& levelsRoot = scene.create("Levels");
    for (int index = 0; index < LevelCount; ++index) {
        const int level = index + 1;
        SceneObject& root = levelsRoot.addChild("levels" + std::to_string(index));
        root.setActive(false);
        // Levels that open with a cut scene keep its set before the task queue.
        if (level == 3 || level == 5 || level == 7) {
            SceneObject& set = root.addChild("CutSceneSet" + std::to_string(level));
            set.add(Animator{});
            set.addChild("CutSceneCamera").setPosition({0, 3, -12});
            if (level == 7) set.addScript<CamBack>().setEnabled(false);  // the shot drifts back once the jolt ends
        }
        SceneObject& tasks = root.addChild("TaskQueue");
        // The last level ends with cut scene one: the trigger at the terminal removes the
        // terminal (child 1) and shows the ending set (child 2).
        if (level == LevelCount) {
            SceneObject& trigger = tasks.addChild("CutScene1");
            trigger.setPosition({0, 0, 30});
            trigger.add(TriggerVolume{.shape = Shape::box({4, 3, 2}), .enabled = true});
            trigger.addScript<CutScene1>().CS = gm.CS;
            root.addChild("Terminal");
            SceneObject& ending = root.addChild("EndingSet");
            ending.setActive(false);
            ending.addChild("EndingCamera").setPosition({0, 4, 20});
        }
        gm.levels.emplace_back(root);

        SceneObject& pose = levelsRoot.addChild("LevelPositions" + std::to_string(index));
        pose.setPosition({0, 0, 2.0f * index});
        pose.setRotation(Quat::fromEuler(0, 36.0f * index, 0));
        gm.LevelPositions.emplace_back(pose);
    }
    gm.L1Passengers = buildPassengers(*gm.levels[0].get(), "L1Passengers", false);
    gm.L2Passengers = buildPassengers(*gm.levels[1].get(), "L2Passengers", true);
    gm.L10Passengers = buildPassengers(*gm.levels[9].get(), "L10Passengers", false);
}

void buildCabin(Scene& scene, GameManager& gm) {
    SceneObject& plane = hiddenRoot(scene, "Plane");
    gm.Plane = plane;
    // Cabin walls block the follow camera's line of sight.
    for (float side : {-3.0f, 3.0f}) {
        SceneObject& wall = plane.addChild(side < 0 ? "WallLeft" : "WallRight");
        wall.setLayer(WallLayer);
        wall.setPosition({side, 1.5f, 10});
        wall.add(Collider{.shape = Shape::box({0.2f, 3, 40}), .enabled = true});
    }
    Author cabin(plane);
    gm.Parachute = cabin.hidden("Parachute");
    gm.Phone = cabin.shown("Phone");
    gm.Tray = cabin.shown("Tray");

    gm.ServeMe = hiddenRoot(scene, "ServeMe");
    gm.TutuorialOne = hiddenRoot(scene, "TutuorialOne");
    gm.TutuorialTwo = hiddenRoot(scene, "TutuorialTwo");
    SceneObject& hint = hiddenRoot(scene, "TutuorialThree");
    hint.addChild("Hint").setActive(false);
    hint.addChild("HintClose").setActive(false);
    gm.TutuorialThree = hint;
}

}  // namespace

void buildLevelScene(Scene& scene) {
    SceneObject& controller = scene.create("GameManager");
    controller.add(AudioSource{.clip = {}, .loop = false, .volume = 1});
    GameManager& gm = controller.addScript<GameManager>();
    controller.addScript<CLProgress>();
    controller.addScript<watchvideo>();
    CutScenes& cutScenes = controller.addScript<CutScenes>();
    const ScriptRef<GameManager> self(gm);
    cutScenes.GM = self;
    gm.CS = cutScenes;
    gm.click = "click";

    SceneObject& canvas = scene.create("Canvas");
    canvas.add(Canvas{});
    buildHud(canvas, gm, self);
    buildPanels(canvas, gm, self);
    buildCameras(scene, gm, self);
    buildAvatarRig(scene, gm, self);
    buildLevels(scene, gm);
    buildCabin(scene, gm);
}

}  // namespace velquora
