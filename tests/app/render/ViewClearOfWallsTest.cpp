// The 3D view never stands in or behind a wall from the attendant: on every frame of the bot's
// whole game and of every scenario that steers, the render list's camera is outside every wall
// (with room for its near plane), and the segment from the followed attendant's pivot to it
// crosses none.

#include "ScreenStates.h"
#include "app/bots/Autoplay.h"
#include "content/models/Models.h"
#include "platform/ActiveCamera.h"
#include "platform/RenderList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace velquora {
namespace {

// How far the camera keeps out of a wall: the reach of the renderer's near plane's corners.
constexpr float NearPlaneReach = 0.08f;

struct Box {
    Vec3 low, high;
    std::string name;
};

// Every wall the view keeps clear of this frame: enabled box colliders of shown objects on the
// wall layers or on the followed camera's clearance layers.
std::vector<Box> wallsOf(const Engine& engine, LayerMask layers) {
    std::vector<Box> walls;
    engine.forEachObject([&](SceneObject& live) {
        const SceneObject& object = live;  // read through const: the physics world is told nothing
        const Collider* collider = object.component<Collider>();
        if (!object.shown() || object.removed() || !collider || !collider->enabled ||
            collider->shape.kind != Shape::Kind::Box || !(layerBit(object.layer()) & layers))
            return;
        const Vec3 center = object.position() + collider->shape.center, half = collider->shape.halfExtents;
        walls.push_back({center - half, center + half, object.name()});
    });
    return walls;
}

bool inside(const Box& box, Vec3 point, float margin) {
    return point.x > box.low.x - margin && point.x < box.high.x + margin && point.y > box.low.y - margin &&
           point.y < box.high.y + margin && point.z > box.low.z - margin && point.z < box.high.z + margin;
}

// Whether the segment from `from` to `to` passes through the inside of `box`.
bool crosses(const Box& box, Vec3 from, Vec3 to) {
    float enter = 0, leave = 1;
    const float start[3] = {from.x, from.y, from.z}, end[3] = {to.x, to.y, to.z};
    const float low[3] = {box.low.x, box.low.y, box.low.z}, high[3] = {box.high.x, box.high.y, box.high.z};
    for (int axis = 0; axis < 3; ++axis) {
        const float along = end[axis] - start[axis];
        if (std::abs(along) < 1e-7f) {
            if (start[axis] <= low[axis] || start[axis] >= high[axis]) return false;
            continue;
        }
        float t0 = (low[axis] - start[axis]) / along, t1 = (high[axis] - start[axis]) / along;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter >= leave) return false;
    }
    return true;
}

std::string text(Vec3 v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

// Checks one frame's view; counts the frames looked at and keeps the first few faults.
struct ViewWatch {
    const Engine& engine;
    std::string run;
    long frames = 0;
    std::vector<std::string> faults;
    long faultFrames = 0;

    void check() {
        ++frames;
        const LayerMask wallLayers = modelLibrary().wallLayers();
        const RenderList list = extractRenderList(engine, wallLayers);
        const SceneObject* chosen = activeCamera(engine);
        if (!list.camera || !chosen) return;
        const Camera& component = *chosen->component<Camera>();
        const Vec3 eye = list.camera->position;
        const std::vector<Box> walls = wallsOf(engine, wallLayers | component.clearanceMask);
        const SceneObject* followed = component.follows.get();
        const std::optional<Vec3> pivot =
            followed ? std::optional(followed->position() + Vec3::up() * component.pivotHeight) : std::nullopt;
        std::string fault;
        for (const Box& wall : walls) {
            if (inside(wall, eye, NearPlaneReach))
                fault = "the camera " + text(eye) + " is in the wall " + wall.name;
            else if (pivot && crosses(wall, *pivot, eye))
                fault = "the wall " + wall.name + " stands between the pivot " + text(*pivot) + " and the camera " +
                        text(eye);
            if (!fault.empty()) break;
        }
        if (fault.empty()) return;
        if (++faultFrames <= 8)
            faults.push_back(run + " frame " + std::to_string(engine.frame()) + " (" + chosen->name() + "): " + fault);
    }
    void expectClear() const {
        EXPECT_GT(frames, 0);
        std::string all;
        for (const std::string& fault : faults) all += fault + "\n";
        EXPECT_EQ(faultFrames, 0) << faultFrames << " of " << frames << " frames, the first:\n" << all;
    }
};

TEST(ViewClearOfWalls, OnEveryFrameOfTheBotsWholeGame) {
    RunOptions options;
    std::unique_ptr<Engine> engine = createRunEngine(options);
    engine->launch(options.scene);
    std::ostringstream progress;
    Autoplay bot(*engine, {}, progress);
    ViewWatch watch{*engine, "autoplay", 0, {}, 0};
    bot.afterEachFrame([&] { watch.check(); });
    const AutoplayResult result = bot.play();
    ASSERT_FALSE(result.failure) << *result.failure;
    EXPECT_EQ(result.won.size(), 10u);
    watch.expectClear();
}

TEST(ViewClearOfWalls, OnEveryFrameOfEveryScenarioThatSteers) {
    int steering = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELQUORA_SCENARIO_DIR)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        const Scenario scenario = parseScenario(in, entry.path().string());
        const bool steers =
            std::any_of(scenario.commands.begin(), scenario.commands.end(),
                        [](const ScenarioCommand& command) { return command.source.starts_with("stick"); });
        if (!steers) continue;
        ++steering;
        const RunOptions options = scenarioOptions(scenario);
        std::unique_ptr<Engine> engine = createRunEngine(options);
        engine->launch(options.scene);
        std::ostringstream diagnostics;
        ScenarioRunner runner(*engine, diagnostics);
        ViewWatch watch{*engine, entry.path().filename().string(), 0, {}, 0};
        runner.stepFramesWith([&] {
            engine->step();
            watch.check();
        });
        const std::optional<ScenarioFailure> failure = runner.run(scenario);
        EXPECT_FALSE(failure) << watch.run << ":" << failure->line << ": " << failure->message;
        watch.expectClear();
    }
    EXPECT_GE(steering, 4);
}

}  // namespace
}  // namespace velquora
