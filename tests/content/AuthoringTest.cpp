/*
 * Builds a small scene through Author and checks the object names, field contents and button calls
 * that result. BoardScene launches an engine whose build step fills the fields of a Board script
 * and logs them in a FieldLog. The tests then find objects by path and compare them with what the
 * script's fields hold, or click them and read the calls the script recorded.
 */
#include "content/Authoring.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquora {
namespace {

using testing::launchScene;

// A script with the kinds of field the builders author, and operations with and without an
// argument.
class Board : public Script<Board> {
public:
    ObjectRef panel;
    TextRef caption;
    std::vector<ObjectRef> slots;
    std::vector<std::string> calls;

    void open() { calls.push_back("open"); }
    void pick(int slot) { calls.push_back("pick " + std::to_string(slot)); }
    void say(const std::string& line) { calls.push_back("say " + line); }
};

struct BoardScene {
    // fields and board must stay declared before engine: members are initialised in declaration
    // order, and engine's initialiser runs the lambda that writes to both.
    FieldLog fields;
    ScriptRef<Board> board;
    std::unique_ptr<Engine> engine = launchScene([this](Scene& scene) {
        Board& script = scene.create("Board").addScript<Board>();
        board = script;
        const Author roots(scene, &fields);
        const Author ui = roots.under(roots.hidden(FIELD(script, panel)));
        ui.text(FIELD(script, caption), "Pick one");
        // A pass adds one entry to slots and puts a button under it, so slot 2 yields
        // panel/slots2/pick2.
        for (int slot = 0; slot < 3; ++slot)
            ui.under(ui.shownEntry(FIELD(script, slots))).button(OPERATION_WITH(board, pick, slot));
        ui.button(OPERATION(board, open));
        ui.button(OPERATION_WITH(board, say, "hello"));
    });

    ObjectRef find(const std::string& path) const {
        ObjectRef found;
        engine->forEachObject([&](SceneObject& object) {
            // The first object with the path wins; with no match the returned reference is empty.
            if (!found && object.path() == path) found = object;
        });
        return found;
    }
};

TEST(Authoring, NamesEachObjectAfterTheFieldOrListEntryThatHoldsIt) {
    BoardScene scene;
    const ObjectRef panel = scene.find("panel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(scene.board->panel, panel);
    EXPECT_EQ(scene.board->caption.object(), scene.find("panel/caption"));
    EXPECT_EQ(scene.board->caption.text(), "Pick one");
    ASSERT_EQ(scene.board->slots.size(), 3u);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(scene.board->slots[slot], scene.find("panel/slots" + std::to_string(slot)));

    std::vector<std::string> noted;
    for (const FieldLog::Entry& entry : scene.fields.entries()) {
        noted.push_back(entry.name);
        EXPECT_EQ(entry.holds().name(), entry.name);
    }
    // List entries are logged one by one under their index. The Board object and the buttons leave
    // no entry, as no field holds them.
    EXPECT_EQ(noted, (std::vector<std::string>{"panel", "caption", "slots0", "slots1", "slots2"}));
}

TEST(Authoring, NamesEachButtonAfterTheOperationAndArgumentItCalls) {
    BoardScene scene;
    // The panel is authored hidden, so it is shown before its buttons are clicked.
    scene.find("panel").show();
    for (const char* path : {"panel/slots2/pick2", "panel/open", "panel/sayhello", "panel/slots0/pick0"})
        ASSERT_EQ(scene.engine->click(scene.find(path)), Engine::ClickResult::Clicked) << path;
    EXPECT_EQ(scene.board->calls, (std::vector<std::string>{"pick 2", "open", "say hello", "pick 0"}));
}

TEST(Authoring, AButtonWhoseScriptIsGoneDoesNothing) {
    BoardScene scene;
    scene.find("panel").show();
    scene.find("Board").destroy();
    // A frame runs after destroy(), and board must then read as empty for the clicks below to test
    // a missing script. The panel is not a child of Board, so its buttons remain.
    scene.engine->step();
    ASSERT_FALSE(scene.board);
    EXPECT_EQ(scene.engine->click(scene.find("panel/open")), Engine::ClickResult::Clicked);
    EXPECT_EQ(scene.engine->click(scene.find("panel/slots1/pick1")), Engine::ClickResult::Clicked);
}

}  // namespace
}  // namespace velquora
