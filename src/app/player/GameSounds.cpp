#include "app/player/GameSounds.h"

#include "levelplay/Tags.h"
#include "platform/Components.h"
#include "platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace velquora {

namespace {

constexpr float CueLoudness = 0.8f;
constexpr double FailAfterWrongDish = 0.7;  // seconds: the buzz is over
// Seconds of game time a stride takes, and how loud its step is.
constexpr double WalkStride = 0.45, RunStride = 0.3;
constexpr float WalkStepLoudness = 0.35f, RunStepLoudness = 0.5f;
constexpr long RescanFrames = 60;
// How long a paced output plays on after the last frame: the longest clip rings out.
constexpr double RingOutSeconds = 2;

// The cue a piece of feedback is heard as; none for a notice that is only read.
std::optional<audio::SoundCue> cueOf(Feedback feedback) {
    using audio::SoundCue;
    switch (feedback) {
        case Feedback::TaskDone:
            return SoundCue::TaskDone;
        case Feedback::Announcement:
            return SoundCue::Announcement;
        case Feedback::CaptainCall:
            return SoundCue::CaptainCall;
        case Feedback::Parachute:
            return SoundCue::Parachute;
        case Feedback::OrderTaken:
            return SoundCue::OrderTaken;
        case Feedback::DishServed:
            return SoundCue::DishServed;
        case Feedback::WrongDish:
            return SoundCue::WrongDish;
        case Feedback::Win:
            return SoundCue::Win;
        case Feedback::TimeUp:
            return SoundCue::TimeUp;
        case Feedback::DoorMoved:
            return SoundCue::Door;
        case Feedback::LevelLocked:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

GameSounds::GameSounds(int rate, bool pacedByGame) : rate_(rate), paced_(pacedByGame), mixer_(rate) {}

int GameSounds::rate() const {
    const std::lock_guard guard(lock_);
    return rate_;
}

void GameSounds::setRate(int rate) {
    const std::lock_guard guard(lock_);
    if (rate == rate_ || rate < 8000 || rate > 192000) return;
    rate_ = rate;
    mixer_ = audio::Mixer(rate);
}

void GameSounds::setMuted(bool muted) {
    const std::lock_guard guard(lock_);
    muted_ = muted;
}

bool GameSounds::muted() const {
    const std::lock_guard guard(lock_);
    return muted_;
}

void GameSounds::play(std::string_view clip, float loudness, double after) {
    const std::lock_guard guard(lock_);
    const std::int64_t delay = static_cast<std::int64_t>(after * rate_);
    mixer_.play(clip, loudness, (paced_ ? gameClock_ : mixer_.position()) + delay);
}

void GameSounds::playOneShot(const std::string& clip, float loudness) { play(clip, loudness); }

void GameSounds::cue(audio::SoundCue cue) {
    play(audio::clipOf(cue), CueLoudness);
    // A wrong dish fails the level: its buzz, then the fall.
    if (cue == audio::SoundCue::WrongDish) play(audio::clipOf(audio::SoundCue::Fail), CueLoudness, FailAfterWrongDish);
}

void GameSounds::afterFrame(Engine& engine) {
    followFeedback(engine);
    followScenes(engine);
    followMusic();
    followFootsteps(engine);
    if (!paced_) return;
    {
        const std::lock_guard guard(lock_);
        frameRemainder_ += engine.frameDuration() * rate_;
        const auto whole = static_cast<std::int64_t>(frameRemainder_);
        gameClock_ += whole;
        frameRemainder_ -= static_cast<double>(whole);
    }
    advanced_.notify_all();
}

void GameSounds::followFeedback(Engine& engine) {
    const FeedbackChannel& feedback = engine.events().feedback;
    // A new engine's earlier feedback is not news.
    if (feedbackSource_ != &engine) {
        feedbackSource_ = &engine;
        feedbackHeard_ = feedback.published();
    }
    for (const Feedback heard : feedback.since(feedbackHeard_))
        if (const std::optional<audio::SoundCue> heardAs = cueOf(heard)) cue(*heardAs);
}

void GameSounds::followScenes(const Engine& engine) {
    std::vector<std::uint64_t> scenes;
    for (const auto& scene : engine.scenes())
        scenes.push_back(scene->roots().empty() ? 0 : scene->roots().front()->serial());
    // A shell may start a new run on a new engine, whose serials start over: its objects are gone.
    const auto gone = [](const ObjectRef& object) { return !object; };
    if (&engine == engine_ && scenes == scenes_ && engine.frame() < nextScan_ &&
        std::none_of(musicSources_.begin(), musicSources_.end(), gone) &&
        std::none_of(avatars_.begin(), avatars_.end(), gone))
        return;
    engine_ = &engine;
    scenes_ = std::move(scenes);
    nextScan_ = engine.frame() + RescanFrames;
    musicSources_.clear();
    avatars_.clear();
    engine.forEachObject([&](SceneObject& object) {
        if (const AudioSource* source = object.component<AudioSource>();
            source && source->loop && !source->clip.empty())
            musicSources_.emplace_back(object);
        if (object.tag() == Tags::Player) avatars_.emplace_back(object);
    });
}

void GameSounds::followMusic() {
    std::string clip;
    float volume = 0;
    for (const ObjectRef& source : musicSources_)
        if (source.shown()) {
            clip = source.audioSource().clip();
            volume = source.audioSource().volume();
            break;
        }
    const std::lock_guard guard(lock_);
    mixer_.setMusic(clip, volume);
}

void GameSounds::followFootsteps(const Engine& engine) {
    // The animator of the avatar on screen: on the rig itself or on its first child that has one.
    AnimatorRef animator;
    for (const ObjectRef& avatar : avatars_) {
        if (!avatar.shown()) continue;
        for (int i = -1; i < avatar.childCount() && !animator; ++i) {
            const ObjectRef body = i < 0 ? avatar : avatar.child(i);
            if (body.shown() && body.animator()) animator = body.animator();
        }
        if (animator) break;
    }
    const bool running = animator && animator.getBool("run");
    const bool walking = !running && animator && animator.getBool("walk");
    if (!running && !walking) {
        strideLeft_ = 0;  // the next stride starts with its step
        return;
    }
    strideLeft_ -= engine.deltaTime();
    if (strideLeft_ > 0) return;
    strideLeft_ += running ? RunStride : WalkStride;
    if (strideLeft_ <= 0) strideLeft_ = running ? RunStride : WalkStride;
    play(audio::FootstepClip, running ? RunStepLoudness : WalkStepLoudness);
}

void GameSounds::render(std::int16_t* out, int count) {
    std::unique_lock guard(lock_);
    if (paced_) advanced_.wait(guard, [&] { return finished_ || gameClock_ >= mixer_.position() + count; });
    mixer_.render(out, count);
    if (muted_) std::fill(out, out + count, std::int16_t{0});
    guard.unlock();
    advanced_.notify_all();
}

void GameSounds::release() {
    {
        const std::lock_guard guard(lock_);
        finished_ = true;
    }
    advanced_.notify_all();
}

void GameSounds::finish(double slack) {
    release();
    std::unique_lock guard(lock_);
    const std::int64_t end = paced_ ? gameClock_ + static_cast<std::int64_t>(RingOutSeconds * rate_) : 0;
    // An output that plays in real time needs the time of what it has not played yet.
    const double behind = static_cast<double>(std::max<std::int64_t>(0, end - mixer_.position())) / rate_;
    advanced_.wait_for(guard, std::chrono::duration<double>(behind + slack), [&] { return mixer_.position() >= end; });
}

}  // namespace velquora
