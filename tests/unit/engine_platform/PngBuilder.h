/*
 * Assembles a PNG from a header, optional palette and transparency, one image data chunk and an
 * end chunk. The setters return the builder so that calls can be chained, and build then writes
 * the chunks in the order the format requires. Values are not validated, which lets tests make
 * broken pictures as easily as good ones.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds PNG files byte by byte (stored, uncompressed deflate blocks), independently of the
// decoder under test, so that every colour type and depth can be made exactly.
class PngBuilder {
public:
    // The numbers are the format's own colour type codes and go into the header unchanged.
    enum ColorType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

    PngBuilder(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, ColorType type)
        : width_(width), height_(height), depth_(bitDepth), type_(type) {}

    PngBuilder& palette(const std::vector<std::uint8_t>& rgbTriples) {
        plte_ = rgbTriples;
        return *this;
    }
    PngBuilder& transparency(const std::vector<std::uint8_t>& trns) {
        trns_ = trns;
        return *this;
    }
    // Raw scanlines without filter bytes; a zero filter byte is added to each row.
    std::string build(const std::vector<std::vector<std::uint8_t>>& rows) const {
        std::string out = "\x89PNG\r\n\x1a\n";
        std::string ihdr;
        put32(ihdr, width_);
        put32(ihdr, height_);
        ihdr += static_cast<char>(depth_);
        ihdr += static_cast<char>(type_);
        // Compression, filter and interlace methods, all zero: deflate, the standard filter set
        // and no interlacing.
        ihdr += std::string(3, '\0');
        chunk(out, "IHDR", ihdr);
        // The palette has to come before the transparency, and both before the image data. An
        // empty vector leaves its chunk out.
        if (!plte_.empty()) chunk(out, "PLTE", std::string(plte_.begin(), plte_.end()));
        if (!trns_.empty()) chunk(out, "tRNS", std::string(trns_.begin(), trns_.end()));
        std::string raw;
        for (const auto& row : rows) {
            raw += '\0';
            // The row is taken as it is, already packed for depths below 8 bits. Its length and
            // the number of rows are not compared with the header.
            raw.append(row.begin(), row.end());
        }
        chunk(out, "IDAT", zlibStored(raw));
        chunk(out, "IEND", "");
        return out;
    }

    static std::uint32_t crc32(const std::string& bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            // The mask is all ones when the lowest bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    }

private:
    static void put32(std::string& out, std::uint32_t v) {
        // Highest byte first, as PNG numbers are stored: 9000 is 0x2328 and becomes 00 00 23 28.
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    }
    static void chunk(std::string& out, const char* type, const std::string& data) {
        put32(out, static_cast<std::uint32_t>(data.size()));
        const std::string typed = std::string(type) + data;
        out += typed;
        // The checksum covers the type and the data but not the length, so the two are joined
        // first.
        put32(out, crc32(typed));
    }
    static std::string zlibStored(const std::string& raw) {
        std::string z = "\x78\x01";
        std::size_t pos = 0;
        // Runs at least once, so empty input still gets a final block of length zero; a stream
        // without one would be invalid.
        do {
            // A stored block holds its length in 16 bits, so longer data is split at 65535 bytes.
            const std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
            const bool last = pos + n == raw.size();
            z += static_cast<char>(last ? 1 : 0);
            z += static_cast<char>(n & 0xFF);
            z += static_cast<char>(n >> 8);
            // The length is followed by its complement, low byte first in both. A length of 9001,
            // or 0x2329, is written as 29 23 D6 DC.
            z += static_cast<char>(~n & 0xFF);
            z += static_cast<char>((~n >> 8) & 0xFF);
            z.append(raw, pos, n);
            pos += n;
        } while (pos < raw.size());
        // Adler-32 of the uncompressed bytes. The first sum starts at 1, so empty input gives 1
        // and not 0.
        std::uint32_t a = 1, b = 0;
        for (unsigned char c : raw) {
            a = (a + c) % 65521;
            b = (b + a) % 65521;
        }
        put32(z, (b << 16) | a);
        return z;
    }

    std::uint32_t width_, height_;
    std::uint8_t depth_;
    ColorType type_;
    std::vector<std::uint8_t> plte_, trns_;
};
