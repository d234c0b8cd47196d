// The sounds: four music loops long enough not to tire, and seven short effects, all in the
// formats the audio engine plays (MPEG-1 Layer III and 16-bit PCM WAVE, 44.1 kHz).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PackReader.h"

namespace assetcheck {
namespace {

struct Mp3Walk {
    bool ok = false;
    std::string problem;
    int frames = 0;  // all frames, the info frame included
    int delay = -1, padding = -1;
};

int bitrateKbps(int index) {
    static const int table[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                  112, 128, 160, 192, 224, 256, 320, 0};
    return table[index];
}

// Follows the chain of frame headers from the first byte to the last; every frame must be an
// MPEG-1 Layer III mono frame at 44.1 kHz and the last must end exactly at the end of the file.
Mp3Walk walkMp3(const std::string& bytes) {
    Mp3Walk w;
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        if (b[at] != 0xFF || (b[at + 1] & 0xFE) != 0xFA) {
            w.problem = "no MPEG-1 Layer III frame header at byte " + std::to_string(at);
            return w;
        }
        const int kbps = bitrateKbps(b[at + 2] >> 4);
        const int rateIndex = (b[at + 2] >> 2) & 3, padding = (b[at + 2] >> 1) & 1;
        const int mode = b[at + 3] >> 6;
        if (kbps == 0 || rateIndex != 0 || mode != 3) {
            w.problem = "frame at byte " + std::to_string(at) + " is not 44.1 kHz mono";
            return w;
        }
        const std::size_t length = 144 * kbps * 1000 / 44100 + padding;
        if (w.frames == 0) {
            // The info frame: "Info" or "Xing" after the 4-byte header and 17 bytes of side
            // information; the LAME extension that follows records the encoder delay and the
            // padding of the last frame.
            const std::string tag = bytes.substr(at + 21, 4);
            if (tag != "Info" && tag != "Xing") {
                w.problem = "no info frame";
                return w;
            }
            const std::size_t lame = bytes.find("LAME", at + 25);
            if (lame == std::string::npos || lame + 24 > at + length) {
                w.problem = "no encoder delay in the info frame";
                return w;
            }
            const std::uint8_t* d = b + lame + 21;
            w.delay = (d[0] << 4) | (d[1] >> 4);
            w.padding = ((d[1] & 0x0F) << 8) | d[2];
        }
        at += length;
        ++w.frames;
    }
    w.ok = at == bytes.size();
    if (!w.ok) w.problem = "the last frame is cut short";
    return w;
}

TEST(UiSounds, MusicTracksAreLongMp3Loops) {
    const char* tracks[] = {"music/music_mainmenu.mp3", "music/music_beginner.mp3",
                            "music/music_expert.mp3", "music/music_victory.mp3"};
    for (const char* track : tracks) {
        const auto bytes = readFile(packDir() + "/" + track);
        ASSERT_TRUE(bytes) << track << " is missing";
        const Mp3Walk w = walkMp3(*bytes);
        ASSERT_TRUE(w.ok) << track << ": " << w.problem;
        EXPECT_TRUE(w.delay >= 0 && w.delay < 2304) << track;
        EXPECT_TRUE(w.padding >= 0 && w.padding < 2304) << track;
        const double seconds = ((w.frames - 1) * 1152.0 - w.delay - w.padding) / 44100.0;
        EXPECT_GE(seconds, 20.0) << track;
        EXPECT_LE(seconds, 60.0) << track;
    }
}

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

std::uint32_t le32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(s[at + std::size_t(i)]);
    return v;
}

bool readWav(const std::string& bytes, Wav& out) {
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE"))
        return false;
    std::size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = le32(bytes, at + 4);
        if (at + 8 + size > bytes.size()) return false;
        if (id == "fmt ") {
            if ((le32(bytes, at + 8) & 0xFFFF) != 1) return false;  // PCM only
            out.channels = int(le32(bytes, at + 8) >> 16);
            out.rate = int(le32(bytes, at + 12));
            out.bits = int(le32(bytes, at + 22) & 0xFFFF);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            out.samples.resize(size / 2);
            std::memcpy(out.samples.data(), bytes.data() + at + 8, out.samples.size() * 2);
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

TEST(UiSounds, EffectsAreShortAudibleWavClips) {
    const char* effects[] = {"music/sound_jumpdown.wav",   "music/sound_coin.wav",
                             "music/sound_enemybreak.wav", "music/sound_page2.wav",
                             "music/sound_bell.wav",       "music/sound_stamp.wav",
                             "music/sound_boxbreak.wav"};
    for (const char* effect : effects) {
        const auto bytes = readFile(packDir() + "/" + effect);
        ASSERT_TRUE(bytes) << effect << " is missing";
        Wav wav;
        ASSERT_TRUE(readWav(*bytes, wav)) << effect << " is not a PCM WAVE file";
        EXPECT_EQ(wav.channels, 1) << effect;
        EXPECT_EQ(wav.rate, 44100) << effect;
        EXPECT_EQ(wav.bits, 16) << effect;
        const double seconds = double(wav.samples.size()) / 44100.0;
        EXPECT_TRUE(seconds >= 0.05 && seconds <= 2.0) << effect << " lasts " << seconds << " s";
        int peak = 0;
        for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000) << effect << " is nearly silent";
        // Ending on silence keeps an effect from clicking when it stops.
        ASSERT_FALSE(wav.samples.empty());
        EXPECT_LT(std::abs(int(wav.samples.back())), 600) << effect << " ends with a click";
    }
}

}  // namespace
}  // namespace assetcheck
