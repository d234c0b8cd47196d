// png_check FILE WIDTH HEIGHT: exits 0 when FILE is a PNG of that size showing more than a
// flat fill (many neighbouring pixels differ).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "eng/Image.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    eng::Image image;
    if (!image.decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
        std::fprintf(stderr, "png_check: %s is not a PNG\n", argv[1]);
        return 1;
    }
    if (image.width != std::atoi(argv[2]) || image.height != std::atoi(argv[3])) {
        std::fprintf(stderr, "png_check: %s is %dx%d\n", argv[1], image.width, image.height);
        return 1;
    }
    std::size_t changes = 0;
    for (std::size_t i = 4; i < image.rgba.size(); i += 4 * 97)
        changes += std::memcmp(&image.rgba[i], &image.rgba[i - 4], 3) != 0;
    if (changes < 500) {
        std::fprintf(stderr, "png_check: %s looks blank (%zu changes)\n", argv[1], changes);
        return 1;
    }
    return 0;
}
