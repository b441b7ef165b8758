#pragma once
// The sound service through SDL audio: each one-shot the scripts play is heard as its tone.

#include "platform/Services.h"

#include <cstdint>
#include <iosfwd>

namespace velquora {

class SoundPlayer final : public SoundService {
public:
    // Opens the default output device; without one the player stays silent and says so in one
    // line on `warnings`.
    explicit SoundPlayer(std::ostream& warnings);
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool available() const { return device_ != 0; }
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

    void playOneShot(const std::string& clip, float loudness) override;

private:
    std::uint32_t device_ = 0;
    bool muted_ = false;
};

}  // namespace velquora
