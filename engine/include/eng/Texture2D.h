#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eng/Geometry.h"
#include "eng/Image.h"
#include "eng/Ref.h"

namespace eng {

// A picture in CPU memory, plus the handle a drawing backend made from it. The backend
// uploads lazily and re-uploads when its device generation changes (a lost device).
//
// A picture made from a PNG file knows its size from the file's header at once and decodes
// its pixels when they are first asked for (the first draw): layout never waits for pixels,
// and pictures that are never drawn (a headless run) are never decoded. Pixels that turn out
// not to decode are logged once and drawn transparent.
class Texture2D : public Ref {
public:
    static Texture2D* create(Image image, std::string sourcePath);
    // Null (and a log line) when the bytes do not start with a sound PNG header.
    static Texture2D* createFromPng(std::vector<std::uint8_t> png, std::string sourcePath);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    const Image& getImage() const;
    bool isDecoded() const { return png_.empty(); }
    const std::string& getSourcePath() const { return sourcePath_; }

    // Backend bookkeeping.
    void* backendHandle = nullptr;
    unsigned backendGeneration = 0;
    void (*backendRelease)(void* handle) = nullptr;
    void releaseBackendHandle();

    // Reads the picture again from its source file (after a device reset).
    bool reload();

private:
    Texture2D(Image image, std::string sourcePath);
    mutable Image image_;
    mutable std::vector<std::uint8_t> png_;  // still to decode; empty once decoded
    int width_ = 0, height_ = 0;
    std::string sourcePath_;
};

}  // namespace eng
