#pragma once
// What each scene's widgets show the player and where they stand: one caption-and-place table
// beside each scene's builder, applied to the scene once it is built. A row names an object, or
// the end of its path ("pauseImage/restart"), and gives every object it matches its
// Presentation.

#include "platform/Engine.h"

#include <span>
#include <string_view>
#include <vector>

namespace velquora {

struct WidgetLook {
    std::string_view path;
    Presentation look;
};

// Anchors of a place, as fractions of the screen from its bottom left.
namespace anchor {
inline constexpr Vec2 Centre{0.5f, 0.5f};
inline constexpr Vec2 Top{0.5f, 1};
inline constexpr Vec2 Bottom{0.5f, 0};
inline constexpr Vec2 Left{0, 0.5f};
inline constexpr Vec2 Right{1, 0.5f};
inline constexpr Vec2 TopLeft{0, 1};
inline constexpr Vec2 TopRight{1, 1};
inline constexpr Vec2 BottomLeft{0, 0};
inline constexpr Vec2 BottomRight{1, 0};
}  // namespace anchor

// Gives each object a row matches its row's look; returns the rows that matched no object.
std::vector<std::string_view> present(Scene& scene, std::span<const WidgetLook> looks);
// Whether `path` (an object's path) is matched by the row path `row`.
bool rowMatches(std::string_view row, std::string_view path);

// Each scene's table.
std::vector<WidgetLook> mainMenuLooks();
std::vector<WidgetLook> levelSelectLooks();
std::vector<WidgetLook> loadingLooks();
std::vector<WidgetLook> shopLooks();
std::vector<WidgetLook> startGameLooks();
std::vector<WidgetLook> levelLooks();

}  // namespace velquora
