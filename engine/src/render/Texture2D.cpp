#include "eng/Texture2D.h"

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace eng {

Texture2D* Texture2D::create(Image image, std::string sourcePath) {
    if (image.empty() ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        log("Texture2D: no picture for %s", sourcePath.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D(std::move(image), std::move(sourcePath));
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D(Image image, std::string sourcePath)
    : image_(std::move(image)), sourcePath_(std::move(sourcePath)) {}

Texture2D::~Texture2D() {
    releaseBackendHandle();
}

void Texture2D::releaseBackendHandle() {
    if (backendHandle && backendRelease) backendRelease(backendHandle);
    backendHandle = nullptr;
    backendGeneration = 0;
}

bool Texture2D::reload() {
    const auto bytes = FileUtils::instance().getFileData(sourcePath_);
    Image fresh;
    if (!bytes || !fresh.decodePng(bytes->data(), bytes->size())) {
        // Keep drawing the picture we have rather than nothing.
        log("Texture2D: cannot reload %s; keeping the old picture", sourcePath_.c_str());
        return false;
    }
    releaseBackendHandle();
    image_ = std::move(fresh);
    return true;
}

}  // namespace eng
