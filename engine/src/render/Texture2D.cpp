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

Texture2D* Texture2D::createFromPng(std::vector<std::uint8_t> png, std::string sourcePath) {
    int width = 0, height = 0;
    if (!Image::readPngSize(png.data(), png.size(), width, height)) {
        log("Texture2D: %s is not a PNG picture", sourcePath.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D(Image{}, std::move(sourcePath));
    texture->width_ = width;
    texture->height_ = height;
    texture->png_ = std::move(png);
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D(Image image, std::string sourcePath)
    : image_(std::move(image)),
      width_(image_.width),
      height_(image_.height),
      sourcePath_(std::move(sourcePath)) {}

const Image& Texture2D::getImage() const {
    if (png_.empty()) return image_;
    Image decoded;
    if (decoded.decodePng(png_.data(), png_.size()) && decoded.width == width_ &&
        decoded.height == height_) {
        image_ = std::move(decoded);
    } else {
        log("Texture2D: cannot decode %s; drawn transparent", sourcePath_.c_str());
        image_.width = width_;
        image_.height = height_;
        image_.rgba.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    }
    png_.clear();
    png_.shrink_to_fit();
    return image_;
}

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
    png_.clear();
    png_.shrink_to_fit();
    width_ = image_.width;
    height_ = image_.height;
    return true;
}

}  // namespace eng
