/*
 * Checks that synthesizeTone() gives repeatable samples that differ between two clips and scale
 * with loudness.
 */
#include "app/player/Tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace velquora {
namespace {

// Works in int, where the magnitude of -32768 fits; no samples give 0.
int peak(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t sample : samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest;
}

TEST(Tone, EachClipHasItsOwnToneAtTheLoudnessItIsGiven) {
    const auto click = synthesizeTone("click", 1);
    EXPECT_FALSE(click.empty());
    EXPECT_EQ(click, synthesizeTone("click", 1));
    EXPECT_NE(click, synthesizeTone("typewriter", 1));
    // The margin of 2 covers rounding to whole samples and the integer halving.
    EXPECT_NEAR(peak(synthesizeTone("click", 0.5f)), peak(click) / 2, 2);
    EXPECT_EQ(peak(synthesizeTone("click", 0)), 0) << "a muted source is silent";
    EXPECT_EQ(peak(synthesizeTone("click", 7)), peak(click)) << "loudness stops at full";
}

}  // namespace
}  // namespace velquora
