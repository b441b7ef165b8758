#pragma once
// What the player hears, for any shell: the one-shots the scripts play, the game's feedback, the
// music of the looping source on screen at its volume, and the avatar's footsteps, mixed by one
// mixer that the shell's audio output pulls from. Thread-safe: the output may render on its
// own thread while the game thread plays.
//
// A shell either lets the output run at its own pace (a player: sounds start at the next
// buffer), or paces it by the game (an off-screen run: each sound starts at the sample of its
// game frame, and the output waits for the game).

#include "app/audio/Mixer.h"
#include "app/audio/Recipes.h"
#include "platform/ObjectRef.h"
#include "platform/Services.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace velquora {

class Engine;

class GameSounds final : public SoundService {
public:
    explicit GameSounds(int rate = audio::DefaultSampleRate, bool pacedByGame = false);

    int rate() const;
    // Renders at `rate` from now on (a browser's output may not run at the default rate); the
    // sounds playing start over silent.
    void setRate(int rate);
    // Silent output (F2); the mix goes on underneath, so unmuting resumes the music in place.
    void setMuted(bool muted);
    bool muted() const;

    void playOneShot(const std::string& clip, float loudness) override;
    // Something the game wants the player to notice.
    void cue(audio::SoundCue cue);
    // After each game frame: the feedback the game published is heard, the music and the
    // footsteps follow what is on screen, and a paced output may render up to the end of this
    // frame.
    void afterFrame(Engine& engine);

    // The output's next `count` samples. Paced by the game, it waits until the game has run
    // past them or the run has ended.
    void render(std::int16_t* out, int count);
    // A paced run has ended: the output no longer waits for the game.
    void release();
    // release(), then returns once the output has rendered every frame the game ran and the
    // sounds started in the last have rung out, or after the real time those samples last and
    // `slack` seconds.
    void finish(double slack);

private:
    void followFeedback(Engine& engine);
    void followScenes(const Engine& engine);
    void followMusic();
    void followFootsteps(const Engine& engine);
    // `clip` from the current frame (paced) or the next buffer, `after` seconds later.
    void play(std::string_view clip, float loudness, double after = 0);

    int rate_;
    const bool paced_;
    mutable std::mutex lock_;
    std::condition_variable advanced_;  // the game clock moved, or the output rendered
    audio::Mixer mixer_;
    bool muted_ = false;
    bool finished_ = false;
    std::int64_t gameClock_ = 0;  // samples of game frames run (paced)
    double frameRemainder_ = 0;

    // What the sounds follow, found again when the scenes change and once a second.
    const Engine* feedbackSource_ = nullptr;
    std::uint64_t feedbackHeard_ = 0;
    const Engine* engine_ = nullptr;
    std::vector<std::uint64_t> scenes_;
    long nextScan_ = 0;
    std::vector<ObjectRef> musicSources_;
    std::vector<ObjectRef> avatars_;
    double strideLeft_ = 0;  // seconds of game time to the next footstep
};

}  // namespace velquora
