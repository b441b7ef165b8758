#pragma once
// Passengers in the cabin and the task volumes beside their seats, placed by the cabin layout
// (content/CabinLayout.h), for the levels that seat or serve passengers.

#include "content/Authoring.h"
#include "content/CabinLayout.h"

namespace velquora {

// The side of the aisle a seat is on, as the sign of its x.
enum class SeatSide { Left = -1, Right = 1 };

constexpr float sideSign(SeatSide side) { return static_cast<float>(static_cast<int>(side)); }
// Right, left, right, … down the rows.
constexpr SeatSide alternateSide(int row) { return row % 2 == 0 ? SeatSide::Right : SeatSide::Left; }

// The radius of a passenger's collider, which task volumes and seat stops allow for.
inline constexpr float PassengerRadius = 0.4f;

// Seated passengers face the nose.
Quat facingNose();

// Makes `object` a passenger: tag "Passenger", an animator and a collider around the body.
SceneObject& makePassenger(SceneObject& object);
// Makes a person's collider a body standing on the floor, on the people layer, which the
// attendant cannot walk through.
SceneObject& makeSolid(SceneObject& person);
// Makes `object` a passenger sitting at `at`, facing the nose, with "sit" set.
SceneObject& seatedPassengerAt(SceneObject& object, Vec3 at);
// Makes `object` a passenger sitting in seat (row, side).
SceneObject& seatedPassenger(SceneObject& object, int row, SeatSide side);
// A passenger sitting in seat (row, side), as the next child "Passenger" + row of `passengers`.
SceneObject& seatedPassenger(const Author& passengers, int row, SeatSide side);

// The aisle floor beside seat (row, side), where a volume serving its passenger stands.
Vec3 besideSeat(int row, SeatSide side);
// Makes `task` a task point in the aisle beside seat (row, side); the avatar walking down the
// aisle enters its volume, which never reaches a neighbouring row's.
SceneObject& placeBesideSeat(SceneObject& task, int row, SeatSide side);

}  // namespace velquora
