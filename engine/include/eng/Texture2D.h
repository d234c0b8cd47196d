#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eng/Geometry.h"
#include "eng/Image.h"
#include "eng/Ref.h"

namespace eng {

struct PendingDecode;

// A picture in CPU memory, plus the handle a drawing backend made from it. The backend
// uploads lazily and re-uploads when its device generation changes (a lost device).
//
// A picture made from a PNG file knows its size from the file's header at once and decodes
// its pixels when they are first asked for (the first draw): layout never waits for pixels,
// and pictures that are never drawn (a headless run) are never decoded. Pixels that turn out
// not to decode are logged once and drawn transparent. Once a backend has the pixels on its device
// the CPU copy can go (releasePixels).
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
    bool isDecoded() const { return png_.empty() && !pending_; }
    // Hands the pixels to a worker now, so that the first draw finds them decoded (at once on
    // the game's thread where there are no threads).
    void decodeAhead();
    // The drawing backend holds the pixels now: the CPU copy of a picture read from a file goes,
    // and getImage() reads the file again should anyone ask (another renderer, a lost device).
    void releasePixels();
    // False once releasePixels() dropped the copy and nothing asked for it since.
    bool holdsPixels() const { return !released_; }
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
    // Takes `decoded` as the picture when it decoded to the size the header gave, else logs
    // and makes the picture transparent.
    void adopt(bool ok, Image decoded) const;
    mutable Image image_;
    mutable std::vector<std::uint8_t> png_;           // still to decode; empty once decoded
    mutable std::shared_ptr<PendingDecode> pending_;  // being decoded by a worker
    int width_ = 0, height_ = 0;
    std::string sourcePath_;
    bool fromFile_ = false;          // made from a PNG file, so it can be read again
    mutable bool released_ = false;  // the CPU copy was dropped after an upload
};

}  // namespace eng
