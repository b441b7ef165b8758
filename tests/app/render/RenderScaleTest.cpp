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

struct ScaleCase {
    const char* what;
    double pixelRatio;
    bool lowerWhenLate;
    double frameSeconds;
    int frames;
    float scale;
};

class ARenderScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ARenderScale, FollowsTheDensityAndIsLoweredOnlyByLateFramesWhenAsked) {
    const ScaleCase& c = GetParam();
    RenderScale scale;
    scale.setPixelRatio(c.pixelRatio);
    scale.setLowerWhenLate(c.lowerWhenLate);
    for (int frame = 0; frame < c.frames; ++frame) scale.frameShown(c.frameSeconds);
    EXPECT_NEAR(scale.scale(), c.scale, 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ARenderScale,
    ::testing::Values(ScaleCase{"a desktop screen", 1, true, 1.0 / 60, 600, 1},
                      ScaleCase{"below one pixel per CSS pixel counts as one", 0.5, false, 0, 0, 1},
                      ScaleCase{"a phone of ratio 3: half a side", 3, false, 0, 0, 0.5f},
                      ScaleCase{"a tablet of ratio 2", 2, false, 0, 0, 0.75f},
                      ScaleCase{"late frames without leave to lower", 3, false, 0.05, 600, 0.5f},
                      ScaleCase{"a few late frames", 3, true, 0.05, 23, 0.5f},
                      ScaleCase{"enough late frames lower it a step", 3, true, 0.05, 24, 0.5f * 0.85f},
                      ScaleCase{"a long run of late frames: the floor", 3, true, 0.05, 2400, 0.3f},
                      ScaleCase{"a desktop's floor", 1, true, 0.05, 2400, 0.75f},
                      ScaleCase{"stalls (a hidden page) are not late frames", 3, true, 2.0, 600, 0.5f},
                      ScaleCase{"a 30 Hz display's frames are late", 2, true, 1.0 / 30, 24, 0.75f * 0.85f}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return "Case" + std::to_string(info.index); });

TEST(RenderScale, FramesOnTimeCancelLateOnesAndANewRatioStartsAfresh) {
    RenderScale scale;
    scale.setPixelRatio(3);
    scale.setLowerWhenLate(true);
    for (int frame = 0; frame < 200; ++frame) scale.frameShown(frame % 2 ? 0.05 : 1.0 / 60);
    EXPECT_FLOAT_EQ(scale.scale(), 0.5f) << "every other frame late";
    for (int frame = 0; frame < 2400; ++frame) scale.frameShown(0.05);
    scale.setPixelRatio(3);
    EXPECT_FLOAT_EQ(scale.scale(), 0.3f) << "the same ratio again";
    scale.setPixelRatio(2);
    EXPECT_FLOAT_EQ(scale.scale(), 0.75f);
}

// The 3D view drawn at half the screen's size and copied over it covers the whole screen.
TEST(SceneTarget, AViewDrawnSmallerIsCopiedOverTheWholeScreen) {
    constexpr int Width = 64, Height = 48;
    OffscreenContext context(Width, Height);
    SceneRenderer renderer(modelLibrary());
    RenderList list;
    list.camera = RenderCamera{{0, 1, -4}, {}, 60};
    RenderItem box;
    box.position = {0, 1, 0};
    box.color = {1, 0, 0, 1};
    list.items.push_back(box);
    renderer.draw(list, Width, Height);
    const std::vector<std::uint8_t> full = context.pixels();
    SceneTarget target;
    glClearColor(0, 0, 0, 1);  // nothing of the full-size picture left
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(target.bind(Width / 2, Height / 2));
    renderer.draw(list, Width / 2, Height / 2);
    target.present(Width, Height);
    const std::vector<std::uint8_t> scaled = context.pixels();
    // The sky in every corner, the red box in the middle, as at full size.
    for (const auto& [x, y] : {std::pair{0, 0}, {Width - 1, 0}, {0, Height - 1}, {Width - 1, Height - 1},
                              {Width / 2, Height / 2}})
        for (int channel = 0; channel < 3; ++channel) {
            const std::size_t i = (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4 + channel;
            EXPECT_NEAR(scaled[i], full[i], 2) << x << ',' << y;
        }
}

}  // namespace
}  // namespace velquora
