// The window's audio as a player hears it, written by SDL's disk driver during an off-screen run.
#include "app/audio/Mixer.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace velquora {
namespace {

constexpr int Rate = audio::DefaultSampleRate;
constexpr int BufferSamples = 1024;  // the device's buffer

// The first frame of the trace line containing `text`, or −1.
long frameOf(const std::string& trace, const std::string& text) {
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (line.find(text) != std::string::npos) return std::stol(line);
    return -1;
}

// Where `clip` best matches `recording` within `reach` samples of `around`, and how well
// (normalised correlation over the clip's first `span` samples).
struct Match {
    long at = -1;
    double correlation = 0;
};
Match findClip(const std::vector<float>& recording, const std::string& clip, long around, long reach,
               std::size_t span) {
    const std::vector<float>& shape = *audio::clipBankAt(Rate).find(clip);
    span = std::min(span, shape.size());
    double shapeEnergy = 0;
    for (std::size_t i = 0; i < span; ++i) shapeEnergy += static_cast<double>(shape[i]) * shape[i];
    Match best;
    for (long at = std::max(0L, around - reach); at <= around + reach; ++at) {
        if (static_cast<std::size_t>(at) + span > recording.size()) break;
        double dot = 0, energy = 0;
        for (std::size_t i = 0; i < span; ++i) {
            const double x = recording[static_cast<std::size_t>(at) + i];
            dot += x * shape[i];
            energy += x * x;
        }
        const double correlation = energy > 0 ? dot / std::sqrt(energy * shapeEnergy) : 0;
        if (correlation > best.correlation) best = {at, correlation};
    }
    return best;
}

TEST(SoundOutput, AnOffScreenPlayWritesEachSoundAtItsTraceFrame) {
    testing::TempFolder folder("velquora-sound");
    const std::string audioFile = folder.path() / "audio.raw", traceFile = folder.path() / "run.trace";
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
        testing::limitChild(RLIM_INFINITY, false, 120);
        testing::execChild({VELQUORA_WINDOW_PATH, "--scene", "Loading", "--pref", "Quest=1", "--size", "160x120",
                            "--trace", traceFile, "--play", VELQUORA_SCENARIO_DIR "/level2-seat-belts-and-call.txt"});
    }
    const testing::ProcessEnd end = testing::waitForEnd(child);
    ASSERT_TRUE(end.exited && end.status == 0) << "status " << end.status;

    const std::string trace = testing::readFile(traceFile);
    const std::string bytes = testing::readFile(audioFile);
    std::vector<float> recording(bytes.size() / 2);
    for (std::size_t i = 0; i < recording.size(); ++i) {
        std::int16_t sample;
        std::memcpy(&sample, bytes.data() + 2 * i, 2);
        recording[i] = sample / 32768.0f;
    }
    const long lastFrame = std::stol(trace.substr(trace.rfind('\n', trace.size() - 2) + 1));
    const double samplesPerFrame = Rate / 60.0;
    EXPECT_GE(static_cast<double>(recording.size()), lastFrame * samplesPerFrame) << "the audio stops before the run";
    // The level's theme under it all, and no sample past −1 dBFS.
    float peak = 0;
    for (const float sample : recording) peak = std::max(peak, std::abs(sample));
    EXPECT_LE(peak, 0.8913f);
    double energy = 0;
    for (std::size_t i = 6 * Rate; i < 10 * Rate && i < recording.size(); ++i) energy += recording[i] * recording[i];
    EXPECT_GT(std::sqrt(energy / (4 * Rate)), 0.003) << "the level theme is not heard";

    struct Expected {
        const char* clip;
        const char* traceLine;  // the trace line of the frame it plays on
        std::size_t span;       // how much of it to match
    };
    const Expected expected[] = {
        {"click", "analytics \"Level Play2\"", 1500},  // the instruction card's OK button
        {"announcement", "log Character0", 8000},      // the seat belts announced
        {"win", "pref-set TotalScore", 8000},          // the win panel with the new score
    };
    for (const Expected& sound : expected) {
        const long frame = frameOf(trace, sound.traceLine);
        ASSERT_GE(frame, 0) << sound.traceLine;
        const long at = std::lround(frame * samplesPerFrame);
        const Match match = findClip(recording, sound.clip, at, 4 * BufferSamples, sound.span);
        EXPECT_GT(match.correlation, 0.8) << sound.clip << " not heard near frame " << frame;
        EXPECT_LE(std::abs(match.at - at), BufferSamples)
            << sound.clip << " heard at sample " << match.at << ", frame " << frame << " is sample " << at;
    }
}

}  // namespace
}  // namespace velquora
