#include "content/CabinLayout.h"
#include "content/Dishes.h"
#include "content/levels/LevelContent.h"

namespace velquora {

namespace {
// The two pilots sit in the cockpit's seats, facing the nose; the attendant takes and serves
// each one's tea standing behind and outboard of the seat. The two places stand further apart
// than the avatar is wide, and clear of the doorway, so the avatar walking in stands in one at
// a time.
constexpr float OrderX = layout::SeatX;
constexpr float BehindPilotZ = 2.1f;
}  // namespace

// The captain's call comes first; it shows the four orders: the captain's and the first
// officer's teas in the cockpit, and two passengers in the aisle.
void buildLevel5(const LevelContent& level) {
    level.addCutSceneSet();
    SceneObject& tasks = level.addTaskQueue();
    addPhonePoint(level, level.build.under(tasks), true);
    constexpr Vec3 byCaptain{-OrderX, 0, BehindPilotZ}, byFirstOfficer{OrderX, 0, BehindPilotZ};
    addOrderPoint(level, tasks, dishes::Tea, byCaptain, false);
    addOrderPoint(level, tasks, dishes::Tea, byFirstOfficer, false);
    const Author passengers = level.build.under(level.author().shown("Passengers"));
    addSeatedOrder(level, tasks, passengers, dishes::Juice, 2, SeatSide::Left, false);
    addSeatedOrder(level, tasks, passengers, dishes::Burger, 5, SeatSide::Right, false);

    // The places by the pilots' seats, by which the two teas' places are told apart, and the
    // pilots in their seats.
    const Author cockpit = level.author();
    cockpit.shown("CaptainSeat").setPosition(byCaptain);
    cockpit.shown("FirstOfficerSeat").setPosition(byFirstOfficer);
    using layout::PilotSeatX, layout::PilotSeatZ;
    // Seated, they are as solid to the attendant as the seat rows.
    model(makeSolid(seatedPassengerAt(passengers.shown("Captain"), {-PilotSeatX, 0, PilotSeatZ})), "captain");
    model(makeSolid(seatedPassengerAt(passengers.shown("FirstOfficer"), {PilotSeatX, 0, PilotSeatZ})), "firstOfficer");
}

}  // namespace velquora
