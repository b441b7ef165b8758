#pragma once
// The game's music: short scores written here and played by the synthesizer as seamless loops.

#include "app/audio/Synth.h"

#include <string_view>
#include <vector>

namespace velquora::audio {

// A note of a part: when (in beats from the loop's start), how long, which key (MIDI number).
struct Note {
    float beat;
    float beats;
    int key;
};

// One instrument: the layer that sounds each note (its start, length and pitch come from the note).
struct Part {
    Layer voice;
    std::vector<Note> notes;
};

struct Score {
    std::string_view clip;
    std::string_view character;
    float beatsPerMinute;
    int beats;  // the loop's length
    std::vector<Part> parts;
    std::vector<Layer> beds;  // sounds held under the whole loop (the cabin's hum)
};

const std::vector<Score>& scores();
const Score* scoreFor(std::string_view clip);
// The equal-tempered frequency of MIDI key `key` (69 is A 440 Hz).
float keyHz(int key);
// One pass of the loop at `rate`: notes ringing past the end, and the beds, carry over into
// its start, so that playing it again and again is seamless.
std::vector<float> renderLoop(const Score& score, int rate);

}  // namespace velquora::audio
