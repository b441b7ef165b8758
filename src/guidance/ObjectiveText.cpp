/*
 * Looks up a level's objective in a fixed table, with levels counted from 1. A number outside the
 * table gives no value, so callers must test the result. The returned views point to static text
 * and stay valid.
 */
#include "guidance/ObjectiveText.h"

#include <array>

namespace velquora {

std::optional<std::string_view> objectiveText(int level) {
    static constexpr std::array<std::string_view, 10> Texts = {
        "Go and Enter in the Plane with Passengers...",
        "Make sure all the Passengers take their seats safely...",
        "The Plane has taken off! Its time to Serve the Passengers...",
        "Make sure you Serve the right food to the right Passenger...",
        "Serve the Captains as well as the Passengers what they wanted...",
        "An Old lady wants something! go and ask, and serve the other passengers...",
        "The Plane looks in danger! incase, Give Parachuts to all the Passengers in the Plane...",
        "Serve food to the Passengers as they wanted...",
        "Be carefull, don't serve the wrong dish...",
        "Your Job is done safely, Go back to the Airport building...",
    };
    // Checked before the subtraction, so level 0 cannot wrap to a huge index; level 1 reads entry
    // 0 and level 10 entry 9.
    if (level < 1 || level > static_cast<int>(Texts.size())) return std::nullopt;
    return Texts[static_cast<std::size_t>(level - 1)];
}

}  // namespace velquora
