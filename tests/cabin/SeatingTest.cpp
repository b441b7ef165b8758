/*
 * Checks the seat stops of level 2, which halt a passenger walking in, wait a second and then sit
 * the passenger down. A passenger's state is read from its animator flags: idle from the entry,
 * sit once the delay is over. The stop keeps the passenger it will seat in its temp field, which
 * decides the outcome when two arrive close together and stays empty for the avatar.
 */
#include "cabin/CabinTaskPlay.h"

#include "cabin/StopPassenger.h"

#include <gtest/gtest.h>

#include <string>

namespace velquora {
namespace {

using namespace velquora::testing;

constexpr int LevelTwoPassengers = 3;

ObjectRef passenger(const GameRun& run, int i) { return run.find("L2Passengers" + std::to_string(i)); }
ObjectRef seatStop(const GameRun& run, int i) { return run.find("StopPassenger" + std::to_string(i)); }

TEST(SeatStops, SitLevelTwosPassengersInTheirSeatsFacingTheStop) {
    GameRun run = playLevel(1);
    ASSERT_TRUE(startPlay(run));
    // True only once all three passengers sit; they may arrive at different times.
    const auto seated = [&] {
        for (int i = 0; i < LevelTwoPassengers; ++i)
            if (!passenger(run, i).animator().getBool("sit")) return false;
        return true;
    };
    ASSERT_GT(framesUntil(run, seated, 20 * 60), 0);
    for (int i = 0; i < LevelTwoPassengers; ++i) {
        SCOPED_TRACE(i);
        const ObjectRef p = passenger(run, i);
        const ObjectRef stop = seatStop(run, i);
        EXPECT_FALSE(p.animator().getBool("idle"));
        EXPECT_FALSE(p.pathMover()) << "the stop removed the mover";
        EXPECT_LT(distance(p.position(), stop.position()), 0.05f) << "stopped at the seat";
        EXPECT_EQ(p.rotation(), stop.rotation());
    }
}

// The stop remembers only the last passenger: both pending sits act on the second one, and the
// first stays stopped and idle.
TEST(SeatStops, SeatOnlyTheLastOfTwoPassengersEnteringWithinOneSecond) {
    GameRun run = playLevel(1);
    ASSERT_TRUE(startPlay(run));
    const ObjectRef first = passenger(run, 0);
    const ObjectRef second = passenger(run, 1);
    const ObjectRef stop = seatStop(run, 0);
    // The idle flag marks the frame in which the first passenger entered, and the one-second delay
    // is counted from there.
    ASSERT_GT(framesUntil(
                  run, [&] { return first.animator().getBool("idle"); }, 10 * 60),
              0);
    const long firstEntry = run.engine->frame();
    EXPECT_FALSE(first.pathMover());

    // Half a second is inside the first passenger's delay, so the second one enters while that sit
    // is still pending.
    run.runFor(0.5);
    second.setPosition(first.position());
    run.engine->run(2);
    ASSERT_TRUE(second.animator().getBool("idle"));
    EXPECT_FALSE(second.pathMover());
    EXPECT_EQ(scriptOn<StopPassenger>(stop)->temp, second);

    while (run.engine->frame() < firstEntry + 60) run.engine->step();
    EXPECT_TRUE(second.animator().getBool("sit")) << "the first sit acts on the second passenger";
    EXPECT_FALSE(second.animator().getBool("idle"));
    EXPECT_EQ(second.rotation(), stop.rotation());
    EXPECT_TRUE(first.animator().getBool("idle"));
    EXPECT_FALSE(first.animator().getBool("sit"));

    // Lets the second passenger's own delay run out too, to show that this later sit does not
    // reach the first passenger either.
    run.runFor(1);
    EXPECT_TRUE(first.animator().getBool("idle")) << "the first passenger stays standing";
    EXPECT_FALSE(first.animator().getBool("sit"));
}

TEST(SeatStops, LetTheAvatarWalkThrough) {
    GameRun run = playLevel(1);
    ASSERT_TRUE(startPlay(run));
    const ObjectRef stop = seatStop(run, 2);
    standAt(run, stop.position() + Vec3{0.5f, 0, 0});
    // Longer than the one-second delay, so a sit started by the avatar's entry would have shown by
    // now.
    run.runFor(1.5);
    EXPECT_FALSE(scriptOn<StopPassenger>(stop)->temp);
    EXPECT_FALSE(run.gm()->avatarModel().animator().getBool("sit"));
}

}  // namespace
}  // namespace velquora
