/*
 * Holds the themes as lists of notes and turns each into one pass of samples that can be repeated
 * without a seam. Small helpers lay keys out in beats, keyHz gives a key its pitch, and renderLoop
 * sounds the notes through addLayer at the score's tempo. It renders past the loop's end and then
 * folds that tail onto the beginning. The scores are built on the first call and kept, so the
 * pointers scoreFor returns stay valid.
 */
#include "app/audio/Music.h"

#include <algorithm>

namespace velquora::audio {

namespace {

// Seconds a bed fades in at the loop's start and out past its end, folded over each other.
constexpr float BedCrossfade = 0.5f;

Layer pluck(Wave wave, float gain, float release, int decayPower) {
    return {.wave = wave, .gain = gain, .attack = 0.006f, .release = release, .decayPower = decayPower};
}

// A part playing `keys` one after another, each `beats` long, from `beat`.
std::vector<Note> run(float beat, float beats, std::initializer_list<int> keys) {
    std::vector<Note> notes;
    for (const int key : keys) {
        // A key of 0 is a rest: no note is added, yet the beat moves on. The menu tune's 88, 0, 0,
        // 0 thus sounds once in four beats.
        if (key > 0) notes.push_back({beat, beats, key});
        beat += beats;
    }
    return notes;
}

std::vector<Note> chords(float beats, std::initializer_list<std::initializer_list<int>> chordKeys) {
    std::vector<Note> notes;
    float beat = 0;
    for (const auto& chord : chordKeys) {
        // The keys of a chord share one start and length; only the next chord moves the beat.
        for (const int key : chord) notes.push_back({beat, beats, key});
        beat += beats;
    }
    return notes;
}

std::vector<Note> joined(std::initializer_list<std::vector<Note>> parts) {
    std::vector<Note> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The parts fill their score's 16 beats, which keeps the loop even: the level arpeggio joins four
// runs of eight half beats, started at 0, 4, 8 and 12. Its beds come round evenly too, since 96
// beats a minute makes a 10 second loop, in which the 0.4 Hz tremolo turns 4 times and the 110 Hz
// tone 1100 times.
std::vector<Score> makeScores() {
    std::vector<Score> all;
    // C, A minor, F, G: a bright tune over a walking bass and a soft pad.
    all.push_back(
        {"menuMusic",
         "a bright, bouncy tune in C over bass and pad",
         120,
         16,
         {{pluck(Wave::Triangle, 0.22f, 0.05f, 1),
           run(0, 1, {76, 79, 81, 79, 76, 72, 74, 76, 77, 81, 84, 81, 79, 77, 76, 74})},
          {pluck(Wave::Square, 0.04f, 0.05f, 2), run(0, 1, {88, 0, 0, 0, 84, 0, 0, 0, 89, 0, 0, 0, 86, 0, 0, 0})},
          {pluck(Wave::Triangle, 0.3f, 0.04f, 1),
           run(0, 1, {48, 55, 48, 55, 45, 52, 45, 52, 41, 48, 41, 48, 43, 50, 43, 50})},
          {{.wave = Wave::Sine, .gain = 0.06f, .attack = 0.2f, .release = 0.3f, .decayPower = 0},
           chords(4, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}})}},
         {}});
    // A minor, F, C, G, slow and soft, with the cabin's hum under it.
    all.push_back(
        {"levelMusic",
         "a slow, soft arpeggio in A minor over the cabin's hum",
         96,
         16,
         {{pluck(Wave::Triangle, 0.07f, 0.1f, 2),
           joined({run(0, 0.5f, {57, 60, 64, 69, 64, 60, 57, 60}), run(4, 0.5f, {53, 57, 60, 65, 60, 57, 53, 57}),
                   run(8, 0.5f, {48, 52, 55, 60, 55, 52, 48, 52}), run(12, 0.5f, {55, 59, 62, 67, 62, 59, 55, 59})})},
          {{.wave = Wave::Sine, .gain = 0.035f, .attack = 0.4f, .release = 0.5f, .decayPower = 0},
           chords(4, {{45, 57, 64}, {41, 53, 60}, {36, 48, 55}, {43, 55, 62}})}},
         {{.wave = Wave::Noise,
           .fromHz = 260,
           .toHz = 260,
           .gain = 0.09f,
           .decayPower = 0,
           .tremoloHz = 0.4f,
           .tremoloDepth = 0.2f,
           .highpassHz = 45,
           .seed = 71},
          {.wave = Wave::Sine, .fromHz = 110, .toHz = 110, .gain = 0.02f, .decayPower = 0}}});
    // F, D minor, B flat, C: a quick, light shop tune.
    all.push_back({"shop",
                   "a quick, light tune in F for the shop",
                   132,
                   16,
                   {{pluck(Wave::Sine, 0.25f, 0.04f, 2),
                     run(0, 0.5f, {77, 81, 84, 81, 77, 0, 72, 0, 74, 77, 81, 77, 74, 0, 69, 0,
                                   70, 74, 77, 74, 70, 0, 74, 0, 72, 76, 79, 76, 72, 0, 67, 0})},
                    {pluck(Wave::Triangle, 0.28f, 0.04f, 1),
                     run(0, 1, {41, 48, 41, 48, 38, 45, 38, 45, 46, 53, 46, 53, 48, 55, 48, 55})}},
                   {}});
    return all;
}

}  // namespace

const std::vector<Score>& scores() {
    static const std::vector<Score> all = makeScores();
    return all;
}

const Score* scoreFor(std::string_view clip) {
    const auto& all = scores();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Score& s) { return s.clip == clip; });
    return found == all.end() ? nullptr : &*found;
}

float keyHz(int key) {
    // The twelve steps above A, as 2^(n/12).
    static constexpr float Steps[12] = {1.0f,        1.05946309f, 1.12246205f, 1.18920712f, 1.25992105f, 1.33483985f,
                                        1.41421356f, 1.49830708f, 1.58740105f, 1.68179283f, 1.78179744f, 1.88774863f};
    const int fromA = key - 69;
    // Integer division cuts toward zero, so keys below A are shifted by 11 to round down instead.
    // Key 60 gives fromA -9 and octave -1, hence step 3: 440 * 1.1892, halved once, is 261.6 Hz.
    const int octave = fromA >= 0 ? fromA / 12 : -((11 - fromA) / 12);
    float hz = 440.0f * Steps[fromA - octave * 12];
    for (int i = 0; i < octave; ++i) hz *= 2;
    for (int i = 0; i > octave; --i) hz *= 0.5f;
    return hz;
}

std::vector<float> renderLoop(const Score& score, int rate) {
    const float secondsPerBeat = 60.0f / score.beatsPerMinute;
    const float loopSeconds = secondsPerBeat * static_cast<float>(score.beats);
    const std::size_t loop = static_cast<std::size_t>(samplesFor(loopSeconds, rate));
    // addLayer cuts off whatever runs past the buffer, so the buffer must cover the end of the
    // last note and the beds' tail. The menu theme has an 8 second loop and a buffer of 8.5
    // seconds.
    float longest = BedCrossfade;
    for (const Part& part : score.parts)
        for (const Note& note : part.notes) longest = std::max(longest, (note.beat + note.beats) * secondsPerBeat);
    std::vector<float> samples(
        static_cast<std::size_t>(samplesFor(std::max(longest, loopSeconds + BedCrossfade), rate)), 0.0f);
    for (const Part& part : score.parts)
        for (const Note& note : part.notes) {
            Layer layer = part.voice;
            layer.start = note.beat * secondsPerBeat;
            layer.length = note.beats * secondsPerBeat;
            layer.fromHz = layer.toHz = keyHz(note.key);
            addLayer(samples, layer, rate);
        }
    for (Layer bed : score.beds) {
        bed.start = 0;
        bed.length = loopSeconds + BedCrossfade;
        // After the fold the bed's opening ramp and its closing ramp lie over each other, and both
        // are linear: a quarter second in, each stands at 0.5. With a decayPower of 0 the two add
        // up to an even level.
        bed.attack = bed.release = BedCrossfade;
        addLayer(samples, bed, rate);
    }
    // The modulo also wraps a tail that is longer than a whole loop.
    for (std::size_t i = loop; i < samples.size(); ++i) samples[i % loop] += samples[i];
    samples.resize(loop);
    return samples;
}

}  // namespace velquora::audio
