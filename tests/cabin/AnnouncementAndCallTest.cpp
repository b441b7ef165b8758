#include "cabin/CabinTaskPlay.h"

#include "cabin/BeltAnnouncement.h"
#include "cabin/CallReady.h"
#include "cabin/JoystickEvent.h"
#include "support/LevelTimeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace velquora {
namespace {

using namespace velquora::testing;

constexpr const char* BeltLine = "Please Take your Seat belts on to make sure you take off safely... Thanks!";

// Level 2 from its card to the moment the passengers are seated and the joystick is back.
GameRun playLevelTwoSeated() {
    GameRun run = playLevel(1);
    EXPECT_TRUE(startPlay(run));
    EXPECT_GT(framesUntil(run, [&] { return shown(run, "JoyStick"); }), 0);
    return run;
}

AnimatorRef firstModel(const GameRun& run) { return run.gm()->avatarRig().child(0).animator(); }

TEST(SeatBeltAnnouncement, OffersItsButtonToTheAvatarAndHandsOverToThePhoneSixSecondsLater) {
    GameRun run = playLevelTwoSeated();
    const auto gm = run.gm();
    const ObjectRef point = run.find("BeltAnnouncement");
    const ObjectRef phonePoint = run.find("CallReady");
    EXPECT_FALSE(shown(run, "BeltBtn"));
    EXPECT_FALSE(phonePoint.shown());

    standAt(run, point);
    EXPECT_TRUE(shown(run, "BeltBtn"));
    EXPECT_FALSE(shown(run, "Belt2Btn"));
    walkAway(run);
    EXPECT_FALSE(shown(run, "BeltBtn")) << "leaving hides the button";
    standAt(run, point);

    gm->avatarRig().setEulerAngles({0, 123, 0});
    const std::size_t mark = traceMark(run);
    ASSERT_EQ(run.click("BeltBtn"), Engine::ClickResult::Clicked);
    const long pressed = run.engine->frame();
    EXPECT_EQ(BeltAnnouncement::count, 1);
    EXPECT_FALSE(shown(run, "BeltBtn"));
    EXPECT_FALSE(shown(run, "Belt2Btn"));
    EXPECT_FALSE(point.triggerVolume().enabled());
    EXPECT_NEAR(gm->avatarRig().eulerAngles().heading, point.eulerAngles().heading, 1e-3f);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Log), std::vector<std::string>{gm->avatarRig().name()})
        << "the name of the object that stood in the volume";
    EXPECT_TRUE(firstModel(run).getBool("talk1"));
    EXPECT_FALSE(gm->JoyStick.shown());
    EXPECT_TRUE(gm->DialogBox.shown());
    EXPECT_TRUE(gm->DialogText.bestFit());
    EXPECT_EQ(gm->DialogText.text(), BeltLine);

    runToFrame(run, pressed + 6 * 60 - 1);
    EXPECT_TRUE(gm->DialogBox.shown());
    EXPECT_FALSE(phonePoint.shown());
    run.engine->step();
    EXPECT_FALSE(firstModel(run).getBool("talk1"));
    EXPECT_FALSE(gm->DialogBox.shown());
    EXPECT_TRUE(gm->JoyStick.shown());
    EXPECT_TRUE(phonePoint.shown()) << "the next task";
    run.engine->step();
    EXPECT_FALSE(point) << "the announcement point is gone";
}

// The toggle lives for the program run: the next announcement, here after a restart, offers
// the other button, and the one after that the first again.
TEST(SeatBeltAnnouncement, AlternatesItsButtonAcrossAnnouncementsInOneProgramRun) {
    GameRun run = playLevelTwoSeated();
    for (const char* offered : {"BeltBtn", "Belt2Btn", "BeltBtn"}) {
        SCOPED_TRACE(offered);
        const std::string other = std::string(offered) == "BeltBtn" ? "Belt2Btn" : "BeltBtn";
        standAt(run, "BeltAnnouncement");
        EXPECT_TRUE(shown(run, offered));
        EXPECT_FALSE(shown(run, other));
        ASSERT_EQ(run.click(offered), Engine::ClickResult::Clicked);
        EXPECT_EQ(run.gm()->DialogText.text(), BeltLine);

        run.gm()->restart();
        ASSERT_TRUE(runUntilLevelStarted(run));
        ASSERT_TRUE(startPlay(run));
        ASSERT_GT(framesUntil(run, [&] { return shown(run, "JoyStick"); }), 0);
    }
    EXPECT_EQ(BeltAnnouncement::count, 1);
}

// Level 2 after the announcement, which shows the phone point; the phone point.
ObjectRef announceForThePhonePoint(const GameRun& run) {
    standAt(run, "BeltAnnouncement");
    run.click("BeltBtn");
    run.runFor(6.1);
    const ObjectRef phonePoint = run.find("CallReady");
    EXPECT_TRUE(phonePoint.shown());
    return phonePoint;
}

TEST(CaptainsCall, HoldsTheAvatarToThePhoneWhileItStandsAtThePhonePoint) {
    GameRun run = playLevelTwoSeated();
    const auto gm = run.gm();
    const ObjectRef phonePoint = announceForThePhonePoint(run);
    ASSERT_TRUE(phonePoint.shown());

    standAt(run, phonePoint);
    EXPECT_TRUE(gm->phoneBtn.shown());
    EXPECT_EQ(gm->temp, phonePoint);
    const ObjectRef model = gm->avatarModel();
    EXPECT_NEAR(model.eulerAngles().heading, phonePoint.eulerAngles().heading, 1e-3f);
    gm->avatarRig().rotate({0, 40, 0});
    run.runFor(0.05);
    EXPECT_NEAR(model.eulerAngles().heading, phonePoint.eulerAngles().heading, 1e-3f)
        << "turning is undone on every physics step";

    walkAway(run);
    EXPECT_FALSE(gm->phoneBtn.shown());
}

float headingOf(Vec3 motion) { return std::atan2(motion.x, motion.z) * 180 / std::numbers::pi_v<float>; }

float headingError(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

// The stick turns the rig, which carries the collider the phone point takes for the avatar: in
// the volume its facing is reset on every physics step, and the model, the camera's target and
// the direction of walking stay with it.
TEST(CaptainsCall, InsideThePhoneVolumeTheStickNeitherTurnsTheAttendantNorTheWayItThenWalks) {
    GameRun run = playLevelTwoSeated();
    const auto gm = run.gm();
    const ObjectRef phonePoint = announceForThePhonePoint(run);
    ASSERT_TRUE(phonePoint.shown());
    standAt(run, phonePoint);
    const ObjectRef rig = gm->avatarRig(), model = gm->avatarModel();
    const float facing = phonePoint.eulerAngles().heading;
    // A frame without a physics step keeps its turn until the next frame's step.
    const float tolerance =
        2 * gm->JoyStick.get()->component<VirtualJoystick>()->turnSpeed * run.engine->frameDuration() + 1e-3f;

    run.engine->holdJoystick(SteeringJoystick, {1, 0});
    for (int frame = 0; frame < 60; ++frame) {
        run.engine->step();
        ASSERT_LE(headingError(rig.eulerAngles().heading, facing), tolerance) << "frame " << frame;
        ASSERT_NEAR(headingError(model.eulerAngles().heading, rig.eulerAngles().heading), 0, 1e-3f);
    }

    // Walking goes the phone point's way (it faces the wall, a step from it); backing out of the
    // volume goes the opposite way, and the attendant still faces the phone.
    run.engine->holdJoystick(SteeringJoystick, {0, 1});
    Vec3 from = rig.position();
    run.runFor(0.15);
    EXPECT_LE(headingError(headingOf(rig.position() - from), facing), tolerance);
    run.engine->holdJoystick(SteeringJoystick, {0, -1});
    from = rig.position();
    run.runFor(1);
    run.engine->releaseJoystick(SteeringJoystick);
    run.engine->step();
    EXPECT_FALSE(gm->phoneBtn.shown()) << "backed out of the phone volume";
    EXPECT_LE(headingError(headingOf(from - rig.position()), facing), tolerance);
    EXPECT_LE(headingError(rig.eulerAngles().heading, facing), tolerance);
    EXPECT_NEAR(headingError(model.eulerAngles().heading, rig.eulerAngles().heading), 0, 1e-3f);
}

// Level 2's call, from the press: the handset in the hand at 0.5 s, the captain's thanks at
// 1 s, the handset back at 5 s, the speech box gone at 6 s and the win raised at 8 s.
TEST(CaptainsCall, WinsLevelTwoEightSecondsAfterThePress) {
    GameRun run = playLevelTwoSeated();
    const auto gm = run.gm();
    const ScriptRef<Person> avatar = run.gm()->avatarPerson();
    const ObjectRef phonePoint = announceForThePhonePoint(run);
    standAt(run, phonePoint);

    ASSERT_EQ(run.click("phoneBtn"), Engine::ClickResult::Clicked);
    const long pressed = run.engine->frame();
    const AnimatorRef flags = gm->avatarAnimator();
    EXPECT_FALSE(phonePoint.triggerVolume().enabled());
    EXPECT_FALSE(gm->phoneBtn.shown());
    EXPECT_FALSE(gm->JoyStick.shown());
    EXPECT_TRUE(flags.getBool("pickPhone"));

    struct Step {
        double at;  // seconds after the press
        std::function<void()> check;
    };
    const std::vector<Step> steps = {
        {0.5,
         [&] {
             EXPECT_FALSE(gm->Phone.activeSelf());
             EXPECT_TRUE(avatar->ChildPhone.activeSelf());
             EXPECT_FALSE(gm->DialogBox.shown());
         }},
        {1.0,
         [&] {
             EXPECT_TRUE(gm->DialogBox.shown());
             EXPECT_EQ(gm->DialogText.text(),
                       "Captain! Passengers are ready to fly... You can take off the plane, Thank You!");
             EXPECT_FALSE(flags.getBool("pickPhone"));
             EXPECT_TRUE(flags.getBool("phone"));
         }},
        {5.0,
         [&] {
             EXPECT_TRUE(flags.getBool("pickPhone"));
             EXPECT_FALSE(flags.getBool("phone"));
             EXPECT_TRUE(gm->Phone.activeSelf());
             EXPECT_FALSE(avatar->ChildPhone.activeSelf());
             EXPECT_TRUE(gm->DialogBox.shown());
         }},
        {6.0,
         [&] {
             EXPECT_FALSE(gm->DialogBox.shown());
             EXPECT_FALSE(flags.getBool("pickPhone"));
             EXPECT_FALSE(gm->JoyStick.shown());
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        runToFrame(run, pressed + static_cast<long>(step.at * 60) - 1);
        EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Success2"), 0);
        run.engine->step();
        step.check();
    }

    runToFrame(run, pressed + 8 * 60 - 1);
    EXPECT_FALSE(gm->win);
    run.engine->step();
    EXPECT_TRUE(gm->win);
    run.engine->step();
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Success2", run.engine->frame()), 1);
    EXPECT_GT(framesUntil(run, [&] { return gm->winGameImage.shown(); }), 0);
    EXPECT_EQ(run.engine->prefs().getInt("TotalScore"), 500);
}

// Where the captain orders tea (level 5) the call lasts 12 s: the order stays 4 s before the
// reply. The controller's call then gives the joystick back, shows four tasks and removes the
// phone point; the phone point's own call shows three and leaves the rest as it is.
struct TeaOrderCall {
    const char* operation;
    bool controllersCall;
    int tasksShown;
};
void PrintTo(const TeaOrderCall& c, std::ostream* out) { *out << c.operation; }

class TeaOrderCalls : public ::testing::TestWithParam<TeaOrderCall> {};

TEST_P(TeaOrderCalls, HandTheLevelBackTwelveSecondsAfterThePress) {
    const TeaOrderCall c = GetParam();
    GameRun run = playLevel(4);
    ASSERT_TRUE(startPlay(run));
    const auto gm = run.gm();
    const ObjectRef queue = gm->taskQueue();
    ASSERT_EQ(queue.name(), "TaskQueue");
    const ObjectRef phonePoint = queue.child(0);
    ASSERT_EQ(phonePoint.name(), "CallReady");
    const ScriptRef<CallReady> phone = scriptOn<CallReady>(phonePoint);
    ASSERT_TRUE(phone);
    std::vector<ObjectRef> tasks;  // children 1 to 4 of the queue: the orders
    for (int i = 1; i <= 4; ++i) tasks.push_back(queue.child(i));
    for (const ObjectRef& task : tasks) ASSERT_FALSE(task.shown());

    if (c.controllersCall) {
        gm->temp = phonePoint;
        gm->planeCall();
    } else {
        phone->planeCall();
    }
    const long pressed = run.engine->frame();
    EXPECT_FALSE(phonePoint.triggerVolume().enabled());
    runToFrame(run, pressed + 60);
    EXPECT_EQ(gm->DialogText.text(), "Captain: Please Provide us two Teas in the Cockpit");
    runToFrame(run, pressed + 5 * 60 - 1);
    EXPECT_EQ(gm->DialogText.text(), "Captain: Please Provide us two Teas in the Cockpit");
    run.engine->step();
    EXPECT_EQ(gm->DialogText.text(), "You: Ok Captain!");
    EXPECT_TRUE(gm->avatarAnimator().getBool("phone"));
    runToFrame(run, pressed + 9 * 60);
    EXPECT_FALSE(gm->avatarAnimator().getBool("phone"));

    runToFrame(run, pressed + 12 * 60 - 1);
    EXPECT_FALSE(tasks[0].shown());
    run.engine->step();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(tasks[i - 1].shown(), i <= c.tasksShown) << "child " << i;
    EXPECT_EQ(gm->JoyStick.shown(), c.controllersCall);
    EXPECT_FALSE(gm->win);
    run.engine->step();
    EXPECT_EQ(!phonePoint, c.controllersCall) << "the controller's call removes the phone point";
}

INSTANTIATE_TEST_SUITE_P(LevelFive, TeaOrderCalls,
                         ::testing::Values(TeaOrderCall{"GameManagerPlaneCall", true, 4},
                                           TeaOrderCall{"CallReadyPlaneCall", false, 3}),
                         [](const auto& info) { return std::string(info.param.operation); });

}  // namespace
}  // namespace velquora
