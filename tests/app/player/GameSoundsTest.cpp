// The game's sounds as a shell's output pulls them, paced by the game: the music of the shown
// looping source at its volume, the avatar's footsteps a step per stride, each one-shot and
// each piece of the game's feedback at its game frame's sample.

#include "app/player/GameSounds.h"
#include "levelplay/Tags.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velquora {
namespace {

constexpr int Rate = audio::DefaultSampleRate;
constexpr int SamplesPerFrame = Rate / 60;

struct PacedSounds : ::testing::Test {
    GameSounds sounds{Rate, true};
    std::unique_ptr<Engine> engine;
    ObjectRef music, avatar;
    std::vector<std::int16_t> heard;

    void SetUp() override {
        engine = testing::launchScene([this](Scene& scene) {
            SceneObject& source = scene.create("Music");
            source.add(AudioSource{.clip = "menuMusic", .loop = true, .volume = 1});
            source.setActive(false);
            music = source;
            SceneObject& rig = scene.create("Avatar");
            rig.setTag(Tags::Player);
            rig.add(Animator{});
            avatar = rig;
        });
    }

    // `frames` game frames, and the output rendered as far as they go.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->step();
            sounds.afterFrame(*engine);
        }
        const std::size_t due = static_cast<std::size_t>(engine->frame()) * SamplesPerFrame;
        const std::size_t from = heard.size();
        heard.resize(due);
        sounds.render(heard.data() + from, static_cast<int>(due - from));
    }

    int peakFrom(std::size_t from) const {
        int peak = 0;
        for (std::size_t i = from; i < heard.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(heard[i])));
        return peak;
    }

    // The samples where a sound begins after at least `gap` seconds of silence.
    std::vector<std::size_t> onsets(double gap = 0.05) const {
        std::vector<std::size_t> found;
        const auto quietEnough = static_cast<std::size_t>(gap * Rate);
        std::size_t quiet = Rate;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            if (std::abs(static_cast<int>(heard[i])) > 200) {
                if (quiet >= quietEnough) found.push_back(i);
                quiet = 0;
            } else {
                ++quiet;
            }
        }
        return found;
    }
};

TEST_F(PacedSounds, TheShownLoopingSourcePlaysItsThemeAtItsVolume) {
    run(30);
    EXPECT_EQ(peakFrom(0), 0) << "no music while its source is hidden";
    music.show();
    run(60);
    EXPECT_GT(peakFrom(heard.size() - Rate / 2), 5000);
    music.audioSource().setVolume(0);  // the sound toggle
    run(5);
    const std::size_t toggled = heard.size();
    run(60);
    EXPECT_EQ(peakFrom(toggled), 0);
    music.audioSource().setVolume(1);
    run(60);
    EXPECT_GT(peakFrom(heard.size() - Rate / 2), 5000);
}

TEST_F(PacedSounds, AWalkingOrRunningAvatarStepsOncePerStride) {
    struct Case {
        const char* flag;
        double stride;
    };
    for (const Case& gait : {Case{"walk", 0.45}, Case{"run", 0.3}}) {
        SCOPED_TRACE(gait.flag);
        heard.clear();
        SetUp();
        run(6);
        avatar.animator().setBool(gait.flag, true);
        const std::size_t started = heard.size();
        run(170);
        avatar.animator().setBool(gait.flag, false);
        run(60);
        const std::vector<std::size_t> steps = onsets();
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(170 / 60.0 / gait.stride) + 1) << "2.83 s of strides";
        EXPECT_NEAR(static_cast<double>(steps.front()), static_cast<double>(started), SamplesPerFrame);
        for (std::size_t i = 1; i < steps.size(); ++i)
            EXPECT_NEAR(static_cast<double>(steps[i] - steps[i - 1]) / Rate, gait.stride, 1.0 / 60);
    }
}

TEST_F(PacedSounds, AOneShotStartsAtItsGameFramesSample) {
    run(30);
    sounds.playOneShot("click", 0.7f);
    sounds.cue(audio::SoundCue::Win);  // a cue in the same frame starts on the same sample
    run(60);
    const std::vector<std::size_t> heardAt = onsets();
    ASSERT_EQ(heardAt.size(), 1u);
    EXPECT_NEAR(static_cast<double>(heardAt.front()), 30.0 * SamplesPerFrame, 2);
}

TEST_F(PacedSounds, AWrongDishBuzzesThenFalls) {
    run(30);
    sounds.cue(audio::SoundCue::WrongDish);
    run(120);
    const std::vector<std::size_t> heardAt = onsets(0.1);  // the buzz's two pulses count as one
    ASSERT_EQ(heardAt.size(), 2u) << "the buzz, then the fall";
    EXPECT_NEAR(static_cast<double>(heardAt[0]), 30.0 * SamplesPerFrame, 128);  // its attack's first 3 ms
    EXPECT_NEAR(static_cast<double>(heardAt[1] - heardAt[0]) / Rate, 0.7, 0.01);
}

TEST_F(PacedSounds, TheGamesFeedbackIsHeardFromItsFrameButNotWhatCameBefore) {
    engine->events().feedback.publish(Feedback::Win);  // before the sounds knew the engine
    run(30);
    EXPECT_EQ(peakFrom(0), 0);
    engine->events().feedback.publish(Feedback::Announcement);
    run(120);
    const std::vector<std::size_t> heardAt = onsets();
    ASSERT_EQ(heardAt.size(), 1u);
    EXPECT_NEAR(static_cast<double>(heardAt.front()), 30.0 * SamplesPerFrame, 2);
}

TEST_F(PacedSounds, MutedTheOutputIsSilentAndTheMusicGoesOnUnderneath) {
    music.show();
    sounds.setMuted(true);
    run(60);
    EXPECT_EQ(peakFrom(0), 0);
    sounds.setMuted(false);
    run(30);
    EXPECT_GT(peakFrom(heard.size() - Rate / 4), 5000);
}

TEST(GameSounds, AReleasedPacedOutputNoLongerWaitsForTheGame) {
    GameSounds sounds(Rate, true);
    sounds.release();
    std::vector<std::int16_t> out(4096);
    sounds.render(out.data(), 4096);  // returns at once
    SUCCEED();
}

}  // namespace
}  // namespace velquora
