// The player view keeps what it gathered from the objects until they change.

#include "app/bots/PlayerView.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <array>

namespace velquora {
namespace {

using testing::launchScene;

TEST(PlayerView, AViewKeptAcrossChangesSeesTheObjectsAsTheyAreNow) {
    SceneObject* menu = nullptr;
    SceneObject* label = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        menu = &scene.create("menu");
        label = &menu->addChild("label");
    });
    const PlayerView view(*engine);
    EXPECT_EQ(view.seen("label"), label);
    EXPECT_EQ(view.seen("menu/label"), label);
    EXPECT_EQ(view.seen("other/label"), nullptr);
    EXPECT_TRUE(view.buttons().empty());

    SceneObject& added = menu->addChild("play");
    EXPECT_EQ(view.seen("play"), &added) << "an object created since";
    added.add(Button{.enabled = true, .interactable = true, .onClick = {}});
    EXPECT_EQ(view.buttons(), std::vector<SceneObject*>{&added}) << "a button given since";

    label->setName("caption");
    EXPECT_EQ(view.seen("label"), nullptr) << "renamed";
    EXPECT_EQ(view.seen("caption"), label);

    engine->destroy(added);
    EXPECT_EQ(view.button("play"), &added) << "until the end of the frame";
    engine->step();
    EXPECT_EQ(view.seen("play"), nullptr);
    EXPECT_TRUE(view.buttons().empty());
    EXPECT_TRUE(view.matching("menu/play").empty());
}

// A name with a '/' matches an object whose own name is its last part and whose path ends in it
// on a name boundary, whatever the names in the path hold.
TEST(PlayerView, ANameWithASlashMatchesTheEndOfThePathOnANameBoundary) {
    SceneObject* label = nullptr;
    SceneObject* odd = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        label = &scene.create("Canvas").addChild("panel").addChild("label");
        odd = &scene.create("a/b").addChild("").addChild("c");
    });
    struct Case {
        SceneObject* object;
        const char* name;
        bool matches;
    };
    for (const Case& c :
         {Case{label, "label", true}, Case{label, "panel/label", true}, Case{label, "Canvas/panel/label", true},
          Case{label, "/Canvas/panel/label", false}, Case{label, "anvas/panel/label", false},
          Case{label, "el/label", false}, Case{label, "panel/other", false}, Case{label, "x/Canvas/panel/label", false},
          Case{label, "/label", false}, Case{odd, "/c", true}, Case{odd, "b//c", true}, Case{odd, "a/b//c", true},
          Case{odd, "/b//c", false}, Case{odd, "a//c", false}}) {
        EXPECT_EQ(nameMatches(*c.object, c.name), c.matches) << c.object->path() << " against " << c.name;
    }
}

// Asked for a list of names, the view finds the button it finds asking each name in turn: the
// first name's first pressable button, in creation order, passing over hidden and disabled ones.
TEST(PlayerView, AListOfNamesFindsTheButtonTheNamesFindInTurn) {
    auto engine = launchScene([](Scene& scene) {
        SceneObject& panel = scene.create("panel");
        panel.addChild("ok").add(Button{});
        panel.addChild("ok").add(Button{});
        scene.create("ok").add(Button{});
        SceneObject& hidden = scene.create("hidden");
        hidden.add(Button{});
        hidden.setActive(false);
        scene.create("disabled").add(Button{.enabled = false, .interactable = true, .onClick = {}});
        scene.create("play").add(Button{});
        scene.create("label");
    });
    const PlayerView view(*engine);
    const std::vector<std::vector<ViewName>> lists{
        {"none", "label", "disabled", "hidden", "panel/ok"},
        {"none", "label", "disabled", "hidden", "play", "ok"},
        {"x", "y", "z", "w", "v", "u"},
        {"ok", "play"},
        {"other/ok", "a", "b", "c", "anel/ok", "/ok", "ok"},
    };
    for (const auto& names : lists) {
        SceneObject* inTurn = nullptr;
        for (const ViewName& name : names)
            if ((inTurn = view.button(name))) break;
        EXPECT_EQ(view.button(std::span(names)), inTurn) << names.front().full() << ", ...";
    }
}

// A list of names asked again finds what the player sees now: objects hidden, shown, renamed or
// created since the last asking.
TEST(PlayerView, AListAskedAgainSeesTheObjectsAsTheyAreNow) {
    SceneObject* lost = nullptr;
    SceneObject* late = nullptr;
    SceneObject* won = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        lost = &scene.create("lost");
        late = &scene.create("late");
        late->setActive(false);
        won = &scene.create("Canvas").addChild("won");
    });
    const PlayerView view(*engine);
    constexpr std::array<ViewName, 3> Names{"late", "Canvas/won", "lost"};
    ViewNameList list(Names);
    EXPECT_EQ(view.firstSeen(list), 1u);
    late->setActive(true);
    EXPECT_EQ(view.firstSeen(list), 0u) << "shown since";
    late->setName("early");
    EXPECT_EQ(view.firstSeen(list), 1u) << "renamed";
    won->setActive(false);
    EXPECT_EQ(view.firstSeen(list), 2u) << "hidden";
    lost->setActive(false);
    EXPECT_EQ(view.firstSeen(list), std::nullopt);
    engine->scenes().front()->create("late");
    EXPECT_EQ(view.firstSeen(list), 0u) << "created since";
}

}  // namespace
}  // namespace velquora
