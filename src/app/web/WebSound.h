#pragma once
// The sound service of the browser: each one-shot the scripts play is heard as its tone through
// WebAudio, once the player's first touch, click or key has let the page make sound.

#include "platform/Services.h"

namespace velquora {

class WebSound final : public SoundService {
public:
    void playOneShot(const std::string& clip, float loudness) override;
};

}  // namespace velquora
