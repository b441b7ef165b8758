// The level select's captions and places: ten numbered tiles in a grid of eight to a page (a
// locked one shows its lock, the next one to play is ringed), the two page buttons, the way back
// to the menu and the first-run card.

#include "content/Screens.h"
#include "frontend/CLManager.h"
#include "levelplay/LevelTable.h"

#include <string>

namespace velquora {

using namespace anchor;

std::vector<WidgetLook> levelSelectLooks() {
    std::vector<WidgetLook> looks = {
        {"CLManager",
         {.caption = "Choose a level",
          .landscape = {Top, {0, -80}, {1000, 120}},
          .portrait = {Top, {0, -180}, {660, 200}},
          .style = Presentation::Style::Screen}},
        {"CLManager/container",
         {.landscape = {Centre, {0, 0}, {900, 330}},
          .portrait = {Centre, {0, 20}, {560, 900}},
          .columns = 5,
          .portraitColumns = 2,
          .slots = CLManager::FirstPageSize}},
        {"CLManager/FirstMode",
         {.caption = "Levels 1–8",
          .landscape = {Bottom, {-170, 70}, {300, 76}},
          .portrait = {Bottom, {-160, 200}, {300, 96}}}},
        {"CLManager/SecondMode",
         {.caption = "Levels 9–10",
          .landscape = {Bottom, {170, 70}, {300, 76}},
          .portrait = {Bottom, {160, 200}, {300, 96}}}},
        {"CLManager/backKey",
         {.caption = "Menu",
          .icon = "back",
          .landscape = {BottomLeft, {120, 70}, {200, 76}},
          .portrait = {Bottom, {0, 66}, {300, 108}},
          .backKey = true}},
        {"CLManager/onBoard",
         {.caption = "Your first flight\nLevel 1 is open. Win a level to open the next one.",
          .landscape = {Centre, {0, 0}, {680, 400}},
          .portrait = {Centre, {0, 0}, {640, 700}}}},
        {"onBoard/OnBoardOff",
         {.caption = "OK", .landscape = {Centre, {0, -120}, {280, 80}}, .portrait = {Centre, {0, -240}, {420, 100}}}},
    };
    // The tiles take their places from the grid; each shows its level's number.
    for (int index = 0; index < LevelCount; ++index) {
        static const std::vector<std::string> paths = [] {
            std::vector<std::string> all;
            for (int i = 0; i < LevelCount; ++i) all.push_back("container/setLevel" + std::to_string(i));
            return all;
        }();
        looks.push_back({paths[static_cast<std::size_t>(index)], {.caption = std::to_string(index + 1)}});
    }
    return looks;
}

}  // namespace velquora
