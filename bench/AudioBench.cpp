// The mixer's cost: one second of output, as the device's callback renders it (1024 samples a
// call), with the level theme and a number of one-shots sounding; and rendering every clip
// and theme once, which a shell pays when it opens its output.

#include "app/audio/Mixer.h"
#include "app/audio/Recipes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace velquora::audio {
namespace {

void BM_MixOneSecond(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    Mixer mixer;
    mixer.setMusic("levelMusic", 1);
    std::vector<std::int16_t> buffer(1024);
    for (auto _ : state) {
        for (int v = 0; v < voices; ++v) mixer.play(v % 2 ? "win" : "captain-call", 0.5f);
        for (int done = 0; done < DefaultSampleRate; done += 1024) mixer.render(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetLabel("per second of audio");
}
BENCHMARK(BM_MixOneSecond)->Arg(0)->Arg(4)->Arg(Mixer::MaxVoices)->Unit(benchmark::kMicrosecond);

void BM_RenderEveryClipAndTheme(benchmark::State& state) {
    for (auto _ : state) {
        ClipBank bank(DefaultSampleRate);
        benchmark::DoNotOptimize(bank.find("click"));
    }
}
BENCHMARK(BM_RenderEveryClipAndTheme)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velquora::audio
