// The main menu's captions and places: the privacy notice, the loading screen, the menu with its
// first-run card, its welcome-back card and the exit question.

#include "content/Screens.h"

namespace velquora {

using namespace anchor;
using Style = Presentation::Style;

std::vector<WidgetLook> mainMenuLooks() {
    const ScreenRect screenTitleL{Top, {0, -130}, {1000, 190}}, screenTitleP{Top, {0, -260}, {660, 300}};
    // A card covers the menu's buttons it lies over whole (in portrait Play, Shop and Rate us).
    const ScreenRect cardL{Centre, {0, 0}, {680, 420}}, cardP{Centre, {0, 0}, {640, 660}};
    const ScreenRect cardButtonL{Centre, {0, -130}, {280, 80}}, cardButtonP{Centre, {0, -250}, {420, 100}};
    return {
        {"PrivacyPolicy",
         {.caption = "Velquora\nBefore you board",
          .landscape = screenTitleL,
          .portrait = screenTitleP,
          .style = Style::Screen}},
        {"PrivacyPolicy/PolicyText",
         {.landscape = {Centre, {0, 10}, {900, 170}}, .portrait = {Centre, {0, 80}, {620, 420}}}},
        {"PrivacyPolicy/AcceptPolicy",
         {.caption = "Accept",
          .icon = "check",
          .landscape = {Bottom, {-170, 120}, {300, 84}},
          .portrait = {Bottom, {0, 340}, {520, 110}}}},
        {"PrivacyPolicy/Exit",
         {.caption = "Quit",
          .icon = "quit",
          .landscape = {Bottom, {170, 120}, {300, 84}},
          .portrait = {Bottom, {0, 200}, {520, 110}}}},

        {"LoadingCanvas",
         {.caption = "Velquora\nLoading your flight…",
          .landscape = screenTitleL,
          .portrait = screenTitleP,
          .style = Style::Screen}},
        {"LoadingCanvas/fillImage",
         {.landscape = {Bottom, {0, 170}, {800, 36}}, .portrait = {Bottom, {0, 420}, {600, 40}}}},

        {"MainCanvas",
         {.caption = "Velquora\nThe flight attendant",
          .landscape = screenTitleL,
          .portrait = screenTitleP,
          .style = Style::Screen}},
        {"MainCanvas/PlayLevel",
         {.caption = "Play",
          .icon = "play",
          .landscape = {Centre, {0, -10}, {380, 110}},
          .portrait = {Centre, {0, 40}, {560, 140}}}},
        {"MainCanvas/Shop",
         {.caption = "Shop",
          .icon = "cart",
          .landscape = {Centre, {0, -140}, {380, 84}},
          .portrait = {Centre, {0, -130}, {560, 110}}}},
        {"MainCanvas/Rateus",
         {.caption = "Rate us",
          .icon = "star",
          .landscape = {Bottom, {-465, 70}, {290, 76}},
          .portrait = {Centre, {0, -270}, {560, 100}}}},
        {"MainCanvas/shareText",
         {.caption = "Share",
          .icon = "share",
          .landscape = {Bottom, {-155, 70}, {290, 76}},
          .portrait = {Centre, {0, -400}, {560, 100}}}},
        {"MainCanvas/ResetGame",
         {.caption = "Reset progress",
          .icon = "trash",
          .landscape = {Bottom, {155, 70}, {290, 76}},
          .portrait = {Bottom, {-150, 130}, {290, 96}}}},
        {"MainCanvas/Exiitscreen",
         {.caption = "Quit",
          .icon = "quit",
          .landscape = {Bottom, {465, 70}, {290, 76}},
          .portrait = {Bottom, {160, 130}, {270, 96}}}},
        {"MainCanvas/twitter",
         {.icon = "sound",
          .landscape = {TopRight, {-70, -70}, {90, 90}},
          .portrait = {TopRight, {-80, -80}, {110, 110}}}},
        {"MainCanvas/onBoard",
         {.caption = "Welcome aboard!\nServe your passengers and board them before the flight leaves.",
          .landscape = cardL,
          .portrait = cardP}},
        {"onBoard/OnBoardOff", {.caption = "OK", .landscape = cardButtonL, .portrait = cardButtonP}},
        {"MainCanvas/start",
         {.caption = "Welcome back!\nYour next flight is waiting.", .landscape = cardL, .portrait = cardP}},
        {"start/startGame", {.caption = "Play", .icon = "play", .landscape = cardButtonL, .portrait = cardButtonP}},
        {"MainCanvas/exitScreen",
         // Larger than the welcome card, which it covers whole when asked over it.
         {.caption = "Quit the game?",
          .landscape = {Centre, {0, 0}, {720, 460}},
          .portrait = {Centre, {0, 0}, {680, 700}}}},
        {"exitScreen/noexit",
         {.caption = "Stay", .landscape = {Centre, {-140, -60}, {240, 80}}, .portrait = {Centre, {0, 20}, {440, 100}}}},
        {"exitScreen/Exit",
         {.caption = "Quit",
          .icon = "quit",
          .landscape = {Centre, {140, -60}, {240, 80}},
          .portrait = {Centre, {0, -120}, {440, 100}}}},
    };
}

}  // namespace velquora
