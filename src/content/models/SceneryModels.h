#pragma once
// The scenery around the play: the world outside the cabin (the airfield round the terminal
// with its grass, apron, taxiway and runway and their markings, the terminal building, the tower,
// the hangar, the vehicles and lights on the apron and the hills on the horizon; the sky over it;
// the aircraft at the gate with its door open to the jet bridge and its wheels on the apron, and
// one on the next stand), and the dressing of the shop's showroom.

#include "app/render/Model.h"

#include <functional>
#include <map>
#include <string>

namespace velquora {

using ModelBuilders = std::map<std::string, std::function<Model()>, std::less<>>;

// Adds the scenery's models to a model library under their names ("airfield", "glassRoof",
// "sky", "gateAircraft", "parkedAircraft", "showroomDressing"). `library` must already hold
// "aircraftAroundCabin" and "aircraft", which the aircraft on the stands are made from.
void addSceneryModels(ModelBuilders& library);

}  // namespace velquora
