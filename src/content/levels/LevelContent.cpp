#include "content/levels/LevelContent.h"

namespace velquora {

namespace {

constexpr int PassengerCount = 3;

}  // namespace

SceneObject& LevelContent::addTaskQueue() const { return author().shown("TaskQueue"); }

SceneObject& LevelContent::addCutSceneSet() const {
    SceneObject& set = author().shown("CutSceneSet" + std::to_string(level));
    set.add(Animator{});
    SceneObject& camera = build.under(set).shown("CutSceneCamera");
    camera.setPosition({0, 3, -12});
    camera.add(Camera{.priority = Camera::CutAwayPriority});
    return set;
}

void LevelContent::addPassengers(Field<std::vector<ObjectRef>> list, bool shown) const {
    const Author group = build.under(author().shown("Passengers"));
    for (int i = 0; i < PassengerCount; ++i) {
        SceneObject& passenger = shown ? group.shownEntry(list) : group.hiddenEntry(list);
        const float x = -4.0f + 2.0f * i;
        passenger.setTag("Passenger");
        passenger.setPosition({x, 0, -8});
        passenger.add(Animator{});
        passenger.add(Collider{.shape = Shape::sphere(0.4f, {0, 0.9f, 0}), .enabled = true});
        passenger.add(
            PathMover{.waypoints = {{x, 0, 0}, {x, 0, 6.0f + i}}, .speed = 1.2f, .enabled = false, .nextWaypoint = 0});
    }
}

}  // namespace velquora
