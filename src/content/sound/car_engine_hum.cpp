// The engine hum: whole-hertz partials over exactly one second, so the loop's end is its
// start continued. A 45 Hz firing tone with strong low harmonics, a 9 Hz throb and a bed of
// low partials at random phases for the rumble; nothing high, so pitch 2 stays mellow.
#include <cmath>
#include <cstddef>
#include <vector>

#include "content/sound/clips.h"
#include "content/sound/mix.h"
#include "content/sound/noise.h"

namespace beetle::sound {

namespace {

constexpr std::size_t Length = SampleRate;  // one second: every whole-hertz partial fits
constexpr int Fundamental = 45;
constexpr int Harmonics = 22;
constexpr int Throb = 9;

struct Partial {
    int hz;
    float amplitude;
    std::size_t phase;  // in table steps
};

std::vector<Partial> Partials() {
    Noise dice(0xCA12u);
    std::vector<Partial> parts;
    for (int n = 1; n <= Harmonics; ++n) {
        // The second and third harmonics carry the body; the top falls away quickly.
        float a = 1.0f / std::pow(static_cast<float>(n), 1.3f);
        if (n == 2 || n == 3) a *= 1.6f;
        const auto phase = static_cast<std::size_t>((dice.Next() + 1) * 0.5f * Length);
        parts.push_back({Fundamental * n, a, phase % Length});
    }
    // The rumble: an uneven bed of partials between 20 and 160 Hz.
    for (int hz = 20; hz <= 160; hz += 3) {
        const float a = 0.06f * (1 + dice.Next()) * (hz < 80 ? 1.0f : 0.5f);
        const auto phase = static_cast<std::size_t>((dice.Next() + 1) * 0.5f * Length);
        parts.push_back({hz, a, phase % Length});
    }
    return parts;
}

}  // namespace

Samples CarEngineHum() {
    std::vector<float> table(Length);
    for (std::size_t i = 0; i < Length; ++i)
        table[i] = static_cast<float>(std::sin(2 * Pi * static_cast<double>(i) / Length));

    Samples out(Length, 0.0f);
    for (const Partial& p : Partials()) {
        const auto step = static_cast<std::size_t>(p.hz);
        std::size_t at = p.phase;
        for (std::size_t i = 0; i < Length; ++i) {
            out[i] += p.amplitude * table[at];
            at += step;
            if (at >= Length) at -= Length;
        }
    }
    // The throb: the cylinders' unevenness, a whole number of times a second.
    for (std::size_t i = 0; i < Length; ++i)
        out[i] *= 1 + 0.18f * table[(i * Throb) % Length];

    ScaleToPeak(out, 0.8f);
    SoftLimit(out, 0.75f, 0.9f);
    StartLoopAtZero(out, Length);
    return out;
}

}  // namespace beetle::sound
