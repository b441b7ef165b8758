// The level scene's captions and places: the readouts, the controls, the minimap, the speech
// bubble, the three sliding food panels with the dishes by picture and name, the instruction and
// tutorial cards, and every outcome panel with its buttons.

#include "content/Dishes.h"
#include "content/Screens.h"

#include <array>
#include <string>

namespace velquora {

using namespace anchor;
using Style = Presentation::Style;

namespace {

// A centred card and the places of up to three buttons across its foot (landscape) or down its
// lower half (portrait).
constexpr ScreenRect CardL{Centre, {0, 0}, {720, 460}}, CardP{Centre, {0, 0}, {640, 760}};
// Offsets are measured to the button's centre with y growing upwards, so the row is balanced
// around x = 0 by subtracting half of the last index. Two buttons land at x = -140 and 140, three
// at -235, 0 and 235, and a single one at 0.
ScreenRect cardButtonL(int index, int count) {
    // Three buttons must be narrower to fit the 720-wide card: 3 x 215 plus two gaps of 20 is 685,
    // while three of 260 would need 820. More than three would run past the card's edges.
    const float width = count == 3 ? 215 : 260;
    const float step = width + 20;
    return {Centre, {(static_cast<float>(index) - static_cast<float>(count - 1) / 2) * step, -150}, {width, 80}};
}
// Buttons stack downwards from `top`, 125 apart and 100 high, which leaves 25 between them. With
// the default the centres are -20, -145 and -270, so the third ends at -320, inside the card's
// lower edge at -380. The count is not needed because the width stays the same.
ScreenRect cardButtonP(int index, int /*count*/, float top = -20) {
    return {Centre, {0, top - 125 * static_cast<float>(index)}, {440, 100}};
}

// `portraitTop` is the offset of the first button in portrait, lower for a card with more in it.
void addCard(std::vector<WidgetLook>& looks, std::string_view panel, std::string caption,
             std::initializer_list<std::pair<std::string_view, Presentation>> buttons, float portraitTop = -20) {
    // `panel` and the button paths go into the looks as views, not as copies, so callers must pass
    // strings that outlive the returned table. The calls in levelLooks pass literals.
    looks.push_back({panel, {.caption = std::move(caption), .landscape = CardL, .portrait = CardP}});
    int index = 0;
    const int count = static_cast<int>(buttons.size());
    for (const auto& [path, look] : buttons) {
        // The elements of an initializer list are const, so each look is copied before its places
        // are filled in. Any landscape or portrait place the caller gave is overwritten here;
        // caption, icon and the other settings are kept.
        Presentation placed = look;
        placed.landscape = cardButtonL(index, count);
        placed.portrait = cardButtonP(index, count, portraitTop);
        looks.push_back({path, placed});
        // The order in the caller's list decides the place: left to right in landscape, top to
        // bottom in portrait.
        ++index;
    }
}

// The dishes' rows of the menu: three across and two down in landscape, two across in portrait.
void addDishes(std::vector<WidgetLook>& looks) {
    // Built once, on the first call, and kept for the whole run, because the looks hold only views
    // of these paths. A local array would leave them dangling as soon as the function returned.
    // The names come from dishes::Menu, as do the buttons' object names in buildFoodPanels, so the
    // two stay in step.
    static const std::array<std::string, dishes::Menu.size()> paths = [] {
        std::array<std::string, dishes::Menu.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = std::string("openMenuBtn/") + dishes::Menu[i];
        return all;
    }();
    static const std::array<std::string, dishes::Menu.size()> icons = [] {
        std::array<std::string, dishes::Menu.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = std::string("dish-") + dishes::Menu[i];
            // Icon names are all lower case, so "Tea" becomes "dish-tea". The cast to unsigned
            // char is needed because std::tolower is undefined for negative values other than EOF,
            // which a plain char may hold.
            for (char& c : all[i]) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return all;
    }();
    // Sandwich, i = 5, gets column 2, row 1 in landscape, at (530, 20), and column 1, row 2 in
    // portrait, at (410, -250). Six dishes fill the space above openMenuBtn/FoodPanel. A seventh
    // would start a new row at y = -130 in landscape or -420 in portrait and overlap that panel,
    // so a longer menu needs new spacing.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const auto column = static_cast<float>(i % 3), row = static_cast<float>(i / 3);
        const auto portraitColumn = static_cast<float>(i % 2), portraitRow = static_cast<float>(i / 2);
        looks.push_back({paths[i],
                         {.caption = dishes::Menu[i],
                          .icon = icons[i],
                          .landscape = {Left, {130 + 200 * column, 170 - 150 * row}, {180, 136}},
                          .portrait = {Left, {150 + 260 * portraitColumn, 90 - 170 * portraitRow}, {230, 150}}}});
    }
}

}  // namespace

// Runs after buildLevelScene, through presented() in the catalog, and returns a fresh table each
// time. A path is a parent's name and a child's name, which must match the names the scene
// builders give their objects, so renaming an object or a GameManager field means changing its
// path here too. The fixed entries come first, then the numbered families made in loops, then the
// cards with button rows.
std::vector<WidgetLook> levelLooks() {
    // Children are placed from a screen anchor, not relative to their panel: openMenuBtn and its
    // FoodPanel both count from Left. Moving a panel therefore means moving its children's entries
    // by the same amount, in both orientations. Some pairs share one place, such as phoneBtn with
    // WashroomBtn and BeltBtn with Belt2Btn, and would cover each other if shown together.
    std::vector<WidgetLook> looks = {
        // Readouts and controls.
        {"Canvas/timerBackImage/timeLeft",
         // In portrait on the second row, clear of the pause and info buttons on a narrow phone.
         {.icon = "clock", .landscape = {Top, {0, -50}, {210, 64}}, .portrait = {TopLeft, {145, -220}, {250, 80}}}},
        {"Canvas/ScoreText",
         {.icon = "score",
          .landscape = {TopRight, {-150, -50}, {230, 64}},
          .portrait = {TopRight, {-150, -220}, {250, 80}}}},
        // The score that is kept current is ScoreText; this one is left as the level began.
        {"Canvas/Score",
         {.landscape = {TopRight, {-150, -50}, {230, 64}},
          .portrait = {TopRight, {-150, -220}, {250, 80}},
          .style = Style::Undrawn}},
        {"Canvas/map",
         // Below the order panel's tab; the open panel covers it whole.
         {.landscape = {TopRight, {-135, -357}, {190, 190}}, .portrait = {TopRight, {-150, -420}, {250, 250}}}},
        {"Canvas/JoyStick",
         {.landscape = {BottomLeft, {190, 170}, {220, 220}}, .portrait = {BottomLeft, {200, 300}, {260, 260}}}},
        {"Canvas/pauseButton",
         {.icon = "pause", .landscape = {TopLeft, {60, -60}, {84, 84}}, .portrait = {TopLeft, {80, -120}, {110, 110}}}},
        {"Canvas/infoBtn",
         {.icon = "info",
          .landscape = {TopLeft, {160, -60}, {84, 84}},
          .portrait = {TopLeft, {210, -120}, {110, 110}}}},
        {"Canvas/RunFast",
         {.caption = "Run",
          .icon = "run",
          .landscape = {BottomRight, {-130, 150}, {180, 100}},
          .portrait = {BottomRight, {-140, 300}, {220, 120}}}},
        {"Canvas/phoneBtn",
         {.caption = "Answer",
          .icon = "phone",
          .landscape = {BottomRight, {-340, 150}, {200, 90}},
          .portrait = {BottomRight, {-140, 450}, {240, 110}}}},
        {"GoWashroom/WashroomBtn",
         {.caption = "Talk",
          .icon = "user",
          .landscape = {BottomRight, {-340, 150}, {200, 90}},
          .portrait = {BottomRight, {-140, 450}, {240, 110}}}},
        {"Canvas/PickBtn",
         {.caption = "Pick up",
          .icon = "hand",
          .landscape = {BottomRight, {-340, 260}, {200, 90}},
          .portrait = {BottomRight, {-140, 590}, {240, 110}}}},
        {"Canvas/BeltBtn",
         {.caption = "Fasten seat belts",
          .icon = "belt",
          .landscape = {Bottom, {0, 120}, {340, 90}},
          .portrait = {Bottom, {0, 620}, {460, 110}}}},
        {"Canvas/Belt2Btn",
         {.caption = "Fasten seat belts",
          .icon = "belt",
          .landscape = {Bottom, {0, 120}, {340, 90}},
          .portrait = {Bottom, {0, 620}, {460, 110}}}},
        {"Canvas/skiptut",
         {.caption = "Skip",
          .icon = "skip",
          .landscape = {BottomRight, {-340, 150}, {180, 76}},  // beside Run, below the map
          .portrait = {BottomRight, {-140, 740}, {220, 90}}}},
        {"Canvas/DialogBox",
         {.landscape = {Top, {-300, -190}, {480, 150}},
          .portrait = {Centre, {0, 120}, {640, 200}},
          .style = Style::Bubble}},
        {"DialogBox/DialogText",
         {.landscape = {Top, {-300, -190}, {440, 130}}, .portrait = {Centre, {0, 120}, {600, 180}}}},
        {"Canvas/f_image", {.landscape = {Centre, {0, 0}, {1280, 720}}, .portrait = {Centre, {0, 0}, {720, 1560}}}},

        // The sliding food panels: the menu and the tray from the left, the order list from the right.
        {"Canvas/openMenuBtn",
         {.caption = "Menu",
          .icon = "menu",
          .landscape = {Left, {330, -10}, {620, 560}},
          .portrait = {Left, {280, -200}, {520, 760}}}},
        // The dishes on show: two rows of three, so that a dish's name fits its slot on a phone.
        {"openMenuBtn/FoodPanel",
         {.landscape = {Left, {330, -160}, {580, 130}},
          .portrait = {Left, {280, -440}, {480, 170}},
          .columns = 3,
          .portraitColumns = 3}},
        {"openMenuBtn/AlertText",
         {.caption = "The tray is full",
          .landscape = {Left, {330, -250}, {580, 50}},
          .portrait = {Left, {280, -555}, {480, 50}}}},
        {"Canvas/openOrderbtn",
         {.caption = "Order",
          .icon = "order",
          .landscape = {Right, {-260, -60}, {460, 460}},
          .portrait = {Right, {-280, -260}, {520, 560}}}},
        {"openOrderbtn/OrderOkBtn",
         {.caption = "OK",
          .icon = "check",
          .landscape = {Right, {-260, -240}, {300, 80}},
          .portrait = {Right, {-280, -480}, {380, 96}}}},
        {"Canvas/openSelectedBtn",
         {.caption = "Tray",
          .icon = "tray",
          .landscape = {Left, {330, -60}, {620, 230}},
          .portrait = {Left, {280, -380}, {520, 330}}}},
        // Two rows of three, like the dishes on show.
        {"openSelectedBtn/SelectedItem",
         {.landscape = {Left, {330, -60}, {580, 190}},
          .portrait = {Left, {280, -380}, {480, 290}},
          .columns = 3,
          .portraitColumns = 3}},

        // The instruction cards and the walkthrough's cards.
        {"info/instructionOne", {.caption = "Your task", .landscape = CardL, .portrait = CardP}},
        {"instructionOne/instructionText",
         {.landscape = {Centre, {0, 30}, {580, 200}}, .portrait = {Centre, {0, 80}, {560, 360}}}},
        {"instructionOne/okButton",
         {.caption = "OK", .landscape = {Centre, {0, -150}, {260, 80}}, .portrait = {Centre, {0, -270}, {420, 104}}}},
        {"info/InfoInstruction", {.caption = "How to play", .landscape = CardL, .portrait = CardP}},
        {"InfoInstruction/InfoText",
         {.landscape = {Centre, {0, 30}, {580, 200}}, .portrait = {Centre, {0, 80}, {560, 360}}}},
        {"InfoInstruction/InfoOk",
         {.caption = "OK", .landscape = {Centre, {0, -150}, {260, 80}}, .portrait = {Centre, {0, -270}, {420, 104}}}},
        {"TutuorialOne/CloseTutorial",
         {.caption = "Close",
          .icon = "close",
          .landscape = {TopLeft, {280, -60}, {150, 70}},
          .portrait = {TopLeft, {380, -120}, {180, 90}}}},
        {"TutuorialOne/LetsStart",
         {.landscape = {Centre, {0, 60}, {700, 120}}, .portrait = {Centre, {0, 100}, {640, 160}}}},
        // Shown with the speech bubble and the order list, which it leaves clear: below the
        // bubble between the stick and the list, or above the bubble left of the map.
        {"TutuorialThree/Hint",
         {.caption = "Order taken!\nWalk to the galley and open the menu to pick the dish.",
          .landscape = {Centre, {-95, -110}, {460, 300}},
          .portrait = {TopLeft, {228, -411}, {410, 280}}}},
        {"TutuorialThree/T3Done",
         {.caption = "OK",
          .landscape = {Centre, {-95, -210}, {220, 70}},
          .portrait = {TopLeft, {228, -505}, {220, 76}}}},

        // Outcome titles over the game.
        {"Canvas/youLoose",
         {.caption = "Wrong dish!",
          .landscape = {Top, {0, -300}, {900, 110}},
          .portrait = {Top, {0, -560}, {660, 130}},
          .style = Style::Title}},
        {"Canvas/timeUpImage",
         {.caption = "Time's up!",
          .landscape = {Top, {0, -300}, {900, 110}},
          .portrait = {Top, {0, -560}, {660, 130}},
          .style = Style::Title}},
        {"Canvas/winImage",
         {.caption = "Well done!",
          .landscape = {Top, {0, -300}, {900, 110}},
          .portrait = {Top, {0, -560}, {660, 130}},
          .style = Style::Title}},
        {"RateUsStarManager/buttonRateUs",
         {.caption = "Rate in the store",
          .landscape = {Centre, {0, -60}, {360, 70}},
          .portrait = {Centre, {0, -10}, {440, 96}}}},
        {"RateUsStarManager/buttonWriteUs",
         {.caption = "Write to us",
          .icon = "mail",
          .landscape = {Centre, {0, -60}, {360, 70}},
          .portrait = {Centre, {0, -10}, {440, 96}}}},
    };
    // The dish buttons use the same Left anchor as the openMenuBtn panel above, so their offsets
    // must follow any change to that panel's place or size.
    addDishes(looks);

    // The order list: one line per order.
    static const std::array<std::string, 6> orderLines = [] {
        // Six lines, OrderText0 to OrderText5. buildFoodPanels creates one line for each of
        // ShoppingManager::MaxPicks, so this size has to follow that constant; a line with a
        // higher index would get no place here.
        std::array<std::string, 6> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = "openOrderbtn/OrderText" + std::to_string(i);
        return all;
    }();
    // Lines run downwards from the top of the order panel. In landscape the sixth is centred at
    // 130 - 300 = -170 and ends at -197, just above the OK button, whose top edge is at -200. In
    // portrait it ends at -411 and the button starts at -432. Another line, or a larger step,
    // would run into the button.
    for (std::size_t i = 0; i < orderLines.size(); ++i)
        looks.push_back({orderLines[i],
                         {.landscape = {Right, {-260, 130 - 60 * static_cast<float>(i)}, {420, 54}},
                          .portrait = {Right, {-280, -40 - 68 * static_cast<float>(i)}, {460, 62}}}});
    // The walkthrough's cards, listed in the order shown: down the left side beside the avatar,
    // or up from the foot of a portrait screen.
    static const std::array<std::string, 9> cards = [] {
        // Static for the same reason as the dish paths: the looks refer to these strings after
        // this function has returned.
        std::array<std::string, 9> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = "TutuorialOne/Objects" + std::to_string(i);
        return all;
    }();
    // All nine cards, Objects0 to Objects8, take the same place, so two shown at once would cover
    // each other. In landscape the card's top edge is at -120, which leaves 25 below the
    // CloseTutorial control.
    for (const std::string& card : cards)
        looks.push_back({card,
                         {.landscape = {TopLeft, {294, -405}, {540, 570}},
                          .portrait = {Bottom, {0, 440}, {680, 800}},
                          .listed = true}});
    // The rating's five stars in a row.
    static const std::array<std::string, 5> stars = [] {
        std::array<std::string, 5> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = "RateUsStarManager/stars" + std::to_string(i);
        return all;
    }();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Subtracting 2, the middle index of five, centres the row: the offsets are -180, -90, 0,
        // 90 and 180. Portrait stretches them by 1.2 to a step of 108, since its stars are 96 wide
        // instead of 80. Another number of stars needs another middle index.
        const float offset = (static_cast<float>(i) - 2) * 90;
        looks.push_back(
            {stars[i],
             {.landscape = {Centre, {offset, 40}, {80, 80}}, .portrait = {Centre, {offset * 1.2f, 120}, {96, 96}}}});
    }

    // Three buttons, so landscape uses the narrow 215 width. The last part of each button path is
    // the name of the operation the button calls, so it has to change along with that operation.
    addCard(looks, "Canvas/pauseImage", "Paused",
            {{"pauseImage/resumeGame", {.caption = "Resume", .icon = "play"}},
             {"pauseImage/restart", {.caption = "Restart", .icon = "restart"}},
             {"pauseImage/Home", {.caption = "Home", .icon = "home"}}});
    // The caption refers to ScoreText, the readout kept current, and not to Score, which would
    // show the value from the start of the level.
    addCard(looks, "Canvas/winGameImage", "Level complete\nScore: {ScoreText}",
            {{"winGameImage/nextLevel", {.caption = "Next level", .icon = "next"}},
             {"winGameImage/restart", {.caption = "Restart", .icon = "restart"}},
             {"winGameImage/HomeSuccess", {.caption = "Home", .icon = "home"}}});
    // With two buttons the landscape row uses the wide 260 size at x = -140 and 140, and portrait
    // puts them at y = -20 and -145.
    addCard(looks, "Canvas/timesupBackground", "Time's up!\nThe flight could not wait. Try again?",
            {{"timesupBackground/restart", {.caption = "Restart", .icon = "restart"}},
             {"timesupBackground/Home", {.caption = "Home", .icon = "home"}}});
    addCard(looks, "Canvas/carDamageBackground", "Wrong dish!\nThat was not what the passenger asked for.",
            {{"carDamageBackground/restart", {.caption = "Restart", .icon = "restart"}},
             {"carDamageBackground/Home", {.caption = "Home", .icon = "home"}}});
    // SkipLevel and skipLevel2 are separate panels with the same wording and layout, so a change
    // to one usually belongs in the other as well.
    addCard(looks, "Canvas/SkipLevel", "Skip level?\nWatch a video to go on to the next level.",
            {{"SkipLevel/watchVideo", {.caption = "Watch video", .icon = "video"}},
             {"SkipLevel/NoSkip", {.caption = "No, thanks"}}});
    addCard(looks, "Canvas/skipLevel2", "Skip level?\nWatch a video to go on to the next level.",
            {{"skipLevel2/watchVideo", {.caption = "Watch video", .icon = "video"}},
             {"skipLevel2/NoSkip", {.caption = "No, thanks"}}});
    // The lower start makes room for the stars and the store or mail button, which sit on the same
    // card in portrait. That button reaches down to -58; the first card button, centred at -135,
    // has its top at -85. At the default -20 the two would overlap. A third button would be
    // centred at -385, beyond the card's edge, so this start suits two at most.
    addCard(looks, "Canvas/rateUsPopup", "Rate us\nDid you enjoy the flight?",
            {{"rateUsPopup/rateUs", {.caption = "Rate us", .icon = "star"}},
             {"rateUsPopup/noRate", {.caption = "Not now"}}},
            -135);

    // The tutorial's pages.
    constexpr const char* PageTexts[] = {
        "Welcome aboard\nYour passengers are boarding. Keep every one of them happy!",
        "Your passengers\nEach passenger has something to ask of you.",
        "The clock\nFinish every task before the time runs out.",
        "Your score\nEvery task you finish adds to your score.",
        "Walking\nPush the joystick to walk, sideways to turn.",
    };
    static const std::array<std::string, 5> pages = [] {
        std::array<std::string, 5> all;
        // Page names count from 1 while the array counts from 0, so pages[0] is
        // "TutorialPanel/Tutorialtxt1".
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = "TutorialPanel/Tutorialtxt" + std::to_string(i + 1);
        return all;
    }();
    // PageTexts is read with the index of `pages`, so it needs at least as many entries as there
    // are pages; a sixth page without a text would read past its end.
    for (std::size_t i = 0; i < pages.size(); ++i)
        looks.push_back({pages[i], {.caption = PageTexts[i], .landscape = CardL, .portrait = CardP}});
    // In landscape this is exactly the place cardButtonL gives a lone button, (0, -150) at 260 by
    // 80, so the pages match the other cards. The paths are literals, which live for the whole run
    // and need no static array.
    for (const char* turn : {"Tutorialtxt1/text2", "Tutorialtxt3/text4", "Tutorialtxt4/text5"})
        looks.push_back({turn,
                         {.caption = "Next",
                          .icon = "next",
                          .landscape = {Centre, {0, -150}, {260, 80}},
                          .portrait = {Centre, {0, -270}, {420, 104}}}});
    // The last page's button takes the same place as "Next", so the control does not jump when the
    // final page appears.
    looks.push_back({"Tutorialtxt5/tutorialEnd",
                     {.caption = "Let's go",
                      .icon = "play",
                      .landscape = {Centre, {0, -150}, {260, 80}},
                      .portrait = {Centre, {0, -270}, {420, 104}}}});
    // Returning the table by value is sound because its paths point at literals or at the static
    // arrays above, not at locals. A new family of generated paths must be stored in the same way.
    return looks;
}

}  // namespace velquora
