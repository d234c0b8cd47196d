/*
 * Mixes sounds into a buffer of doubles. tone and noise turn seconds into sample indexes with
 * kRate and sum each sample in through add, so overlapping sounds may pass 1.0. Only toPcm16
 * brings the finished mix into 16-bit range, which makes loudness relative within one buffer.
 */
#include "SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {

namespace {

double waveAt(Wave wave, double phase) {  // phase in turns
    const double a = 2 * M_PI * phase;
    switch (wave) {
        case Wave::Sine:
            return std::sin(a);
        // A few odd harmonics: the round, bright voice of the tunes without the buzz of a
        // true square.
        case Wave::Soft:
            return std::sin(a) + std::sin(3 * a) / 5 + std::sin(5 * a) / 14;
        case Wave::Square:
            return std::sin(a) + std::sin(3 * a) / 3 + std::sin(5 * a) / 5 + std::sin(7 * a) / 7;
        case Wave::Triangle:
            return std::sin(a) - std::sin(3 * a) / 9 + std::sin(5 * a) / 25;
    }
    return 0;
}

// Release scales whatever level the note would have, so one that ends during its decay fades
// without a jump. With the default envelope, t = 0.055 is halfway through the decay and gives 1 -
// 0.3 * 0.5 = 0.85.
double envelopeAt(const Envelope& e, double t, double length) {
    if (t < 0) return 0;
    double level;
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    } else {
        level = e.sustain;
    }
    if (t > length) {
        const double r = (t - length) / e.release;
        level *= r >= 1 ? 0 : 1 - r;
    }
    return level;
}

}  // namespace

// A xorshift step, which would stay at zero forever; the constructor therefore replaces seed 0
// with 1. The low 24 bits map 0 to -1 and 0xffffff to just under 1.
double NoiseSource::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xffffff) / double(0x800000) - 1.0;
}

void SoundBuffer::add(std::int64_t index, double value) {
    const auto n = static_cast<std::int64_t>(data_.size());
    if (looped_) {
        // The remainder keeps the sign of index: in a buffer of 100, -1 stays -1 and then becomes
        // 99. A looped buffer must not be empty, as n is the divisor.
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    data_[static_cast<std::size_t>(index)] += value;
}

void SoundBuffer::tone(double start, double length, double freq, double amp, Wave wave,
                       const Envelope& env, double freqEnd) {
    const auto first = static_cast<std::int64_t>(std::llround(start * kRate));
    // Includes the release, so the tail after length is rendered too.
    const auto count = static_cast<std::int64_t>((length + env.release) * kRate);
    const double glide = freqEnd > 0 ? freqEnd : freq;
    double phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double f = freq + (glide - freq) * std::min(1.0, t / length);
        // Summing the phase step by step keeps the wave continuous while the frequency glides;
        // after length the frequency stays at its end value.
        phase += f / kRate;
        phase -= std::floor(phase);
        add(first + i, amp * envelopeAt(env, t, length) * waveAt(wave, phase));
    }
}

void SoundBuffer::noise(double start, double length, double amp, double decay, double bright,
                        NoiseSource& source) {
    const auto first = static_cast<std::int64_t>(std::llround(start * kRate));
    const auto count = static_cast<std::int64_t>(length * kRate);
    double previous = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double white = source.next();
        const double shaped = (1 - bright) * white + bright * (white - previous) * 0.7;
        previous = white;
        const double fade = std::min(1.0, (length - t) / 0.005);  // no click at the end
        add(first + i, amp * std::exp(-t / decay) * fade * shaped);
    }
}

std::vector<std::int16_t> SoundBuffer::toPcm16(double peak) const {
    // The tiny floor keeps a silent buffer from dividing by zero; it converts to zeros.
    double loudest = 1e-9;
    for (double v : data_) loudest = std::max(loudest, std::abs(v));
    const double gain = peak * 32767.0 / loudest;
    std::vector<std::int16_t> out(data_.size());
    for (std::size_t i = 0; i < data_.size(); ++i) {
        out[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(data_[i] * gain, -32767.0, 32767.0)));
    }
    return out;
}

}  // namespace assetgen::sound
