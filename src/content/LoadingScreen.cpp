// The loading scene's captions and places.

#include "content/Screens.h"

namespace velquora {

using namespace anchor;

std::vector<WidgetLook> loadingLooks() {
    return {
        {"loadingscene", {.caption = "Velquora\nBoarding…", .landscape = {Top, {0, -130}, {1000, 190}},
                          .portrait = {Top, {0, -260}, {660, 300}}, .style = Presentation::Style::Screen}},
        {"loadingscene/loadobj", {.caption = "Loading…", .landscape = {Bottom, {0, 160}, {600, 80}},
                                  .portrait = {Bottom, {0, 400}, {600, 100}}}},
    };
}

}  // namespace velquora
