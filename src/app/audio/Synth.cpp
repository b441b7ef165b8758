/*
 * Generates sound by adding layers into a buffer of floats. addLayer goes sample by sample: it
 * makes a wave or filtered noise, shapes it with attack, decay, release and tremolo, and adds the
 * result to what the buffer holds, so layers may overlap. Phases are 32-bit counters in which a
 * full turn is 2^32, so they wrap by plain overflow. Sines are read from an interpolated table
 * that is computed once, on first use.
 */
#include "app/audio/Synth.h"

#include <array>
#include <cstddef>

namespace velquora::audio {

namespace {

constexpr int SineTableSize = 4096;
constexpr double Pi = 3.14159265358979323846;
constexpr double TurnsToPhase = 4294967296.0;  // one turn of the 32-bit phase accumulator

// sin(x) for |x| ≤ π/2 by its Taylor series to x^17 (error below 1e-12 there).
double sineNearZero(double x) {
    const double x2 = x * x;
    double term = x, sum = x;
    for (int n = 1; n <= 8; ++n) {
        term = -term * x2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

// The extra entry at the end closes the turn, so index + 1 in sineOfPhase stays in range at index
// 4095.
const std::array<float, SineTableSize + 1>& sineTable() {
    static const std::array<float, SineTableSize + 1> table = [] {
        std::array<float, SineTableSize + 1> t{};
        for (int i = 0; i <= SineTableSize; ++i) {
            double x = 2 * Pi * i / SineTableSize;  // 0..2π, folded into −π/2..π/2
            if (x > 1.5 * Pi)
                x -= 2 * Pi;
            else if (x > 0.5 * Pi)
                x = Pi - x;
            t[static_cast<std::size_t>(i)] = static_cast<float>(sineNearZero(x));
        }
        return t;
    }();
    return table;
}

float sineOfPhase(std::uint32_t phase) {
    const auto& table = sineTable();
    const std::uint32_t index = phase >> 20;  // 12 bits of index, 20 of fraction
    const float fraction = static_cast<float>(phase & 0xFFFFF) * (1.0f / 1048576.0f);
    const float a = table[index], b = table[index + 1];
    return a + (b - a) * fraction;
}

float waveAt(Wave wave, std::uint32_t phase) {
    // The upper 24 bits fit a float exactly, so p stays below 1.
    const float p = static_cast<float>(phase >> 8) * (1.0f / 16777216.0f);  // 0..1
    switch (wave) {
        case Wave::Sine:
            return sineOfPhase(phase);
        case Wave::Triangle:
            return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square:
            return p < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2 * p - 1;
        // Noise does not follow a phase; addLayer makes it itself.
        case Wave::Noise:
            break;
    }
    return 0;
}

// A one-pole low-pass filter's coefficient for `hz` (w / (1 + w), w = 2π·hz / rate).
float onePole(float hz, int rate) {
    const float w = static_cast<float>(2 * Pi) * hz / static_cast<float>(rate);
    return w / (1 + w);
}

std::uint32_t phaseStep(float hz, int rate) {
    const double step = static_cast<double>(hz) * TurnsToPhase / rate;
    return step <= 0 ? 0u : static_cast<std::uint32_t>(step);
}

}  // namespace

float sineOfTurn(float phase) {
    // The cast cuts toward zero, so a negative phase needs a turn added: -0.25 becomes 0.75.
    const float wrapped = phase - static_cast<float>(static_cast<long long>(phase)) + (phase < 0 ? 1.0f : 0.0f);
    return sineOfPhase(static_cast<std::uint32_t>(static_cast<double>(wrapped) * TurnsToPhase));
}

int samplesFor(float seconds, int rate) {
    const double count = static_cast<double>(seconds) * rate + 0.5;
    return count <= 0 ? 0 : static_cast<int>(count);
}

void addLayer(std::vector<float>& out, const Layer& layer, int rate) {
    const int first = samplesFor(layer.start, rate);
    const int count = samplesFor(layer.length, rate);
    const int attack = samplesFor(layer.attack, rate);
    const int release = samplesFor(layer.release, rate);
    const std::uint32_t tremoloStep = phaseStep(layer.tremoloHz, rate);
    const float highpass = layer.highpassHz > 0 ? onePole(layer.highpassHz, rate) : 0;
    // A noise state of 0 would stay 0 through the shifts and xors below, so a seed of 0 becomes 1.
    // The same seed gives the same noise on each render.
    std::uint32_t phase = 0, tremoloPhase = 0, noise = layer.seed == 0 ? 1 : layer.seed;
    float lowState = 0, rumbleState = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(first) + static_cast<std::size_t>(i);
        if (at >= out.size()) break;
        const float u = static_cast<float>(i) / static_cast<float>(count);
        const float hz = layer.fromHz + (layer.toHz - layer.fromHz) * u;
        float sample;
        if (layer.wave == Wave::Noise) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const float white = static_cast<float>(static_cast<std::int32_t>(noise)) * (1.0f / 2147483648.0f);
            lowState += onePole(hz, rate) * (white - lowState);
            sample = lowState;
            if (highpass > 0) {
                // rumbleState follows the slow part of the noise, and taking it away leaves mainly
                // what lies above highpassHz.
                rumbleState += highpass * (sample - rumbleState);
                sample -= rumbleState;
            }
        } else {
            sample = waveAt(layer.wave, phase);
            // Stepping the phase, rather than working it out from the time, keeps the wave
            // unbroken while hz glides.
            phase += phaseStep(hz, rate);
        }
        float envelope = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        float body = 1;
        // A power of 0 holds the level; a power of 2 leaves 0.25 of it halfway through.
        for (int k = 0; k < layer.decayPower; ++k) body *= 1 - u;
        envelope *= body;
        // The release counts back from the end, so it lies inside the layer's length rather than
        // after it.
        if (count - i < release) envelope *= static_cast<float>(count - i) / static_cast<float>(release);
        if (layer.tremoloDepth > 0) {
            // The bracket runs from 0 to 1, so a depth of 0.7 swings the level between 0.3 and 1.
            envelope *= 1 - layer.tremoloDepth * (0.5f + 0.5f * sineOfPhase(tremoloPhase));
            tremoloPhase += tremoloStep;
        }
        out[at] += layer.gain * envelope * sample;
    }
}

}  // namespace velquora::audio
