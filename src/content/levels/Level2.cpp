#include "cabin/BeltAnnouncement.h"
#include "cabin/StopPassenger.h"
#include "content/levels/CabinSeating.h"
#include "content/levels/LevelContent.h"

namespace velquora {

namespace {

constexpr int SeatedPassengers = 3;  // one per row from the front, sides alternating
constexpr float PassengerWalkSpeed = 1.0f;

// The announcement point at the head of the aisle, in the vestibule, facing the passengers.
constexpr Vec3 AnnouncementSpot{0, 0, layout::FirstRowZ - 1.5f};
constexpr Vec3 AnnouncementSize{1.6f, 2.0f, 1.2f};

// A seat stop is a thin slab on the window side of its seat: a passenger walking in from the
// aisle touches it, and stops, once its body has reached the seat.
constexpr Vec3 SeatStopSize{0.1f, 2.0f, 0.8f};
constexpr float SeatStopOffset = PassengerRadius + SeatStopSize.x / 2;
// A passenger's path ends beyond the stop, so its mover is still walking when it touches it.
constexpr float PathEndBeyondSeat = 0.3f;

}  // namespace

// Seating. The passengers stand in the aisle, each a metre behind its row; once play starts
// they walk to their seats, where the seat stops sit them down. The attendant comes out of
// the cockpit to announce the seat belts at the head of the aisle, then answers the captain's
// call at the phone by the cockpit door, which wins the level.
void buildLevel2(const LevelContent& level) {
    GameManager& gm = level.gm;
    const Author tasks = level.build.under(level.addTaskQueue());

    SceneObject& announcement = taskPoint(tasks.shown("BeltAnnouncement"), AnnouncementSpot, AnnouncementSize);
    BeltAnnouncement& announce = announcement.addScript<BeltAnnouncement>();
    announce.GM = level.build.self;
    for (const ObjectRef& button : {gm.BeltBtn, gm.Belt2Btn})
        bindButton(*button.get(), OPERATION(ScriptRef<BeltAnnouncement>(announce), Announce));

    addPhonePoint(level, tasks, false);

    const Author passengers = level.build.under(level.author().shown("Passengers"));
    const Author stops = level.build.under(level.author().shown("SeatStops"));
    for (int row = 0; row < SeatedPassengers; ++row) {
        const SeatSide side = alternateSide(row);
        const Vec3 seat = layout::seat(row, side == SeatSide::Right);
        const float outward = sideSign(side);

        SceneObject& passenger = makePassenger(passengers.shownEntry(FIELD(gm, L2Passengers)));
        passenger.setPosition(layout::aisle(row) + Vec3{0, 0, layout::RowPitch / 2});
        passenger.setRotation(facingNose());
        passenger.add(PathMover{.waypoints = {layout::aisle(row), seat + Vec3{outward * PathEndBeyondSeat, 0, 0}},
                                .speed = PassengerWalkSpeed,
                                .enabled = false,
                                .nextWaypoint = 0});

        SceneObject& stop = stops.shown("StopPassenger" + std::to_string(row));
        stop.setPosition(seat);
        stop.setRotation(facingNose());
        stop.add(TriggerVolume{.shape = Shape::box(SeatStopSize, {outward * SeatStopOffset, SeatStopSize.y / 2, 0}),
                               .enabled = true});
        stop.addScript<StopPassenger>();
    }
}

}  // namespace velquora
