#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A decoded picture: straight (non-premultiplied) RGBA, 8 bits per channel, rows from the
// top of the picture down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // PNG decoding of bytes in memory; false (and an empty image) on anything malformed. What
    // went wrong is logged, or put in `error` when one is given (a worker thread logs nothing).
    bool decodePng(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
    // Reads only the size from a PNG's header (checked, with its checksum): no decoding.
    static bool readPngSize(const std::uint8_t* data, std::size_t size, int& width, int& height);
    bool savePng(const std::string& fullPath) const;
};

}  // namespace eng
