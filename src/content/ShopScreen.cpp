// The shop's captions and places: the avatar on show between its arrows, the score, the price
// card with buy and the video unlock, or "Owned" with play, the way back to the menu, and the
// purchase, not-enough-score and video-unlock cards.

#include "content/Screens.h"

namespace velquora {

using namespace anchor;

// Builds the shop's table of looks, in which several widgets share a place and conditions choose
// between them. The price card and the free unlock are tied to "buy", the owned badge to "play",
// so what is drawn follows the buttons the shop script switches and needs no code here. These
// conditions refer to objects by name, as the paths do, so renaming a field in the shop script
// means changing both. The cards come last and reuse common rectangles for their answers.
std::vector<WidgetLook> shopLooks() {
    // Shared by the purchase, not-enough-score and popup cards. The video panel is larger and
    // brings its own rectangles, so a change here does not reach it.
    const ScreenRect cardL{Centre, {0, 0}, {640, 400}}, cardP{Centre, {0, 0}, {640, 680}};
    // Left and right describe landscape; in portrait the pair is stacked and this one is the upper
    // button, 70 to 170 below the centre. In landscape it spans 20 to 260 left of the centre,
    // within the card's half width of 320.
    const ScreenRect leftL{Centre, {-140, -110}, {240, 80}}, leftP{Centre, {0, -120}, {440, 100}};
    // The lower button in portrait, 200 to 300 below the centre, which leaves 30 under the upper
    // one and 40 to the card's edge at 340. The popup's single OK takes this portrait place too.
    const ScreenRect rightL{Centre, {140, -110}, {240, 80}}, rightP{Centre, {0, -250}, {440, 100}};
    // Buy and play have identical rectangles, so the table relies on the script to show one at a
    // time. In portrait the owned badge (390 to 470 above the bottom) lies within the price card's
    // band (385 to 575), and their conditions on play and buy are what keep them apart. The price
    // and hint are placed from the screen edge like the card behind them, so all three must move
    // together.
    return {
        {"maincanvas",
         {.caption = "Shop",
          .landscape = {Top, {0, -60}, {600, 90}},
          .portrait = {Top, {0, -150}, {600, 120}},
          .style = Presentation::Style::Title}},
        {"maincanvas/score",
         {.icon = "score",
          .landscape = {TopRight, {-150, -60}, {240, 70}},
          .portrait = {TopRight, {-150, -260}, {250, 80}}}},
        // The price card is for an avatar on sale: a video unlock leaves it active with the
        // buy button gone, and then it is not drawn.
        {"maincanvas/prices",
         {.landscape = {Right, {-360, 10}, {340, 200}},
          .portrait = {Bottom, {0, 480}, {620, 190}},
          .shownWith = "buy"}},
        {"prices/carprice",
         {.icon = "score", .landscape = {Right, {-360, 65}, {220, 60}}, .portrait = {Bottom, {0, 525}, {260, 70}}}},
        {"prices/unlocktext",
         {.landscape = {Right, {-360, -30}, {310, 90}},
          .portrait = {Bottom, {0, 440}, {560, 80}},
          .hiddenWith = "bikes3"}},  // the last avatar keeps the hint before it, which is not its own
        {"maincanvas/back",
         {.icon = "back", .landscape = {Left, {90, 0}, {110, 110}}, .portrait = {Left, {80, 0}, {120, 120}}}},
        {"maincanvas/next",
         {.icon = "next", .landscape = {Right, {-90, 0}, {110, 110}}, .portrait = {Right, {-80, 0}, {120, 120}}}},
        {"maincanvas/buy",
         {.caption = "Buy",
          .icon = "cart",
          .landscape = {Bottom, {0, 90}, {300, 90}},
          .portrait = {Bottom, {0, 300}, {440, 110}}}},
        {"maincanvas/play",
         {.caption = "Play",
          .icon = "play",
          .landscape = {Bottom, {0, 90}, {300, 90}},
          .portrait = {Bottom, {0, 300}, {440, 110}}}},
        {"maincanvas/buyflycar",
         {.caption = "Free unlock",
          .icon = "video",
          .landscape = {BottomRight, {-170, 90}, {280, 80}},
          .portrait = {Bottom, {0, 160}, {440, 96}},
          .shownWith = "buy"}},
        {"maincanvas/ownedBadge",
         {.caption = "Owned",
          .landscape = {Bottom, {0, 185}, {220, 50}},
          .portrait = {Bottom, {0, 430}, {300, 80}},
          .style = Presentation::Style::Title,
          .shownWith = "play"}},
        {"maincanvas/backKey",
         {.caption = "Menu",
          .icon = "back",
          .landscape = {TopLeft, {130, -60}, {200, 76}},
          .portrait = {TopLeft, {130, -260}, {220, 90}},
          .backKey = true}},
        {"buycar",
         {.caption = "Buy for {carprice}?\nThe score pays for this avatar.", .landscape = cardL, .portrait = cardP}},
        {"buycar/BUYCAR", {.caption = "Buy", .icon = "cart", .landscape = leftL, .portrait = leftP}},
        {"buycar/DNTBUYCAR", {.caption = "Cancel", .landscape = rightL, .portrait = rightP}},
        {"notEnoughscr",
         {.caption = "Not enough score\nWin more levels, or watch a video to unlock it.",
          .landscape = cardL,
          .portrait = cardP}},
        {"notEnoughscr/OK", {.caption = "OK", .landscape = leftL, .portrait = leftP}},
        {"notEnoughscr/Unlock", {.caption = "Watch video", .icon = "video", .landscape = rightL, .portrait = rightP}},
        {"popup", {.caption = "Unlocked!\nYour new avatar is ready.", .landscape = cardL, .portrait = cardP}},
        {"popup/popupok", {.caption = "OK", .landscape = {Centre, {0, -110}, {260, 80}}, .portrait = rightP}},
        {"unlockpanel",
         {.caption = "Unlock with a video\nWatch a short video to unlock the avatars.",
          .landscape = {Centre, {0, 0}, {680, 480}},
          .portrait = {Centre, {0, 0}, {640, 860}}}},
        {"unlockpanel/watchVideo",
         {.caption = "Watch video",
          .icon = "video",
          .landscape = {Centre, {-140, -60}, {250, 76}},
          .portrait = {Centre, {0, -60}, {440, 96}}}},
        {"unlockpanel/Notwatch",
         {.caption = "Not now",
          .landscape = {Centre, {140, -160}, {250, 76}},
          .portrait = {Centre, {0, -390}, {440, 96}}}},
    };
}

}  // namespace velquora
