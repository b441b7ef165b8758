/*
 * Feeds made-up frame times to a RenderScale and checks the scale it settles on, then checks that
 * a scene drawn small and copied up fills the screen. The table cases share one driver, which sets
 * a phase's ratio if it has one, shows its frames and compares the scale. The drawing test
 * compares pixels of a full-size and a half-size picture.
 */
#include "app/render/Gl.h"
#include "app/render/OffscreenContext.h"
#include "app/render/RenderScale.h"
#include "app/render/SceneRenderer.h"
#include "app/render/SceneTarget.h"
#include "content/models/Models.h"

#include <gtest/gtest.h>

#include <vector>

namespace velquora {
namespace {

// A run of `frames` displayed frames at 60 Hz, of which the first `late` in every 120 are shown
// `lateSeconds` after the last; `ratio`, when set, is the screen's new pixel ratio before it.
// `scale`: the scale after it.
struct Phase {
    int frames;
    // Counted from the phase's own first frame, so 60 frames with 30 late are 30 late ones, then
    // 30 on time.
    int late = 0;
    float scale = 1;
    // Three frames' worth at 60 Hz. The stall case raises it to 0.3 and 2.0, which count neither
    // as late nor toward a window.
    double lateSeconds = 0.05;
    double ratio = 0;
};

struct ScaleCase {
    const char* what;
    bool lowerWhenLate;
    // Run in order on one RenderScale, so each expected scale depends on the phases before it.
    std::vector<Phase> phases;
};

class ARenderScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ARenderScale, IsLoweredWhileFramesComeLateOnlyWhereThatHelps) {
    const ScaleCase& c = GetParam();
    RenderScale scale;
    // The PhoneStep values hold for this ratio; the first step expected is 0.75 at ratio 2 and
    // 0.85 at ratio 1.
    scale.setPixelRatio(3);
    scale.setLowerWhenLate(c.lowerWhenLate);
    for (std::size_t phase = 0; phase < c.phases.size(); ++phase) {
        const Phase& p = c.phases[phase];
        if (p.ratio > 0) scale.setPixelRatio(p.ratio);
        // The index restarts each phase but the window of 120 runs on: 119 frames with 60 late
        // leave the scale at 1, and one more on-time frame completes the window and lowers it to
        // 0.5.
        for (int frame = 0; frame < p.frames; ++frame) scale.frameShown(frame % 120 < p.late ? p.lateSeconds : 1.0 / 60);
        EXPECT_NEAR(scale.scale(), p.scale, 1e-4f) << c.what << ", after phase " << phase;
    }
}

// Frames are judged 120 at a time; lowering needs a tenth of them late and is kept when a
// quarter fewer are late at the lower scale.
constexpr float PhoneStep1 = 0.5f, PhoneStep2 = PhoneStep1 * 0.85f, PhoneStep3 = PhoneStep2 * 0.85f,
                PhoneStep4 = PhoneStep3 * 0.85f;

// A tenth of 120 is 12, so 6 late frames leave the scale alone and 24 lower it. The phone case
// stays just inside the quarter rule: 120 late allows 90, 90 allows 67.5 and gets 67, then come 50
// and 37. Its scale goes 0.5, 0.425, 0.361, 0.307, then 0.3, because 0.261 would pass the floor.
// Thirty windows are 3600 frames; the wait doubles to 7200 and 14400 after late returns to full,
// and each new try shows in the 120 frames that follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, ARenderScale,
    ::testing::Values(
        ScaleCase{"on time throughout, or one frame in twenty late", true,
                  {{.frames = 6000}, {.frames = 6000, .late = 6}}},
        ScaleCase{"late frames without leave to lower", false, {{.frames = 6000, .late = 120}}},
        ScaleCase{"late, and helped by lowering: lowered again while still late, kept once on time",
                  true,
                  {{.frames = 119, .late = 60},
                   {.frames = 1, .scale = PhoneStep1},
                   {.frames = 120, .late = 24, .scale = PhoneStep2},
                   {.frames = 120, .late = 6, .scale = PhoneStep2},
                   {.frames = 3600, .late = 6, .scale = PhoneStep2}}},
        ScaleCase{"a lowered scale tries full resolution again after 30 windows, after twice as many "
                  "each time it was late, and keeps it once it is on time",
                  true,
                  {{.frames = 120, .late = 120, .scale = PhoneStep1},
                   {.frames = 120, .late = 6, .scale = PhoneStep1},
                   {.frames = 3600, .late = 6, .scale = PhoneStep1},
                   {.frames = 120, .late = 6, .scale = 1},
                   {.frames = 120, .late = 120, .scale = PhoneStep1},
                   {.frames = 7200, .late = 6, .scale = PhoneStep1},
                   {.frames = 120, .late = 6, .scale = 1},
                   {.frames = 120, .late = 120, .scale = PhoneStep1},
                   {.frames = 14400, .late = 6, .scale = PhoneStep1},
                   {.frames = 120, .late = 6, .scale = 1},
                   {.frames = 6000, .late = 6, .scale = 1}}},
        ScaleCase{"late and not helped: back to full, no other try for 30 windows, then one",
                  true,
                  {{.frames = 120, .late = 24, .scale = PhoneStep1},
                   {.frames = 120, .late = 24, .scale = 1},
                   {.frames = 3600, .late = 24, .scale = 1},
                   {.frames = 120, .late = 24, .scale = PhoneStep1}}},
        ScaleCase{"stalls (a hidden page) neither count as late nor fill a window", true,
                  {{.frames = 600, .late = 120, .lateSeconds = 2.0},
                   {.frames = 60, .late = 30},
                   {.frames = 60, .late = 60, .lateSeconds = 0.3},
                   {.frames = 60, .late = 30, .scale = PhoneStep1}}},
        ScaleCase{"a new pixel ratio starts afresh at full resolution, the same one changes nothing",
                  true,
                  {{.frames = 120, .late = 120, .scale = PhoneStep1},
                   {.frames = 0, .scale = PhoneStep1, .ratio = 3},
                   {.frames = 0, .scale = 1, .ratio = 2},
                   {.frames = 120, .late = 120, .scale = 0.75f}}},
        ScaleCase{"a phone helped step by step, down to its floor", true,
                  {{.frames = 120, .late = 120, .scale = PhoneStep1},
                   {.frames = 120, .late = 90, .scale = PhoneStep2},
                   {.frames = 120, .late = 67, .scale = PhoneStep3},
                   {.frames = 120, .late = 50, .scale = PhoneStep4},
                   {.frames = 120, .late = 37, .scale = 0.3f},
                   {.frames = 120, .late = 27, .scale = 0.3f}}},
        ScaleCase{"a desktop screen: a step below full, then its floor", true,
                  {{.frames = 120, .late = 120, .scale = 0.85f, .ratio = 1},
                   {.frames = 120, .late = 60, .scale = 0.75f},
                   {.frames = 120, .late = 30, .scale = 0.75f}}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return "Case" + std::to_string(info.index); });

TEST(RenderScale, AFixedScaleHoldsWhateverTheFramesAndTheRatio) {
    RenderScale scale;
    scale.setPixelRatio(3);
    scale.setLowerWhenLate(true);
    scale.setFixed(0.6f);
    // Ten windows with every frame late, then a new ratio: either would change a scale that was
    // not fixed.
    for (int frame = 0; frame < 1200; ++frame) scale.frameShown(0.05);
    scale.setPixelRatio(2);
    EXPECT_FLOAT_EQ(scale.scale(), 0.6f);
    scale.setFixed(0.1f);
    EXPECT_FLOAT_EQ(scale.scale(), 0.3f) << "clamped to the least scale";
}

// The 3D view drawn at half the screen's size and copied over it covers the whole screen.
TEST(SceneTarget, AViewDrawnSmallerIsCopiedOverTheWholeScreen) {
    constexpr int Width = 64, Height = 48;
    // Made before the renderer and the target, because their GL calls need a current context.
    OffscreenContext context(Width, Height);
    SceneRenderer renderer(modelLibrary());
    RenderList list;
    list.camera = RenderCamera{{0, 1, -4}, {}, 60};
    RenderItem box;
    box.position = {0, 1, 0};
    box.color = {1, 0, 0, 1};
    list.items.push_back(box);
    renderer.draw(list, Width, Height);
    // Read back before the clear below wipes the same framebuffer.
    const std::vector<std::uint8_t> full = context.pixels();
    SceneTarget target;
    glClearColor(0, 0, 0, 1);  // nothing of the full-size picture left
    glClear(GL_COLOR_BUFFER_BIT);
    // Drawing now goes to the 32 by 24 target, so the next draw takes that size and the screen
    // stays black until present copies the picture over it.
    ASSERT_TRUE(target.bind(Width / 2, Height / 2));
    renderer.draw(list, Width / 2, Height / 2);
    target.present(Width, Height);
    const std::vector<std::uint8_t> scaled = context.pixels();
    // The sky in every corner, the red box in the middle, as at full size.
    for (const auto& [x, y] : {std::pair{0, 0}, {Width - 1, 0}, {0, Height - 1}, {Width - 1, Height - 1},
                              {Width / 2, Height / 2}})
        for (int channel = 0; channel < 3; ++channel) {
            // Four bytes a pixel, rows from the top: the corner at x 63, y 47 starts at (47 * 64 +
            // 63) * 4 = 12284. Alpha is not compared.
            const std::size_t i = (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4 + channel;
            EXPECT_NEAR(scaled[i], full[i], 2) << x << ',' << y;
        }
}

}  // namespace
}  // namespace velquora
