#pragma once

#include <string>

#include "eng/Geometry.h"
#include "eng/Image.h"
#include "eng/Ref.h"

namespace eng {

// A picture in CPU memory, plus the handle a drawing backend made from it. The backend
// uploads lazily and re-uploads when its device generation changes (a lost device).
class Texture2D : public Ref {
public:
    static Texture2D* create(Image image, std::string sourcePath);
    ~Texture2D() override;

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    Size getContentSize() const {
        return {static_cast<float>(image_.width), static_cast<float>(image_.height)};
    }
    const Image& getImage() const { return image_; }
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
    Image image_;
    std::string sourcePath_;
};

}  // namespace eng
