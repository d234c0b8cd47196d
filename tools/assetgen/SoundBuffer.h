#pragma once

// A mono sound being synthesised at 44.1 kHz. A looped buffer wraps everything written past its
// end round to its start, so a track that is played over and over has no seam: the last sample
// flows into the first with every note tail in place.
#include <cstdint>
#include <vector>

namespace assetgen::sound {

constexpr int kRate = 44100;

enum class Wave { Sine, Soft, Square, Triangle };

struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.08;  // seconds / level
};

// A fixed-seed generator for noise, so the same sources give the same bytes.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double next();  // -1 .. 1

private:
    std::uint32_t state_;
};

class SoundBuffer {
public:
    SoundBuffer(std::size_t samples, bool looped) : data_(samples, 0.0), looped_(looped) {}

    std::size_t size() const { return data_.size(); }
    void add(std::int64_t index, double value);

    // A note of `length` seconds (the release follows), frequency glides from `freq` to
    // `freqEnd` over the note when they differ.
    void tone(double start, double length, double freq, double amp, Wave wave, const Envelope& env,
              double freqEnd = 0);
    // Noise with an exponential decay (`decay` = seconds to fall to 1/e); `bright` in 0..1
    // mixes white noise towards its first difference (hiss instead of rumble).
    void noise(double start, double length, double amp, double decay, double bright,
               NoiseSource& source);

    // Scales the whole sound so that its loudest sample reaches `peak` (0..1) and converts.
    std::vector<std::int16_t> toPcm16(double peak) const;

private:
    std::vector<double> data_;
    bool looped_;
};

}  // namespace assetgen::sound
