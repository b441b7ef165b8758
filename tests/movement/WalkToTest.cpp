/*
 * Checks that the walking script on a level's rig hands its destination to the navigation agent
 * once, at its first start, and turns on the walk animation of the rig's first child only. The
 * script and the agent are enabled separately, and both are needed before the rig moves.
 */
#include "support/GameRun.h"

#include "movement/navmeshTest.h"
#include "shop/gameplay.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using testing::launchLevel;

TEST(WalkTo, OnFirstStartSendsTheRigToItsDestinationAndSetsWalkOnTheFirstModel) {
    auto run = launchLevel(1);
    gameplay::count = 1;  // the shop's choice does not change which model walks
    run.engine->step();
    auto gm = run.gm();
    const ObjectRef rig = listElement(gm->Character, 0);
    const auto walkTo = scriptOn<navmeshTest>(rig);
    const ObjectRef destination = run.find("Destination");
    ASSERT_TRUE(walkTo);
    ASSERT_TRUE(destination);

    walkTo.setEnabled(true);
    rig.navAgent().setEnabled(true);
    EXPECT_FALSE(rig.navAgent().destination().has_value()) << "set on start, not on enable";
    run.engine->step();
    ASSERT_TRUE(rig.navAgent().destination().has_value());
    EXPECT_EQ(*rig.navAgent().destination(), destination.position());
    EXPECT_TRUE(rig.child(0).animator().getBool("walk"));
    EXPECT_FALSE(rig.child(1).animator().getBool("walk"));

    const float before = distance(rig.position(), destination.position());
    run.runFor(1);
    EXPECT_LT(distance(rig.position(), destination.position()), before) << "the agent walks the rig";

    // Enabling it again later keeps the first destination.
    const Vec3 first = destination.position();
    // Start runs once in a script's life, so enabling it again does not read the destination's new
    // place, 5 further along x, and the agent keeps the old one.
    walkTo.setEnabled(false);
    destination.setPosition(first + Vec3{5, 0, 0});
    run.engine->step();
    walkTo.setEnabled(true);
    run.engine->step();
    EXPECT_EQ(*rig.navAgent().destination(), first);
}

}  // namespace
}  // namespace velquora
