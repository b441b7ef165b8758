// Which pairs of trigger volumes and colliders meet in a physics step, and the order in which
// they hear of it, wherever they stand.

#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace velquora {
namespace {

using testing::EventLog;
using testing::launchScene;

// Every object's events in one log, "receiver event other".
struct SharedLog : Script<SharedLog> {
    EventLog* log = nullptr;
    void note(const char* event, const ObjectRef& other) {
        log->add(gameObject().name() + " " + event + " " + other.name());
    }
    void onTriggerEnter(const ObjectRef& other) override { note("enter", other); }
    void onTriggerStay(const ObjectRef& other) override { note("stay", other); }
    void onTriggerExit(const ObjectRef& other) override { note("exit", other); }
};

struct Place {
    const char* name;
    Vec3 at;
    Shape shape;
    bool volume;  // a trigger volume, else a collider
};

struct Layout {
    EventLog log;
    std::unique_ptr<Engine> engine;
    std::map<std::string, SceneObject*> objects;

    // At 50 frames per second each frame runs exactly one physics step.
    explicit Layout(const std::vector<Place>& places) {
        EngineConfig config;
        config.framesPerSecond = 50;
        engine = launchScene(
            [&](Scene& scene) {
                for (const Place& place : places) {
                    SceneObject& object = scene.create(place.name);
                    object.setPosition(place.at);
                    if (place.volume)
                        object.add(TriggerVolume{place.shape});
                    else
                        object.add(Collider{place.shape});
                    object.addScript<SharedLog>().log = &log;
                    objects[place.name] = &object;
                }
            },
            std::move(config));
    }
    std::vector<std::string> step() {
        log.entries.clear();
        engine->step();
        return log.entries;
    }
};

using Lines = std::vector<std::string>;

TEST(TriggerOrder, EventsFollowTheVolumesCreationThenTheCollidersNotWhereTheyStand) {
    // Created A, B, C but standing B, C, A from left to right; P meets A and C, Q meets B and C.
    const Shape wide = Shape::box({12, 2, 2});  // reaching 6 either way along x
    Layout layout({{"A", {20, 0, 0}, wide, true},
                   {"B", {0, 0, 0}, wide, true},
                   {"C", {10, 0, 0}, wide, true},
                   {"P", {15, 0, 0}, Shape::sphere(0.5f), false},
                   {"Q", {5, 0, 0}, Shape::sphere(0.5f), false}});
    EXPECT_EQ(layout.step(), (Lines{"A enter P", "P enter A", "A stay P", "P stay A",  //
                                    "B enter Q", "Q enter B", "B stay Q", "Q stay B",  //
                                    "C enter P", "P enter C", "C stay P", "P stay C",  //
                                    "C enter Q", "Q enter C", "C stay Q", "Q stay C"}));
    // P leaves A and C for B; exits come first, in the order of the step before.
    layout.objects["P"]->setPosition({-3, 0, 0});
    EXPECT_EQ(layout.step(), (Lines{"A exit P", "P exit A", "C exit P", "P exit C",  //
                                    "B enter P", "P enter B", "B stay P", "P stay B",  //
                                    "B stay Q", "Q stay B", "C stay Q", "Q stay C"}));
    layout.objects["P"]->setPosition({100, 0, 0});
    layout.objects["Q"]->setPosition({-100, 0, 0});
    EXPECT_EQ(layout.step(), (Lines{"B exit P", "P exit B", "B exit Q", "Q exit B", "C exit Q", "Q exit C"}));
    EXPECT_EQ(layout.step(), Lines{});
}

TEST(TriggerOrder, AVolumeReachingFarBeyondItsNeighboursIsStillMet) {
    // The wide volume begins far to the left of the small ones the collider stands beside.
    Layout layout({{"hall", {0, 0, 0}, Shape::box({200, 10, 200}), true},
                   {"door", {80, 0, 0}, Shape::box({2, 2, 2}), true},
                   {"avatar", {90, 0, 0}, Shape::sphere(0.5f), false}});
    EXPECT_EQ(layout.step(), (Lines{"hall enter avatar", "avatar enter hall", "hall stay avatar", "avatar stay hall"}));
}

TEST(TriggerOrder, ShapesThatJustTouchMeetWhereverTheyStand) {
    struct Case {
        const char* what;
        Shape volume, collider;
        Vec3 offset;  // of the collider from the volume
    };
    const Case cases[] = {
        {"two spheres", Shape::sphere(1), Shape::sphere(1), {2, 0, 0}},
        {"two boxes", Shape::box({2, 2, 2}), Shape::box({4, 4, 4}), {0, 0, 3}},
        {"a sphere on a box's face", Shape::box({2, 2, 2}), Shape::sphere(0.5f), {0, 1.5f, 0}},
    };
    for (const Case& c : cases)
        for (const float far : {0.0f, 4096.0f, -65536.0f}) {  // where the sums are exact
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(far));
            const Vec3 base{far, -far, far};
            Layout layout({{"volume", base, c.volume, true}, {"body", base + c.offset, c.collider, false}});
            const Lines events = layout.step();
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.front(), "volume enter body");
        }
}

TEST(TriggerOrder, VolumesUnchangedSinceTheLastStepStillShowEveryLaterChange) {
    // Each change leaves the body outside the volume it stood in, or, re-enabled, inside again.
    struct Case {
        const char* what;
        void (*change)(Engine& engine, SceneObject& volume);
        Lines events;
    };
    const Lines exits{"V exit B", "B exit V"};
    const Case cases[] = {
        {"moved",
         [](Engine&, SceneObject& volume) {
             volume.setPosition({50, 0, 0});
         },
         exits},
        {"moved by its parent",
         [](Engine& engine, SceneObject& volume) {
             SceneObject& holder = engine.scenes().front()->create("holder");
             volume.setParent(&holder);
             engine.step();
             holder.setPosition({50, 0, 0});
         },
         exits},
        {"shrunk",
         [](Engine&, SceneObject& volume) {
             volume.component<TriggerVolume>()->shape = Shape::box({0.2f, 0.2f, 0.2f});
         },
         exits},
        {"disabled for a step",
         [](Engine& engine, SceneObject& volume) {
             volume.component<TriggerVolume>()->enabled = false;
             engine.step();
             volume.component<TriggerVolume>()->enabled = true;
         },
         {"V enter B", "B enter V", "V stay B", "B stay V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout({{"V", {0, 0, 0}, Shape::box({2, 2, 2}), true}, {"B", {0.9f, 0, 0}, Shape::sphere(0.5f), false}});
        layout.step();
        EXPECT_EQ(layout.step(), (Lines{"V stay B", "B stay V"}));
        c.change(*layout.engine, *layout.objects["V"]);
        EXPECT_EQ(layout.step(), c.events);
    }
}

}  // namespace
}  // namespace velquora
