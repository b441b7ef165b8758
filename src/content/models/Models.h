#pragma once
// The model library: what each named model looks like, built with the renderer's mesh builder.
// The shells hand it to the renderer; content names the models.

#include "app/render/Model.h"

#include <string_view>
#include <vector>

namespace velquora {

// The model of solid shapes a player does not see (the blocks that keep the avatar out of the
// seat rows): it has no parts, so its objects are not drawn at all.
inline constexpr std::string_view UnseenModel = "unseen";

// The model of that name; a model with no parts when the name is unknown.
Model buildModel(std::string_view name);
// The names buildModel knows, for tests and for checking authored content.
const std::vector<std::string_view>& modelNames();

// The top of the tray the avatar carries, in the avatar's space: raised on the right hand at
// head height, where the follow camera sees the dishes over the shoulder.
inline constexpr glm::vec3 HeldTrayTop{0.3f, 1.6f, 0.42f};

// The library the shells hand to the renderer: these models, a passenger ("passenger") in one
// of its looks, a dish picture ("TeaPicture") as its dish, the walls of the cabin's layout.
const ModelLibrary& modelLibrary();
inline constexpr std::string_view PassengerModel = "passenger";

// Passengers come in several looks: the model name of look `variant` (any number; wrapped).
std::string_view passengerLook(unsigned variant);
// The dish model of a dish named as the galley's menu names it ("Tea", …); empty when none.
std::string_view dishModel(std::string_view dishName);

}  // namespace velquora
