#include "app/window/SoundPlayer.h"

#include "app/player/Tone.h"

#include <SDL.h>
#include <dlfcn.h>

#include <ostream>

namespace velquora {

namespace {

void ignoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes a report of its own to standard error for each device it cannot open; the player
// keeps those quiet and says in one line that sound is off. The library stays loaded: SDL loads
// the same one and so keeps the handler.
void quietAlsaReports() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa) return;
    using Report = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetReport = int (*)(Report);
    if (const auto set = reinterpret_cast<SetReport>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsaReport);
}

}  // namespace

SoundPlayer::SoundPlayer(std::ostream& warnings) {
    quietAlsaReports();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = ToneSampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 1024;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (device_ == 0) {
        warnings << "velquora: no sound device (" << SDL_GetError() << "); sound is off\n";
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::playOneShot(const std::string& clip, float loudness) {
    if (device_ == 0 || muted_ || loudness <= 0) return;
    const std::vector<std::int16_t> samples = synthesizeTone(clip, loudness);
    SDL_QueueAudio(device_, samples.data(), static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t)));
}

}  // namespace velquora
