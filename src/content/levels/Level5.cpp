#include "cabin/CallReady.h"
#include "content/CabinLayout.h"
#include "content/Dishes.h"
#include "content/levels/LevelContent.h"

namespace velquora {

namespace {
// The two pilots sit either side of the cockpit, facing the nose; the attendant takes and
// serves each one's tea standing behind the seat. The two places stand further apart than the
// avatar is wide, and clear of the doorway, so the avatar walking in stands in one at a time.
constexpr float PilotX = layout::SeatX;
constexpr float PilotZ = 1.0f;
constexpr float BehindPilotZ = 2.1f;
}  // namespace

// The captain's call comes first; it shows the four orders: the captain's and the first
// officer's teas in the cockpit, and two passengers in the aisle.
void buildLevel5(const LevelContent& level) {
    level.addCutSceneSet();
    SceneObject& tasks = level.addTaskQueue();
    SceneObject& phonePoint = model(level.build.under(tasks).shown("CallReady"), "taskPoint");
    phonePoint.setPosition({1.2f, 0, (layout::DoorZMin + layout::DoorZMax) / 2});
    phonePoint.add(TriggerVolume{.shape = Shape::box({1.2f, 2.5f, 1.2f}, {0, 1.25f, 0}), .enabled = true});
    phonePoint.addScript<CallReady>().GM = level.build.self;
    constexpr Vec3 byCaptain{-PilotX, 0, BehindPilotZ}, byFirstOfficer{PilotX, 0, BehindPilotZ};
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
    seatedPassengerAt(passengers.shown("Captain"), {-PilotX, 0, PilotZ});
    seatedPassengerAt(passengers.shown("FirstOfficer"), {PilotX, 0, PilotZ});
}

}  // namespace velquora
