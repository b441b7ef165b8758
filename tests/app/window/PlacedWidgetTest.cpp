/*
 * Checks in a real off-screen window that a button given an explicit place is drawn there and can
 * be pressed there. The scene builder puts two buttons on one canvas and counts their clicks
 * through callbacks, so the test can tell which button a press reached. The test takes the
 * button's box from the HUD, reads a pixel inside it and sends the pointer to it. Drawing and
 * input both advance by single frames, so each change is followed by a frame before its result is
 * checked.
 */
#include "app/run/RunEngine.h"
#include "app/window/GameWindow.h"
#include "content/Authoring.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velquora {
namespace {

// A canvas with one button placed by the kit and one left to the automatic layout.
struct PlacedScene {
    int placedClicks = 0, laidOutClicks = 0;

    // The click callbacks capture this object's address, so it must stay where it is and outlive
    // the scene. The test declares it before the engine for that reason.
    void build(Scene& scene) {
        SceneObject& canvas = Author(scene).shown("Canvas");
        canvas.add(Canvas{});
        const Author ui(canvas);
        SceneObject& placed = ui.shown("placedButton");
        placed.add(Button{.enabled = true, .interactable = true, .onClick = {[this] { ++placedClicks; }}});
        // The box the test expects comes from the first placement alone. Offsets count upwards
        // from the anchor, so {-100, 50} from the bottom right corner moves left and up.
        place(placed, {.anchor = {1, 0}, .offset = {-100, 50}, .size = {160, 60}},
              {.anchor = {0.5f, 1}, .offset = {0, -100}, .size = {300, 90}});
        ui.shown("laidOutButton").add(Button{.enabled = true, .interactable = true, .onClick = {[this] {
                                                                                        ++laidOutClicks;
                                                                                    }}});
    }
};

TEST(PlacedWidget, IsDrawnAtItsAuthoredPlaceAndPressedThereUnlessItsCanvasIsDisabled) {
    // The last argument 0 keeps a driver already set in the environment. The variable must be set
    // before the window starts SDL video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    PlacedScene content;
    RunOptions options;
    options.scene = "Placed";
    std::unique_ptr<Engine> engine = createRunEngine(options);
    engine->catalog().add("Placed", [&](Scene& scene) { content.build(scene); });
    engine->launch("Placed");
    ServiceOverlay overlay;
    GameWindow window(*engine, overlay, {.width = 1280, .height = 720, .offscreen = true});
    const auto frame = [&] { window.player().singleFrame(); };
    frame();
    frame();

    // Anchored at the bottom right: its centre 100 px left of the right edge, 50 px above the
    // bottom, at the landscape reference size.
    const std::optional<ScreenBox> box = window.view().hud().boxOf("placedButton");
    ASSERT_TRUE(box);
    // HUD boxes are measured from the top left: the centre (1180, 670) less half of 160 by 60
    // gives the corner (1100, 640).
    EXPECT_FLOAT_EQ(box->x, 1280 - 100 - 80);
    EXPECT_FLOAT_EQ(box->y, 720 - 50 - 30);
    EXPECT_FLOAT_EQ(box->width, 160);
    EXPECT_FLOAT_EQ(box->height, 60);
    const Color inside = window.view().pixel(static_cast<int>(box->x + 4), static_cast<int>(box->center().y));
    EXPECT_NEAR(inside.r, HudColors::Button.r, 0.03f);
    EXPECT_NEAR(inside.g, HudColors::Button.g, 0.03f);
    EXPECT_NEAR(inside.b, HudColors::Button.b, 0.03f);
    ASSERT_TRUE(window.view().hud().boxOf("laidOutButton")) << "the unplaced button is laid out automatically";

    // A click takes a press and a release, each seen by its own frame, at (1110, 650), inside the
    // box.
    window.setPointer({box->x + 10, box->y + 10}, true);
    frame();
    window.setPointer({box->x + 10, box->y + 10}, false);
    frame();
    EXPECT_EQ(content.placedClicks, 1);
    EXPECT_EQ(content.laidOutClicks, 0);

    // A disabled canvas draws nothing and takes no clicks.
    engine->scenes().front()->roots().front()->component<Canvas>()->enabled = false;
    frame();
    EXPECT_FALSE(window.view().hud().boxOf("placedButton"));
    // The HUD no longer reports a box, so the press reuses the one saved while the button was
    // drawn.
    window.setPointer({box->x + 10, box->y + 10}, true);
    frame();
    window.setPointer({box->x + 10, box->y + 10}, false);
    frame();
    EXPECT_EQ(content.placedClicks, 1);
}

}  // namespace
}  // namespace velquora
