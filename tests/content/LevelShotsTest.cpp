// The shots authored in the level scene: the tour's looks, the time-up camera circling the
// attendant, and the opening cut scenes' looks at the aircraft.

#include "support/LevelTimeline.h"

#include "content/CabinLayout.h"
#include "content/LevelSceneParts.h"
#include "levelplay/GameManager.h"
#include "platform/ActiveCamera.h"
#include "platform/RenderList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velquora {
namespace {

using testing::GameRun;
using testing::launchLevel;
using testing::levelFrame;
using testing::runToFrame;

// Whether `camera` looks straight at `target`.
bool looksAt(const ObjectRef& camera, Vec3 target) {
    const Vec3 ahead = camera.rotation() * Vec3::forward();
    return dot(ahead, (target - camera.position()).normalized()) > 0.999f;
}

// The bearing of `from` seen from `centre`, in degrees about the vertical.
float bearing(Vec3 from, Vec3 centre) {
    return std::atan2(from.x - centre.x, from.z - centre.z) * 180 / std::numbers::pi_v<float>;
}

TEST(LevelShots, TheTourLooksAtTheAttendantAndThenAtTheAircraft) {
    const GameRun run = launchLevel(0);
    const auto gm = run.gm();
    const ObjectRef cameras = gm->TutorialCameras;
    runToFrame(run, levelFrame(1));
    ASSERT_EQ(activeCamera(*run.engine), cameras.child(0).get());
    EXPECT_TRUE(looksAt(cameras.child(0), gm->avatarRig().position()));
    runToFrame(run, levelFrame(7));
    ASSERT_EQ(activeCamera(*run.engine), cameras.child(1).get());
    EXPECT_TRUE(looksAt(cameras.child(1), gm->Plane.position()));
}

// Time-up shows the camera that comes with its banner: it starts above and behind the
// attendant, keeps her in its sights and circles her at 60 degrees a second of game time,
// 30 a real second at the time-up's half speed.
TEST(LevelShots, TimeUpCirclesTheAttendant) {
    const GameRun run = launchLevel(1);
    const auto gm = run.gm();
    runToFrame(run, levelFrame(6));
    gm->timer = 0.51f;
    run.engine->step();
    ASSERT_TRUE(gm->timeUpImage.shown());
    run.engine->step();  // the camera starts with the frame after the banner came up
    const ObjectRef camera = gm->timeUpImage.childNamed("TimeUpCamera");
    ASSERT_EQ(activeCamera(*run.engine), camera.get());
    const Vec3 attendant = gm->avatarRig().position();
    const Vec3 offset = camera.position() - attendant;
    EXPECT_NEAR(offset.y, 3, 1e-3f);
    EXPECT_NEAR(std::hypot(offset.x, offset.z), std::hypot(3.0f, 3.0f), 1e-3f);
    const float before = bearing(camera.position(), attendant);
    run.runFor(1);
    EXPECT_NEAR(std::abs(std::remainder(bearing(camera.position(), attendant) - before, 360.0f)), 30, 1);
    EXPECT_TRUE(looksAt(camera, attendant));

    // What a player sees: the camera circles outside the cockpit's walls, so the view comes in
    // front of them and turns to the attendant's chest.
    const Camera* lens = camera.get()->component<Camera>();
    ASSERT_TRUE(lens);
    EXPECT_EQ(lens->follows, gm->avatarRig());
    EXPECT_TRUE(lens->turnsToPivot);
    const RenderList list = extractRenderList(*run.engine, layerBit(WallLayer));
    ASSERT_TRUE(list.camera);
    EXPECT_LT(std::abs(list.camera->position.x), layout::CabinHalfWidth) << "inside the cabin";
    const Vec3 chest = attendant + Vec3::up() * lens->pivotHeight;
    EXPECT_GT(dot(list.camera->rotation * Vec3::forward(), (chest - list.camera->position).normalized()), 0.999f);
}

// Levels 3 and 5 open on a shot that looks at the aircraft and circles away from it; level 7's
// keeps the aircraft in view while its set carries it back.
TEST(LevelShots, TheOpeningCutScenesLookAtTheAircraft) {
    for (const int quest : {2, 4, 6}) {
        SCOPED_TRACE("level " + std::to_string(quest + 1));
        const GameRun run = launchLevel(quest);
        const auto gm = run.gm();
        runToFrame(run, levelFrame(0.5));
        const SceneObject* camera = activeCamera(*run.engine);
        ASSERT_TRUE(camera);
        ASSERT_EQ(camera->name(), "CutSceneCamera");
        const ObjectRef shot(*const_cast<SceneObject*>(camera));
        const Vec3 aircraft = gm->Plane.position();
        const float near = distance(shot.position(), aircraft);
        runToFrame(run, levelFrame(6));
        ASSERT_EQ(activeCamera(*run.engine), camera);
        EXPECT_TRUE(looksAt(shot, aircraft));
        EXPECT_GT(distance(shot.position(), aircraft), near + 0.5f) << "the shot draws away";
    }
}

}  // namespace
}  // namespace velquora
