#pragma once
// Every voice of the game mixed into one output: one-shots of the clips, the looping music at
// its source's volume, a cap on voices and a limiter so that nothing clips. Not thread-safe: a
// shell calls it from its audio callback and its game thread under one lock.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velquora::audio {

inline constexpr int DefaultSampleRate = 44100;

// Every clip and theme rendered once at a rate, shared by the mixers of that rate.
class ClipBank {
public:
    explicit ClipBank(int rate);
    int rate() const { return rate_; }
    // The samples of `clip` (a recipe or a theme); null for an unknown name.
    const std::vector<float>* find(std::string_view clip) const;

private:
    int rate_;
    std::map<std::string, std::vector<float>, std::less<>> clips_;
};
const ClipBank& clipBankAt(int rate);

class Mixer {
public:
    static constexpr int MaxVoices = 32;
    // The limiter's ceiling: −1.1 dBFS, so that no output sample passes −1 dBFS.
    static constexpr float Ceiling = 0.8810f;

    explicit Mixer(int rate = DefaultSampleRate);

    int rate() const { return bank_->rate(); }
    // The output samples rendered so far.
    std::int64_t position() const { return position_; }
    int voices() const { return static_cast<int>(voices_.size()); }

    // Starts `clip` at `loudness` (0..1), from output sample `at` (now when absent or past).
    // With every voice taken the oldest gives way. An unknown clip plays nothing: false.
    bool play(std::string_view clip, float loudness, std::optional<std::int64_t> at = std::nullopt);
    // The looping music: `clip` ("" for none) at `volume` (0..1). A new clip fades in as the
    // old one fades out; a new volume glides there in a few milliseconds.
    void setMusic(std::string_view clip, float volume);
    // The next `count` samples, mono 16-bit.
    void render(std::int16_t* out, int count);

private:
    struct Voice {
        const std::vector<float>* samples;
        std::int64_t start;
        std::size_t next;
        float gain;
    };
    struct Music {
        std::string clip;
        const std::vector<float>* samples = nullptr;
        std::size_t next = 0;
        float gain = 0;
        float target = 0;
    };

    void addMusic(Music& music, int count);

    const ClipBank* bank_;
    std::vector<Voice> voices_;
    Music music_, fading_;
    std::vector<float> mix_;
    float peak_ = 0;  // the limiter's envelope
    std::int64_t position_ = 0;
};

}  // namespace velquora::audio
