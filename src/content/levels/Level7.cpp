#include "cabin/PassParachute.h"
#include "cabin/PickParaChute.h"
#include "cameras/CamBack.h"
#include "content/levels/CabinSeating.h"
#include "content/levels/LevelContent.h"

#include <string>

namespace velquora {

namespace {

// One passenger in every row, sides alternating.
constexpr int RowCount = static_cast<int>((layout::LastRowZ - layout::FirstRowZ) / layout::RowPitch) + 1;
// The parachutes are stowed in the vestibule, abreast of the side door's back edge: away from
// the galley, whose zone offers the food menu.
constexpr Vec3 PickUpSpot{0, 0, layout::DoorZMax};
constexpr Vec3 PickUpSize{1.6f, 2.0f, 1.2f};
constexpr Vec3 ParachutesBesidePickUp{PickUpSize.x / 2 + 0.2f, 0, 0};

}  // namespace

// Parachutes. After the opening cut scene the attendant fetches the parachutes from the
// vestibule and walks down the aisle, handing one to the passenger of each row: the
// hand-overs are numbered from the front back, and all of them are shown by the pick-up.
void buildLevel7(const LevelContent& level) {
    // The shot drifts back once the jolt of the opening cut scene ends.
    level.addCutSceneSet().addScript<CamBack>().setEnabled(false);
    const Author tasks = level.build.under(level.addTaskQueue());

    SceneObject& pickUp = taskPoint(tasks.shown("PickParaChute"), PickUpSpot, PickUpSize);
    PickParaChute& pick = pickUp.addScript<PickParaChute>();
    pick.GM = level.build.self;
    bindButton(*level.gm.PickBtn.get(), OPERATION(ScriptRef<PickParaChute>(pick), Pick));
    // The parachute stack lies on show beside the pick-up point until the attendant takes it.
    model(level.author().shown(FIELD(level.gm, Parachute)), "parachutes")
        .setPosition(PickUpSpot + ParachutesBesidePickUp);

    const Author handOvers = level.build.under(tasks.hidden("HandOvers"));
    const Author passengers = level.build.under(level.author().shown("Passengers"));
    for (int row = 0; row < RowCount; ++row) {
        const SeatSide side = alternateSide(row);
        seatedPassenger(passengers, row, side);
        SceneObject& volume = placeBesideSeat(handOvers.shown("PassParachute" + std::to_string(row)), row, side);
        volume.addScript<PassParachute>().GM = level.build.self;
    }
}

}  // namespace velquora
