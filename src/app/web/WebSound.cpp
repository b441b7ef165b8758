/*
 * Plays a one-shot by synthesizing its clip's tone at the given loudness and passing the samples
 * to the page's script; zero or negative loudness plays nothing.
 */
#include "app/web/WebSound.h"

#include "app/player/Tone.h"

#include <cstdint>
#include <vector>

// WebShell.js
extern "C" void velquora_page_play(const std::int16_t* samples, int count, int rate);

namespace velquora {

void WebSound::playOneShot(const std::string& clip, float loudness) {
    if (loudness <= 0) return;
    const std::vector<std::int16_t> samples = synthesizeTone(clip, loudness);
    velquora_page_play(samples.data(), static_cast<int>(samples.size()), ToneSampleRate);
}

}  // namespace velquora
