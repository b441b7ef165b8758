/*
 * Describes the sound effects as data and renders them on request. Each recipe names a clip, its
 * length and the layers summed into it; the helpers build layer lists for shapes that recur at
 * other pitches and times. render makes a buffer of the stated length and adds the layers with
 * addLayer, so what a layer has past that length is lost. The table is built on first use and then
 * kept unchanged, which keeps the pointers from recipeFor valid. clipOf ties the game's cues to
 * the same names, so a renamed clip must change in both places.
 */
#include "app/audio/Recipes.h"

#include <algorithm>

namespace velquora::audio {

namespace {

// A struck tone with its overtones (ratio to the fundamental, gain), ringing out.
std::vector<Layer> bell(float start, float length, float hz, float gain,
                        std::initializer_list<std::pair<float, float>> overtones) {
    // A decay power of 3 makes the tone drop fast and then ring on faintly: halfway through it
    // stands at 0.125 of its gain. The 2 ms attack softens the jump at the start.
    std::vector<Layer> layers{{.wave = Wave::Sine,
                               .start = start,
                               .length = length,
                               .fromHz = hz,
                               .toHz = hz,
                               .gain = gain,
                               .attack = 0.002f,
                               .release = 0.02f,
                               .decayPower = 3}};
    // Overtones die away before the fundamental, having 0.6 of its length and a steeper decay, so
    // the tone starts bright and ends plain. In a bell of 0.45 s they last 0.27 s. Levels are
    // relative: with a gain of 0.45, a level of 0.3 sounds at 0.135.
    for (const auto& [ratio, level] : overtones)
        layers.push_back({.wave = Wave::Sine,
                          .start = start,
                          .length = length * 0.6f,
                          .fromHz = hz * ratio,
                          .toHz = hz * ratio,
                          .gain = gain * level,
                          .attack = 0.001f,
                          .release = 0.02f,
                          .decayPower = 4});
    return layers;
}

// The order of the parts does not affect the timing, which lies in the start time of each layer.
std::vector<Layer> joined(std::initializer_list<std::vector<Layer>> parts) {
    std::vector<Layer> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A brassy note of the fanfare: a triangle with a quiet square an octave up.
std::vector<Layer> horn(float start, float length, float hz, float gain) {
    // The square has the steeper decay, so the brassy edge fades from a held note before its body
    // does.
    return {{.wave = Wave::Triangle,
             .start = start,
             .length = length,
             .fromHz = hz,
             .toHz = hz,
             .gain = gain,
             .attack = 0.01f,
             .release = 0.05f,
             .decayPower = 1},
            {.wave = Wave::Square,
             .start = start,
             .length = length,
             .fromHz = hz * 2,
             .toHz = hz * 2,
             .gain = gain * 0.18f,
             .attack = 0.01f,
             .release = 0.05f,
             .decayPower = 2}};
}

// A falling note: a saw and a triangle gliding down together.
std::vector<Layer> slide(float start, float length, float fromHz, float toHz, float gain) {
    // Both layers get the same pitches and times, so they stay together all the way down; the saw
    // adds edge at 0.45 of the triangle's gain.
    return {{.wave = Wave::Saw,
             .start = start,
             .length = length,
             .fromHz = fromHz,
             .toHz = toHz,
             .gain = gain * 0.45f,
             .attack = 0.01f,
             .release = 0.06f,
             .decayPower = 1},
            {.wave = Wave::Triangle,
             .start = start,
             .length = length,
             .fromHz = fromHz,
             .toHz = toHz,
             .gain = gain,
             .attack = 0.01f,
             .release = 0.06f,
             .decayPower = 1}};
}

// A telephone ring burst: two close tones warbling at 20 Hz.
std::vector<Layer> ring(float start, float length) {
    // A tremolo depth of 1 swings the level between 0 and full, and 20 Hz over a burst of 0.45 s
    // makes 9 swells. Both tones share the rate, so they pulse together, and a decay power of 0
    // keeps the burst level until its release.
    return {{.wave = Wave::Sine,
             .start = start,
             .length = length,
             .fromHz = 440,
             .toHz = 440,
             .gain = 0.35f,
             .attack = 0.01f,
             .release = 0.03f,
             .decayPower = 0,
             .tremoloHz = 20,
             .tremoloDepth = 1},
            {.wave = Wave::Sine,
             .start = start,
             .length = length,
             .fromHz = 480,
             .toHz = 480,
             .gain = 0.35f,
             .attack = 0.01f,
             .release = 0.03f,
             .decayPower = 0,
             .tremoloHz = 20,
             .tremoloDepth = 1}};
}

// Clip names must differ, as recipeFor returns the first match and ClipBank keeps the first entry.
// A recipe's length has to reach the end of its latest layer, or that layer is cut short.
std::vector<Recipe> makeRecipes() {
    std::vector<Recipe> table;
    // The 12 ms of noise gives the tick its edge, while the sine falls from 1900 to 1300 Hz over
    // the full 35 ms. The high-pass at 2500 Hz keeps the low end of the noise out of the way of
    // that sine.
    table.push_back({"click",
                     "a short bright tick",
                     0.035f,
                     {{.wave = Wave::Noise,
                       .length = 0.012f,
                       .fromHz = 9000,
                       .toHz = 6000,
                       .gain = 0.9f,
                       .attack = 0.0005f,
                       .release = 0.002f,
                       .decayPower = 2,
                       .highpassHz = 2500,
                       .seed = 11},
                      {.wave = Wave::Sine,
                       .length = 0.035f,
                       .fromHz = 1900,
                       .toHz = 1300,
                       .gain = 0.45f,
                       .attack = 0.0005f,
                       .release = 0.004f,
                       .decayPower = 3}}});
    // The second bell enters at 0.12 s while the first still rings, and its 0.58 s end right at
    // the clip's 0.7 s. 1975.5 / 1318.5 is about 1.5, which is the fifth.
    table.push_back({"task-done", "a two-note chime rising a fifth", 0.7f,
                     joined({bell(0, 0.45f, 1318.5f, 0.45f, {{2.0f, 0.3f}, {3.0f, 0.1f}}),
                             bell(0.12f, 0.58f, 1975.5f, 0.4f, {{2.0f, 0.25f}, {3.0f, 0.08f}})})});
    // The rising sine makes the pop; the noise lasts only 12 ms and marks its start.
    table.push_back({"order-taken",
                     "a quick upward pop",
                     0.09f,
                     {{.wave = Wave::Sine,
                       .length = 0.09f,
                       .fromHz = 260,
                       .toHz = 950,
                       .gain = 0.8f,
                       .attack = 0.001f,
                       .release = 0.01f,
                       .decayPower = 2},
                      {.wave = Wave::Noise,
                       .length = 0.012f,
                       .fromHz = 3000,
                       .toHz = 2000,
                       .gain = 0.4f,
                       .attack = 0.0005f,
                       .release = 0.003f,
                       .decayPower = 1,
                       .seed = 23}}});
    {
        // The ratios 3.01 and 4.2 lie off the whole multiples, which sounds more like metal than a
        // plain chime. Over 1760 Hz they fall at about 5298 and 7392 Hz.
        std::vector<Layer> ringing = bell(0, 0.9f, 1760, 0.45f, {{2.0f, 0.35f}, {3.01f, 0.2f}, {4.2f, 0.1f}});
        // bell sets no tremolo, so the shimmer is added to its layers afterwards. A depth of 0.15
        // moves the level between 0.85 and 1, and with one shared rate the layers swell together.
        for (Layer& layer : ringing) {
            layer.tremoloHz = 6;
            layer.tremoloDepth = 0.15f;
        }
        table.push_back({"dish-served", "a bright ringing bell, shimmering", 0.9f, ringing});
    }
    // In each buzz the square and the saw lie about a semitone apart, 155.6 against 164.8 Hz at
    // first, and that clash makes it harsh. The first buzz ends at 0.22 s and the second runs
    // lower from 0.29 to 0.55 s, so 0.07 s of silence keeps them apart.
    table.push_back({"wrong-dish",
                     "a harsh double buzz",
                     0.55f,
                     {{.wave = Wave::Square,
                       .length = 0.22f,
                       .fromHz = 155.6f,
                       .toHz = 146.8f,
                       .gain = 0.26f,
                       .attack = 0.005f,
                       .release = 0.03f,
                       .decayPower = 0,
                       .tremoloHz = 30,
                       .tremoloDepth = 0.5f},
                      {.wave = Wave::Saw,
                       .length = 0.22f,
                       .fromHz = 164.8f,
                       .toHz = 155.6f,
                       .gain = 0.3f,
                       .attack = 0.005f,
                       .release = 0.03f,
                       .decayPower = 0},
                      {.wave = Wave::Square,
                       .start = 0.29f,
                       .length = 0.26f,
                       .fromHz = 146.8f,
                       .toHz = 130.8f,
                       .gain = 0.26f,
                       .attack = 0.005f,
                       .release = 0.05f,
                       .decayPower = 0,
                       .tremoloHz = 30,
                       .tremoloDepth = 0.5f},
                      {.wave = Wave::Saw,
                       .start = 0.29f,
                       .length = 0.26f,
                       .fromHz = 155.6f,
                       .toHz = 138.6f,
                       .gain = 0.3f,
                       .attack = 0.005f,
                       .release = 0.05f,
                       .decayPower = 0}}});
    // The short notes last 0.16 s but follow each other every 0.15 s, so each one's release
    // overlaps the next one's 10 ms attack. The last step sounds two horns, the lower one quieter,
    // and 0.45 + 0.85 ends at the clip's 1.3 s.
    table.push_back(
        {"win", "a rising four-note fanfare, the last held", 1.3f,
         joined({horn(0, 0.16f, 523.25f, 0.4f), horn(0.15f, 0.16f, 659.26f, 0.4f), horn(0.3f, 0.16f, 783.99f, 0.4f),
                 horn(0.45f, 0.85f, 1046.5f, 0.45f), horn(0.45f, 0.85f, 783.99f, 0.2f)})});
    // Each slide starts at the pitch where the one before ended, 370 and then 349 Hz, after a gap
    // of 20 ms. The last is the longest and falls the furthest.
    table.push_back({"fail", "three sad notes sliding down", 1.2f,
                     joined({slide(0, 0.3f, 392, 370, 0.45f), slide(0.32f, 0.3f, 370, 349, 0.45f),
                             slide(0.64f, 0.56f, 349, 247, 0.45f)})});
    // The square starts an octave under the sine and ends 0.1 s sooner. Both carry the same
    // tremolo, which takes the level down to 0.3 and back 9 times a second.
    table.push_back({"time-up",
                     "a warbling alarm falling away",
                     1.0f,
                     {{.wave = Wave::Sine,
                       .length = 1.0f,
                       .fromHz = 1400,
                       .toHz = 300,
                       .gain = 0.5f,
                       .attack = 0.005f,
                       .release = 0.08f,
                       .decayPower = 1,
                       .tremoloHz = 9,
                       .tremoloDepth = 0.7f},
                      {.wave = Wave::Square,
                       .length = 0.9f,
                       .fromHz = 700,
                       .toHz = 150,
                       .gain = 0.08f,
                       .attack = 0.005f,
                       .release = 0.08f,
                       .decayPower = 2,
                       .tremoloHz = 9,
                       .tremoloDepth = 0.7f}}});
    // The bursts run from 0 to 0.45 s and from 0.65 to 1.1 s, then a quarter second of silence
    // comes before the pick-up. At 1.35 s a noise click and a low thump start together, and a
    // short rising tone follows from 1.47 to 1.59 s, just inside the clip.
    table.push_back({"captain-call", "a phone ringing twice, then picked up", 1.6f,
                     joined({ring(0, 0.45f),
                             ring(0.65f, 0.45f),
                             {{.wave = Wave::Noise,
                               .start = 1.35f,
                               .length = 0.03f,
                               .fromHz = 1800,
                               .toHz = 900,
                               .gain = 0.7f,
                               .attack = 0.0005f,
                               .release = 0.005f,
                               .decayPower = 1,
                               .seed = 31},
                              {.wave = Wave::Sine,
                               .start = 1.35f,
                               .length = 0.1f,
                               .fromHz = 160,
                               .toHz = 90,
                               .gain = 0.6f,
                               .attack = 0.001f,
                               .release = 0.01f,
                               .decayPower = 2},
                              {.wave = Wave::Triangle,
                               .start = 1.47f,
                               .length = 0.12f,
                               .fromHz = 330,
                               .toHz = 392,
                               .gain = 0.25f,
                               .attack = 0.01f,
                               .release = 0.03f,
                               .decayPower = 1}}})});
    // The low bell enters at 0.5 s while the high one rings until 0.9 s, so the two tones overlap.
    // 0.5 + 1.1 fills the clip's 1.6 s.
    table.push_back({"announcement", "the cabin's two-tone chime, high then low", 1.6f,
                     joined({bell(0, 0.9f, 783.99f, 0.5f, {{2.0f, 0.4f}, {4.0f, 0.1f}}),
                             bell(0.5f, 1.1f, 622.25f, 0.5f, {{2.0f, 0.4f}, {4.0f, 0.1f}})})});
    // The two noises flutter at 23 and 9 Hz, which do not line up, so the rustle sounds uneven.
    // Their different seeds give them different noise.
    table.push_back({"parachute",
                     "a rustle of fabric unfolding",
                     0.8f,
                     {{.wave = Wave::Noise,
                       .length = 0.8f,
                       .fromHz = 6000,
                       .toHz = 3000,
                       .gain = 0.9f,
                       .attack = 0.06f,
                       .release = 0.1f,
                       .decayPower = 1,
                       .tremoloHz = 23,
                       .tremoloDepth = 0.8f,
                       .highpassHz = 900,
                       .seed = 41},
                      {.wave = Wave::Noise,
                       .start = 0.1f,
                       .length = 0.6f,
                       .fromHz = 2500,
                       .toHz = 1500,
                       .gain = 0.6f,
                       .attack = 0.05f,
                       .release = 0.1f,
                       .decayPower = 1,
                       .tremoloHz = 9,
                       .tremoloDepth = 0.6f,
                       .highpassHz = 400,
                       .seed = 43}}});
    // The noise brightens as its low-pass opens from 350 to 1600 Hz. The thud starts at 0.72 s, 30
    // ms before the slide ends at 0.75 s, so no gap opens between them.
    table.push_back({"door",
                     "a low slide ending in a soft thud",
                     0.9f,
                     {{.wave = Wave::Noise,
                       .length = 0.75f,
                       .fromHz = 350,
                       .toHz = 1600,
                       .gain = 1.0f,
                       .attack = 0.12f,
                       .release = 0.15f,
                       .decayPower = 0,
                       .highpassHz = 120,
                       .seed = 53},
                      {.wave = Wave::Sine,
                       .length = 0.75f,
                       .fromHz = 70,
                       .toHz = 95,
                       .gain = 0.12f,
                       .attack = 0.12f,
                       .release = 0.15f,
                       .decayPower = 0},
                      {.wave = Wave::Sine,
                       .start = 0.72f,
                       .length = 0.16f,
                       .fromHz = 95,
                       .toHz = 50,
                       .gain = 0.6f,
                       .attack = 0.002f,
                       .release = 0.02f,
                       .decayPower = 2}}});
    // clipOf has no cue for this clip; FootstepClip in the header carries its name, so the two
    // must agree.
    table.push_back({"footstep",
                     "a soft tap of a shoe on the cabin floor",
                     0.06f,
                     {{.wave = Wave::Noise,
                       .length = 0.06f,
                       .fromHz = 2400,
                       .toHz = 700,
                       .gain = 1.2f,
                       .attack = 0.001f,
                       .release = 0.01f,
                       .decayPower = 3,
                       .highpassHz = 250,
                       .seed = 61},
                      {.wave = Wave::Sine,
                       .length = 0.05f,
                       .fromHz = 210,
                       .toHz = 140,
                       .gain = 0.35f,
                       .attack = 0.001f,
                       .release = 0.01f,
                       .decayPower = 2}}});
    return table;
}

}  // namespace

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> table = makeRecipes();
    return table;
}

const Recipe* recipeFor(std::string_view clip) {
    const auto& table = recipes();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Recipe& r) { return r.clip == clip; });
    return found == table.end() ? nullptr : &*found;
}

// Layers are added to what the buffer holds, so it has to start at zero. Their sum may pass 1,
// which the limiter in Mixer::render brings down.
std::vector<float> render(const Recipe& recipe, int rate) {
    std::vector<float> samples(static_cast<std::size_t>(samplesFor(recipe.seconds, rate)), 0.0f);
    for (const Layer& layer : recipe.layers) addLayer(samples, layer, rate);
    return samples;
}

std::string_view clipOf(SoundCue cue) {
    switch (cue) {
        case SoundCue::TaskDone:
            return "task-done";
        case SoundCue::OrderTaken:
            return "order-taken";
        case SoundCue::DishServed:
            return "dish-served";
        case SoundCue::WrongDish:
            return "wrong-dish";
        case SoundCue::Win:
            return "win";
        case SoundCue::Fail:
            return "fail";
        case SoundCue::TimeUp:
            return "time-up";
        case SoundCue::CaptainCall:
            return "captain-call";
        case SoundCue::Announcement:
            return "announcement";
        case SoundCue::Parachute:
            return "parachute";
        case SoundCue::Door:
            return "door";
    }
    // Only a value outside the enumerators gets here. Having no default case lets a compiler warn
    // when a new cue is left out of the switch.
    return {};
}

}  // namespace velquora::audio
