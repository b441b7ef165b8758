/*
 * Draws the HUD of each screen state offscreen, landscape and portrait, and checks the pixels
 * against the layout that produced them. For each state, an engine is brought to that state,
 * HudLayout turns it into a frame, and HudRenderer draws the frame into the OffscreenContext. The
 * pixels read back serve the repeat, colour count and button checks, then are saved as a PNG.
 */
#include "ScreenStates.h"
#include "app/render/Gl.h"
#include "app/render/HudLayout.h"
#include "app/render/HudRenderer.h"
#include "app/render/OffscreenContext.h"

#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace velquora {
namespace {

constexpr Color Background{0.2f, 0.2f, 0.2f, 1};

std::vector<std::uint8_t> picture(OffscreenContext& context, HudRenderer& renderer, const HudFrame& frame) {
    glClearColor(Background.r, Background.g, Background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.draw(frame);
    glFinish();
    return context.pixels();
}

// Reads RGBA bytes with row 0 at the layout's y = 0. Fractions are cut off: at width 1280, (10.7,
// 2.3) gives byte (2 * 1280 + 10) * 4 = 10280. The point must lie inside the picture, as nothing
// checks it.
Color pixelAt(const std::vector<std::uint8_t>& pixels, int width, Vec2 at) {
    const std::size_t i =
        (static_cast<std::size_t>(at.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(at.x)) * 4;
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1};
}

// Each screen pictured in both orientations: the HUD alone over a plain background, written to
// hud-screens/ in the build folder. The same frame gives the same picture twice; a picture is
// never blank; a button's face is drawn in the button colour at its place.
TEST(HudPicture, EveryScreenIsDrawnTheSameTwiceAndItsButtonsWhereTheLayoutPutThem) {
    std::ostringstream warnings;
    const HudFont font = loadShippedHudFont(warnings);
    // The PNG writer does not create folders, so this one must exist before the first write.
    std::filesystem::create_directories("hud-screens");
    for (const auto& [width, height, orientation] :
         {std::tuple{1280, 720, "landscape"}, std::tuple{720, 1280, "portrait"}}) {
        OffscreenContext context(width, height);
        // Declared after the context, so it is destroyed while the context still exists.
        HudRenderer renderer(font);
        for (const ScreenState& state : screenStates()) {
            SCOPED_TRACE(std::string(state.name) + " " + orientation);
            const std::unique_ptr<Engine> engine = reachState(state);
            HudLayout hud(font);
            const HudFrame frame = hud.layout(*engine, width, height);
            const std::vector<std::uint8_t> first = picture(context, renderer, frame);
            EXPECT_EQ(renderer.drawCalls(), 1) << "one batch";
            EXPECT_EQ(picture(context, renderer, frame), first);
            std::set<std::uint32_t> colours;
            // Samples every seventh pixel, 28 bytes apart, and packs its red, green and blue into
            // one number.
            for (std::size_t i = 0; i + 3 < first.size(); i += 4 * 7)
                colours.insert(static_cast<std::uint32_t>(first[i]) << 16 |
                               static_cast<std::uint32_t>(first[i + 1]) << 8 | first[i + 2]);
            EXPECT_GT(colours.size(), 20u) << "not blank";
            // A button's face 6 px in from its left edge, at mid height.
            for (const ClickTarget& target : frame.targets.clicks) {
                const ObjectRef* button = std::get_if<ObjectRef>(&target.target);
                SceneObject* object = button ? button->get() : nullptr;
                if (!object || !object->component<Presentation>() || object->component<Image>()) continue;
                // The inset scales with the button: 6 px at a height of 80, 3 px at 40.
                const Vec2 at{target.box.x + 6 * target.box.height / 80, target.box.center().y};
                // Compares addresses, so the target found must be this very entry of the frame's
                // list.
                if (frame.targetAt(at) != &target) continue;  // under a card
                const Color drawn = pixelAt(first, width, at);
                const Color& face =
                    object->component<Button>()->interactable ? HudColors::Button : HudColors::ButtonDisabled;
                // 0.06 allows about 15 of 255 levels per channel.
                EXPECT_NEAR(drawn.r, face.r, 0.06f) << object->path();
                EXPECT_NEAR(drawn.g, face.g, 0.06f) << object->path();
                EXPECT_NEAR(drawn.b, face.b, 0.06f) << object->path();
                // Only the first button that gets this far is compared on each screen.
                break;
            }
            const std::string file = "hud-screens/" + std::string(state.name) + "-" + orientation + ".png";
            EXPECT_TRUE(stbi_write_png(file.c_str(), width, height, 4, first.data(), width * 4)) << file;
        }
    }
}

}  // namespace
}  // namespace velquora
