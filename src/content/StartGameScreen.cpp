// The start-game scene's captions and places: its start screen, its level list and its loading
// screen, under a root that has no canvas of its own.

#include "content/Screens.h"

#include <array>
#include <string>

namespace velquora {

using namespace anchor;
using Style = Presentation::Style;

// Lists the canvases and the two wide buttons by hand, then appends the ten level tiles with
// computed places.
std::vector<WidgetLook> startGameLooks() {
    // All three canvases use this title place.
    const ScreenRect titleL{Top, {0, -110}, {1000, 160}}, titleP{Top, {0, -220}, {660, 260}};
    std::vector<WidgetLook> looks = {
        {"startGameCanvas", {.caption = "Velquora", .landscape = titleL, .portrait = titleP, .style = Style::Screen}},
        {"startGameCanvas/startGame",
         {.caption = "Play",
          .icon = "play",
          .landscape = {Centre, {0, -40}, {380, 110}},
          .portrait = {Centre, {0, 0}, {560, 140}}}},
        {"selectLevelCanvas",
         {.caption = "Choose a level", .landscape = titleL, .portrait = titleP, .style = Style::Screen}},
        {"selectLevelCanvas/selectLevel",
         {.caption = "Continue",
          .icon = "next",
          .landscape = {Bottom, {0, 70}, {300, 76}},
          .portrait = {Bottom, {0, 130}, {400, 96}}}},
        {"loadingGameCanvas", {.caption = "Loading…", .landscape = titleL, .portrait = titleP, .style = Style::Screen}},
    };
    // The order sets both number and place: index 0 gets caption "1" and the top left tile. A row
    // keeps only a view of its path, which stays valid because these are string literals.
    static constexpr std::array<const char*, 10> Levels = {"LevelOne",  "LevelTwo", "LevelThree", "LevelFour",
                                                           "LevelFive", "LevelSix", "LevelSeven", "LevelEight",
                                                           "LevelNine", "LevelTen"};
    for (int i = 0; i < static_cast<int>(Levels.size()); ++i) {
        // The division is done on integers before the cast, which gives whole rows of five: i = 7
        // gives column 2, row 1.
        const auto column = static_cast<float>(i % 5), row = static_cast<float>(i / 5);
        // For i = 7 the landscape place is x -360 + 360 = 0, y 80 - 170 = -90. Columns step by 180
        // for tiles 150 wide, leaving gaps of 30; in portrait, 120 for 104 leaves 16.
        looks.push_back({Levels[static_cast<std::size_t>(i)],
                         {.caption = std::to_string(i + 1),
                          .landscape = {Centre, {-360 + 180 * column, 80 - 170 * row}, {150, 140}},
                          .portrait = {Centre, {-240 + 120 * column, 200 - 180 * row}, {104, 150}}}});
    }
    return looks;
}

}  // namespace velquora
