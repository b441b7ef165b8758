// Every screen a player meets pictured by the window off screen, in landscape and in portrait:
// the 3D view with the HUD over it, written to screens/ in the build folder as
// SCREEN-landscape.png and SCREEN-portrait.png (scripts/update-screenshots copies the README's
// from there).

#include "app/render/ScreenStates.h"
#include "app/window/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace velquora {
namespace {

struct Orientation {
    const char* name;
    int width, height;
};
constexpr Orientation Orientations[] = {{"landscape", 1280, 720}, {"portrait", 720, 1280}};

// Every text the window's HUD drew is an authored caption of its widget, the text the scripts
// wrote into its widget, or the shell's own words, which are never an object's name.
void checkTexts(Engine& engine, const HudFrame& hud) {
    std::set<std::string> names;
    engine.forEachObject([&](SceneObject& object) { names.insert(object.name()); });
    int drawn = 0;
    for (const HudCommand& command : hud.commands) {
        if (command.kind != HudCommand::Kind::Text || command.icon) continue;
        ++drawn;
        SceneObject* widget = command.widget.get();
        switch (command.source) {
            case HudTextSource::Caption:
                EXPECT_TRUE(widget && widget->component<Presentation>()) << command.text;
                break;
            case HudTextSource::WidgetText:
                EXPECT_TRUE(widget && widget->component<Text>() &&
                            widget->component<Text>()->content.find(command.text) != std::string::npos)
                    << command.text;
                break;
            case HudTextSource::Shell:
                EXPECT_FALSE(names.contains(command.text)) << "the name " << command.text << " is drawn";
                break;
        }
    }
    EXPECT_GT(drawn, 0);
}

// The screen `state` in a window of `orientation`, drawn after one more game frame; its texts
// checked when `check` is set.
std::vector<unsigned char> picture(const ScreenState& state, const Orientation& orientation, bool check) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::unique_ptr<Engine> engine = reachState(state);
    ServiceOverlay overlay;
    GameWindow window(*engine, overlay, {.width = orientation.width, .height = orientation.height, .offscreen = true});
    window.player().singleFrame();
    if (check) checkTexts(*engine, window.view().hud());
    const std::string file = std::string("screens/") + state.name + "-" + orientation.name + ".png";
    EXPECT_TRUE(window.view().savePng(file)) << file;
    return window.view().pixels();
}

class Screenshot : public ::testing::TestWithParam<ScreenState> {};

TEST_P(Screenshot, IsNotBlankDrawsAuthoredTextsAndIsTheSameTwice) {
    std::filesystem::create_directories("screens");
    for (const Orientation& orientation : Orientations) {
        SCOPED_TRACE(orientation.name);
        const std::vector<unsigned char> first = picture(GetParam(), orientation, true);
        ASSERT_EQ(first.size(),
                  static_cast<std::size_t>(orientation.width) * static_cast<std::size_t>(orientation.height) * 4);
        std::set<unsigned> colours;
        for (std::size_t i = 0; i < first.size(); i += 4)
            colours.insert(static_cast<unsigned>(first[i]) << 16 | static_cast<unsigned>(first[i + 1]) << 8 |
                           first[i + 2]);
        EXPECT_GT(colours.size(), 32u) << "not blank";
        EXPECT_EQ(picture(GetParam(), orientation, false), first) << "the same frames give the same picture";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Screenshot, ::testing::ValuesIn(screenStates()),
                         [](const ::testing::TestParamInfo<ScreenState>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace velquora
