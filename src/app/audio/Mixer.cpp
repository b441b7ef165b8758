/*
 * Plays prebuilt clips and looping music as one 16-bit stream. A bank renders the recipes and
 * scores once per rate; after that play queues a voice, setMusic swaps the theme, and render sums
 * both into mix_, limits the sum and advances position_. That position is the clock voice starts
 * are measured against. Voices and music hold pointers into the bank, which clipBankAt keeps for
 * the rest of the program.
 */
#include "app/audio/Mixer.h"

#include "app/audio/Music.h"
#include "app/audio/Recipes.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace velquora::audio {

namespace {

constexpr float GlideSeconds = 0.02f;     // a music volume change
constexpr float CrossfadeSeconds = 0.3f;  // one theme giving way to another
constexpr float LimiterReleaseSeconds = 0.15f;

float clamp01(float x) { return x < 0 ? 0 : x > 1 ? 1 : x; }

// Moves `gain` toward `target` by at most `step`.
float glide(float gain, float target, float step) {
    return gain < target ? std::min(target, gain + step) : std::max(target, gain - step);
}

}  // namespace

ClipBank::ClipBank(int rate) : rate_(rate) {
    for (const Recipe& recipe : recipes()) clips_.emplace(recipe.clip, render(recipe, rate));
    // A theme named like a recipe would not replace it, as emplace keeps the entry that is already
    // there.
    for (const Score& score : scores()) clips_.emplace(score.clip, renderLoop(score, rate));
}

const std::vector<float>* ClipBank::find(std::string_view clip) const {
    const auto found = clips_.find(clip);
    return found == clips_.end() ? nullptr : &found->second;
}

const ClipBank& clipBankAt(int rate) {
    static std::mutex lock;
    static std::map<int, std::unique_ptr<ClipBank>> banks;
    const std::lock_guard guard(lock);
    auto& bank = banks[rate];
    // The bank is built under the lock, so a second caller for the same rate waits and then gets
    // the finished one.
    if (!bank) bank = std::make_unique<ClipBank>(rate);
    return *bank;
}

Mixer::Mixer(int rate) : bank_(&clipBankAt(rate)) { voices_.reserve(MaxVoices); }

bool Mixer::play(std::string_view clip, float loudness, std::optional<std::int64_t> at) {
    const std::vector<float>* samples = bank_->find(clip);
    if (!samples) return false;
    if (loudness <= 0) return true;
    if (voices_.size() == MaxVoices)
        voices_.erase(std::min_element(voices_.begin(), voices_.end(),
                                       [](const Voice& a, const Voice& b) { return a.start < b.start; }));
    voices_.push_back({samples, std::max(position_, at.value_or(position_)), 0, clamp01(loudness)});
    return true;
}

void Mixer::setMusic(std::string_view clip, float volume) {
    volume = clamp01(volume);
    // The same theme keeps its place in the loop and only changes volume.
    if (clip == music_.clip) {
        music_.target = volume;
        return;
    }
    fading_ = std::move(music_);
    fading_.target = 0;
    music_ = {.clip = std::string(clip), .samples = bank_->find(clip), .next = 0, .gain = 0, .target = volume};
}

void Mixer::addMusic(Music& music, int count) {
    if (!music.samples || music.samples->empty()) return;
    // The step is sized for a full swing from 0 to 1: at 44100 Hz a glide takes 882 samples and
    // the crossfade 13230, and a smaller change ends sooner.
    const float step = 1.0f / (static_cast<float>(rate()) * (&music == &fading_ ? CrossfadeSeconds : GlideSeconds));
    const std::vector<float>& loop = *music.samples;
    for (int i = 0; i < count; ++i) {
        music.gain = glide(music.gain, music.target, step);
        mix_[static_cast<std::size_t>(i)] += music.gain * loop[music.next];
        if (++music.next == loop.size()) music.next = 0;
    }
}

void Mixer::render(std::int16_t* out, int count) {
    if (count <= 0) return;
    mix_.assign(static_cast<std::size_t>(count), 0.0f);
    const std::int64_t end = position_ + count;
    for (Voice& voice : voices_) {
        if (voice.start >= end) continue;
        // With position_ at 1000, a voice due at 1200 begins at index 200 of this block; one
        // already running begins at 0 and goes on from its next sample.
        std::size_t at = static_cast<std::size_t>(std::max<std::int64_t>(0, voice.start - position_));
        for (; at < mix_.size() && voice.next < voice.samples->size(); ++at)
            mix_[at] += voice.gain * (*voice.samples)[voice.next++];
    }
    std::erase_if(voices_, [](const Voice& v) { return v.next >= v.samples->size(); });
    // A new theme comes in under the glide of its volume; the old one takes the crossfade's time.
    addMusic(music_, count);
    addMusic(fading_, count);
    // glide lands exactly on its target, so the gain does reach 0 and the old theme can be let go.
    if (fading_.samples && fading_.gain <= 0) fading_ = {};

    // An instant attack keeps every sample under the ceiling; the release lets the gain back up.
    const float release = 1.0f - 1.0f / (static_cast<float>(rate()) * LimiterReleaseSeconds);
    for (int i = 0; i < count; ++i) {
        const float x = mix_[static_cast<std::size_t>(i)];
        const float level = x < 0 ? -x : x;
        peak_ = std::max(level, peak_ * release);
        // peak_ is at least this sample's own level, so a peak of 1.762 is scaled by 0.5 to 0.881,
        // the ceiling.
        const float limited = peak_ > Ceiling ? x * (Ceiling / peak_) : x;
        const float scaled = limited * 32767.0f;
        out[i] =
            static_cast<std::int16_t>(scaled < 0 ? -static_cast<int>(0.5f - scaled) : static_cast<int>(scaled + 0.5f));
    }
    position_ = end;
}

}  // namespace velquora::audio
