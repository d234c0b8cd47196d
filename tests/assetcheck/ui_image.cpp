/*
 * Decodes a whole PNG from memory with libpng's simplified API; a failure at any stage gives
 * nullopt, not a partial picture.
 */
#include "ui_image.h"

#include <png.h>

#include "PackReader.h"

namespace assetcheck {

std::optional<Rgba> decodePackPng(const std::string& relPath) {
    const auto bytes = readFile(packDir() + "/" + relPath);
    if (!bytes) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes->data(), bytes->size())) {
        return std::nullopt;
    }
    // Set before PNG_IMAGE_SIZE, which works from it: RGBA takes 4 bytes a pixel, so 10 by 5 needs
    // 200.
    image.format = PNG_FORMAT_RGBA;
    Rgba out;
    out.w = int(image.width);
    out.h = int(image.height);
    out.px.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

}  // namespace assetcheck
