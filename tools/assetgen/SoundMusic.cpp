// music/*.mp3: four cheerful loops, each a chord progression with bass, chords, a melody made
// from the chords' tones and a drum kit. Every track is a whole number of bars at a tempo whose
// beat is a whole number of samples, and the buffer wraps note tails round to the start, so the
// loop has no seam.
#include <cmath>
#include <string>
#include <vector>

#include "SoundBuffer.h"
#include "SoundFiles.h"
#include "SoundRecipes.h"

namespace assetgen::sound {

namespace {

struct Track {
    const char* file;
    int bpm;                // 44100 * 60 / bpm is a whole number of samples
    int key;                // MIDI note of the key's tonic, melody octave
    std::vector<int> bars;  // chord of each bar as a scale degree (0 = I ... 5 = vi)
    // Melody of one bar in eighth notes: chord-tone index 0..3 (root, third, fifth, octave),
    // -1 a rest, 9 holds the previous note.
    std::vector<int> motif;
    std::vector<int> answer;  // the motif of every second bar
    bool busyDrums;
    double swing;  // 0: straight eighths
};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

double midiFreq(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// MIDI note of scale step `step` (may pass an octave) above the key's tonic.
int scaleNote(int key, int step) {
    const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    return key + 12 * octave + kMajor[step - 7 * octave];
}

int chordTone(const Track& t, int degree, int index) {
    const int steps[4] = {0, 2, 4, 7};
    return scaleNote(t.key, degree + steps[index]);
}

void drums(SoundBuffer& buf, const Track& t, double bar, double beat, NoiseSource& noise) {
    for (int b = 0; b < 4; ++b) {
        const double at = bar + b * beat;
        if (b == 0 || b == 2 || (t.busyDrums && b == 3)) {
            buf.tone(at + (t.busyDrums && b == 3 ? beat / 2 : 0), 0.12, 110, 0.9, Wave::Sine,
                     {0.002, 0.1, 0.0, 0.05}, 42);
        }
        if (b == 1 || b == 3) {
            buf.noise(at, 0.16, 0.28, 0.05, 0.6, noise);
            buf.tone(at, 0.06, 190, 0.25, Wave::Sine, {0.001, 0.05, 0.0, 0.03}, 150);
        }
        const int hats = t.busyDrums ? 4 : 2;
        for (int h = 0; h < hats; ++h) {
            buf.noise(at + h * beat / hats, 0.04, h % 2 ? 0.07 : 0.11, 0.012, 1.0, noise);
        }
    }
}

void writeTrack(GenContext& ctx, const Track& t) {
    const int beatSamples = kRate * 60 / t.bpm;
    const double beat = double(beatSamples) / kRate;
    const std::size_t total = std::size_t(beatSamples) * 4 * t.bars.size();
    SoundBuffer buf(total, true);
    NoiseSource noise(0x5eed + std::uint32_t(t.bpm));
    const double eighth = beat / 2;
    for (std::size_t i = 0; i < t.bars.size(); ++i) {
        const int degree = t.bars[i];
        const double bar = double(i) * 4 * beat;
        // Bass: root on the beats, the fifth on the off-beat of beats two and four.
        for (int b = 0; b < 4; ++b) {
            const int note = (b % 2 ? chordTone(t, degree, 2) : chordTone(t, degree, 0)) - 24;
            buf.tone(bar + b * beat, beat * 0.8, midiFreq(note), 0.32, Wave::Triangle,
                     {0.005, 0.15, 0.6, 0.05});
        }
        // Chords: soft, one stroke a bar and one on beat three.
        for (int stroke = 0; stroke < 2; ++stroke) {
            for (int k = 0; k < 3; ++k) {
                buf.tone(bar + stroke * 2 * beat, beat * 1.7,
                         midiFreq(chordTone(t, degree, k) - 12), 0.07, Wave::Sine,
                         {0.02, 0.4, 0.5, 0.2});
            }
        }
        // Melody; the last bar of every four lands on a long root.
        const bool phraseEnd = i % 4 == 3;
        const std::vector<int>& line = i % 2 ? t.answer : t.motif;
        for (std::size_t e = 0; e < line.size(); ++e) {
            const int idx = line[e];
            if (idx < 0 || idx == 9) continue;
            std::size_t hold = 1;
            while (e + hold < line.size() && line[e + hold] == 9) ++hold;
            if (phraseEnd && e >= 4) break;
            const double len = phraseEnd && e + hold >= 4 ? 4 * eighth : hold * eighth;
            const double swingShift = (e % 2) ? t.swing * eighth : 0;
            buf.tone(bar + double(e) * eighth + swingShift, len * 0.85,
                     midiFreq(chordTone(t, degree, idx)), 0.22, Wave::Soft,
                     {0.006, 0.08, 0.55, 0.06});
        }
        if (phraseEnd) {
            buf.tone(bar + 4 * eighth, 4 * eighth * 0.9, midiFreq(chordTone(t, degree, 0) + 12),
                     0.18, Wave::Soft, {0.01, 0.3, 0.4, 0.1});
        }
        drums(buf, t, bar, beat, noise);
    }
    ctx.writeBytes(std::string("music/") + t.file, encodeMp3(buf.toPcm16(0.8), kRate, 128));
}

}  // namespace

void writeMusic(GenContext& ctx) {
    const Track tracks[] = {
        // Title screen: relaxed, I-V-vi-IV in C.
        {"music_mainmenu.mp3",
         120,
         72,
         {0, 4, 5, 3, 0, 4, 5, 3, 0, 4, 3, 4},
         {0, -1, 1, 2, 3, 9, 2, 1},
         {2, 9, 1, 0, 1, 9, -1, 2},
         false,
         0.15},
        // Runs in the cave and the forest: bouncy, in F.
        {"music_beginner.mp3",
         126,
         65,
         {0, 5, 3, 4, 0, 5, 3, 4, 0, 5, 3, 4},
         {0, 1, 2, 1, 3, 2, 1, 2},
         {2, 3, 2, 1, 0, 9, 1, -1},
         false,
         0.0},
        // Runs in the garden and the palace: faster and busier, in D.
        {"music_expert.mp3",
         150,
         74,
         {0, 4, 5, 2, 3, 0, 3, 4, 0, 4, 5, 2, 3, 0, 3, 4},
         {0, 2, 1, 2, 3, 2, 1, 2},
         {3, 2, 3, 1, 2, 0, 1, 2},
         true,
         0.0},
        // The result screen: a march-like fanfare in G.
        {"music_victory.mp3",
         105,
         67,
         {0, 3, 4, 0, 3, 4, 5, 3, 4, 0},
         {0, 0, 2, 9, 3, 9, 2, 3},
         {3, 9, 2, 1, 2, 9, 0, -1},
         false,
         0.0},
    };
    for (const Track& t : tracks) writeTrack(ctx, t);
}

}  // namespace assetgen::sound
