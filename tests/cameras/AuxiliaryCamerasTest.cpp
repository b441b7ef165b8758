/*
 * Runs small camera scripts in a minimal scene and compares the camera's pose with one computed
 * from the elapsed frames. makeCameraScene builds the controller, rig, banner and camera, then
 * lets an attach callback add and wire the script under test. The engine is stepped only
 * afterwards, so authored values are in place before the first frame. The orbit tests share
 * orbited for the expected place, and the parameterised suites take their script as such a
 * callback. Checks depend on frame counts, so an added step shifts the expected values after it.
 */
#include "cameras/CamBack.h"
#include "cameras/CameraAction.h"
#include "cameras/LookPlayer.h"
#include "cameras/LooseCam.h"
#include "cameras/RotationCamera.h"
#include "cameras/SuccessCamera.h"
#include "cameras/lookPlane.h"

#include "cameras/CameraExpect.h"
#include "levelplay/GameManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace velquora {
namespace {

using testing::expectAimsAt;
using testing::expectHeadingNear;
using testing::expectNear;
using testing::expectSameRotation;
using testing::launchScene;

// The scenes pass no frame rate to launchScene, so this must match the engine's default; 60 frames
// then make one second at time scale 1.
constexpr float Dt = 1.0f / 60;
// Offset from the target in world axes, with the rig unrotated. RotationCamera and LooseCam both
// take it as their start place, whatever position the camera object had.
constexpr Vec3 StartOffset{-3, 3, -3};

// A level controller holding fields only (its own hooks never run), the avatar rig as its
// Character[0], its hidden time-up banner, and a camera object for the script under test.
struct CameraScene {
    std::unique_ptr<Engine> engine;
    SceneObject* cameraObject = nullptr;
    SceneObject* rigObject = nullptr;
    SceneObject* bannerObject = nullptr;
    GameManager* gm = nullptr;

    ObjectRef camera() const { return *cameraObject; }
    ObjectRef rig() const { return *rigObject; }
    ObjectRef banner() const { return *bannerObject; }
};

using Attach = std::function<void(CameraScene&)>;

std::unique_ptr<CameraScene> makeCameraScene(const Attach& attach) {
    auto scene = std::make_unique<CameraScene>();
    CameraScene& s = *scene;
    s.engine = launchScene([&](Scene& built) {
        SceneObject& level = built.create("GameManager");
        s.gm = &level.addScript<GameManager>();
        s.gm->setEnabled(false);
        s.rigObject = &built.create("rig");
        s.rigObject->setPosition({4, 0, -2});
        s.bannerObject = &built.create("timeUpImage");
        s.bannerObject->setActive(false);
        s.gm->Character = {*s.rigObject};
        s.gm->timeUpImage = *s.bannerObject;
        s.cameraObject = &built.create("camera");
        s.cameraObject->setPosition({1, 2, 3});
        s.cameraObject->setRotation(Quat::fromEuler(20, 10, 0));
        // Runs last so that the callback can already wire the rig, the controller and the banner
        // into its script.
        attach(s);
    });
    return scene;
}

// Where a camera that started at `offset` from `centre` stands after orbiting by `degrees`.
Vec3 orbited(Vec3 centre, Vec3 offset, float degrees) { return centre + Quat::angleAxis(degrees, Vec3::up()) * offset; }

// --- Orbit cameras ---

TEST(SuccessCamera, CirclesTheRigThirtyDegreesPerScaledSecondKeepingItsOwnView) {
    SuccessCamera* orbit = nullptr;
    auto s = makeCameraScene([&](CameraScene& scene) {
        orbit = &scene.cameraObject->addScript<SuccessCamera>();
        orbit->GM = *scene.gm;
        orbit->setEnabled(false);  // as authored: switched on by an outcome
    });
    const Vec3 offset = s->camera().position() - s->rig().position();
    s->engine->run(10);
    expectNear(s->camera().position(), s->rig().position() + offset);

    // The win sequence runs at half speed: 15 degrees per real second.
    orbit->setEnabled(true);
    s->engine->setTimeScale(0.5f);
    // 60 frames at half scale are 0.5 scaled seconds, and 30 × 0.5 = 15 degrees. The view turns by
    // the same angle, from heading 10 to 25, while its pitch stays 20.
    s->engine->run(60);
    expectNear(s->camera().position(), orbited(s->rig().position(), offset, 15));
    expectSameRotation(s->camera().rotation(), Quat::fromEuler(20, 25, 0));

    // The win panel stops time: the orbit stops with it.
    s->engine->setTimeScale(0);
    s->engine->run(60);
    expectNear(s->camera().position(), orbited(s->rig().position(), offset, 15));
    expectHeadingNear(s->camera().eulerAngles().heading, 25);

    s->engine->setTimeScale(1);
    // 30 frames at full scale add 0.5 s, so another 15 degrees: 30 from the start and heading 40.
    // The stopped second adds nothing.
    s->engine->run(30);
    expectNear(s->camera().position(), orbited(s->rig().position(), offset, 30));
    expectHeadingNear(s->camera().eulerAngles().heading, 40);
}

struct AimedOrbitCase {
    const char* name;
    float rate;  // degrees per second
    Attach attach;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures; without
// it the struct would be dumped as raw bytes.
void PrintTo(const AimedOrbitCase& c, std::ostream* os) { *os << c.name; }

class AimedOrbit : public ::testing::TestWithParam<AimedOrbitCase> {};

TEST_P(AimedOrbit, StartsBehindLeftAboveThenAimsAndCirclesAtItsRate) {
    const AimedOrbitCase& c = GetParam();
    auto s = makeCameraScene(c.attach);
    const Vec3 car = s->rig().position();
    s->engine->step();  // start places, the first frame already turns
    expectNear(s->camera().position(), orbited(car, StartOffset, c.rate * Dt));
    // 59 more frames complete one second, so the angle equals the rate. At 30 degrees per second
    // the first frame gave 0.5 degrees, at 60 it gave 1.
    s->engine->run(59);
    expectNear(s->camera().position(), orbited(car, StartOffset, c.rate));
    expectAimsAt(s->camera(), car);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, AimedOrbit,
    ::testing::Values(AimedOrbitCase{"RotationCamera", 30,
                                     [](CameraScene& s) {
                                         s.cameraObject->addScript<RotationCamera>().playerCar = *s.rigObject;
                                     }},
                      AimedOrbitCase{"LooseCam_after_time_up", 60,
                                     [](CameraScene& s) {
                                         LooseCam& cam = s.cameraObject->addScript<LooseCam>();
                                         cam.playerCar = *s.rigObject;
                                         cam.gameM = *s.gm;
                                         // Shown from the start, because LooseCam circles only
                                         // while the banner is visible.
                                         s.bannerObject->setActive(true);
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LooseCam, OnlyAimsUntilTheTimeUpBannerIsShownThenCirclesWhileItIs) {
    auto s = makeCameraScene([](CameraScene& scene) {
        LooseCam& cam = scene.cameraObject->addScript<LooseCam>();
        cam.playerCar = *scene.rigObject;
        cam.gameM = *scene.gm;
    });
    const Vec3 placed = s->rig().position() + StartOffset;
    s->engine->run(30);
    expectNear(s->camera().position(), placed);

    // The target walks on: the camera turns after it but stays put.
    s->rig().translate({1, 0, 2}, Space::World);
    // The rig has gone from (4, 0, -2) to (5, 0, 0) while the camera stays at (1, 3, -5), so its
    // offset from the rig is now (-4, 3, -5).
    s->engine->step();
    expectNear(s->camera().position(), placed);
    expectAimsAt(s->camera(), s->rig().position());

    s->banner().show();
    s->engine->run(30);
    // Half a second at 60 degrees per second is 30 degrees. The circle keeps the current offset
    // from the moved rig and does not go back to StartOffset.
    const Vec3 circled = orbited(s->rig().position(), placed - s->rig().position(), 30);
    expectNear(s->camera().position(), circled);
    expectAimsAt(s->camera(), s->rig().position());

    s->banner().hide();
    s->engine->run(30);
    expectNear(s->camera().position(), circled);
}

// --- Cut-scene movers ---

TEST(CamBack, PullsBackWithGrowingSpeedWhileDriftingLeftAlongItsOwnAxes) {
    CamBack* pull = nullptr;
    auto s = makeCameraScene([&](CameraScene& scene) {
        scene.cameraObject->setRotation(Quat::fromEuler(0, 90, 0));  // its back is -x, its left +z
        pull = &scene.cameraObject->addScript<CamBack>();
        pull->value = 5;  // whatever it held, it starts from rest
        pull->setEnabled(false);  // as authored: switched on by the cut scene
    });
    const Vec3 origin = s->camera().position();
    s->engine->run(10);
    expectNear(s->camera().position(), origin);

    pull->setEnabled(true);
    // The two passes add up: the second starts where the first ended, so the move is measured
    // after 60 and then after 120 frames.
    for (const int seconds : {1, 2}) {
        s->engine->run(60);
        const Vec3 moved = s->camera().position() - origin;
        const float t = static_cast<float>(seconds);
        const float back = -moved.x;
        // t²/2: 0.5 after 1 s, 2 after 2 s, less the half frame's lag of moving before the
        // speed grows (exactly n(n-1)/2 frames² of dt²).
        EXPECT_NEAR(back, t * t / 2, t * Dt / 2 + 1e-3f);
        // Counting from 0, frame k moves by k × Dt × Dt, because the speed is still k × Dt when
        // the move is made. For n = 60 the sum is 1770 / 3600 = 0.4917, for n = 120 it is 7140 /
        // 3600 = 1.9833. Growing the speed before the move would give n(n+1)/2 and fail.
        const int n = 60 * seconds;
        EXPECT_NEAR(back, static_cast<float>(n * (n - 1) / 2) * Dt * Dt, 1e-3f);
        EXPECT_NEAR(moved.z, 0.25f * t, 1e-3f);
        EXPECT_NEAR(moved.y, 0, 1e-5f);
        EXPECT_NEAR(pull->value, t, 1e-3f);
    }
}

TEST(CameraAction, StartsAtRestAndMovesForwardAtItsSpeed) {
    CameraAction* mover = nullptr;
    auto s = makeCameraScene([&](CameraScene& scene) {
        scene.cameraObject->setRotation(Quat::fromEuler(0, 90, 0));  // forward is +x
        mover = &scene.cameraObject->addScript<CameraAction>();
        mover->GM = *scene.gm;
        mover->a = 3;
    });
    const Vec3 origin = s->camera().position();
    // The authored 3 is cleared when the script starts, so half a second passes without movement.
    // A speed has to be set after that first frame to count.
    s->engine->run(30);
    EXPECT_EQ(mover->a, 0);
    expectNear(s->camera().position(), origin);

    mover->a = 2;
    s->engine->run(30);
    expectNear(s->camera().position(), origin + Vec3{1, 0, 0});
}

TEST(LookPlayer, KeepsAimingAtAMovingTarget) {
    auto s = makeCameraScene([](CameraScene& scene) {
        scene.cameraObject->addScript<LookPlayer>().Target = *scene.rigObject;
    });
    const Vec3 position = s->camera().position();
    // The zero step checks the aim at the starting target; the others add up, taking the rig to
    // (7, 1, -2) and then to (1, 1, 2).
    for (const Vec3 step : {Vec3{0, 0, 0}, Vec3{3, 1, 0}, Vec3{-6, 0, 4}}) {
        s->rig().translate(step, Space::World);
        s->engine->step();
        expectAimsAt(s->camera(), s->rig().position());
        expectNear(s->camera().position(), position);
    }
}

TEST(lookPlane, AimsAtTheTargetThenStepsRightAndBackSoTheShotCirclesAway) {
    auto s = makeCameraScene([](CameraScene& scene) {
        scene.cameraObject->addScript<lookPlane>().Target = *scene.rigObject;
    });
    const Vec3 start = s->camera().position();
    const Vec3 target = s->rig().position();
    s->engine->step();
    // The aim is taken from the place before the move, and the move then uses the new axes: one
    // unit per second right and one back.
    const Quat aimed = Quat::lookRotation(target - start);
    expectSameRotation(s->camera().rotation(), aimed);
    expectNear(s->camera().position(), start + aimed * Vec3{1, 0, -1} * Dt, 1e-5f);

    float reach = distance(s->camera().position(), target);
    for (int frame = 0; frame < 60; ++frame) {
        s->engine->step();
        const float now = distance(s->camera().position(), target);
        // Stepping back lengthens the line of sight and the sideways step is at right angles to
        // it, so a distance d grows to sqrt((d + Dt)² + Dt²) in one frame.
        EXPECT_GT(now, reach);
        reach = now;
    }
}

// --- Missing references ---

struct MissingCase {
    const char* name;
    Attach attach;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingReference : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingReference, LeavesTheCameraWhereItIs) {
    auto s = makeCameraScene(GetParam().attach);
    // With the banner shown LooseCam would circle, so its missing target is the only thing that
    // can hold it still.
    s->banner().show();
    const Vec3 position = s->camera().position();
    const Quat rotation = s->camera().rotation();
    s->engine->run(30);
    expectNear(s->camera().position(), position, 1e-5f);
    expectSameRotation(s->camera().rotation(), rotation, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, MissingReference,
    ::testing::Values(
        MissingCase{"SuccessCamera_without_controller",
                    [](CameraScene& s) { s.cameraObject->addScript<SuccessCamera>(); }},
        MissingCase{"SuccessCamera_without_rig",
                    [](CameraScene& s) {
                        // An empty Character list stands for a controller without a rig, a
                        // separate case from having no controller at all.
                        s.gm->Character.clear();
                        s.cameraObject->addScript<SuccessCamera>().GM = *s.gm;
                    }},
        MissingCase{"RotationCamera_without_target",
                    [](CameraScene& s) { s.cameraObject->addScript<RotationCamera>(); }},
        MissingCase{"LooseCam_without_target",
                    [](CameraScene& s) { s.cameraObject->addScript<LooseCam>().gameM = *s.gm; }},
        MissingCase{"LookPlayer_without_target", [](CameraScene& s) { s.cameraObject->addScript<LookPlayer>(); }},
        MissingCase{"lookPlane_without_target", [](CameraScene& s) { s.cameraObject->addScript<lookPlane>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velquora
