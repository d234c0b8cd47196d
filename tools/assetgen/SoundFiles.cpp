/*
 * Turns 16-bit mono samples into complete files held in memory. encodeWav writes a fixed header
 * and then the samples, low byte first, through the put helpers. encodeMp3 feeds LAME in chunks,
 * flushes it and then overwrites the first frame, an order that matters because the info frame
 * describes the finished stream.
 */
#include "SoundFiles.h"

#include <lame/lame.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace assetgen::sound {

namespace {

// Shifts the bytes out explicitly, so the result is little-endian on any machine: 0x12345678 gives
// 78 56 34 12.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& pcm, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts everything after these first 8 bytes: the other 36 header bytes plus the samples. One
    // second at 44100 Hz has 88200 data bytes, so 88236 is stored.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, at two bytes a sample; the next two fields are bytes per sample frame and
    // bits per sample.
    put32(out, static_cast<std::uint32_t>(rate * 2));
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : pcm) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::vector<std::uint8_t> encodeMp3(const std::vector<std::int16_t>& pcm, int rate, int kbps) {
    // The deleter closes the encoder on every exit, including the throws below.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(lame.get(), rate);
    lame_set_out_samplerate(lame.get(), rate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 5);
    // Makes LAME reserve the first frame, which lame_get_lametag_frame fills in at the end.
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("lame_init_params failed");

    // LAME's worst case is 1.25 bytes a sample plus 7200; the rest is spare room for the flush.
    // The buffer is not enlarged later, only cut to the used size.
    std::vector<std::uint8_t> out(pcm.size() * 5 / 4 + 7200 + 16384);
    std::size_t used = 0;
    constexpr std::size_t kChunk = 8192;
    for (std::size_t at = 0; at < pcm.size(); at += kChunk) {
        const int n = static_cast<int>(std::min(kChunk, pcm.size() - at));
        std::vector<short> chunk(pcm.begin() + static_cast<std::ptrdiff_t>(at),
                                 pcm.begin() + static_cast<std::ptrdiff_t>(at) + n);
        const int written =
            lame_encode_buffer(lame.get(), chunk.data(), chunk.data(), n, out.data() + used,
                               static_cast<int>(out.size() - used));
        if (written < 0) throw std::runtime_error("lame_encode_buffer failed");
        used += static_cast<std::size_t>(written);
    }
    // The encoder still holds back samples, and without the flush the end of the sound would be
    // lost.
    const int tail =
        lame_encode_flush(lame.get(), out.data() + used, static_cast<int>(out.size() - used));
    if (tail < 0) throw std::runtime_error("lame_encode_flush failed");
    used += static_cast<std::size_t>(tail);
    out.resize(used);
    // The first frame was written as a placeholder; now that the stream is complete it becomes
    // the info frame with the frame count and the encoder delay and padding.
    std::vector<std::uint8_t> info(4096);
    const std::size_t infoSize = lame_get_lametag_frame(lame.get(), info.data(), info.size());
    // Zero means there is no info frame, and a size beyond the stream would make the copy overrun
    // out.
    if (infoSize == 0 || infoSize > out.size()) throw std::runtime_error("no mp3 info frame");
    std::memcpy(out.data(), info.data(), infoSize);
    return out;
}

}  // namespace assetgen::sound
