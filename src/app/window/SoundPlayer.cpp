#include "app/window/SoundPlayer.h"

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

SoundPlayer::SoundPlayer(std::ostream& warnings, bool pacedByGame) : sounds_(audio::DefaultSampleRate, pacedByGame) {
    quietAlsaReports();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = sounds_.rate();
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 1024;
        wanted.callback = &SoundPlayer::fill;
        wanted.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (device_ == 0) {
        warnings << "velquora: no sound device (" << SDL_GetError() << "); sound is off\n";
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
    sounds_.release();  // a paced callback no longer waits for the game
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::fill(void* self, std::uint8_t* stream, int bytes) {
    static_cast<SoundPlayer*>(self)->sounds_.render(reinterpret_cast<std::int16_t*>(stream),
                                                    bytes / static_cast<int>(sizeof(std::int16_t)));
}

void SoundPlayer::finish() {
    if (device_ != 0) sounds_.finish(1);
}

}  // namespace velquora
