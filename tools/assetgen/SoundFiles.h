#pragma once

// The two file formats of the pack's sounds.
#include <cstdint>
#include <vector>

namespace assetgen::sound {

// 16-bit mono PCM in a RIFF/WAVE file.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& pcm, int rate);
// Mono MPEG-1 Layer III at a constant bit rate, with the encoder's delay and padding recorded
// in its info frame so that gapless players can loop it without a gap.
std::vector<std::uint8_t> encodeMp3(const std::vector<std::int16_t>& pcm, int rate, int kbps);

}  // namespace assetgen::sound
