/*
 * Checks when class-wide fields return to their start values: constructing an Engine resets them,
 * while a scene load within a running engine leaves them as they are.
 */
#include "classwide/Tally.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using testing::launchScene;
using testing::Tally;

TEST(ClassWide, CreatingAnEngineResetsEveryFieldToItsStartValue) {
    Tally::count = 42;
    Tally::label = "changed";
    Engine engine;
    EXPECT_EQ(Tally::count, 7);
    EXPECT_EQ(Tally::label, "start");
}

TEST(ClassWide, FieldsKeepTheirValueAcrossSceneLoadsWithinOneProgramRun) {
    auto engine = launchScene([](Scene& scene) { scene.create("x"); });
    Tally::count = 3;
    engine->loadScene("Test");
    engine->run(2);
    EXPECT_EQ(Tally::count, 3);
}

}  // namespace
}  // namespace velquora
