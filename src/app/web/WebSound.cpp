#include "app/web/WebSound.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

namespace velquora {

namespace {

WebSound* current = nullptr;

}  // namespace

WebSound::WebSound() { current = this; }

WebSound::~WebSound() {
    if (current == this) current = nullptr;
}

}  // namespace velquora

extern "C" {

// The page's output: the next `count` samples at `rate`, signed 16-bit mono; valid until the
// next call. Silence when there is no game; a count of 0 only sets the rate.
EMSCRIPTEN_KEEPALIVE const std::int16_t* velquora_web_audio(int count, int rate) {
    static std::vector<std::int16_t> samples;
    samples.assign(static_cast<std::size_t>(count > 0 ? count : 0), 0);
    if (!velquora::current) return samples.data();
    velquora::current->sounds().setRate(rate);
    if (count > 0) velquora::current->sounds().render(samples.data(), count);
    return samples.data();
}

}  // extern "C"
