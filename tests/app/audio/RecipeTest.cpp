/*
 * Renders the synthesised sound effects and looping themes and checks them by measurement rather
 * than by ear. Some tests pass each clip through the shared render helpers to 16-bit samples, then
 * compare peaks or averaged spectra. Others call the renderers directly and inspect the float
 * samples for length, audible end, loop seam and relative loudness. The rest look up clips by name
 * and check the pitch formula. No state is shared, so each test renders what it needs again.
 */
#include "AudioRenders.h"

#include "app/audio/Music.h"
#include "app/audio/Recipes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <set>
#include <string>

namespace velquora::audio {
namespace {

using testing::MinusOneDbfs;
using testing::peakOf;
using testing::renderAlone;

// The mean magnitude spectrum of `samples` over Hann-windowed frames of 2048 samples (hop 512).
std::vector<double> spectrumOf(const std::vector<std::int16_t>& samples) {
    // The radix-2 FFT below needs a power of two. The input is real, so the upper half of its bins
    // mirrors the lower and only Size / 2 magnitudes are kept.
    constexpr std::size_t Size = 2048;
    std::vector<double> mean(Size / 2, 0.0);
    std::vector<std::int16_t> padded = samples;
    // A clip shorter than one frame is padded with silence, so at least one frame is analysed and
    // the division by frames never divides by zero.
    if (padded.size() < Size) padded.resize(Size, 0);
    int frames = 0;
    // Only whole frames count, and a shorter tail is dropped: 3000 samples give frames at 0 and
    // 512, since 1024 + 2048 is past the end.
    for (std::size_t from = 0; from + Size <= padded.size(); from += 512, ++frames) {
        std::vector<std::complex<double>> x(Size);
        for (std::size_t i = 0; i < Size; ++i)
            x[i] = padded[from + i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / Size));
        // Radix-2 FFT, in place.
        for (std::size_t i = 1, j = 0; i < Size; ++i) {
            // Steps j through the bit-reversed counterpart of i by adding one from the top bit
            // down: i = 1 gives j = 1024, i = 2 gives 512, i = 3 gives 1536. Swapping only when i
            // < j keeps a pair from being swapped back.
            std::size_t bit = Size >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(x[i], x[j]);
        }
        for (std::size_t len = 2; len <= Size; len <<= 1) {
            const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
            for (std::size_t i = 0; i < Size; i += len) {
                std::complex<double> w = 1;
                for (std::size_t k = 0; k < len / 2; ++k, w *= turn) {
                    // Both inputs are copied before either slot is written, because the two
                    // results overwrite them.
                    const auto a = x[i + k], b = x[i + k + len / 2] * w;
                    x[i + k] = a + b;
                    x[i + k + len / 2] = a - b;
                }
            }
        }
        for (std::size_t k = 0; k < Size / 2; ++k) mean[k] += std::abs(x[k]);
    }
    for (double& m : mean) m /= frames;
    return mean;
}

// The Pearson correlation of two spectra.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    // Subtracting the means and dividing by the spreads removes overall level, so a louder copy of
    // a sound still scores 1. Both spectra must have the same length. A perfectly flat spectrum
    // gives 0 / 0, a NaN, which fails the caller's less-than check.
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
    ma /= static_cast<double>(a.size());
    mb /= static_cast<double>(b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb);
}

// Every recipe and theme, alone at full loudness through the limiter.
struct Rendered {
    std::string clip;
    std::vector<std::int16_t> samples;
};
std::vector<Rendered> everything() {
    std::vector<Rendered> all;
    for (const Recipe& recipe : recipes())
        all.push_back(
            {std::string(recipe.clip), renderAlone(recipe.clip, samplesFor(recipe.seconds, DefaultSampleRate))});
    for (const Score& score : scores())
        all.push_back({std::string(score.clip), testing::renderMusic(score.clip, 2 * DefaultSampleRate)});
    return all;
}

TEST(Recipes, EveryRecipeAndThemeSoundsAndPeaksAtMostMinusOneDbfs) {
    for (const Rendered& rendered : everything()) {
        const int peak = peakOf(rendered.samples);
        EXPECT_GT(peak, 3000) << rendered.clip << " is (nearly) silent";
        EXPECT_LE(peak, MinusOneDbfs) << rendered.clip;
    }
}

TEST(Recipes, EachRendersItsStatedLengthAndSoundsUntilNearItsEnd) {
    for (const Recipe& recipe : recipes()) {
        const std::vector<float> samples = render(recipe, DefaultSampleRate);
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(samplesFor(recipe.seconds, DefaultSampleRate)))
            << recipe.clip;
        // The last audible sample lies in the last fifth: the stated length is the sound's own.
        std::size_t last = 0;
        // In a silent render last stays 0, so the check below fails. With 10000 samples the last
        // audible one must be at index 8000 or later.
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (std::abs(samples[i]) > 1e-3f) last = i;
        EXPECT_GE(last, samples.size() * 4 / 5) << recipe.clip << " ends long before its stated length";
        for (const Layer& layer : recipe.layers)
            EXPECT_LE(layer.start + layer.length, recipe.seconds + 1e-4f) << recipe.clip << " has a layer cut short";
    }
}

// Below this normalised correlation of their mean spectra two sounds are told apart.
constexpr double AlikeCorrelation = 0.8;

TEST(Recipes, NoTwoClipsHaveAlikeSpectra) {
    const std::vector<Rendered> all = everything();
    std::vector<std::vector<double>> spectra;
    for (const Rendered& rendered : all) spectra.push_back(spectrumOf(rendered.samples));
    // Starting b after a compares each pair once and never a clip with itself.
    for (std::size_t a = 0; a < all.size(); ++a)
        for (std::size_t b = a + 1; b < all.size(); ++b)
            EXPECT_LT(correlation(spectra[a], spectra[b]), AlikeCorrelation) << all[a].clip << " and " << all[b].clip;
}

TEST(Recipes, EveryCueHasARecipeOfItsOwn) {
    std::set<std::string_view> clips;
    // Relies on the cues being numbered without gaps from 0 to Door; a cue placed after Door would
    // not be visited.
    for (int cue = 0; cue <= static_cast<int>(SoundCue::Door); ++cue) {
        const std::string_view clip = clipOf(static_cast<SoundCue>(cue));
        EXPECT_NE(recipeFor(clip), nullptr) << clip;
        clips.insert(clip);
    }
    // The set drops duplicates, so its size matches the number of cues only if no two share a clip
    // name.
    EXPECT_EQ(clips.size(), static_cast<std::size_t>(SoundCue::Door) + 1);
    EXPECT_NE(recipeFor(FootstepClip), nullptr);
    EXPECT_NE(recipeFor("click"), nullptr);
}

TEST(Music, EachThemeLoopsSeamlessly) {
    for (const Score& score : scores()) {
        const std::vector<float> loop = renderLoop(score, DefaultSampleRate);
        ASSERT_FALSE(loop.empty());
        float largestStep = 0;
        // The jump from the last sample back to the first may be no larger than the biggest step
        // inside the loop, so the seam is judged against the theme's own waveform instead of a
        // fixed limit.
        for (std::size_t i = 1; i < loop.size(); ++i)
            largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
        EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep) << score.clip;
        // Length follows from tempo: 8 beats at 120 per minute would last 60 / 120 * 8 = 4
        // seconds.
        EXPECT_EQ(loop.size(),
                  static_cast<std::size_t>(samplesFor(60.0f / score.beatsPerMinute * score.beats, DefaultSampleRate)))
            << score.clip;
    }
}

TEST(Music, TheLevelThemeIsQuieterThanTheMenuTheme) {
    const auto rms = [](const std::vector<float>& s) {
        double sum = 0;
        for (const float x : s) sum += static_cast<double>(x) * x;
        return std::sqrt(sum / static_cast<double>(s.size()));
    };
    // A ratio of 0.6 in RMS is about 4.4 dB.
    EXPECT_LT(rms(renderLoop(*scoreFor("levelMusic"), DefaultSampleRate)),
              0.6 * rms(renderLoop(*scoreFor("menuMusic"), DefaultSampleRate)));
}

TEST(Music, KeysAreEqualTempered) {
    // Twelve keys make an octave, so key 57 has half the frequency of key 69. Key 60 lies nine
    // below 69: 440 * 2^(-9/12) is about 261.63.
    EXPECT_FLOAT_EQ(keyHz(69), 440.0f);
    EXPECT_FLOAT_EQ(keyHz(57), 220.0f);
    EXPECT_NEAR(keyHz(60), 261.6256f, 0.01f);
    EXPECT_NEAR(keyHz(36), 65.4064f, 0.01f);
    EXPECT_NEAR(keyHz(84), 1046.502f, 0.05f);
}

}  // namespace
}  // namespace velquora::audio
