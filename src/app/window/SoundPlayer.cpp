#include "app/window/SoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace velquora {

SoundPlayer::SoundPlayer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::int16_t> SoundPlayer::tone(const AudioClip& clip, float loudness) {
    // A pitch from 330 to 1320 Hz chosen by the name, so that different clips sound different.
    const std::uint32_t hash = static_cast<std::uint32_t>(std::hash<std::string>{}(clip));
    const double frequency = 330.0 * std::pow(2.0, (hash % 25) / 12.0);
    constexpr double Seconds = 0.07;
    const int count = static_cast<int>(SampleRate * Seconds);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    const double amplitude = 12000.0 * std::clamp(loudness, 0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double envelope = std::exp(-t * 40);
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(amplitude * envelope * std::sin(2 * std::numbers::pi * frequency * t));
    }
    return samples;
}

void SoundPlayer::playNewOneShots(const Engine& engine) {
    // Counts are kept for live objects only, so the map does not grow with every scene load.
    std::map<std::uint64_t, int> counts;
    engine.forEachObject([&](SceneObject& object) {
        const AudioSource* source = object.component<AudioSource>();
        if (!source) return;
        counts[object.serial()] = source->oneShotCount;
        const auto played = playedCounts_.find(object.serial());
        if (source->oneShotCount == (played == playedCounts_.end() ? 0 : played->second)) return;
        if (device_ == 0 || muted_) return;
        const float loudness = source->lastOneShotVolumeScale * source->volume;
        if (loudness <= 0) return;
        const std::vector<std::int16_t> samples = tone(source->lastOneShotClip, loudness);
        SDL_QueueAudio(device_, samples.data(), static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t)));
    });
    playedCounts_ = std::move(counts);
}

}  // namespace velquora
