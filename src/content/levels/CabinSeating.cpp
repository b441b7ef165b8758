#include "content/levels/CabinSeating.h"

#include "content/LevelSceneParts.h"
#include "levelplay/Tags.h"

#include <string>

namespace velquora {

namespace {

constexpr float ColliderHeight = 0.9f;  // the collider's centre above the floor
constexpr float SolidBodyHeight = 1.7f;
// Half a row deep: one metre of free aisle between the volumes of neighbouring rows, more
// than the avatar's width, so it stands in one at a time.
constexpr Vec3 BesideSeatVolumeSize{0.8f, 2.0f, 1.0f};
// From the middle of the aisle toward the seat, keeping the volume on the aisle floor.
constexpr float BesideSeatOffset = 0.3f;

}  // namespace

Quat facingNose() { return Quat::fromEuler(0, 180, 0); }

SceneObject& makePassenger(SceneObject& object) {
    object.setTag(Tags::Passenger);
    model(object, "passenger");
    object.add(Animator{});
    object.add(Collider{.shape = Shape::sphere(PassengerRadius, {0, ColliderHeight, 0}), .enabled = true});
    return object;
}

SceneObject& makeSolid(SceneObject& person) {
    person.setLayer(PeopleLayer);
    if (Collider* body = person.component<Collider>())
        body->shape = Shape::box({2 * PassengerRadius, SolidBodyHeight, 2 * PassengerRadius}, {0, SolidBodyHeight / 2, 0});
    return person;
}

SceneObject& seatedPassengerAt(SceneObject& object, Vec3 at) {
    makePassenger(object);
    object.setPosition(at);
    object.setRotation(facingNose());
    AnimatorRef(ObjectRef(object)).setBool("sit", true);
    return object;
}

SceneObject& seatedPassenger(SceneObject& object, int row, SeatSide side) {
    return seatedPassengerAt(object, layout::seat(row, side == SeatSide::Right));
}

SceneObject& seatedPassenger(const Author& passengers, int row, SeatSide side) {
    return seatedPassenger(passengers.shown("Passenger" + std::to_string(row)), row, side);
}

Vec3 besideSeat(int row, SeatSide side) { return layout::aisle(row) + Vec3{sideSign(side) * BesideSeatOffset, 0, 0}; }

SceneObject& placeBesideSeat(SceneObject& task, int row, SeatSide side) {
    return taskPoint(task, besideSeat(row, side), BesideSeatVolumeSize);
}

}  // namespace velquora
