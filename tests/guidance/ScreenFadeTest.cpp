#include "support/LevelTimeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace velquora {
namespace {

using testing::launchLevel;

struct CoverState {
    bool shown;
    bool enabled;
    float opacity;
};

// The cover in each of the `frames` frames after ImageFade() is called between frames.
std::vector<CoverState> fadeFrames(const testing::GameRun& run, int frames) {
    auto gm = run.gm();
    gm->ImageFade();
    std::vector<CoverState> states;
    for (int i = 0; i < frames; ++i) {
        run.engine->step();
        states.push_back({gm->f_image.object().shown(), gm->f_image.enabled(),
                          gm->f_image.object().canvasGroup().alpha()});
    }
    return states;
}

TEST(ScreenFade, CoversTheScreenFromAQuarterSecondToOneAndAQuarterSecondsAfterTheCall) {
    auto run = launchLevel(1);
    run.engine->step();
    ASSERT_FALSE(run.gm()->f_image.object().shown());
    const std::vector<CoverState> cover = fadeFrames(run, 120);  // cover[i]: frame i + 1 after the call

    EXPECT_TRUE(cover[0].shown);
    EXPECT_TRUE(cover[0].enabled);
    EXPECT_GT(cover[0].opacity, 0.0f);
    EXPECT_LT(cover[0].opacity, 0.1f);
    EXPECT_LT(cover[13].opacity, 1.0f) << "covered before a quarter second";
    for (int frame = 16; frame <= 75; ++frame)  // 0.27 s to 1.25 s, and the callers' switch at 1 s
        ASSERT_EQ(cover[frame - 1].opacity, 1.0f) << "frame " << frame;
    EXPECT_LT(cover[77].opacity, 1.0f) << "still covered after 1.3 s";
    for (int i = 1; i < 120; ++i) {
        ASSERT_GE(cover[i].opacity, 0.0f);
        ASSERT_LE(cover[i].opacity, 1.0f);
    }

    EXPECT_FALSE(cover[95].shown) << "uncovered by 1.6 s";
    EXPECT_FALSE(cover[95].enabled);
    EXPECT_EQ(cover[95].opacity, 0.0f);
    EXPECT_FALSE(cover.back().shown);
}

TEST(ScreenFade, IsFrozenAtTimeScaleZero) {
    auto run = launchLevel(1);
    run.engine->step();
    run.engine->setTimeScale(0);
    const std::vector<CoverState> cover = fadeFrames(run, 300);
    EXPECT_TRUE(cover.back().shown);
    EXPECT_EQ(cover.back().opacity, 0.0f);
}

// A cover object without a group opacity can never fill; the fade still ends and hides it.
TEST(ScreenFade, CoverWithoutGroupOpacityIsHiddenAfterTheHold) {
    auto run = launchLevel(1);
    run.engine->step();
    run.find("f_image").get()->remove<CanvasGroup>();
    const std::vector<CoverState> cover = fadeFrames(run, 90);
    EXPECT_TRUE(cover[0].shown);
    EXPECT_FALSE(cover.back().shown);
    EXPECT_FALSE(cover.back().enabled);
}

}  // namespace
}  // namespace velquora
