// The loading scene's captions and places.

#include "content/Screens.h"

namespace velquora {

using namespace anchor;

std::vector<WidgetLook> loadingLooks() {
    // The scene stays loaded under the level it loads: only its picture, hidden once the level
    // is in, covers the screen.
    return {
        {"loadingscene/loadobj",
         {.caption = "Velquora\nBoarding…",
          .landscape = {Top, {0, -130}, {1000, 190}},
          .portrait = {Top, {0, -260}, {660, 300}},
          .style = Presentation::Style::Screen}},
    };
}

}  // namespace velquora
