/*
 * Runs small scenes for a number of frames and checks the trigger events that scripts receive, the
 * physics steps a time scale allows and the distance a ray travels to the first collider. Most
 * trigger tests share one field, in which a volume and an avatar each write their events to a log
 * of their own. A test moves or switches off one side, runs the engine and only then compares the
 * logs. The ray tests are a table of cases against one fixed scene.
 */
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using testing::EventLog;
using testing::launchScene;

// The log has to be set right after addScript, before any event arrives, because the handlers
// write to it directly.
struct TriggerLog : Script<TriggerLog> {
    EventLog* log = nullptr;
    void onTriggerEnter(const ObjectRef& other) override { log->add("enter " + other.name()); }
    void onTriggerStay(const ObjectRef& other) override { log->add("stay " + other.name()); }
    void onTriggerExit(const ObjectRef& other) override { log->add("exit " + other.name()); }
};

struct Field {
    std::unique_ptr<Engine> engine;
    SceneObject* volume = nullptr;
    SceneObject* avatar = nullptr;
    // The scripts keep pointers to these logs, so a Field must not move once its scene is built;
    // makeField therefore hands it out on the heap.
    EventLog volumeLog, avatarLog;
};

// A box volume at the origin and a sphere collider far away, both logging their events.
// At 50 frames per second each frame runs exactly one physics step.
std::unique_ptr<Field> makeField(Shape volumeShape = Shape::box({2, 2, 2})) {
    auto field = std::make_unique<Field>();
    Field& f = *field;
    EngineConfig config;
    config.framesPerSecond = 50;
    f.engine = launchScene(
        [&](Scene& scene) {
            f.volume = &scene.create("volume");
            f.volume->add(TriggerVolume{volumeShape});
            f.volume->addScript<TriggerLog>().log = &f.volumeLog;
            f.avatar = &scene.create("avatar");
            f.avatar->setTag("Player");
            f.avatar->setPosition({10, 0, 0});
            f.avatar->add(Collider{Shape::sphere(0.5f)});
            f.avatar->addScript<TriggerLog>().log = &f.avatarLog;
        },
        std::move(config));
    return field;
}

// Frames and steps are the same number only for an engine at 50 frames per second and time scale
// 1.
void physicsSteps(Engine& engine, int steps) { engine.run(steps); }

TEST(Trigger, EnterOnTheFirstStepStayOnEveryStepExitWhenItEnds) {
    auto field = makeField();
    physicsSteps(*field->engine, 2);
    EXPECT_TRUE(field->volumeLog.entries.empty());
    field->avatar->setPosition({0.5f, 0, 0});
    physicsSteps(*field->engine, 1);
    EXPECT_EQ(field->volumeLog.entries, (std::vector<std::string>{"enter avatar", "stay avatar"}));
    EXPECT_EQ(field->avatarLog.entries, (std::vector<std::string>{"enter volume", "stay volume"}));
    physicsSteps(*field->engine, 3);
    field->avatar->setPosition({10, 0, 0});
    physicsSteps(*field->engine, 2);
    // The first step with an overlap sends both enter and stay, so that step and the three after
    // it give four stays. The two steps after the avatar leaves give a single exit and no stay.
    const std::vector<std::string> expected{"enter avatar", "stay avatar", "stay avatar",
                                            "stay avatar",  "stay avatar", "exit avatar"};
    EXPECT_EQ(field->volumeLog.entries, expected);
}

enum class Silence { DisableVolume, HideVolume, DisableCollider, HideAvatar };

class TriggerSilence : public ::testing::TestWithParam<Silence> {};

TEST_P(TriggerSilence, ASideThatStopsTakingPartIsSilentAndSendsNoExit) {
    auto field = makeField();
    field->avatar->setPosition({0, 0, 0});
    physicsSteps(*field->engine, 1);
    ASSERT_EQ(field->volumeLog.entries.front(), "enter avatar");
    // Drops the enter and the stay of the first step, so that anything found later came after the
    // switch.
    field->volumeLog.entries.clear();
    switch (GetParam()) {
        case Silence::DisableVolume:
            ObjectRef(*field->volume).triggerVolume().setEnabled(false);
            break;
        case Silence::HideVolume:
            field->volume->setActive(false);
            break;
        case Silence::DisableCollider:
            ObjectRef(*field->avatar).collider().setEnabled(false);
            break;
        case Silence::HideAvatar:
            field->avatar->setActive(false);
            break;
    }
    physicsSteps(*field->engine, 5);
    EXPECT_TRUE(field->volumeLog.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Trigger, TriggerSilence,
                         ::testing::Values(Silence::DisableVolume, Silence::HideVolume, Silence::DisableCollider,
                                           Silence::HideAvatar));

TEST(Trigger, AVolumeDisabledByItsEnterHandlerGetsNoStayAndNoExit) {
    struct OneShot : Script<OneShot> {
        EventLog* log = nullptr;
        void onTriggerEnter(const ObjectRef& other) override {
            log->add("enter " + other.name());
            // The switch falls in the middle of a step, between the enter and the stay that the
            // same step would send.
            gameObject().triggerVolume().setEnabled(false);
        }
        void onTriggerStay(const ObjectRef& other) override { log->add("stay " + other.name()); }
        void onTriggerExit(const ObjectRef& other) override { log->add("exit " + other.name()); }
    };
    auto field = makeField();
    EventLog oneShotLog;
    field->volume->addScript<OneShot>().log = &oneShotLog;
    field->avatar->setPosition({0, 0, 0});
    physicsSteps(*field->engine, 3);
    EXPECT_EQ(oneShotLog.entries, std::vector<std::string>{"enter avatar"});
    EXPECT_EQ(field->avatarLog.entries, std::vector<std::string>{"enter volume"})
        << "the other side hears the enter but no stay once the volume is off";
}

TEST(Trigger, SphereVolumeMeetsABoxCollider) {
    auto field = makeField(Shape::sphere(1));
    ObjectRef(*field->avatar).get()->add(Collider{Shape::box({1, 1, 1})});
    field->avatar->setPosition({1.4f, 0, 0});  // box face at 0.9, inside the sphere of radius 1
    physicsSteps(*field->engine, 1);
    EXPECT_EQ(field->volumeLog.entries.front(), "enter avatar");
}

// Each step sends one stay to the body, which sits on the volume from the start, so the stays
// count the steps. The count runs on across the three runs: 1 s x 50 = 50, then none more, then
// 0.5 s x 50 = 25 more, 75 in all.
TEST(Physics, StepsEveryFiftiethOfAScaledSecondAndNoneAtTimeScaleZero) {
    struct Steps : Script<Steps> {
        int count = 0;
        void onTriggerStay(const ObjectRef&) override { ++count; }
    };
    Steps* steps = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        scene.create("volume").add(TriggerVolume{Shape::box({2, 2, 2})});
        SceneObject& body = scene.create("body");
        body.add(Collider{});
        steps = &body.addScript<Steps>();
    });
    engine->run(60);  // 1 s at 60 frames per second
    EXPECT_EQ(steps->count, 50);
    engine->setTimeScale(0);
    engine->run(60);
    EXPECT_EQ(steps->count, 50);
    engine->setTimeScale(0.5f);
    engine->run(60);  // 0.5 s of game time
    EXPECT_EQ(steps->count, 75);
}

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    LayerMask mask;
    std::optional<float> hit;
};

class Raycast : public ::testing::TestWithParam<RayCase> {};

TEST_P(Raycast, ReportsTheDistanceToTheFirstColliderOnTheMask) {
    const RayCase c = GetParam();
    auto engine = launchScene([](Scene& scene) {
        SceneObject& wall = scene.create("wall");
        wall.setLayer(8);
        wall.setPosition({0, 0, -2.5f});
        wall.add(Collider{Shape::box({10, 10, 1})});  // its near face is 2 units behind the origin
        SceneObject& ball = scene.create("ball");
        ball.setLayer(3);
        ball.setPosition({5, 0, 0});
        ball.add(Collider{Shape::sphere(1)});
        SceneObject& volume = scene.create("volume");
        volume.setLayer(8);
        // Spans z from -1.5 to -0.5 on the wall's own layer, right in the path of the rays towards
        // it: if volumes counted, the distance would be 0.5 instead of 2.
        volume.add(TriggerVolume{Shape::box({1, 1, 1}, {0, 0, -1})});  // volumes are not hit
    });
    const auto hit = engine->raycast(c.origin, c.direction, c.maxDistance, c.mask);
    // An assertion, not an expectation, so that the test stops before *c.hit is read from an empty
    // optional.
    ASSERT_EQ(hit.has_value(), c.hit.has_value()) << c.name;
    if (hit) {
        EXPECT_NEAR(*hit, *c.hit, 1e-4) << c.name;
    }
}

// The ball's near side is at 5 - 1 = 4. With direction {3, 0, 0} the answer stays 4 rather than 4
// / 3, since distances do not scale with the direction. From the ball's centre there is no hit at
// all, not the 1 to its far side.
INSTANTIATE_TEST_SUITE_P(
    Physics, Raycast,
    ::testing::Values(RayCase{"wall behind", {0, 0, 0}, {0, 0, -1}, 6, layerBit(8), 2.0f},
                      RayCase{"empty mask", {0, 0, 0}, {0, 0, -1}, 6, 0, std::nullopt},
                      RayCase{"other layer", {0, 0, 0}, {0, 0, -1}, 6, layerBit(3), std::nullopt},
                      RayCase{"too short", {0, 0, 0}, {0, 0, -1}, 1.5f, layerBit(8), std::nullopt},
                      RayCase{"sphere", {0, 0, 0}, {1, 0, 0}, 10, layerBit(3), 4.0f},
                      RayCase{"unnormalised direction", {0, 0, 0}, {3, 0, 0}, 10, layerBit(3) | layerBit(8), 4.0f},
                      RayCase{"starts inside", {5, 0, 0}, {1, 0, 0}, 10, layerBit(3), std::nullopt},
                      RayCase{"zero direction", {0, 0, 0}, {0, 0, 0}, 10, ~0u, std::nullopt}),
    [](const auto& info) {
        // googletest allows only letters, digits and underscores here, so "wall behind" becomes
        // wall_behind.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace velquora
