#include "cabin/GoWashroom.h"
#include "content/Dishes.h"
#include "content/levels/CabinSeating.h"
#include "content/levels/LevelContent.h"

namespace velquora {

namespace {

// The old lady sits on the left of the fourth row.
constexpr int WashroomPassengerRow = 3;
constexpr SeatSide WashroomPassengerSide = SeatSide::Left;
constexpr float PassengerWalkSpeed = 1.0f;
// Her way to the washroom: into the aisle, down to the galley, across to the washroom door on
// the right and through it.
constexpr float WashroomDoorX = 1.5f;  // the middle of the washroom door, x 1..2
constexpr float GalleyMiddleZ = (layout::GalleyZ + layout::WashroomDoorZ) / 2;
constexpr float InsideWashroomZ = (layout::WashroomDoorZ + layout::TailZ) / 2;

}  // namespace

// Serving, opened by the washroom conversation: an old lady asks the attendant for the
// washroom when the attendant walks up beside her seat; after the answer she walks to the
// washroom behind the galley and the serving tasks begin.
void buildLevel6(const LevelContent& level) {
    SceneObject& queue = level.addTaskQueue();
    const Author tasks = level.build.under(queue);

    SceneObject& volume = placeBesideSeat(tasks.shown("GoWashroom"), WashroomPassengerRow, WashroomPassengerSide);
    GoWashroom& washroom = volume.addScript<GoWashroom>();
    washroom.GM = level.build.self;
    bindButton(level.build.under(volume).hidden(FIELD(washroom, WashroomBtn)),
               OPERATION(ScriptRef<GoWashroom>(washroom), GoToWashroom));

    // Child 1 of the root; the washroom passenger is its child 0, the passengers who order follow.
    const Author passengers = level.build.under(level.author().shown("Passengers"));
    SceneObject& passenger = seatedPassenger(passengers.shown("OldLady"), WashroomPassengerRow, WashroomPassengerSide);
    const Vec3 aisle = layout::aisle(WashroomPassengerRow);
    passenger.add(PathMover{.waypoints = {aisle,
                                          {aisle.x, 0, GalleyMiddleZ},
                                          {WashroomDoorX, 0, GalleyMiddleZ},
                                          {WashroomDoorX, 0, InsideWashroomZ}},
                            .speed = PassengerWalkSpeed,
                            .enabled = false,
                            .nextWaypoint = 0});

    // The four orders, taken in any order once the conversation shows them; none stands where
    // the conversation leaves the avatar.
    SceneObject& orders = tasks.hidden("Orders");
    addSeatedOrder(level, orders, passengers, dishes::Pizza, 0, SeatSide::Right, true);
    addSeatedOrder(level, orders, passengers, dishes::Coffee, 7, SeatSide::Left, true);
    addSeatedOrder(level, orders, passengers, dishes::Tea, 5, SeatSide::Left, true);
    addSeatedOrder(level, orders, passengers, dishes::Sandwich, 8, SeatSide::Right, true);
}

}  // namespace velquora
