#pragma once

// A picture of the pack decoded in full (not only its header), for checks that look at pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetcheck {

struct Rgba {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;  // straight RGBA, rows from the top
    const std::uint8_t* at(int x, int y) const { return &px[(std::size_t(y) * w + x) * 4]; }
};

// The picture at a pack-relative path, or nothing when it is missing or does not decode.
std::optional<Rgba> decodePackPng(const std::string& relPath);

}  // namespace assetcheck
