/*
 * Runs VehicleCamera in small scenes and compares the camera's pose and kept heading speed with
 * values computed separately. Most tests build a FollowScene, change the script's public fields or
 * the target, step the engine, then read the camera object back. The follow tests cover line of
 * sight, heading smoothing and holding still. The view tests cover the list that Switch indexes
 * from 1, with 0 meaning follow mode. Order matters throughout: anything a frame should react to
 * is set before the step, and any "before" pose is read before it too.
 */
#include "cameras/VehicleCamera.h"

#include "cameras/CameraExpect.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>

namespace velquora {
namespace {

using testing::expectHeadingNear;
using testing::expectNear;
using testing::expectSameRotation;
using testing::launchScene;

// The wall in the line-of-sight cases is put on this layer, so a mask sees it only if it contains
// layerBit(WallLayer).
constexpr int WallLayer = 9;
// Expected values use 1 / Fps as the frame time, so they hold only for scenes launched at this
// default rate and at time scale 1.
constexpr double Fps = 60;

// A camera carrying VehicleCamera (default fields) and its target.
struct FollowScene {
    std::unique_ptr<Engine> engine;
    // Not owned here: the three raw pointers are filled in while launchScene builds the scene, and
    // the tests use them only while the engine is alive.
    SceneObject* cameraObject = nullptr;
    SceneObject* targetObject = nullptr;
    VehicleCamera* script = nullptr;

    ObjectRef camera() const { return *cameraObject; }
    ObjectRef target() const { return *targetObject; }
    // Where follow mode puts the camera for `heading` when `reach` of the distance is free.
    Vec3 followPosition(float heading, float reach) const {
        // The camera orbits a point `height` above the target, not the target itself. With Angle
        // 20, heading 0 and reach 6, the offset from that pivot is 6 cos 20° = 5.64 back and 6 sin
        // 20° = 2.05 up.
        const Vec3 pivot = target().position() + Vec3::up() * script->height;
        return pivot + Quat::fromEuler(script->Angle, heading, 0) * Vec3::back() * reach;
    }
    // The key stays held after this one frame, so a second press counts as new only once release()
    // has run a frame with the key up.
    void press(Key key = Key::C) const {
        engine->setKeyHeld(key, true);
        engine->step();
    }
    void release(Key key = Key::C) const {
        engine->setKeyHeld(key, false);
        engine->step();
    }
};

// `cameraHeading` and `targetHeading` give both objects their start headings; `build` adds to
// the scene after both exist.
std::unique_ptr<FollowScene> makeFollowScene(float cameraHeading, float targetHeading,
                                             std::function<void(Scene&, FollowScene&)> build = {},
                                             double framesPerSecond = Fps) {
    // The scene lives on the heap because the launch callback and the returned pointer must refer
    // to the same FollowScene. s.engine is assigned only after launchScene returns, so `build`
    // must not use it.
    auto scene = std::make_unique<FollowScene>();
    FollowScene& s = *scene;
    EngineConfig config;
    config.framesPerSecond = framesPerSecond;
    s.engine = launchScene([&](Scene& built) {
        s.targetObject = &built.create("rig");
        s.targetObject->setPosition({3, 0, 5});
        s.targetObject->setRotation(Quat::fromEuler(0, targetHeading, 0));
        s.cameraObject = &built.create("MainCamera");
        // The pitch already equals the script's default Angle, which leaves the heading as the
        // only part of the rotation that can differ at the start.
        s.cameraObject->setRotation(Quat::fromEuler(20, cameraHeading, 0));
        s.script = &s.cameraObject->addScript<VehicleCamera>();
        // Set before `build` runs, so that callbacks can already use target() and the script's
        // fields.
        s.script->target = *s.targetObject;
        if (build) build(built, s);
    }, std::move(config));
    return scene;
}

// --- Follow mode ---

struct SightCase {
    const char* name;
    // Compared with the default distance of 6: a wall at 2 can shorten the reach, while one at 8
    // is never met.
    float wallBehind;  // along the line of sight from the pivot
    LayerMask mask;
    float reach;       // expected camera distance from the pivot
};

// googletest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class FollowLineOfSight : public ::testing::TestWithParam<SightCase> {};

// Camera and target both start at heading 0, so no smoothing is under way and a single frame gives
// the final position.
TEST_P(FollowLineOfSight, PutsTheCameraOnTheFirstBlockingHitOrAtFullDistance) {
    const SightCase c = GetParam();
    float wallFace = 0;
    auto s = makeFollowScene(0, 0, [&](Scene& scene, FollowScene& f) {
        const Vec3 pivot = f.target().position() + Vec3::up() * f.script->height;
        // The back ray leaves the pivot tilted up by Angle, so a wall across z at this depth
        // is met after exactly `wallBehind` units.
        wallFace = pivot.z - c.wallBehind * std::cos(f.script->Angle * std::numbers::pi_v<float> / 180);
        SceneObject& wall = scene.create("wall");
        wall.setLayer(WallLayer);
        // The box is 1 deep, so its centre goes half a unit beyond the face. For wallBehind 2 and
        // Angle 20 the face is at z = 5 - 2 cos 20° = 3.12 and the centre at 2.62. The 40 unit
        // sides keep the rising ray from passing over the wall.
        wall.setPosition({pivot.x, pivot.y, wallFace - 0.5f});
        wall.add(Collider{Shape::box({40, 40, 1})});
        f.script->lineOfSightMask = c.mask;
    });
    s->engine->step();

    expectNear(s->camera().position(), s->followPosition(0, c.reach));
    // A second check that doesn't rely on followPosition: when the wall cuts the distance short,
    // the camera's depth must equal that of the wall's near face.
    if (c.reach < s->script->distance) {
        EXPECT_NEAR(s->camera().position().z, wallFace, 1e-3f) << "camera should sit on the wall";
    }
}

// An empty mask hits nothing, so the full 6 is expected even with a wall 0.3 behind the pivot. The
// wall shortens the reach to 2 only when its layer is in the mask.
INSTANTIATE_TEST_SUITE_P(
    VehicleCamera, FollowLineOfSight,
    ::testing::Values(SightCase{"empty mask wall two behind", 2, 0, 6},
                      SightCase{"empty mask wall at the pivot", 0.3f, 0, 6},
                      SightCase{"wall two behind on the mask", 2, layerBit(WallLayer), 2},
                      SightCase{"every layer", 2, ~0u, 2},
                      SightCase{"wall on another layer", 2, layerBit(4), 6},
                      SightCase{"wall beyond the distance", 8, layerBit(WallLayer), 6}),
    [](const auto& info) {
        // Spaces are not valid in a googletest parameter name, so "every layer" becomes
        // "every_layer". The case names must stay unique after this replacement.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// One frame of the heading smoothing, checked against values worked out by hand from the
// critically damped step: w = 2 / max(smooth, 0.0001), x = w dt,
// e = 1 / (1 + x + 0.48 x² + 0.235 x³), target moved by whole turns to within 180° of the
// current heading, c = current - target, t = (v + w c) dt, v' = (v - w t) e,
// heading' = target + (c + t) e; a step past the target stops on it with v' = 0.
// First row: w = 6.6667, x = 0.11111, e = 0.894967, c = -90, t = -10,
// v' = 66.667 e = 59.6645, heading' = 90 - 100 e = 0.5033.
struct DampCase {
    const char* name;
    float cameraHeading;
    float targetPitch, targetHeading, targetRoll;
    // Heading speed in degrees per second that the script is given before the frame.
    float velocity;
    float smooth;
    float timeScale;
    float heading;   // expected after one frame
    float expectedVelocity;
};

void PrintTo(const DampCase& c, std::ostream* os) { *os << c.name; }

class FollowHeadingDamp : public ::testing::TestWithParam<DampCase> {};

TEST_P(FollowHeadingDamp, OneFrameMatchesTheCriticallyDampedStep) {
    const DampCase c = GetParam();
    auto s = makeFollowScene(c.cameraHeading, 0);
    // The target is turned after launch, so the camera still has its own start heading and the
    // whole difference is left for the measured frame.
    s->target().setRotation(Quat::fromEuler(c.targetPitch, c.targetHeading, c.targetRoll));
    s->script->yVelocity = c.velocity;
    s->script->smooth = c.smooth;
    // Scales the frame time seen by the smoothing: at 0.5 the step dt is 1/120 s, and at 0 neither
    // heading nor speed may change.
    s->engine->setTimeScale(c.timeScale);
    s->engine->step();

    const Euler angles = s->camera().eulerAngles();
    expectHeadingNear(angles.heading, c.heading);
    EXPECT_NEAR(s->script->yVelocity, c.expectedVelocity, 1e-3f);
    // Only the heading is smoothed: pitch is exactly Angle and roll 0, whatever the target's.
    EXPECT_NEAR(angles.pitch, 20, 1e-3f);
    EXPECT_NEAR(deltaAngle(0, angles.roll), 0, 1e-3f);
    // The position must follow from the smoothed heading of this same frame, not from the target's
    // heading.
    expectNear(s->camera().position(), s->followPosition(c.heading, 6));
}

// In the overshoot row c = -0.1 and t = (500 - 0.667) / 60 = 8.322, so the plain step would reach
// 90 + 8.222 e = 97.36; it stops at 90 with speed 0. The row that starts on the target has c = 0
// and isn't stopped: 10 + 0.8333 e = 10.7458.
INSTANTIATE_TEST_SUITE_P(
    VehicleCamera, FollowHeadingDamp,
    ::testing::Values(
        DampCase{"quarter turn from rest", 0, 0, 90, 0, 0, 0.3f, 1, 0.503281f, 59.664479f},
        DampCase{"tilted target counts only its heading", 0, 30, 90, 10, 0, 0.3f, 1, 0.503281f, 59.664479f},
        DampCase{"across north", 350, 0, 10, 0, 0, 0.3f, 1, 350.111840f, 13.258773f},
        DampCase{"three quarters is a quarter the other way", 0, 0, 270, 0, 0, 0.3f, 1, -0.503281f, -59.664479f},
        DampCase{"keeps its speed", 0, 0, 90, 0, 100, 0.3f, 1, 1.994893f, 139.217119f},
        DampCase{"against its own speed", 40, 0, 90, 0, -200, 0.3f, 1, 37.296377f, -125.958345f},
        DampCase{"overshoot stops on the target", 89.9f, 0, 90, 0, 500, 0.3f, 1, 90, 0},
        DampCase{"at the target with speed carries on", 10, 0, 10, 0, 50, 0.3f, 1, 10.745806f, 39.776320f},
        DampCase{"smooth zero uses the floor", 0, 0, 90, 0, 0, 0, 1, 89.996564f, 68.513710f},
        DampCase{"half time scale halves the step", 30, 0, 90, 0, 0, 0.3f, 0.5f, 30.086376f, 21.022324f},
        DampCase{"time scale zero changes nothing", 30, 0, 90, 0, 40, 0.3f, 0, 30, 40}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

class FollowHalfTurn : public ::testing::TestWithParam<float> {};

TEST_P(FollowHalfTurn, IsFollowedTheShorterWayAndSettlesOnTheTimeScaleOfSmooth) {
    const float smooth = GetParam();
    auto s = makeFollowScene(300, 300);
    s->script->smooth = smooth;
    s->engine->step();
    ASSERT_EQ(s->script->yVelocity, 0);

    // 179° clockwise through north; the other way round would be 181°.
    constexpr float Turn = 179;
    // 300 + 179 is 479, the same heading as 119.
    s->target().setRotation(Quat::fromEuler(0, 300 + Turn, 0));
    // Rounded rather than truncated, since 0.3 and 0.6 are not exact in binary. The two cases give
    // 18 and 36 frames.
    const int smoothFrames = static_cast<int>(std::lround(smooth * Fps));
    float progress = 0;
    for (int frame = 1; frame <= 4 * smoothFrames; ++frame) {
        s->engine->step();
        // Measures the turn clockwise from 300 and wraps it into one circle: heading 119 gives
        // -181, which becomes 179. A turn the wrong way to 299 would give 359 and fail the upper
        // bound below.
        const float now = repeat(s->camera().eulerAngles().heading - 300, 360);
        ASSERT_GE(now, progress - 1e-4f) << "turned back at frame " << frame;
        ASSERT_LE(now, Turn + 1e-3f) << "went the long way or overshot at frame " << frame;
        progress = now;
        // Critically damped: (1 + 2) e^-2, about 41 %, of the turn is left after `smooth`
        // seconds, and well under 1 % after four times that.
        if (frame == smoothFrames) {
            EXPECT_NEAR((Turn - progress) / Turn, 0.41f, 0.02f);
        }
    }
    // By the same formula (1 + 8) e^-8, about 0.3 %, is left, which is roughly 0.54° of the 179.
    EXPECT_LT(Turn - progress, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(VehicleCamera, FollowHalfTurn, ::testing::Values(0.3f, 0.6f));

enum class Hold { TimeScaleZero, ScriptDisabled, NoTarget };

class FollowHold : public ::testing::TestWithParam<Hold> {};

TEST_P(FollowHold, KeepsThePoseAndResumesFromTheKeptHeadingSpeed) {
    const Hold hold = GetParam();
    auto s = makeFollowScene(0, 0);
    s->target().setRotation(Quat::fromEuler(0, 90, 0));
    // Ten frames leave the camera still turning, so both a heading that creeps on and a speed that
    // is reset would show up during the hold.
    s->engine->run(10);  // mid-swing
    const Vec3 heldPosition = s->camera().position();
    const Quat heldRotation = s->camera().rotation();
    const float heldVelocity = s->script->yVelocity;
    ASSERT_GT(heldVelocity, 1);

    switch (hold) {
    case Hold::TimeScaleZero: s->engine->setTimeScale(0); break;
    case Hold::ScriptDisabled: s->script->setEnabled(false); break;
    case Hold::NoTarget: s->script->target = {}; break;
    }
    // The target's heading changes during the hold, so the camera has something to react to if it
    // wrongly keeps following.
    s->target().setRotation(Quat::fromEuler(0, 150, 0));
    // Nothing moves at time scale 0; otherwise the target also walks off.
    if (hold != Hold::TimeScaleZero) s->target().translate({4, 0, 1}, Space::World);
    s->engine->run(30);
    expectNear(s->camera().position(), heldPosition, 1e-4f);
    expectSameRotation(s->camera().rotation(), heldRotation, 1e-3f);
    // Compared exactly, because a held frame must not write the speed at all.
    EXPECT_EQ(s->script->yVelocity, heldVelocity);

    // All three holds are undone whichever one was applied; the other two assignments just repeat
    // the current state.
    s->engine->setTimeScale(1);
    s->script->setEnabled(true);
    s->script->target = s->target();
    // A copy, because smoothDampAngle updates the speed it is given. The expected step starts from
    // the held heading and speed, as if the 30 held frames had not happened.
    float velocity = heldVelocity;
    const float expected =
        smoothDampAngle(heldRotation.toEuler().heading, 150, velocity, s->script->smooth, static_cast<float>(1 / Fps));
    s->engine->step();
    expectHeadingNear(s->camera().eulerAngles().heading, expected);
    EXPECT_NEAR(s->script->yVelocity, velocity, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(VehicleCamera, FollowHold,
                         ::testing::Values(Hold::TimeScaleZero, Hold::ScriptDisabled, Hold::NoTarget),
                         [](const auto& info) -> std::string {
                             switch (info.param) {
                             case Hold::TimeScaleZero: return "TimeScaleZero";
                             case Hold::ScriptDisabled: return "ScriptDisabled";
                             case Hold::NoTarget: return "NoTarget";
                             }
                             // Only reached by a value outside the enumerators; it gives the
                             // lambda a return on every path.
                             return "Unknown";
                         });

// --- Fixed views ---

struct ViewPose {
    Vec3 position;
    Euler angles;
};

constexpr ViewPose Views[] = {
    {{10, 5, 0}, {10, 45, 0}},
    {{-10, 5, 0}, {30, 200, 5}},
    {{0, 8, -10}, {60, 100, 0}},
};

// Passed as the `build` callback, which runs once the script exists. The views are appended in
// table order, so Switch value k shows Views[k - 1].
void addViews(Scene& scene, FollowScene& f) {
    for (const ViewPose& pose : Views) {
        SceneObject& view = scene.create("view");
        view.setPosition(pose.position);
        view.setRotation(Quat::fromEuler(pose.angles));
        f.script->cameraSwitchView.push_back(view);
    }
}

TEST(VehicleCameraViews, KeyCCyclesTheViewsAndTheWrappingPressFollowsInTheSameFrame) {
    auto s = makeFollowScene(0, 0, addViews);
    s->engine->step();  // settled in follow mode
    ASSERT_EQ(s->script->yVelocity, 0);

    for (int k = 1; k <= 3; ++k) {
        // Read before the press, because the frame that sees the key already turns the camera
        // toward the view.
        const Quat before = s->camera().rotation();
        const ObjectRef view = s->script->cameraSwitchView[static_cast<std::size_t>(k - 1)];
        s->press();
        EXPECT_EQ(s->script->Switch, k);
        expectNear(s->camera().position(), view.position());
        // The position jumps to the view at once, but the rotation covers only 5/60, about a
        // twelfth, of the way in this frame.
        expectSameRotation(s->camera().rotation(), nlerp(before, view.rotation(), 5 / Fps));
        s->engine->run(2);  // a held key steps once
        EXPECT_EQ(s->script->Switch, k);
        s->release();
    }

    const float headingBefore = s->camera().eulerAngles().heading;
    // The speed was 0 when follow mode was left, and the expected step relies on the fixed views
    // not having changed it.
    float velocity = 0;
    const float expected = smoothDampAngle(headingBefore, 0, velocity, 0.3f, static_cast<float>(1 / Fps));
    s->press();
    EXPECT_EQ(s->script->Switch, 0);
    const Euler angles = s->camera().eulerAngles();
    expectHeadingNear(angles.heading, expected);
    EXPECT_NEAR(angles.pitch, 20, 1e-3f);
    expectNear(s->camera().position(), s->followPosition(angles.heading, 6));
}

TEST(VehicleCameraViews, CamSwitchAndAngleChangeStepThroughTheViewsAndBackToFollow) {
    // Both methods are run through member pointers on a bare VehicleCamera without an engine, and
    // must step identically.
    for (void (VehicleCamera::*next)() : {&VehicleCamera::CamSwitch, &VehicleCamera::AngleChange}) {
        VehicleCamera camera;
        // Three empty references are enough, since stepping depends on the length of the list and
        // not on what its entries hold.
        camera.cameraSwitchView.resize(3);
        std::vector<int> seen;
        for (int press = 0; press < 5; ++press) {
            (camera.*next)();
            seen.push_back(camera.Switch);
        }
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));

        VehicleCamera noViews;
        (noViews.*next)();
        EXPECT_EQ(noViews.Switch, 0) << "an empty view list stays in follow mode";
    }
}

class FixedViewTurn : public ::testing::TestWithParam<double> {};

TEST_P(FixedViewTurn, TurnsTowardTheViewByFiveTimesTheFrameTimeAtMostAllTheWay) {
    const double fps = GetParam();
    auto s = makeFollowScene(0, 0, addViews, fps);
    // Set directly instead of by key, so the measured frame is the first one in the fixed view.
    s->script->Switch = 1;
    const Quat before = s->camera().rotation();
    const ObjectRef view = s->script->cameraSwitchView[0];
    s->engine->step();
    expectNear(s->camera().position(), view.position());
    // Gives 0.083 at 60 fps and 0.5 at 10 fps. At 4 fps it would be 1.25, which is capped at 1 so
    // that the turn ends on the view and not past it.
    const float factor = std::min(static_cast<float>(5 / fps), 1.0f);
    expectSameRotation(s->camera().rotation(), nlerp(before, view.rotation(), factor));
    if (factor == 1) expectSameRotation(s->camera().rotation(), view.rotation());

    // Three seconds are 180 frames at 60 fps, each leaving about eleven twelfths of the angle, so
    // what remains is far below the tolerance.
    s->engine->run(static_cast<int>(3 * fps));
    expectSameRotation(s->camera().rotation(), view.rotation());
}

INSTANTIATE_TEST_SUITE_P(VehicleCamera, FixedViewTurn, ::testing::Values(60.0, 10.0, 4.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "fps"; });

enum class MissingView { NullEntry, DestroyedView, PastTheList };

class FixedViewMissing : public ::testing::TestWithParam<MissingView> {};

TEST_P(FixedViewMissing, LeavesTheCameraWhereItIsAndTheNextViewFollows) {
    const MissingView missing = GetParam();
    auto s = makeFollowScene(0, 0, addViews);
    std::vector<ObjectRef>& views = s->script->cameraSwitchView;
    switch (missing) {
    case MissingView::NullEntry: views[1] = {}; break;
    case MissingView::DestroyedView: views[1].destroy(); break;  // gone when the next frame begins
    case MissingView::PastTheList: views.resize(1); break;
    }
    // Runs one frame in follow mode first, which gives the camera a real pose to keep and lets the
    // destroyed view go.
    s->engine->step();
    // Value 2 selects index 1, the entry emptied or destroyed above. Value 5 lies beyond a list
    // that now holds one view.
    s->script->Switch = missing == MissingView::PastTheList ? 5 : 2;
    const Vec3 position = s->camera().position();
    const Quat rotation = s->camera().rotation();
    s->engine->run(5);
    expectNear(s->camera().position(), position, 1e-5f);
    expectSameRotation(s->camera().rotation(), rotation, 1e-4f);

    s->script->CamSwitch();
    // From 2 the step goes to 3, as the list still has three entries; from 5 with one view it
    // wraps to follow mode.
    EXPECT_EQ(s->script->Switch, missing == MissingView::PastTheList ? 0 : 3);
}

INSTANTIATE_TEST_SUITE_P(VehicleCamera, FixedViewMissing,
                         ::testing::Values(MissingView::NullEntry, MissingView::DestroyedView,
                                           MissingView::PastTheList),
                         [](const auto& info) -> std::string {
                             switch (info.param) {
                             case MissingView::NullEntry: return "NullEntry";
                             case MissingView::DestroyedView: return "DestroyedView";
                             case MissingView::PastTheList: return "PastTheList";
                             }
                             return "Unknown";
                         });

// --- Presets ---

TEST(VehicleCameraPresets, SetSmoothDistanceHeightAndAngle) {
    struct Preset {
        void (VehicleCamera::*apply)();
        float smooth, distance, height, angle;
    };
    for (const Preset& p : {Preset{&VehicleCamera::ManViewSet, 0.3f, 2.75f, 1.7f, 18.18f},
                            Preset{&VehicleCamera::CarViewSet, 0.3f, 7.13f, 0.97f, 25}}) {
        VehicleCamera camera;
        // -1 matches none of the preset values, so a field that the preset forgets to write fails
        // its check.
        camera.smooth = camera.distance = camera.height = camera.Angle = -1;
        (camera.*p.apply)();
        EXPECT_EQ(camera.smooth, p.smooth);
        EXPECT_EQ(camera.distance, p.distance);
        EXPECT_EQ(camera.height, p.height);
        EXPECT_EQ(camera.Angle, p.angle);
    }
}

}  // namespace
}  // namespace velquora

namespace velquora {
namespace {

// --- What the view reads ---

// The front end clears its view of the pivot from the Camera component alone: the script
// writes it there from the start and keeps it in step with its fields.
TEST(VehicleCamera, WritesItsPivotAndClearanceMaskIntoItsCamera) {
    // The Camera is added after the script, yet it must already carry the pivot before the first
    // step.
    auto s = makeFollowScene(0, 0, [](Scene&, FollowScene& f) { f.cameraObject->add(Camera{}); });
    // A reference to the live component, so the later checks read what the script has written
    // since.
    const Camera& camera = *s->cameraObject->component<Camera>();
    EXPECT_EQ(camera.follows, s->target()) << "from its wake";
    EXPECT_EQ(camera.pivotHeight, s->script->height);
    s->script->height = 3.5f;
    s->script->lineOfSightMask = layerBit(WallLayer);
    s->engine->step();
    EXPECT_EQ(camera.pivotHeight, 3.5f);
    EXPECT_EQ(camera.clearanceMask, layerBit(WallLayer));
    // Clearing the target must also clear `follows` on the next frame, or the component would go
    // on naming the old target.
    s->script->target = nullptr;
    s->engine->step();
    EXPECT_EQ(camera.follows.get(), nullptr) << "following nothing, the view is left alone";
}

}  // namespace
}  // namespace velquora
