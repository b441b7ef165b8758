// Every clip and theme as the mixer plays it, as 16-bit PCM: natively written to a file, and
// from WebAssembly handed to Node, so that web/test can see both builds give the same bytes.
#include "app/audio/Mixer.h"
#include "app/audio/Music.h"
#include "app/audio/Recipes.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

std::vector<std::int16_t> everyClip() {
    using namespace velquora::audio;
    std::vector<std::int16_t> pcm;
    const auto renderInto = [&](Mixer& mixer, int count) {
        const std::size_t from = pcm.size();
        pcm.resize(from + static_cast<std::size_t>(count));
        mixer.render(pcm.data() + from, count);
    };
    for (const Recipe& recipe : recipes()) {
        Mixer mixer;
        mixer.play(recipe.clip, 1);
        renderInto(mixer, samplesFor(recipe.seconds, DefaultSampleRate));
    }
    for (const Score& score : scores()) {
        Mixer mixer;
        mixer.setMusic(score.clip, 1);
        renderInto(mixer, 3 * DefaultSampleRate);
    }
    // Everything at once, over the limiter.
    Mixer mixer;
    mixer.setMusic("levelMusic", 1);
    for (const Recipe& recipe : recipes()) mixer.play(recipe.clip, 1);
    renderInto(mixer, 2 * DefaultSampleRate);
    return pcm;
}

}  // namespace

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
std::vector<std::int16_t> pcm;
}  // namespace

extern "C" {
// Renders the PCM; its samples, valid until the next render.
EMSCRIPTEN_KEEPALIVE const std::int16_t* velquora_audio_pcm() {
    pcm = everyClip();
    return pcm.data();
}
EMSCRIPTEN_KEEPALIVE int velquora_audio_pcm_count() { return static_cast<int>(pcm.size()); }
}  // extern "C"

#else
int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: audio-pcm FILE   (writes every clip and theme as 16-bit PCM to FILE)\n");
        return argc == 2 ? 0 : 2;
    }
    const std::vector<std::int16_t> pcm = everyClip();
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file || std::fwrite(pcm.data(), sizeof pcm[0], pcm.size(), file) != pcm.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "audio-pcm: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
#endif
