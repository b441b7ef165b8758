#include "support/GameRun.h"
#include "support/TestEngine.h"

#include "movement/Forward.h"
#include "movement/TranslateRight.h"
#include "movement/planeTransform.h"
#include "movement/translateForward.h"

#include <gtest/gtest.h>

#include <string>

namespace velquora {
namespace {

using testing::launchScene;

// Each mover at the origin facing +z, its target far ahead so that its own axes hardly turn;
// positions after the given seconds at 60 fps, with the speed `a` it then has.
struct MoverCase {
    const char* mover;
    double seconds;
    Vec3 position;  // sideways along x, forward along z
    float a;
};
void PrintTo(const MoverCase& c, std::ostream* out) { *out << c.mover << " after " << c.seconds << " s"; }

struct MoverScene {
    std::unique_ptr<Engine> engine;
    SceneObject* mover = nullptr;
};

MoverScene moverScene(const std::string& mover) {
    MoverScene s;
    s.engine = launchScene([&](Scene& scene) {
        SceneObject& target = scene.create("Target");
        target.setPosition({0, 0, 10000});
        s.mover = &scene.create(mover);
        if (mover == "Forward") s.mover->addScript<Forward>();
        if (mover == "translateForward") s.mover->addScript<translateForward>().target = target;
        if (mover == "TranslateRight") s.mover->addScript<TranslateRight>().target = target;
        if (mover == "planeTransform") s.mover->addScript<planeTransform>().target = target;
    });
    return s;
}

float speedOf(const SceneObject& mover) {
    if (auto* m = mover.findScript<translateForward>()) return m->a;
    if (auto* m = mover.findScript<TranslateRight>()) return m->a;
    if (auto* m = mover.findScript<planeTransform>()) return m->a;
    return 0;
}

class Movers : public ::testing::TestWithParam<MoverCase> {};

TEST_P(Movers, CoverTheirDistancesInScaledTime) {
    const MoverCase c = GetParam();
    MoverScene s = moverScene(c.mover);
    // The first frame starts the scripts and moves by one frame.
    s.engine->run(static_cast<int>(c.seconds * 60 + 0.5));
    const Vec3 at = s.mover->position();
    EXPECT_NEAR(at.x, c.position.x, 0.15) << c.mover;
    EXPECT_NEAR(at.y, c.position.y, 0.15) << c.mover;
    EXPECT_NEAR(at.z, c.position.z, 0.15) << c.mover;
    EXPECT_NEAR(speedOf(*s.mover), c.a, 1e-3) << c.mover;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Movers,
    ::testing::Values(
        // Forward runs along its own down axis at 60 units a second.
        MoverCase{"Forward", 1, {0, -60, 0}, 0},
        // translateForward closes in by about 0.5 in its first second, then backs away.
        MoverCase{"translateForward", 1, {0, 0, 0.5f}, 0}, MoverCase{"translateForward", 2, {0, 0, 0}, -1},
        // TranslateRight: about 20 sideways and 25 forward when its speed reaches 0 after 5 s.
        MoverCase{"TranslateRight", 1, {4, 0, 9}, 8}, MoverCase{"TranslateRight", 5, {20, 0, 25}, 0},
        // planeTransform: 2 sideways a second, 12.5 forward when it stops after 5 s.
        MoverCase{"planeTransform", 1, {2, 0, 4.5f}, 4}, MoverCase{"planeTransform", 5, {10, 0, 12.5f}, 0}),
    [](const auto& info) {
        return std::string(info.param.mover) + std::to_string(static_cast<int>(info.param.seconds));
    });

TEST(Movers, StandStillAndKeepTheirSpeedAtTimeScaleZero) {
    for (const char* name : {"Forward", "translateForward", "TranslateRight", "planeTransform"}) {
        MoverScene s = moverScene(name);
        s.engine->run(30);
        const Vec3 at = s.mover->position();
        const float a = speedOf(*s.mover);
        s.engine->setTimeScale(0);
        s.engine->run(120);
        EXPECT_EQ(s.mover->position(), at) << name;
        EXPECT_EQ(speedOf(*s.mover), a) << name;
    }
}

TEST(Movers, KeepFacingAMovingTargetAndWithoutOneKeepTheirFacing) {
    MoverScene s = moverScene("planeTransform");
    SceneObject& target = *s.engine->scenes().front()->roots().front();
    target.setPosition({10000, 0, 0});
    s.engine->run(2);
    EXPECT_NEAR(ObjectRef(*s.mover).eulerAngles().heading, 90, 0.1);
    s.mover->findScript<planeTransform>()->target = {};
    s.engine->run(10);
    EXPECT_NEAR(ObjectRef(*s.mover).eulerAngles().heading, 90, 0.1);
}

// The level scene carries each mover on scenery.
TEST(Movers, TheLevelSceneCarriesEachMoverOnScenery) {
    const auto run = testing::launchLevel(9);
    for (const auto& [object, hasMover] :
         {std::pair{"RunwayJet", run.find("RunwayJet").get() && run.find("RunwayJet").get()->findScript<Forward>()},
          std::pair{"BaggageCart",
                    run.find("BaggageCart").get() && run.find("BaggageCart").get()->findScript<translateForward>()},
          std::pair{"EndingCamera",
                    run.find("EndingCamera").get() && run.find("EndingCamera").get()->findScript<TranslateRight>()},
          std::pair{"EndingPlane",
                    run.find("EndingPlane").get() && run.find("EndingPlane").get()->findScript<planeTransform>()}})
        EXPECT_TRUE(hasMover) << object;
}

}  // namespace
}  // namespace velquora
