/*
 * Keeps a picture's size at hand while its pixels may come later. A texture made from PNG bytes
 * takes its size from the header and keeps the bytes; decodeAhead can hand them to PictureDecoder,
 * and getImage turns whichever is waiting into pixels. releasePixels drops the pixels of a file
 * texture, and the next getImage reads the file again. So the const getter changes state:
 * released_, pending_ and png_ tell it, in that order, where the pixels must come from.
 */
#include "eng/Texture2D.h"

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "render/PictureDecoder.h"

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
    texture->fromFile_ = true;
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D(Image image, std::string sourcePath)
    : image_(std::move(image)),
      width_(image_.width),
      height_(image_.height),
      sourcePath_(std::move(sourcePath)) {}

const Image& Texture2D::getImage() const {
    if (released_) {
        released_ = false;
        if (auto bytes = FileUtils::instance().getFileData(sourcePath_)) png_ = std::move(*bytes);
        if (png_.empty()) png_.push_back(0);  // not a PNG: drawn transparent below
    }
    if (pending_) {
        PictureDecoder::instance().finish(*pending_);
        if (!pending_->error.empty()) log("Image: %s", pending_->error.c_str());
        const std::shared_ptr<PendingDecode> done = std::move(pending_);
        adopt(done->decoded, std::move(done->image));
        return image_;
    }
    if (png_.empty()) return image_;
    Image decoded;
    const bool ok = decoded.decodePng(png_.data(), png_.size());
    png_.clear();
    png_.shrink_to_fit();
    adopt(ok, std::move(decoded));
    return image_;
}

void Texture2D::adopt(bool ok, Image decoded) const {
    if (ok && decoded.width == width_ && decoded.height == height_) {
        image_ = std::move(decoded);
        return;
    }
    log("Texture2D: cannot decode %s; drawn transparent", sourcePath_.c_str());
    image_.width = width_;
    image_.height = height_;
    image_.rgba.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

void Texture2D::decodeAhead() {
    if (png_.empty() || pending_) return;
    pending_ = PictureDecoder::instance().submit(std::move(png_));
    png_.clear();
}

void Texture2D::releasePixels() {
    // Only a file can supply the pixels again. Waiting bytes or a pending decode mean there are no
    // pixels to free yet.
    if (!fromFile_ || released_ || !png_.empty() || pending_) return;
    image_ = Image{};
    released_ = true;
}

Texture2D::~Texture2D() {
    releaseBackendHandle();
}

void Texture2D::releaseBackendHandle() {
    if (backendHandle && backendRelease) backendRelease(backendHandle);
    backendHandle = nullptr;
    backendGeneration = 0;
}

// Decodes into a local picture first, so a failure leaves handle, pixels and size as they were. On
// success the size follows the file, unlike in adopt, and any waiting decode of the old bytes is
// dropped.
bool Texture2D::reload() {
    const auto bytes = FileUtils::instance().getFileData(sourcePath_);
    Image fresh;
    if (!bytes || !fresh.decodePng(bytes->data(), bytes->size())) {
        // Keep drawing the picture we have rather than nothing.
        log("Texture2D: cannot reload %s; keeping the old picture", sourcePath_.c_str());
        return false;
    }
    releaseBackendHandle();
    pending_.reset();
    image_ = std::move(fresh);
    released_ = false;
    png_.clear();
    png_.shrink_to_fit();
    width_ = image_.width;
    height_ = image_.height;
    return true;
}

}  // namespace eng
