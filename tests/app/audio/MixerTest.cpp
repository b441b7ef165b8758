/*
 * Checks the mixer by rendering its output offline and measuring the 16-bit samples, so no sound
 * device takes part. Each test sets up its own mixer, and successive renders of it continue one
 * timeline, which the scheduling, fade and glide checks rely on. Reference renders of single clips
 * come from separate mixers and leave the tested one untouched.
 */
#include "AudioRenders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velquora::audio {
namespace {

using testing::MinusOneDbfs;
using testing::peakOf;
using testing::renderAlone;

std::vector<std::int16_t> renderFor(Mixer& mixer, int count) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(count));
    mixer.render(out.data(), count);
    return out;
}

// Index of the first nonzero sample, or -1 when all are zero.
int firstAudible(const std::vector<std::int16_t>& samples) {
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (samples[i] != 0) return static_cast<int>(i);
    return -1;
}

TEST(Mixer, TwoOneShotsStartedTogetherSoundTogether) {
    constexpr int Count = 4410;
    Mixer mixer;
    mixer.play("click", 0.3f);
    mixer.play("order-taken", 0.3f);
    const std::vector<std::int16_t> both = renderFor(mixer, Count);
    const std::vector<std::int16_t> click = renderAlone("click", Count);
    const std::vector<std::int16_t> pop = renderAlone("order-taken", Count);
    // Quiet enough for the limiter to stay out: the mix is the sum of the two, sample by sample.
    for (int i = 0; i < Count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The references were rendered at loudness 1, so they are scaled here: samples 1000 and
        // -400 give 300 - 120 = 180, and 178 to 182 pass.
        const int expected = static_cast<int>(std::lround(0.3 * click[at] + 0.3 * pop[at]));
        ASSERT_NEAR(both[at], expected, 2) << "at sample " << i;
    }
}

TEST(Mixer, SixtyFourOneShotsAtOnceNeitherClipNorTakeMoreThanTheCap) {
    Mixer mixer;
    // Every call must return true, even once the voices have reached the cap.
    for (int i = 0; i < 64; ++i) EXPECT_TRUE(mixer.play(i % 2 ? "win" : "wrong-dish", 1));
    EXPECT_EQ(mixer.voices(), Mixer::MaxVoices);
    const std::vector<std::int16_t> out = renderFor(mixer, DefaultSampleRate);
    EXPECT_LE(peakOf(out), MinusOneDbfs);
    // The lower bound keeps a mix that is merely turned far down from passing.
    EXPECT_GT(peakOf(out), 20000);
}

TEST(Mixer, AOneShotScheduledLaterStartsOnItsSample) {
    Mixer mixer;
    std::vector<std::int16_t> first = renderFor(mixer, 1000);
    // The start time counts from the mixer's first sample: 1000 are already rendered, so 1500
    // falls at index 500 of the next block.
    ASSERT_TRUE(mixer.play("click", 1, 1500));
    const std::vector<std::int16_t> next = renderFor(mixer, 2048);
    EXPECT_EQ(peakOf(first), 0);
    EXPECT_GE(firstAudible(next), 500);
    EXPECT_LE(firstAudible(next), 502);
    // A time already past plays at once.
    ASSERT_TRUE(mixer.play("click", 1, 10));
    EXPECT_LE(firstAudible(renderFor(mixer, 100)), 2);
}

TEST(Mixer, AnUnknownClipOrASilentOneShotPlaysNothing) {
    Mixer mixer;
    EXPECT_FALSE(mixer.play("no-such-clip", 1));
    // A known clip at loudness 0 is accepted, yet takes no voice.
    EXPECT_TRUE(mixer.play("click", 0));
    EXPECT_EQ(mixer.voices(), 0);
    EXPECT_EQ(peakOf(renderFor(mixer, 4410)), 0);
}

TEST(Mixer, TheMusicFollowsItsSourcesVolume) {
    Mixer mixer;
    mixer.setMusic("menuMusic", 1);
    EXPECT_GT(peakOf(renderFor(mixer, DefaultSampleRate)), 5000);
    mixer.setMusic("menuMusic", 0);  // the sound toggle
    renderFor(mixer, 2048);          // the glide down
    EXPECT_EQ(peakOf(renderFor(mixer, DefaultSampleRate)), 0);
    mixer.setMusic("menuMusic", 1);
    EXPECT_GT(peakOf(renderFor(mixer, DefaultSampleRate)), 5000);
    mixer.setMusic("", 1);  // no music: the theme fades away
    renderFor(mixer, DefaultSampleRate);
    EXPECT_EQ(peakOf(renderFor(mixer, 4410)), 0);
}

TEST(Mixer, AVolumeChangeGlidesWithoutAJump) {
    Mixer mixer;
    mixer.setMusic("menuMusic", 1);
    std::vector<std::int16_t> before = renderFor(mixer, DefaultSampleRate);
    mixer.setMusic("menuMusic", 0);
    const std::vector<std::int16_t> after = renderFor(mixer, 4096);
    int largest = 0;
    for (std::size_t i = 1; i < before.size(); ++i) largest = std::max(largest, std::abs(before[i] - before[i - 1]));
    // The music's own steepest step bounds the step across the seam between the two renders.
    EXPECT_LE(std::abs(after.front() - before.back()), largest);
}

}  // namespace
}  // namespace velquora::audio
