// Every screen a player meets pictured by the window off screen, in landscape and in portrait:
// the 3D view with the HUD over it, written to screens/ in the build folder as
// SCREEN-landscape.png and SCREEN-portrait.png (scripts/update-screenshots copies the README's
// from there).

#include "app/render/ScreenStates.h"
#include "app/window/GameWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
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
    // The overlay is the run's service, so the banners the game shows are pictured.
    ServiceOverlay overlay;
    const std::unique_ptr<Engine> engine = reachState(state, &overlay);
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

// A frame with a world in it has a world's variety: no colour (each channel counted in 16
// steps) covers more than MostCommonShare of the pixels, and the luminance varies with a
// standard deviation of at least LuminanceSpread (0..255). A sky over a plane of the same blue,
// or a room of two flat walls, fails.
constexpr double MostCommonShare = 0.3, LuminanceSpread = 40;

TEST(ScreenVariety, TheTourAndTheShopAreNeitherFlatNorMostlyOneColour) {
    std::filesystem::create_directories("screens");
    for (const char* name : {"level1-tour", "shop"}) {
        const ScreenState& state = *std::find_if(screenStates().begin(), screenStates().end(),
                                                 [&](const ScreenState& s) { return std::string(s.name) == name; });
        for (const Orientation& orientation : Orientations) {
            SCOPED_TRACE(std::string(name) + " " + orientation.name);
            const std::vector<unsigned char> pixels = picture(state, orientation, false);
            std::map<unsigned, std::size_t> counts;
            double sum = 0, squares = 0;
            const std::size_t count = pixels.size() / 4;
            for (std::size_t i = 0; i < pixels.size(); i += 4) {
                ++counts[static_cast<unsigned>(pixels[i] >> 4) << 8 | static_cast<unsigned>(pixels[i + 1] >> 4) << 4 |
                         static_cast<unsigned>(pixels[i + 2] >> 4)];
                const double luminance = 0.299 * pixels[i] + 0.587 * pixels[i + 1] + 0.114 * pixels[i + 2];
                sum += luminance;
                squares += luminance * luminance;
            }
            std::size_t most = 0;
            for (const auto& [colour, n] : counts) most = std::max(most, n);
            const double share = static_cast<double>(most) / static_cast<double>(count);
            const double mean = sum / static_cast<double>(count);
            const double spread = std::sqrt(std::max(0.0, squares / static_cast<double>(count) - mean * mean));
            RecordProperty(
                std::string(name) + "-" + orientation.name,
                "most common colour " + std::to_string(share) + ", luminance s.d. " + std::to_string(spread));
            EXPECT_LE(share, MostCommonShare);
            EXPECT_GE(spread, LuminanceSpread);
        }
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
