#include "cabin/CabinTaskPlay.h"

#include "cabin/JoystickEvent.h"
#include "cabin/PassParachute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace velquora {
namespace {

using namespace velquora::testing;

constexpr int MaxSteeringFrames = 60 * 60;

// Steers the avatar rig with the joystick as a player would: turning on the spot toward
// `target` until it faces it, then walking while correcting the heading, until `arrived`
// holds. The stick is released at the end. False when the rig did not arrive within a minute.
bool steerTo(const GameRun& run, Vec3 target, const std::function<bool()>& arrived) {
    const ObjectRef rig = run.gm()->avatarRig();
    for (int frame = 0; frame < MaxSteeringFrames; ++frame) {
        if (arrived()) {
            run.engine->releaseJoystick(SteeringJoystick);
            run.engine->step();
            return true;
        }
        const Vec3 way = target - rig.position();
        const float wanted = std::atan2(way.x, way.z) * 180 / std::numbers::pi_v<float>;
        const float error = std::remainder(wanted - rig.eulerAngles().heading, 360.0f);
        run.engine->holdJoystick(SteeringJoystick,
                                 {std::clamp(error / 30, -1.0f, 1.0f), std::abs(error) < 20 ? 1.0f : 0.0f});
        run.engine->step();
    }
    run.engine->releaseJoystick(SteeringJoystick);
    return false;
}

bool steerToButton(const GameRun& run, const std::string& task, const std::string& button) {
    return steerTo(run, run.find(task).position(), [&] { return shown(run, button); });
}

bool wonAfterwards(const GameRun& run) {
    return framesUntil(
               run, [&] { return run.gm()->winGameImage.shown(); }, 20 * 60) > 0;
}

// Each task volume is reached by steering from the start pose, or from where the previous task
// leaves the avatar, through the cabin's walls.
TEST(SteeringThroughTheCabin, WinsLevelTwoFromTheCockpit) {
    GameRun run = playLevel(1);
    ASSERT_TRUE(startPlay(run));
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "JoyStick"); }), 0);
    ASSERT_TRUE(steerToButton(run, "BeltAnnouncement", "BeltBtn"));
    ASSERT_EQ(run.click("BeltBtn"), Engine::ClickResult::Clicked);
    run.runFor(6.1);
    ASSERT_TRUE(steerToButton(run, "CallReady", "phoneBtn"));
    ASSERT_EQ(run.click("phoneBtn"), Engine::ClickResult::Clicked);
    EXPECT_TRUE(wonAfterwards(run));
}

TEST(SteeringThroughTheCabin, WinsLevelSevenFromTheAisle) {
    GameRun run = playLevel(6);
    ASSERT_TRUE(startPlay(run));
    ASSERT_TRUE(steerToButton(run, "PickParaChute", "PickBtn"));
    ASSERT_EQ(run.click("PickBtn"), Engine::ClickResult::Clicked);
    run.runFor(1.05);
    for (int handOver = 0; handOver < 11; ++handOver) {
        SCOPED_TRACE(handOver);
        const ObjectRef volume = run.find("PassParachute" + std::to_string(handOver));
        ASSERT_TRUE(steerTo(run, volume.position(), [&] { return PassParachute::counter == handOver + 1; }));
        run.runFor(2.05);
    }
    EXPECT_TRUE(wonAfterwards(run));
}

TEST(SteeringThroughTheCabin, ReachesLevelSixsWashroomPassenger) {
    GameRun run = playLevel(5);
    ASSERT_TRUE(startPlay(run));
    ASSERT_TRUE(steerToButton(run, "GoWashroom", "WashroomBtn"));
    ASSERT_EQ(run.click("WashroomBtn"), Engine::ClickResult::Clicked);
    run.runFor(9.05);
    EXPECT_TRUE(run.gm()->taskQueue().childNamed("Orders").shown()) << "the orders follow the conversation";
}

}  // namespace
}  // namespace velquora
