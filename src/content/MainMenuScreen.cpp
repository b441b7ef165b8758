// The main menu's captions and places: the privacy notice, the loading screen, the menu with its
// first-run card, its welcome-back ribbon, the reset question and the exit question.

#include "content/Screens.h"

namespace velquora {

using namespace anchor;
using Style = Presentation::Style;

// Builds the table that dresses the main menu scene: a path picks the objects, and the look beside
// it gives caption, icon and a rectangle for landscape and for portrait. The rows follow the
// scene's layers, from notice through loading screen to main canvas, then the cards and questions
// lying over the menu. Paths must keep matching the names the scene builder gives its objects,
// since present() applies a look by path and hands back the rows that found nothing. The path
// views point at string literals, so they stay valid after the vector is returned.
std::vector<WidgetLook> mainMenuLooks() {
    // The three layers share this title place, so the heading stays put as notice, loading screen
    // and menu follow one another. The landscape title spans 35 to 225 below the top edge (130 ±
    // 95), and the welcome-back ribbon starts at 235, so a taller title would run into it. In
    // portrait the title ends at 410 and the ribbon starts at 420.
    const ScreenRect screenTitleL{Top, {0, -130}, {1000, 190}}, screenTitleP{Top, {0, -260}, {660, 300}};
    // A card covers the menu's buttons it lies over whole (in portrait Play, Shop and Rate us).
    const ScreenRect cardL{Centre, {0, 0}, {680, 420}}, cardP{Centre, {0, 0}, {640, 660}};
    // Places are measured from the screen, not from the card, so a card that moves must take its
    // button's rectangle with it. In portrait the button spans 200 to 300 below the centre, inside
    // the card's lower edge at 330; in landscape it spans 90 to 170, inside 210.
    const ScreenRect cardButtonL{Centre, {0, -130}, {280, 80}}, cardButtonP{Centre, {0, -250}, {420, 100}};
    // Two buttons are called Exit, one on the notice and one in the exit question, so their rows
    // carry the parent's name; a bare "Exit" would match both. Rows without a caption, such as
    // PolicyText, leave the wording to the scene builder or show just an icon or bar. The
    // landscape bottom row holds four buttons 290 wide at a step of 310, which leaves gaps of 20.
    // Both questions put the harmless answer on the left in landscape and on top in portrait.
    // Designated initialisers must keep the order in which Presentation declares its members.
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
        {"MainCanvas/askReset",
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
        // A returning player's greeting: a ribbon between the title and Play, beside its own way
        // in, covering none of the menu.
        {"MainCanvas/start",
         {.caption = "Welcome back! Your next flight is waiting.",
          .landscape = {Top, {-120, -270}, {560, 70}},
          .portrait = {Top, {0, -460}, {640, 80}}}},
        {"start/startGame",
         {.caption = "Continue",
          .icon = "play",
          .landscape = {Top, {300, -270}, {240, 70}},
          .portrait = {Top, {0, -570}, {420, 90}}}},
        // The questions lie over the menu: they dim it and hold its presses until answered.
        {"MainCanvas/exitScreen",
         {.caption = "Quit the game?",
          .landscape = {Centre, {0, 0}, {600, 300}},
          .portrait = {Centre, {0, 0}, {620, 420}},
          .style = Style::Question}},
        {"exitScreen/noexit",
         {.caption = "Stay", .landscape = {Centre, {-140, -60}, {240, 80}}, .portrait = {Centre, {0, 20}, {440, 100}}}},
        {"exitScreen/Exit",
         {.caption = "Quit",
          .icon = "quit",
          .landscape = {Centre, {140, -60}, {240, 80}},
          .portrait = {Centre, {0, -120}, {440, 100}}}},
        {"MainCanvas/resetScreen",
         {.caption = "Reset progress? Your levels, score and avatars will be lost.",
          .landscape = {Centre, {0, 0}, {640, 320}},
          .portrait = {Centre, {0, 0}, {620, 460}},
          .style = Style::Question}},
        {"resetScreen/ResetGame",
         {.caption = "Reset",
          .icon = "trash",
          .landscape = {Centre, {140, -70}, {240, 80}},
          .portrait = {Centre, {0, -140}, {440, 100}}}},
        {"resetScreen/cancelReset",
         {.caption = "Cancel",
          .landscape = {Centre, {-140, -70}, {240, 80}},
          .portrait = {Centre, {0, 0}, {440, 100}}}},
    };
}

}  // namespace velquora
