/*
 * These tests play a level with a chosen avatar and check that joystick input, task props and hand
 * and head targets act on the selected model and no other. A helper launches the level, puts the
 * shop's choice in place, runs the setup frame and confirms the card; a test then changes an
 * input, steps the engine and reads the animator, because flags and weights change during a frame
 * and not at the assignment. Steering and task volumes belong to the rig, while flags, props and
 * grips belong to the model beneath it, so the tests look at both. Run mode and the shop's choice
 * are static and reach beyond a single level object.
 */
#include "support/LevelPlay.h"

#include "cabin/Ikscript.h"
#include "cabin/JoystickEvent.h"
#include "cabin/Person.h"
#include "levelplay/Tags.h"
#include "shop/gameplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquora {
namespace {

using namespace velquora::testing;

// Level index `quest` with the shop's choice `selected`, after its first frame; play started.
GameRun playWithAvatar(int quest, int selected) {
    GameRun run = launchLevel(quest);
    GameManager::tutorialSeen = true;
    // The choice has to be in place before the first step, because that frame's setup decides
    // which model is shown. Set after the step, it would leave the level's own arrangement on
    // screen.
    gameplay::count = selected;
    run.engine->step();
    confirmCard(run);
    return run;
}

// Names come back in the fixed order walk, run, idle. Comparing with a one-element list therefore
// also proves that the other two flags are off, and an empty list means that none of the three is
// set.
std::vector<std::string> flagsOf(const AnimatorRef& animator) {
    std::vector<std::string> on;
    for (const char* flag : {"walk", "run", "idle"})
        if (animator.getBool(flag)) on.push_back(flag);
    return on;
}

// --- Walk, run and idle from the joystick ---

struct StickCase {
    const char* what;
    bool runMode;
    // x turns and y walks. The sign of y does not matter for the flag: {0.3, -0.5} walks backward
    // and still sets "walk", while {1, 0} sets nothing.
    Vec2 axes;
    std::vector<std::string> flagsWhileHeld;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// its type. Without it a failing case would be printed as raw bytes.
void PrintTo(const StickCase& c, std::ostream* out) { *out << c.what; }

class JoystickFlags : public ::testing::TestWithParam<StickCase> {};

TEST_P(JoystickFlags, SetWhileTheStickIsHeldAndIdleOnRelease) {
    const StickCase c = GetParam();
    GameRun run = playWithAvatar(3, 2);
    // Assigned for false as well as true, so a case does not depend on the mode left in this
    // static by whatever ran before.
    GameManager::Run = c.runMode;
    const AnimatorRef avatar = run.gm()->avatarAnimator();
    // Choice 2 must give the model "avatar2". Stopping here keeps a wrong model from being
    // reported as a wrong flag.
    ASSERT_EQ(avatar.object().name(), "avatar2");
    run.engine->holdJoystick(SteeringJoystick, c.axes);
    run.engine->step();
    EXPECT_EQ(flagsOf(avatar), c.flagsWhileHeld);
    run.engine->releaseJoystick(SteeringJoystick);
    run.engine->step();
    // The cases that set no flag while held end here too: {1, 0} goes from an empty list to
    // "idle". Idle thus comes from the release and not from the vertical axis reaching 0.
    EXPECT_EQ(flagsOf(avatar), std::vector<std::string>{"idle"}) << "the release after any hold";
}

// The descriptions contain spaces, which GoogleTest does not accept in test names, so the names
// use the index, such as Case0, and the text reaches the output through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickFlags,
    ::testing::Values(StickCase{"forward walks", false, {0, 1}, {"walk"}},
                      StickCase{"backward walks", false, {0.3f, -0.5f}, {"walk"}},
                      StickCase{"forward in run mode runs", true, {0, 1}, {"run"}},
                      StickCase{"a vertical axis of exactly 0 turns on the spot without a flag", false, {1, 0}, {}},
                      StickCase{"the same in run mode", true, {-1, 0}, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Two things are kept apart here: the toggle changes the mode and the forward speed at once, while
// the animator follows at the next move event.
TEST(JoystickFlags, RunModeSwitchesOnTheNextMoveAndOtherSticksAreIgnored) {
    GameRun run = playWithAvatar(9, 0);
    const AnimatorRef avatar = run.gm()->avatarAnimator();
    run.engine->holdJoystick(SteeringJoystick, {0, 1});
    run.engine->step();
    EXPECT_EQ(flagsOf(avatar), std::vector<std::string>{"walk"});
    ASSERT_EQ(run.click("RunFast"), Engine::ClickResult::Clicked);  // the level's run toggle
    EXPECT_TRUE(GameManager::Run);
    EXPECT_EQ(run.find("JoyStick").joystick().forwardSpeed(), 4.0f);
    EXPECT_EQ(flagsOf(avatar), std::vector<std::string>{"walk"}) << "switches on the next move event";
    // The stick is still held, so this frame delivers another move event, and that event replaces
    // "walk" with "run".
    run.engine->step();
    EXPECT_EQ(flagsOf(avatar), std::vector<std::string>{"run"});

    run.engine->releaseJoystick(SteeringJoystick);
    run.engine->step();
    EXPECT_EQ(flagsOf(avatar), std::vector<std::string>{"idle"});
    // The earlier release left "idle" on. It is cleared by hand because a move-end from the other
    // stick would set the same flag and go unnoticed.
    avatar.setBool("idle", false);
    run.find("JoyStick").get()->addChild("OtherStick").add(VirtualJoystick{.name = "OtherStick"});
    // The hold itself is asserted: if the second stick were not found, the empty flag list below
    // would prove nothing.
    ASSERT_TRUE(run.engine->holdJoystick("OtherStick", {0, 1}));
    run.engine->step();
    run.engine->releaseJoystick("OtherStick");
    run.engine->step();
    EXPECT_EQ(flagsOf(avatar), std::vector<std::string>{}) << "neither its move nor its move-end sets a flag";
}

// --- The avatar the player sees is the one the scripts drive ---

struct EnterLog : Script<EnterLog> {
    // Borrowed from the test, which owns the vector. It must be set before the first step in which
    // an avatar can enter, since the handler writes through it directly.
    std::vector<std::string>* entered = nullptr;
    void onTriggerEnter(const ObjectRef& other) override {
        if (other.compareTag(Tags::Player)) entered->push_back(other.name());
    }
};

// The pairs cover a choice that matches the child the level already shows, such as {0, 0} or {3,
// 1}, and choices that need a switch, such as {0, 2}.
struct Arrangement {
    int quest;     // level 1 shows child 0 of the rig, level 4 child 1
    int selected;  // the shop's choice
};
void PrintTo(const Arrangement& a, std::ostream* out) { *out << "level " << a.quest + 1 << " avatar " << a.selected; }

class AvatarArrangement : public ::testing::TestWithParam<Arrangement> {};

TEST_P(AvatarArrangement, TheOneLookOnScreenIsTheSelectedModelWithTheFlagsPropsAndCollider) {
    const Arrangement a = GetParam();
    GameRun run = playWithAvatar(a.quest, a.selected);
    const auto gm = run.gm();
    const ObjectRef rig = gm->avatarRig();
    const ObjectRef avatar = rig.child(a.selected);
    ASSERT_EQ(avatar.name(), "avatar" + std::to_string(a.selected));
    EXPECT_EQ(gm->avatarModel(), avatar);
    run.engine->step();

    // One look on screen and one body meeting the route: the selected model's. One collider
    // enters the task volumes as the avatar: the rig's, which the joystick steers.
    std::vector<std::string> looks, bodies, colliders;
    // The whole scene is walked instead of just the rig, so a stray second look or a second tagged
    // collider elsewhere would show up as an extra name in a list.
    run.engine->forEachObject([&](SceneObject& object) {
        if (object.name() == "Model" && object.shown()) looks.push_back(object.parent()->name());
        if (!object.shown() || !ObjectRef(object).collider().enabled()) return;
        // The selected model has a collider of its own but must not appear in this list. If it
        // carried the Player tag too, one task volume could hear two avatars enter.
        if (object.tag() == Tags::Player) colliders.push_back(object.name());
        if (object.parent() == rig.get()) bodies.push_back(object.name());
    });
    EXPECT_EQ(looks, std::vector<std::string>{avatar.name()});
    EXPECT_EQ(bodies, std::vector<std::string>{avatar.name()});
    EXPECT_EQ(colliders, std::vector<std::string>{rig.name()}) << "one collider enters the task volumes";

    // The scripts drive it: the joystick's flags, the props the tasks show, the hands.
    run.engine->holdJoystick(SteeringJoystick, {0, 1});
    run.engine->step();
    EXPECT_TRUE(avatar.animator().getBool("walk"));
    EXPECT_EQ(gm->avatarAnimator().object(), avatar);
    EXPECT_EQ(gm->avatarPerson()->anim.object(), avatar);
    gm->avatarPerson()->ChildTray.show();
    EXPECT_TRUE(avatar.childNamed("ChildTray").shown());
    // Both switches are needed for the hands to follow: the script has to be enabled, and ikActive
    // has to be on. With the script enabled and ikActive off, the weights drop to 0.
    gm->avatarIk().setEnabled(true);
    gm->avatarIk()->ikActive = true;
    run.engine->step();
    EXPECT_EQ(avatar.animator().get()->rightHand.positionWeight, 1.0f);
    EXPECT_EQ(avatar.animator().get()->rightHand.position, avatar.childNamed("RightHandGrip").position());

    // A task volume at the rig hears one avatar enter: the rig.
    run.engine->releaseJoystick(SteeringJoystick);
    // The volume is built around the rig where it stands, so the entry comes from the volume
    // appearing and not from a move. The log pointer is set before the step that reports it.
    SceneObject& volume = gm->levelRoot().get()->addChild("Volume");
    volume.setPosition(rig.position());
    volume.add(TriggerVolume{.shape = Shape::box({2, 3, 2}), .enabled = true});
    std::vector<std::string> entered;
    volume.addScript<EnterLog>().entered = &entered;
    run.engine->step();
    EXPECT_EQ(entered, std::vector<std::string>{rig.name()});
}

INSTANTIATE_TEST_SUITE_P(Avatars, AvatarArrangement,
                         ::testing::Values(Arrangement{0, 0}, Arrangement{0, 1}, Arrangement{0, 2}, Arrangement{0, 3},
                                           Arrangement{3, 0}, Arrangement{3, 1}, Arrangement{3, 2}, Arrangement{3, 3}),
                         [](const auto& info) {
                             // The quest is zero-based and the printed level is not: {3, 2}
                             // becomes Level4Avatar2.
                             return "Level" + std::to_string(info.param.quest + 1) + "Avatar" +
                                    std::to_string(info.param.selected);
                         });

// --- Person and Ikscript on the model ---

TEST(Person, HidesThePhoneOnStartAndSpinsCounterClockwiseThirtyDegreesASecondWhileAsked) {
    GameRun run = launchLevel(3);
    const ObjectRef avatar = run.find("avatar1");
    const ObjectRef phone = avatar.childNamed("ChildPhone");
    // Shown by hand before the first frame, so that finding it hidden later proves the script's
    // start did it and not the authored scene.
    phone.show();
    run.engine->run(2);  // shown by the level's setup, started in the frame after
    const auto person = scriptOn<Person>(avatar);
    EXPECT_FALSE(phone.activeSelf());
    EXPECT_EQ(person->anim.object(), avatar);
    EXPECT_FALSE(person->rotateMe);
    const float heading = avatar.eulerAngles().heading;
    person->rotateMe = true;
    run.runFor(1);
    // The signed difference keeps the check independent of the starting heading: turning from 10
    // to 340 degrees counts as -30, not 330.
    EXPECT_NEAR(deltaAngle(heading, avatar.eulerAngles().heading), -30, 0.01);
    person->rotateMe = false;
    run.runFor(1);
    // Measured from the same starting heading as before, so a total that is still -30 means the
    // second second added no turn.
    EXPECT_NEAR(deltaAngle(heading, avatar.eulerAngles().heading), -30, 0.01);
}

struct IkCase {
    const char* what;
    // The first flag switches the script's effect, and the other three say which targets exist.
    // The weights below are the values expected after one frame.
    bool ikActive, look, right, left;
    float lookWeight, rightWeight, leftWeight;
};
void PrintTo(const IkCase& c, std::ostream* out) { *out << c.what; }

class IkTargets : public ::testing::TestWithParam<IkCase> {};

// The right hand gates the left: with no right target the left weight stays at 0.5 although its
// target exists, while a missing left target does not stop the right hand from reaching 1. The
// head is handled apart from both.
TEST_P(IkTargets, HandsAndHeadFollowTheTargetsThatExistWhileActive) {
    const IkCase c = GetParam();
    GameRun run = playWithAvatar(3, 1);
    const ObjectRef avatar = run.find("avatar1");
    const auto ik = scriptOn<Ikscript>(avatar);
    const ObjectRef look = run.gm()->levelRoot().get()->addChild("LookHere");
    look.setPosition({1, 2, 3});
    ik->lookObj = c.look ? look : ObjectRef();
    if (!c.right) ik->rightHandObj = {};
    if (!c.left) ik->LeftHandObj = {};
    // Enabled in the inactive case as well, so its zero weights come from the script letting go
    // and not from a script that did not run.
    ik.setEnabled(true);
    ik->ikActive = c.ikActive;
    Animator& animator = *avatar.animator().get();
    animator.lookAtWeight = animator.rightHand.positionWeight = animator.leftHand.positionWeight = 0.5f;
    run.engine->step();
    EXPECT_EQ(animator.lookAtWeight, c.lookWeight) << c.what;
    EXPECT_EQ(animator.rightHand.positionWeight, c.rightWeight) << c.what;
    // The rotation weight is not preset to 0.5 like the position weight, so an untouched hand
    // still has 0 here. A right weight of 0.5 thus expects rotation 0, while 1 and 0 expect the
    // same value for both.
    EXPECT_EQ(animator.rightHand.rotationWeight, c.rightWeight == 0.5f ? 0 : c.rightWeight) << c.what;
    EXPECT_EQ(animator.leftHand.positionWeight, c.leftWeight) << c.what;
    // Positions are compared just where the weight is 1; in the other cases the target is missing
    // or has been let go.
    if (c.lookWeight == 1) {
        EXPECT_EQ(animator.lookAtPosition, look.position());
    }
    if (c.rightWeight == 1) {
        EXPECT_EQ(animator.rightHand.position, avatar.childNamed("RightHandGrip").position());
    }
    if (c.leftWeight == 1) {
        EXPECT_EQ(animator.leftHand.position, avatar.childNamed("LeftHandGrip").position());
    }
}

// 0.5 is the weight the test leaves before the frame: untouched.
INSTANTIATE_TEST_SUITE_P(Cases, IkTargets,
                         ::testing::Values(IkCase{"active with every target", true, true, true, true, 1, 1, 1},
                                           IkCase{"inactive lets go of everything", false, true, true, true, 0, 0, 0},
                                           IkCase{"without a right-hand target neither hand moves", true, true, false,
                                                  true, 1, 0.5f, 0.5f},
                                           IkCase{"without a left-hand target only the right hand moves", true, false,
                                                  true, false, 0.5f, 1, 0.5f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace velquora
