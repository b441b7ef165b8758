/*
 * Brings the game to real screens in an engine, lays the HUD out over them at several sizes, and
 * checks what is drawn, where it lies and what a press would hit. Most tests take an engine from
 * reachState, build a HudLayout on the shipped font and read the HudFrame that layout returns:
 * commands for drawing, targets for presses. A frame shows one moment, so tests lay out again
 * after a click, a step or an overlay change. A HudLayout remembers which feedback it has already
 * seen, so tests that count flashes lay out once before the event and keep the same instance. The
 * helpers find live objects by name, decide which widgets a player sees, and turn a press target
 * back into a scene object.
 */
#include "ScreenStates.h"
#include "ShippedFont.h"
#include "app/render/HudLayout.h"
#include "content/Authoring.h"
#include "content/Catalog.h"
#include "content/Screens.h"
#include "levelplay/ProgressKeys.h"
#include "shop/gameplay.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace velquora {
namespace {

using testing::shippedFont;

// Filters the engine's own walk so that no visitor meets an object already marked as removed. The
// walk has no early exit: a visitor that wants one object must itself ignore the rest.
void forEachObject(Engine& engine, const std::function<void(SceneObject&)>& visit) {
    engine.forEachObject([&](SceneObject& object) {
        if (!object.removed()) visit(object);
    });
}

// The scene object a target presses, or null.
SceneObject* pressedBy(const ClickTarget* target) {
    // Accepts the result of targetAt as it comes. A null target and a target holding an overlay
    // control both end as null, so a null answer means "no button of the game", not "nothing was
    // hit".
    const ObjectRef* button = target ? std::get_if<ObjectRef>(&target->target) : nullptr;
    return button ? button->get() : nullptr;
}

// The first live object named `name`.
SceneObject* named(Engine& engine, const std::string& name) {
    // Since the walk runs to its end, the `!found` test is what keeps the first match when several
    // objects share a name. The result stays null when there is none, which most callers assert
    // before using it.
    SceneObject* found = nullptr;
    forEachObject(engine, [&](SceneObject& object) {
        if (!found && object.name() == name) found = &object;
    });
    return found;
}

// The widget a player sees as a button, a text or an image, with no canvas above it disabled.
bool seenWidget(SceneObject& object) {
    // An object must pass every test here to count as seen: visible to the player, not styled as
    // undrawn, and with no partner rule against it on itself or on any ancestor. An object without
    // a Presentation can still pass.
    if (!object.visibleToPlayer()) return false;
    const Presentation* look = object.component<Presentation>();
    if (look && look->style == Presentation::Style::Undrawn) return false;
    // Drawn only with, or without, a partner: the widget's own look or one above it says so.
    for (SceneObject* at = &object; at; at = at->parent()) {
        // A partner rule on a parent governs the whole subtree, so the climb goes on to the root,
        // passing over ancestors that have no look of their own.
        const Presentation* partnered = at->component<Presentation>();
        if (!partnered) continue;
        // A partner that cannot be found counts as not shown, so a widget tied to it by shownWith
        // is unseen. The partner is searched by name through the whole engine, not only among the
        // widget's siblings.
        if (!partnered->shownWith.empty()) {
            const SceneObject* partner = named(object.scene().engine(), partnered->shownWith);
            if (!partner || !partner->visibleToPlayer()) return false;
        }
        // The opposite default applies here: a missing partner hides nothing. Only one that exists
        // and is visible takes the widget off the screen.
        if (!partnered->hiddenWith.empty()) {
            const SceneObject* partner = named(object.scene().engine(), partnered->hiddenWith);
            if (partner && partner->visibleToPlayer()) return false;
        }
    }
    return object.component<Button>() || object.component<Text>() || object.component<Image>();
}

// Inside a closed sliding panel, or that panel's tab alone.
bool insideClosedPanel(SceneObject& object) {
    // The climb starts at the parent, so a panel's own button does not count as inside its panel.
    // An ancestor is taken for a sliding panel when it has both an Animator and a Button.
    for (SceneObject* at = object.parent(); at; at = at->parent())
        if (const Animator* animator = at->component<Animator>(); animator && at->component<Button>()) {
            // One flag that is on and whose name starts with "open" makes the panel open; an
            // animator with no such flag counts as closed. An open panel does not end the climb,
            // because a closed one further up still hides the object.
            bool open = false;
            for (const auto& [flag, on] : animator->flags) open = open || (flag.starts_with("open") && on);
            if (!open) return true;
        }
    return false;
}

// What every screen must hold in each orientation: no object's name drawn in place of a caption,
// every drawn text traced to its authored caption or its widget's own text, every seen button
// labelled, every seen widget at an authored place, and every text legible and on the screen.
std::set<std::string> wordsOf(const std::string& text) {
    // Splits at any whitespace, line breaks included, and drops repeats. Empty text gives an empty
    // set, so a loop over its words checks nothing.
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.insert(word);
    return words;
}

// Lays out the engine's present state once and judges it in two passes. The first goes over the
// drawn texts and notes which widgets carry one; the second goes over the scene objects and needs
// that finished set. A failed ASSERT leaves this function alone, so the calling test still goes on
// to its next size.
void checkScreen(Engine& engine, const std::string& state, ScreenSize size) {
    SCOPED_TRACE(state + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
    HudLayout hud(shippedFont());
    const HudFrame frame = hud.layout(engine, size.width, size.height);
    ASSERT_FALSE(frame.commands.empty());

    // Names of all live objects are gathered, hidden ones too, so a text equal to the name of an
    // object that is not on screen is caught as well.
    std::set<std::string> names;
    forEachObject(engine, [&](SceneObject& object) { names.insert(object.name()); });
    std::set<const SceneObject*> labelled;
    for (const HudCommand& command : frame.commands) {
        if (command.kind != HudCommand::Kind::Text) continue;
        SceneObject* widget = command.widget.get();
        // The widget is noted before icons are skipped, so an icon alone is enough to label a
        // button. The size, position and wording checks below apply to words only.
        if (widget) labelled.insert(widget);
        if (command.icon) continue;
        EXPECT_GE(command.size, 10.0f) << '"' << command.text << "\" is too small to read";
        // Each edge may pass the screen by one pixel: at a width of 1280, a text's right edge may
        // reach 1281 but not 1282.
        EXPECT_GE(command.box.x, -1.0f) << command.text;
        EXPECT_LE(command.box.x + command.box.width, static_cast<float>(size.width) + 1) << command.text;
        EXPECT_GE(command.box.y, -1.0f) << command.text;
        EXPECT_LE(command.box.y + command.box.height, static_cast<float>(size.height) + 1) << command.text;
        // Captions and widget texts are traced to where they come from. A text from another source
        // has only its size and position checked.
        if (command.source == HudTextSource::Caption) {
            ASSERT_TRUE(widget) << command.text;
            const Presentation* look = widget->component<Presentation>();
            ASSERT_TRUE(look) << '"' << command.text << "\" drawn as a caption of " << widget->path()
                              << ", which has none";
            // A caption wraps at its spaces, shrinking rather than breaking one of its words.
            if (look->caption.find('{') == std::string::npos) {
                // Each drawn line is compared word by word with the whole caption. If "Not now"
                // wraps into "Not" and "now", both are words of the caption; a piece such as "No"
                // is not, and fails.
                const std::set<std::string> words = wordsOf(look->caption);
                for (const std::string& word : wordsOf(command.text))
                    EXPECT_TRUE(words.contains(word)) << '"' << word << "\" is a broken word of " << look->caption;
            }
            // A caption drawn as the object's name is allowed only where the table wrote it so.
            if (names.contains(command.text)) {
                // An object named Shop may draw "Shop" when that is its entire authored caption.
                // The comparison takes the full caption, so one wrapped line that happens to equal
                // an object's name fails too.
                EXPECT_EQ(look->caption, command.text)
                    << "the name " << command.text << " is drawn on " << widget->path();
            }
        } else if (command.source == HudTextSource::WidgetText) {
            // Wrapping may leave a command with just one line of the widget's content, hence a
            // search for the text within the content and not a test for equality.
            ASSERT_TRUE(widget && widget->component<Text>()) << command.text;
            EXPECT_NE(widget->component<Text>()->content.find(command.text), std::string::npos) << command.text;
        }
    }

    // Decides which of the two authored places is asked for below. A square screen counts as
    // landscape.
    const bool portrait = size.height > size.width;
    forEachObject(engine, [&](SceneObject& object) {
        // Widgets in a closed panel can still count as visible in the scene, so they are set aside
        // here and need neither a place nor a label.
        if (!seenWidget(object) || insideClosedPanel(object)) return;
        const Presentation* look = object.component<Presentation>();
        const Presentation* parentLook = object.parent() ? object.parent()->component<Presentation>() : nullptr;
        // A child of a grid, meaning a parent whose look has more than zero columns, may go
        // without a place of its own.
        const bool inGrid = parentLook && parentLook->columns > 0;
        const bool placed = look && (portrait ? look->portrait : look->landscape).placed();
        EXPECT_TRUE(placed || inGrid) << object.path() << " has no authored place";
        const Button* button = object.component<Button>();
        const Text* text = object.component<Text>();
        // True just for a Text component with nothing in it. An object with no Text gives false,
        // which the condition below relies on.
        const bool saysNothing = text && text->content.empty();
        // Three cases follow from this. A button must be labelled, even if its own text is empty.
        // A plain text must be drawn once it has content. A plain image, with or without text,
        // needs no label, which the second half of the condition lets through.
        if ((button || !saysNothing) && !(object.component<Image>() && !button)) {
            EXPECT_TRUE(labelled.contains(&object)) << object.path() << " is drawn without a caption or icon";
        }
    });
}

TEST(HudLayout, EveryScreenInEveryOrientationShowsAuthoredCaptionsAtAuthoredPlacesAndNoName) {
    for (const ScreenState& state : screenStates()) {
        // Each state is reached once and the same engine serves all sizes; checkScreen makes a new
        // HudLayout each time, so nothing remembered from one size reaches the next.
        const std::unique_ptr<Engine> engine = reachState(state);
        for (const ScreenSize size : Sizes) checkScreen(*engine, state.name, size);
    }
}

TEST(HudLayout, EveryRowOfEveryTableNamesAnObjectOfItsScene) {
    // Pairs each scene with the function that returns its table of looks. A table checked against
    // another scene would report rows that are right where they belong.
    const std::pair<const char*, std::vector<WidgetLook> (*)()> tables[] = {
        {SceneNames::MainMenu, mainMenuLooks}, {SceneNames::LevelSelect, levelSelectLooks},
        {SceneNames::Loading, loadingLooks},   {SceneNames::Shop, shopLooks},
        {SceneNames::StartGame, startGameLooks},  {SceneNames::Level, levelLooks},
    };
    for (const auto& [scene, looks] : tables) {
        const std::unique_ptr<Engine> engine = createGameEngine();
        engine->launch(scene);
        // The check below takes the front scene, so there must be exactly one for it to be the
        // scene just launched.
        ASSERT_EQ(engine->scenes().size(), 1u) << scene;
        const std::vector<WidgetLook> table = looks();
        ASSERT_FALSE(table.empty());
        // present returns the names of rows it could not place. Comparing with an empty list, and
        // not just testing for emptiness, makes a failure print those names.
        EXPECT_EQ(present(*engine->scenes().front(), table), std::vector<std::string_view>{}) << scene;
    }
}

// Every button of every scene, shown or not yet, reached by a screen state or not, has a caption
// or an icon authored for it (or shows one from its image: a star, a lock, a tile's number).
TEST(HudLayout, EveryButtonOfEverySceneHasACaptionOrAnIcon) {
    for (const char* scene : {SceneNames::MainMenu, SceneNames::LevelSelect, SceneNames::Loading, SceneNames::Shop,
                              SceneNames::StartGame, SceneNames::Level}) {
        const std::unique_ptr<Engine> engine = createGameEngine();
        // The scene is launched but not stepped, so its buttons are judged as the launch leaves
        // them. The walk below asks nothing about visibility, which brings in the hidden ones.
        engine->launch(scene);
        forEachObject(*engine, [&](SceneObject& object) {
            if (!object.component<Button>()) return;
            const Presentation* look = object.component<Presentation>();
            const Image* image = object.component<Image>();
            const Text* text = object.component<Text>();
            // Any one of three things is enough: a caption or icon in the look, a star or lock
            // sprite on the image, or some text of the button's own.
            const bool labelled = (look && (!look->caption.empty() || !look->icon.empty())) ||
                                  (image && (image->sprite == "star" || image->sprite == "lock")) ||
                                  (text && !text->content.empty());
            EXPECT_TRUE(labelled) << scene << ": " << object.path() << " has neither caption nor icon";
        });
    }
}

// Checks that the listed captions are present on each state at each size. Further texts on the
// screen are allowed, so a list need not be complete.
TEST(HudLayout, TheCaptionsAreTheAuthoredOnes) {
    // Returns the texts drawn on the named state at one size, from an engine reached anew for each
    // call. A name that matches no state gives an empty set, and every caption expected of it then
    // fails.
    const auto drawn = [](const char* stateName, int width, int height) {
        for (const ScreenState& state : screenStates())
            if (std::string(state.name) == stateName) {
                const std::unique_ptr<Engine> engine = reachState(state);
                HudLayout hud(shippedFont());
                // Each line, and each widget's lines joined as they were wrapped.
                std::set<std::string> texts;
                // Keyed by widget so that a caption split over several lines can be matched as
                // one. Texts that belong to no widget share the null key and are joined together.
                std::map<const SceneObject*, std::string> joined;
                for (const HudCommand& command : hud.layout(*engine, width, height).commands) {
                    if (command.kind != HudCommand::Kind::Text || command.icon) continue;
                    texts.insert(command.text);
                    // The entry starts empty, so the first line gets no leading space. "Buy for"
                    // followed by "1,500?" becomes "Buy for 1,500?". This needs the lines of a
                    // widget to come in reading order among the commands.
                    std::string& whole = joined[command.widget.get()];
                    whole += (whole.empty() ? "" : " ") + command.text;
                }
                // Both forms stay in the set, so an expected caption matches whether it is a
                // single line or a whole wrapped text. A caption on one line is simply inserted
                // twice.
                for (const auto& [widget, whole] : joined) texts.insert(whole);
                return texts;
            }
        return std::set<std::string>{};
    };
    const struct {
        const char* state;
        std::vector<std::string> captions;
    } cases[] = {
        {"main-menu", {"Velquora", "Play", "Shop", "Rate us", "Reset progress", "Share", "Quit"}},
        {"main-menu-returning", {"Welcome back! Your next flight is waiting.", "Continue", "Shop"}},
        {"reset-question", {"Reset progress? Your levels, score and avatars will be lost.", "Reset", "Cancel"}},
        {"privacy-notice", {"Accept", "Quit", "We respect your privacy. Accept the privacy policy to play."}},
        {"level-select", {"Choose a level", "1", "2", "8", "Levels 9–10", "Menu"}},
        {"level-select-page-2", {"Choose a level", "9", "10", "Levels 1–8", "Menu"}},
        {"pause", {"Paused", "Resume", "Restart", "Home"}},
        {"win", {"Level complete", "Next level", "Restart", "Home"}},
        {"time-up", {"Time's up!", "Restart", "Home"}},
        {"wrong-dish", {"Wrong dish!"}},
        {"fail", {"Wrong dish!", "Restart", "Home"}},
        {"skip-level", {"Skip level?", "Watch video"}},
        {"galley-menu", {"Tea", "Coffee", "Juice", "Burger", "Pizza", "Sandwich", "Menu"}},
        {"order-taken", {"OK", "Coffee", "I want Coffee"}},
        {"instruction-card", {"OK"}},
        {"shop", {"Shop", "Play", "1600", "Menu"}},
        {"shop-video-unlocked", {"Shop", "Play", "Owned", "Menu"}},
        {"shop-buy", {"Buy for 1,500?", "Buy", "Cancel"}},
        {"rate-dialog", {"Rate us", "Not now"}},
    };
    // The state is set up again for each size, and a failure names the state, the size and the
    // caption that is lacking.
    for (const auto& [state, captions] : cases)
        for (const auto& [width, height] : Sizes) {
            const std::set<std::string> texts = drawn(state, width, height);
            for (const std::string& caption : captions)
                EXPECT_TRUE(texts.contains(caption))
                    << state << " at " << width << "x" << height << " lacks \"" << caption << '"';
        }
}

TEST(HudLayout, TheWinPanelShowsTheCurrentScoreAndOnlyOneScoreReadout) {
    for (const ScreenState& state : screenStates()) {
        if (std::string(state.name) != "win") continue;
        const std::unique_ptr<Engine> engine = reachState(state);
        HudLayout hud(shippedFont());
        const HudFrame frame = hud.layout(*engine, 1280, 720);
        // The expected number is read from the scene's own score text and not written into the
        // test, so a change in how the win state is played does not disturb it.
        SceneObject* readout = named(*engine, "ScoreText");
        ASSERT_TRUE(readout);
        const std::string score = readout->component<Text>()->content;
        const std::vector<std::string> texts = frame.texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Score: " + score), texts.end());
        // The count compares whole texts. With a score of 40, the panel's "Score: 40" does not
        // equal "40", so the single match has to be the separate readout.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), score), 1) << "one score readout";
        // Catches a readout with a caption in front, such as a text ending in " Score". "Score:
        // 40" does not end that way and is not counted.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.ends_with(" Score"); }),
                  0);
    }
}

// The name must be one that screenStates() lists, because the search result is dereferenced as it
// is.
const ScreenState& stateNamed(std::string_view name) {
    return *std::find_if(screenStates().begin(), screenStates().end(),
                         [&](const ScreenState& state) { return state.name == name; });
}

// The second page keeps the first page's tile size, and the stored level's tile is ringed.
TEST(HudLayout, TheLevelSelectsPagesHaveTilesOfOneSizeAndTheNextLevelIsRinged) {
    for (const auto& [width, height] : Sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // One HudLayout draws both pages in turn, each from its own engine, so the sizes compared
        // come from the same font and the same settings.
        HudLayout hud(shippedFont());
        const std::unique_ptr<Engine> first = reachState(stateNamed("level-select"));
        // Tile names count from zero while captions count from one: level 1 is "setLevel0", and
        // levels 9 and 10 are "setLevel8" and "setLevel9".
        const std::optional<ScreenBox> level1 = hud.layout(*first, width, height).boxOf("setLevel0");
        const std::unique_ptr<Engine> second = reachState(stateNamed("level-select-page-2"));
        const HudFrame frame = hud.layout(*second, width, height);
        const std::optional<ScreenBox> level9 = frame.boxOf("setLevel8"), level10 = frame.boxOf("setLevel9");
        ASSERT_TRUE(level1 && level9 && level10);
        // The second page holds two tiles where the first holds eight. Equal sizes show that the
        // tiles are not stretched to fill the emptier page.
        EXPECT_FLOAT_EQ(level9->width, level1->width);
        EXPECT_FLOAT_EQ(level9->height, level1->height);
        EXPECT_FLOAT_EQ(level10->height, level1->height);
        EXPECT_FALSE(frame.boxOf("setLevel0")) << "the first page is hidden";
        // "Quest" is 8 there: level 9's tile is ringed, level 10's is not.
        const auto ringed = [&](const ScreenBox& tile) {
            return std::any_of(frame.commands.begin(), frame.commands.end(), [&](const HudCommand& c) {
                return c.kind == HudCommand::Kind::Rect && c.color.r == HudColors::Star.r &&
                       c.color.g == HudColors::Star.g && c.box.x < tile.x && c.box.y < tile.y &&
                       c.box.x + c.box.width > tile.x + tile.width && c.box.y + c.box.height > tile.y + tile.height;
            });
        };
        EXPECT_TRUE(ringed(*level9));
        EXPECT_FALSE(ringed(*level10));
    }
}

// After a video unlock the shop says "Owned" and offers play, with no price or hint beside it;
// the last avatar, on sale, shows its price but not the hint it inherits from the one before.
TEST(HudLayout, TheShopShowsAPriceOnlyForAnAvatarOnSaleAndNoHintThatIsNotItsOwn) {
    const std::unique_ptr<Engine> engine = reachState(stateNamed("shop-video-unlocked"));
    HudLayout hud(shippedFont());
    // Lays the HUD out on every call, so the same check serves before and after the carousel
    // moves. It searches within each text, so a price counts even as part of a longer line.
    const auto shows = [&](const std::string& text) {
        const std::vector<std::string> texts = hud.layout(*engine, 1280, 720).texts();
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(text) != t.npos; });
    };
    EXPECT_TRUE(shows("Owned"));
    EXPECT_TRUE(shows("Play"));
    EXPECT_FALSE(shows("2,000"));
    EXPECT_FALSE(shows("automatically"));
    EXPECT_FALSE(shows("Free unlock"));
    // The forward arrow is hidden on avatar 2; the step forward is the carousel's own.
    gameplay* shop = engine->findFirstScript<gameplay>();
    ASSERT_TRUE(shop);
    shop->nextteam();
    engine->step();
    // Shows that the carousel really moved on. The absence of "Owned" and of the old hint below
    // then speaks for the last avatar and not for the one before.
    EXPECT_TRUE(named(*engine, "bikes3")->shown());
    EXPECT_TRUE(shows("2,500"));
    EXPECT_FALSE(shows("automatically")) << "avatar 2's hint is left in the text";
    EXPECT_FALSE(shows("Owned"));
}

TEST(HudLayout, ALockedTileShowsItsLockAndChoosingItSaysLocked) {
    // The index depends on the order of screenStates(): a state added before this one would make
    // the test run on another screen.
    const std::unique_ptr<Engine> engine = reachState(screenStates()[4]);  // the level select
    HudLayout hud(shippedFont());
    HudFrame frame = hud.layout(*engine, 1280, 720);
    SceneObject* locked = named(*engine, "setLevel3");
    ASSERT_TRUE(locked);
    // Counts the icons drawn for exactly this object, compared by address, so a lock on a
    // neighbouring tile does not count.
    const auto icons = [&](const HudFrame& f, SceneObject* widget) {
        return std::count_if(f.commands.begin(), f.commands.end(),
                             [&](const HudCommand& c) { return c.icon && c.widget.get() == widget; });
    };
    EXPECT_EQ(icons(frame, locked), 1) << "the lock";
    // The first child of the same parent is level 1's tile, which serves as the counter-example:
    // an open tile draws no icon at all.
    EXPECT_EQ(icons(frame, locked->parent()->child(0)), 0) << "level 1 is open";
    // The click goes to the object itself and not to a pixel. The notice is looked for in a layout
    // made after the following step; the earlier frame could not hold it.
    engine->click(ObjectRef(*locked));
    engine->step();
    frame = hud.layout(*engine, 1280, 720);
    const std::vector<std::string> texts = frame.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Locked"), texts.end());
    // The notice lies over none of the screen's widgets (the page buttons below the tiles).
    for (const HudCommand& notice : frame.commands)
        if (notice.kind == HudCommand::Kind::Text && notice.text == "Locked")
            for (const HudCommand& command : frame.commands)
                if (SceneObject* widget = command.widget.get(); widget && command.box.width < 1280) {
                    // Commands without a widget and those as wide as the screen are passed over
                    // before this point. What remains must not overlap the notice. The comparisons
                    // are strict, so boxes that merely touch are accepted: a notice ending at x =
                    // 150 may stand beside a widget that starts at 150.
                    const ScreenBox& a = notice.box;
                    const ScreenBox& b = command.box;
                    EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                                 b.y < a.y + a.height)
                        << "\"Locked\" over " << widget->path();
                }
    // Turns the notice's duration into frames at 60 a second. The cast drops any fraction and the
    // extra frame carries the run past the end: 1.5 seconds would give 91 frames.
    engine->run(static_cast<int>(HudNoticeSeconds * 60) + 1);
    const std::vector<std::string> later = hud.layout(*engine, 1280, 720).texts();
    EXPECT_EQ(std::count(later.begin(), later.end(), "Locked"), 0) << "the notice goes";
}

TEST(HudLayout, TheMenuPanelSlidesOpenOverAFewTenthsOfASecondAndItsDishesTakePresses) {
    const ScreenState* galley = nullptr;
    for (const ScreenState& state : screenStates())
        if (std::string(state.name) == "galley-menu") galley = &state;
    const std::unique_ptr<Engine> engine = reachState(*galley);
    HudLayout hud(shippedFont());
    // Measures the dish as it is drawn at the moment of the call. Naming the panel before the dish
    // picks the Tea inside this panel.
    const auto teaBox = [&] { return hud.layout(*engine, 1280, 720).boxOf("openMenuBtn/Tea"); };
    const std::optional<ScreenBox> open = teaBox();
    ASSERT_TRUE(open);
    SceneObject* panel = named(*engine, "openMenuBtn");
    ASSERT_TRUE(panel);
    // The state starts with the panel open, so pressing the panel's own button closes it. The open
    // position was taken beforehand, as the later comparisons need it.
    ASSERT_EQ(engine->click(ObjectRef(*panel)), Engine::ClickResult::Clicked);
    std::vector<float> xs;
    // Records half a second at 60 frames a second. Entry n is the position after n + 1 steps, so
    // xs[2] is the third frame and xs[20] comes after 21 steps, or 0.35 s.
    for (int frame = 0; frame < 30; ++frame) {
        engine->step();
        const std::optional<ScreenBox> box = teaBox();
        // A dish that is no longer drawn is recorded as far off to the left. The comparisons below
        // then hold whether the closed panel is drawn off screen or left out.
        xs.push_back(box ? box->x : -1e9f);
    }
    EXPECT_LT(xs[2], open->x) << "moving by the third frame";
    EXPECT_GT(xs[2], xs[25]);
    EXPECT_LT(xs[20], 0) << "off screen after 0.3 s";
    const HudFrame closed = hud.layout(*engine, 1280, 720);
    // Presses the spot where Tea stood while the panel was open. Finding nothing there, or some
    // other widget, is fine; finding Tea is not.
    const SceneObject* under = pressedBy(closed.targetAt(open->center()));
    EXPECT_FALSE(under && under->name() == "Tea") << "a closed panel's dish takes no press";
}

TEST(HudLayout, AWidgetUnderARootWithoutACanvasIsDrawnAndPressed) {
    const std::unique_ptr<Engine> engine = createGameEngine();
    engine->launch(SceneNames::StartGame);
    engine->step();
    HudLayout hud(shippedFont());
    const HudFrame frame = hud.layout(*engine, 1280, 720);
    const std::optional<ScreenBox> play = frame.boxOf("startGame");
    ASSERT_TRUE(play);
    // Being drawn is not enough: the target found at the middle of the button's box must lead back
    // to that same button.
    const SceneObject* pressed = pressedBy(frame.targetAt(play->center()));
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->name(), "startGame");
}

// The HUD lays out the widget subtrees the frame's render list starts it at and nothing else:
// the many objects around them are never searched for widgets.
TEST(HudLayout, LaysOutOnlyTheWidgetSubtreesItsRenderListNames) {
    // Builds a scene by hand: 300 roots with a child each and no widget among them, then one
    // canvas with two buttons. Only the buttons give the HUD something to draw.
    const std::unique_ptr<Engine> engine = testing::launchScene([](Scene& scene) {
        for (int i = 0; i < 300; ++i) scene.create("Seat" + std::to_string(i)).addChild("Cushion");
        SceneObject& canvas = scene.create("Canvas");
        canvas.add(Canvas{});
        for (const char* name : {"Play", "Help"}) {
            SceneObject& button = canvas.addChild(name);
            button.add(Button{});
            button.add(Presentation{.caption = name});
        }
    });
    HudLayout hud(shippedFont());
    RenderList list = extractRenderList(*engine, 0);
    // Two entries, one for each button, show that the 300 other subtrees add nothing to the list.
    ASSERT_EQ(list.hudEntries.size(), 2u);
    const HudFrame whole = hud.layout(*engine, 1280, 720, nullptr, &list);
    EXPECT_TRUE(whole.boxOf("Play"));
    EXPECT_TRUE(whole.boxOf("Help"));

    // Drops the first entry, which is Play's, while the object itself stays in the scene. A layout
    // that looked for widgets by itself would still draw it; one that follows the list cannot.
    list.hudEntries.erase(list.hudEntries.begin());
    const HudFrame part = hud.layout(*engine, 1280, 720, nullptr, &list);
    EXPECT_FALSE(part.boxOf("Play")) << "not found by a walk of its own";
    EXPECT_TRUE(part.boxOf("Help"));
    // With no entries left, the frame must be entirely empty although both buttons still exist in
    // the engine.
    list.hudEntries.clear();
    EXPECT_TRUE(hud.layout(*engine, 1280, 720, nullptr, &list).commands.empty());
}

// A returning player's greeting covers none of the menu: every button of the menu is drawn
// clear of it and takes its own press, the shop's among them.
TEST(HudLayout, TheWelcomeBackRibbonLeavesEveryMenuButtonInReach) {
    const ScreenState returning =
        *std::find_if(screenStates().begin(), screenStates().end(),
                      [](const ScreenState& state) { return state.name == std::string("main-menu-returning"); });
    const std::unique_ptr<Engine> engine = reachState(returning);
    for (const ScreenSize size : Sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        HudLayout hud(shippedFont());
        const HudFrame frame = hud.layout(*engine, size.width, size.height);
        // The greeting is drawn in two parts, its text and its button, and both boxes are
        // collected because a menu button has to keep clear of each.
        std::vector<ScreenBox> greeting;
        for (const char* part : {"MainCanvas/start", "start/startGame"}) {
            const std::optional<ScreenBox> box = frame.boxOf(part);
            ASSERT_TRUE(box) << part << " is drawn";
            greeting.push_back(*box);
        }
        for (const char* name : {"PlayLevel", "Shop", "Rateus", "shareText", "askReset", "Exiitscreen", "twitter"}) {
            const std::optional<ScreenBox> box = frame.boxOf(std::string("MainCanvas/") + name);
            ASSERT_TRUE(box) << name;
            for (const ScreenBox& part : greeting) {
                // Two boxes are apart when one lies wholly to the left, right, above or below the
                // other. Shared edges count as apart: a part from x = 100 with width 50 and a
                // button starting at 150 pass.
                const bool apart = box->x >= part.x + part.width || part.x >= box->x + box->width ||
                                   box->y >= part.y + part.height || part.y >= box->y + box->height;
                EXPECT_TRUE(apart) << name << " lies under the greeting";
            }
            // Boxes that do not overlap could still lose their press to some other target on top,
            // so the press at the middle has to lead to the button of that name.
            const SceneObject* pressed = pressedBy(frame.targetAt(box->center()));
            ASSERT_TRUE(pressed) << name;
            EXPECT_EQ(pressed->name(), name);
        }
    }
}

TEST(HudLayout, TheWalkthroughsShownCardsAreListedInOrderWithoutOverlapOnOneBackdrop) {
    const ScreenState walkthrough =
        *std::find_if(screenStates().begin(), screenStates().end(),
                      [](const ScreenState& state) { return state.name == std::string("walkthrough"); });
    const std::unique_ptr<Engine> engine = reachState(walkthrough);
    // Every card shown and typed out: they come one every 2 s.
    for (int frame = 0; frame < 20 * 60; ++frame) engine->step();
    for (const ScreenSize size : Sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        HudLayout hud(shippedFont());
        const HudFrame frame = hud.layout(*engine, size.width, size.height);
        std::map<std::string, std::vector<ScreenBox>> linesOf;  // by card name
        std::optional<ScreenBox> lastRect, backdrop;            // the backdrop: the shape drawn just before the cards
        // One pass in drawing order is enough, and it relies on that order: rectangles come before
        // the texts that lie on them.
        for (const HudCommand& command : frame.commands) {
            const SceneObject* widget = command.widget.get();
            const bool card = widget && widget->name().starts_with("Objects");
            if (command.kind == HudCommand::Kind::Rect) lastRect = command.box;
            if (command.kind == HudCommand::Kind::Text && card) {
                // The map is still empty at the first card line, so the latest rectangle is taken
                // as the backdrop exactly once. The line added next fills the map, and later
                // rectangles no longer matter.
                if (linesOf.empty()) backdrop = lastRect;
                linesOf[widget->name()].push_back(command.box);
            }
        }
        ASSERT_EQ(linesOf.size(), 9u) << "every card is drawn";
        ASSERT_TRUE(backdrop);
        std::vector<ScreenBox> all;
        // Goes through the cards by number, Objects0 to Objects8, and gathers their lines in that
        // order, so the last line collected belongs to the card before.
        for (int card = 0; card < 9; ++card) {
            const std::vector<ScreenBox>& lines = linesOf["Objects" + std::to_string(card)];
            // In order: each card's first line below the last line of the card before.
            if (!all.empty()) {
                // Half a pixel of overlap is allowed: if the previous line ends at y = 200, the
                // next card may start at 199.5.
                EXPECT_GE(lines.front().y, all.back().y + all.back().height - 0.5f) << card;
            }
            all.insert(all.end(), lines.begin(), lines.end());
        }
        for (const ScreenBox& line : all) {
            // The top left and bottom right corners together are enough to show that the whole
            // line lies within the backdrop.
            EXPECT_TRUE(backdrop->contains({line.x, line.y}) &&
                        backdrop->contains({line.x + line.width, line.y + line.height}))
                << "a line lies on the backdrop";
            EXPECT_GE(line.y, 0.0f);
            EXPECT_LE(line.y + line.height, static_cast<float>(size.height));
        }
    }
}

TEST(HudLayout, AModalAdvertTakesEveryPressAndTheRewardWaitsForItsCountdown) {
    // The state is picked by its position in screenStates(), so this index has to follow any
    // change in that order.
    const std::unique_ptr<Engine> engine = reachState(screenStates()[3]);  // the main menu
    HudLayout hud(shippedFont());
    ServiceOverlay rewarded;
    rewarded.showRewardedVideo();
    // Stops the clock two seconds short of the reward, which is where the "2" in the text expected
    // below comes from.
    rewarded.advanceClock(ServiceOverlay::RewardDelay - 2);
    HudFrame frame = hud.layout(*engine, 1280, 720, &rewarded);
    std::vector<std::string> texts = frame.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Reward in 2 s"), texts.end());
    EXPECT_FALSE(frame.boxOf(OverlayControl::ClaimReward));
    // Overlay controls may take presses here, and pressedBy gives null for them. A target that
    // leads to a scene object would mean that the game can still be played behind the advert.
    for (const ClickTarget& target : frame.targets.clicks) EXPECT_FALSE(pressedBy(&target)) << "no button of the game";
    EXPECT_TRUE(frame.targets.joysticks.empty());
    // Supplies exactly the missing two seconds, so the countdown ends on this very moment. The
    // claim control must exist now and not a frame later.
    rewarded.advanceClock(2);
    frame = hud.layout(*engine, 1280, 720, &rewarded);
    texts = frame.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Reward earned"), texts.end());
    const std::optional<ScreenBox> claim = frame.boxOf(OverlayControl::ClaimReward);
    ASSERT_TRUE(claim);
    // std::get throws if the target holds a scene object, so this line asks both that an overlay
    // control is on top and that it is the right one.
    EXPECT_EQ(std::get<OverlayControl>(frame.targetAt(claim->center())->target), OverlayControl::ClaimReward);

    ServiceOverlay interstitial;
    // The banner is shown together with the interstitial, so the close control has to be found and
    // pressed while both are up.
    interstitial.showTopBanner();
    interstitial.showInterstitial();
    frame = hud.layout(*engine, 390, 844, &interstitial);
    const std::optional<ScreenBox> close = frame.boxOf(OverlayControl::CloseInterstitial);
    ASSERT_TRUE(close);
    EXPECT_EQ(std::get<OverlayControl>(frame.targetAt(close->center())->target), OverlayControl::CloseInterstitial);
    EXPECT_FALSE(pressedBy(frame.targetAt({5, 5}))) << "the card's backdrop presses nothing";
}

TEST(HudLayout, LongTextsWrapAtSpacesAndKeepTheirLineBreaks) {
    const HudFont& font = shippedFont();
    // Four rules in turn: empty text still gives one line, an empty one; short text stays whole; a
    // line break in the text is kept however wide the line; and text wraps at a space. The last
    // width is measured, one pixel more than "one two" needs, so "three" has to move down.
    const struct {
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 100, {""}},
        {"Play", 1000, {"Play"}},
        {"Level complete\nScore: 40", 1000, {"Level complete", "Score: 40"}},
        {"one two three", font.width(HudFace::Text, "one two", 20) + 1, {"one two", "three"}},
    };
    for (const auto& [text, width, lines] : cases) EXPECT_EQ(wrapText(font, text, 20, width), lines) << text;
    // A word wider than the line is cut where it overflows, never lost.
    const std::vector<std::string> cut = wrapText(font, "Supercalifragilistic", 20, 40);
    std::string joined;
    for (const std::string& line : cut) {
        // The limit is 40 plus the width of a "W", which leaves room for one wide letter at the
        // place where the word is cut.
        EXPECT_LE(font.width(HudFace::Text, line, 20), 40.0f + font.width(HudFace::Text, "W", 20)) << line;
        joined += line;
    }
    // The pieces are put together with nothing between them, so a lost or repeated letter, or an
    // added hyphen, would show.
    EXPECT_EQ(joined, "Supercalifragilistic");
}

}  // namespace
}  // namespace velquora

namespace velquora {
namespace {

// Runs `commands` (scenario lines) on `engine`, laying the HUD out after every command that ran
// frames, and counts the feedback it flashed.
std::map<Feedback, int> feedbackWhile(Engine& engine, HudLayout& hud, const std::string& commands) {
    std::istringstream in(commands);
    const Scenario scenario = parseScenario(in, "feedback");
    std::ostringstream diagnostics;
    ScenarioRunner runner(engine, diagnostics);
    std::map<Feedback, int> flashed;
    // The result is dropped on purpose. This first layout marks the starting point, so feedback
    // published before the commands is not counted.
    hud.layout(engine, 1280, 720);
    for (const ScenarioCommand& command : scenario.commands) {
        // The frame number tells whether a command let time pass. One that ran no frames, such as
        // a click by itself, is not followed by a layout, and whatever it caused is read after the
        // next command that does run frames.
        const long before = engine.frame();
        // No value means that the command succeeded. A failure is reported with the command's own
        // line, and the remaining commands still run.
        EXPECT_EQ(runner.execute(command), std::nullopt) << command.source;
        if (engine.frame() != before)
            for (const Feedback feedback : hud.layout(engine, 1280, 720).feedback) ++flashed[feedback];
    }
    return flashed;
}

// Whether the feedback of `color` rings the score and the map (when shown), and covers nothing.
bool flashes(const HudFrame& frame, Color color) {
    // Two passes are needed: the boxes of the score and the map have to be known before any ring
    // can be measured against them. The map's box stays empty when the map is not drawn.
    std::optional<ScreenBox> score, map;
    for (const HudCommand& command : frame.commands) {
        const SceneObject* widget = command.widget.get();
        if (widget && command.kind == HudCommand::Kind::Rect && widget->name() == "ScoreText") score = command.box;
        if (widget && command.kind == HudCommand::Kind::Rect && widget->name() == "map") map = command.box;
    }
    int rings = 0;
    for (const HudCommand& command : frame.commands) {
        // Compares just the three colour channels, so anything else a Color may hold makes no
        // difference to the match.
        const bool inColor = command.color.r == color.r && command.color.g == color.g && command.color.b == color.b;
        if (command.kind != HudCommand::Kind::Rect || !inColor) continue;
        // Checked for every rectangle of this colour, ring or not: at a width of 1280 it must stay
        // under 640. This can fail a test even where the caller expects the answer to be false.
        EXPECT_LT(command.box.width, static_cast<float>(frame.width) / 2) << "nothing over the whole HUD";
        // A ring must have a line of some width, contain the middle of the inner box and be at
        // least as wide as it. An inner box that was not found gives false.
        const auto around = [&](const std::optional<ScreenBox>& inner) {
            return inner && command.line > 0 && command.box.contains(inner->center()) &&
                   command.box.width >= inner->width;
        };
        if (around(score) || around(map)) ++rings;
    }
    // The count is exact: one ring when there is no map, two when there is. A ring that is
    // lacking, an extra one or an absent score box all give false.
    return score && rings == 1 + (map ? 1 : 0);
}

TEST(HudLayout, ATakenOrderFlashesItsFeedbackAndAWrongDishItsSetback) {
    const ScreenState inPlay{"in-play", "level4-serve-four-orders.txt", "stick -1 0"};
    const std::unique_ptr<Engine> engine = reachState(inPlay);
    HudLayout hud(shippedFont());
    std::map<Feedback, int> flashed = feedbackWhile(*engine, hud, "wait 0.9\nstick 0 1\nwait 1\n");
    EXPECT_TRUE(flashed.empty()) << "walking alone";
    // Goes on from where the walk ended, on the same engine and HUD, so what was already seen is
    // not counted again.
    flashed = feedbackWhile(*engine, hud, "wait 2\nclick OrderOkBtn\nframes 2\n");
    EXPECT_EQ(flashed[Feedback::OrderTaken], 1);
    // Together with the line above this means one event of one kind. Reading the map with [] adds
    // a missing key with zero, so the size by itself would prove nothing.
    EXPECT_EQ(flashed.size(), 1u);

    const ScreenState beforeDamage{"before-damage", "level4-wrong-dish-no-skip.txt", "wait 1"};
    // A second engine gets a HUD of its own, because a HudLayout keeps track of the feedback it
    // has seen.
    const std::unique_ptr<Engine> failing = reachState(beforeDamage);
    HudLayout failingHud(shippedFont());
    // The frames are split over several commands so that the HUD is laid out after each. A count
    // of one shows that later layouts do not report the same feedback again.
    flashed = feedbackWhile(*failing, failingHud, "raise damage\nframes 1\nframes 1\nframes 30\n");
    EXPECT_EQ(flashed[Feedback::WrongDish], 1) << "once, as the wrong dish shows";
    EXPECT_EQ(flashed.size(), 1u);
}

// The scripts publish what the player should notice as it happens, over whole levels.
TEST(HudLayout, TheGamePublishesItsFeedbackAsALevelIsPlayed) {
    const struct {
        const char* scenario;
        std::map<Feedback, int> published;
    } cases[] = {
        {"level4-serve-four-orders.txt", {{Feedback::OrderTaken, 4}, {Feedback::DishServed, 4}, {Feedback::Win, 1}}},
        // Failed twice, each time as a wrong dish shows; out of time twice.
        {"level4-wrong-dish-no-skip.txt", {{Feedback::WrongDish, 2}}},
        {"level2-time-up-skip-level.txt", {{Feedback::TimeUp, 2}}},
        // The parachutes picked up, then eleven handed over.
        {"level7-parachutes.txt", {{Feedback::Parachute, 12}, {Feedback::Win, 1}}},
        {"level2-seat-belts-and-call.txt",
         {{Feedback::Announcement, 1}, {Feedback::CaptainCall, 1}, {Feedback::Win, 1}}},
        // The side door slides open and shut as the attendant goes through, twice.
        {"level1-board-the-plane.txt", {{Feedback::TaskDone, 3}, {Feedback::DoorMoved, 4}, {Feedback::Win, 1}}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Engine> engine = reachState({"whole level", c.scenario, ""});
        // Starting from zero asks for everything published since the level began, with no HUD
        // involved.
        std::uint64_t seen = 0;
        std::map<Feedback, int> published;
        // Keeps the feedback in the order it came, as numbers, just for the failure message, since
        // the counts alone do not show when things happened.
        std::string order;
        for (const Feedback feedback : engine->events().feedback.since(seen)) {
            ++published[feedback];
            order += std::to_string(static_cast<int>(feedback)) + " ";
        }
        // The maps must be equal, so a kind that is not listed must not occur at all. The first
        // level yields nine events and no others: four orders, four dishes and one win.
        EXPECT_EQ(published, c.published) << c.scenario << ": " << order;
    }
}

// The flash follows the published feedback alone: none without it, a success's colour or a
// setback's for a while after it, whatever else changes on screen.
TEST(HudLayout, FlashesOnlyTheFeedbackTheGamePublished) {
    const std::unique_ptr<Engine> engine =
        reachState({"in-play", "level4-serve-four-orders.txt", "expect shown JoyStick"});
    // Published and stepped before the HUD is made, so the first layout has something old to leave
    // out.
    engine->events().feedback.publish(Feedback::TaskDone);
    engine->step();
    HudLayout hud(shippedFont());
    EXPECT_TRUE(hud.layout(*engine, 1280, 720).feedback.empty()) << "what came before this HUD is not news";
    engine->step();
    HudFrame frame = hud.layout(*engine, 1280, 720);
    EXPECT_FALSE(flashes(frame, HudColors::Good) || flashes(frame, HudColors::Bad)) << "no feedback, no flash";

    // Gives the colour expected for each kind: the good colour for seven successes, the bad one
    // for a wrong dish and for running out of time.
    const struct {
        Feedback feedback;
        Color color;
    } cases[] = {{Feedback::TaskDone, HudColors::Good},    {Feedback::Announcement, HudColors::Good},
                 {Feedback::CaptainCall, HudColors::Good}, {Feedback::Parachute, HudColors::Good},
                 {Feedback::OrderTaken, HudColors::Good},  {Feedback::DishServed, HudColors::Good},
                 {Feedback::Win, HudColors::Good},         {Feedback::WrongDish, HudColors::Bad},
                 {Feedback::TimeUp, HudColors::Bad}};
    for (const auto& [feedback, color] : cases) {
        // The order matters: publish, step, then lay out. The same HUD is used throughout, so each
        // layout has to report just what is new since the last one.
        engine->events().feedback.publish(feedback);
        engine->step();
        frame = hud.layout(*engine, 1280, 720);
        EXPECT_EQ(frame.feedback, std::vector<Feedback>{feedback});
        EXPECT_TRUE(flashes(frame, color)) << static_cast<int>(feedback);
        // Sixty steps are one second, enough for the flash to end. Without this wait the next case
        // could find the colour left by the one before.
        for (int i = 0; i < 60; ++i) engine->step();
        frame = hud.layout(*engine, 1280, 720);
        EXPECT_TRUE(frame.feedback.empty());
        EXPECT_FALSE(flashes(frame, HudColors::Good) || flashes(frame, HudColors::Bad)) << "faded a second later";
    }
    // A locked level is told by a notice and not by a ring, so both colours must be absent while
    // the text is there.
    engine->events().feedback.publish(Feedback::LevelLocked);
    engine->step();
    frame = hud.layout(*engine, 1280, 720);
    EXPECT_FALSE(flashes(frame, HudColors::Good) || flashes(frame, HudColors::Bad)) << "a locked level only says so";
    const std::vector<std::string> texts = frame.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Locked"), texts.end());
    for (int i = 0; i < 60; ++i) engine->step();
    engine->events().feedback.publish(Feedback::DoorMoved);
    engine->step();
    frame = hud.layout(*engine, 1280, 720);
    EXPECT_FALSE(flashes(frame, HudColors::Good) || flashes(frame, HudColors::Bad)) << "a door is only heard";
}

}  // namespace
}  // namespace velquora

namespace velquora {
namespace {

TEST(HudLayout, TheRateDialogsStarsLightUpToTheOnePressed) {
    const ScreenState* rate = nullptr;
    for (const ScreenState& state : screenStates())
        if (std::string(state.name) == "rate-dialog") rate = &state;
    const std::unique_ptr<Engine> engine = reachState(*rate);
    HudLayout hud(shippedFont());
    // Draws the row of stars as text, one character for each star icon in drawing order: "**..."
    // means that the first two of five are filled.
    const auto lit = [&] {
        const std::string star = "\xEF\x80\x85";  // U+F005, the filled star
        std::string row;
        for (const HudCommand& command : hud.layout(*engine, 1280, 720).commands)
            if (command.icon && command.widget && command.widget.get()->name().starts_with("stars"))
                row += command.text == star ? '*' : '.';
        return row;
    };
    // The names count from zero, so "stars1" is the second star and lights two. The last case goes
    // from five lit stars back to one on the same engine, which shows that the others go out
    // again.
    for (const auto& [star, row] :
         {std::pair{"stars1", "**..."}, std::pair{"stars4", "*****"}, std::pair{"stars0", "*...."}}) {
        // No step follows the click, so the row must be right in the very next layout.
        ASSERT_EQ(engine->click(ObjectRef(*named(*engine, star))), Engine::ClickResult::Clicked) << star;
        EXPECT_EQ(lit(), row) << star;
    }
}

// The phones and the tablet a player holds: CSS pixels and the device's pixel ratio.
struct Device {
    const char* name;
    int cssWidth, cssHeight;
    float ratio;
    float smallestTarget;  // CSS pixels a side
};
// The smallest phone is held to 44 CSS pixels a side, the other devices to 48.
constexpr Device Devices[] = {
    {"390x844@3", 390, 844, 3, 48},
    {"360x640@2", 360, 640, 2, 44},
    {"768x1024@2", 768, 1024, 2, 48},
    {"844x390@3", 844, 390, 3, 48},
};

// Gives a readable name for failure messages. The full path is used, since objects in different
// places may share a name.
std::string pressedName(const ClickTarget& target) {
    const ObjectRef* button = std::get_if<ObjectRef>(&target.target);
    return button && button->get() ? button->get()->path() : "an overlay control";
}

// Every button a finger can reach (the topmost target at its middle) is at least a fingertip wide
// and high, and no two of them overlap.
TEST(HudLayout, EveryPressableWidgetIsFingerSizedAndApartOnPhonesAndTablets) {
    for (const ScreenState& state : screenStates()) {
        const std::unique_ptr<Engine> engine = reachState(state);
        for (const Device& device : Devices) {
            SCOPED_TRACE(std::string(state.name) + " on " + device.name);
            HudLayout hud(shippedFont());
            // The layout works in device pixels, so the wished size is scaled: 144 at a ratio of 3
            // and 96 at 2. The checks below divide by the ratio to get back to CSS pixels.
            hud.setMinimumTarget(48 * device.ratio);
            const HudFrame frame = hud.layout(*engine, static_cast<int>(device.cssWidth * device.ratio),
                                              static_cast<int>(device.cssHeight * device.ratio));
            std::vector<const ClickTarget*> reachable;
            for (const ClickTarget& target : frame.targets.clicks) {
                const ObjectRef* button = std::get_if<ObjectRef>(&target.target);
                // targetAt returns the address of the target on top, so comparing addresses tells
                // whether this one is covered at its middle. Covered targets, and those whose
                // object is gone, are not held to the finger size.
                if ((button && !button->get()) || frame.targetAt(target.box.center()) != &target) continue;
                reachable.push_back(&target);
                const std::string name = pressedName(target);
                EXPECT_GE(target.box.width / device.ratio, device.smallestTarget - 0.01f) << name << " is too narrow";
                EXPECT_GE(target.box.height / device.ratio, device.smallestTarget - 0.01f) << name << " is too low";
            }
            // Looks at each pair once. The pointers lead into the frame's own list, so the frame
            // has to outlive this loop.
            for (std::size_t a = 0; a < reachable.size(); ++a)
                for (std::size_t b = a + 1; b < reachable.size(); ++b) {
                    const ScreenBox& p = reachable[a]->box;
                    const ScreenBox& q = reachable[b]->box;
                    // Half a device pixel of overlap is allowed: a target ending at 100.4 is still
                    // apart from one that starts at 100.
                    const bool apart = p.x + p.width <= q.x + 0.5f || q.x + q.width <= p.x + 0.5f ||
                                       p.y + p.height <= q.y + 0.5f || q.y + q.height <= p.y + 0.5f;
                    EXPECT_TRUE(apart) << pressedName(*reachable[a]) << " and " << pressedName(*reachable[b]) << " overlap";
                }
        }
    }
}

}  // namespace
}  // namespace velquora

namespace velquora {
namespace {

// While a banner is shown its strip is kept free, and every widget is laid out between the
// strips; hidden, the space is given back.
TEST(HudLayout, TheBannersStripsAreKeptFreeWhileTheyAreShown) {
    ServiceOverlay services;
    // The overlay is handed to reachState so that the banner shown on the way to this screen ends
    // up in it. The index again depends on the order of the states.
    const std::unique_ptr<Engine> engine = reachState(screenStates()[4], &services);  // the level select
    ASSERT_TRUE(services.topBanner()) << "the main menu showed it";
    for (const ScreenSize size : Sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        // The top banner is already up at the start of each pass, so this makes both strips taken
        // at once.
        services.showNativeBanner();
        HudLayout hud(shippedFont());
        const HudFrame frame = hud.layout(*engine, size.width, size.height, &services);
        const bool portrait = h > w;
        // Works out the expected strip in pixels: the banner's height times the smaller of the
        // width and height scales, against 720 by 1560 in portrait and 1280 by 720 in landscape.
        // At 1280 by 720 the scale is 1. At 390 by 844 it is the smaller of 0.542 and 0.541, so
        // about 0.541.
        const float strip = ServiceOverlay::BannerHeight *
                            std::min(w / (portrait ? 720.0f : 1280.0f), h / (portrait ? 1560.0f : 720.0f));
        for (const HudCommand& command : frame.commands) {
            // Commands without a widget are not held to the strips, nor are those that cover the
            // full screen, which may run beneath the banners.
            if (!command.widget || (command.box.width >= w && command.box.height >= h)) continue;  // backdrops
            EXPECT_GE(command.box.y, strip - 0.5f) << command.widget.get()->path();
            EXPECT_LE(command.box.y + command.box.height, h - strip + 0.5f) << command.widget.get()->path();
        }
        services.hideTopBanner();
        services.hideNativeBanner();
        // Uses the HUD that has just drawn the banners, so this also shows that no strip is
        // remembered after they are hidden.
        const HudFrame without = hud.layout(*engine, size.width, size.height, &services);
        // The reference is a new HUD that was given no overlay at all.
        const HudFrame none = HudLayout(shippedFont()).layout(*engine, size.width, size.height);
        // The loop below pairs the commands by index, so both frames must first have equally many.
        ASSERT_EQ(without.commands.size(), none.commands.size());
        for (std::size_t i = 0; i < none.commands.size(); ++i)
            EXPECT_TRUE(without.commands[i].box.x == none.commands[i].box.x &&
                        without.commands[i].box.y == none.commands[i].box.y &&
                        without.commands[i].box.height == none.commands[i].box.height)
                << "the space is given back";
        // Restores what the next pass relies on: each size starts with the top banner shown and
        // the native one hidden.
        services.showTopBanner();
    }
}

}  // namespace
}  // namespace velquora
