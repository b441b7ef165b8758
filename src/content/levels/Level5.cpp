#include "cabin/CallReady.h"
#include "content/CabinLayout.h"
#include "content/Dishes.h"
#include "content/levels/LevelContent.h"

namespace velquora {

namespace {
// The two pilots' seats, either side of the cockpit door.
constexpr float PilotX = 0.6f;
constexpr float PilotZ = (layout::NoseZ + layout::CockpitDoorZ) / 2;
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
    constexpr Vec3 captain{-PilotX, 0, PilotZ}, firstOfficer{PilotX, 0, PilotZ};
    addOrderPoint(level, tasks, dishes::Tea, captain, false);
    addOrderPoint(level, tasks, dishes::Tea, firstOfficer, false);
    addOrderPoint(level, tasks, dishes::Juice, layout::aisle(2), false);
    addOrderPoint(level, tasks, dishes::Burger, layout::aisle(5), false);

    // The pilots' seats, by which the two teas' places are told apart.
    const Author cockpit = level.author();
    cockpit.shown("CaptainSeat").setPosition(captain);
    cockpit.shown("FirstOfficerSeat").setPosition(firstOfficer);
}

}  // namespace velquora
