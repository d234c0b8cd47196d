/*
 * Shares one texture between all names that resolve to the same full path. textures_ holds the
 * textures by path, while names_ maps each requested name straight to one, so a repeated request
 * skips path resolution. names_ holds plain pointers, so its entries must go whenever their
 * texture leaves textures_.
 */
#include "eng/TextureCache.h"

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace eng {

TextureCache& TextureCache::instance() {
    // Never destroyed: textures may still be referenced by nodes at exit.
    static auto* cache = new TextureCache();
    return *cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    return FileUtils::instance().fullPathForFilename(name);
}

Texture2D* TextureCache::byName(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? nullptr : it->second;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (Texture2D* known = byName(name)) return known;
    const std::string key = keyFor(name);
    if (key.empty()) {
        log("TextureCache: picture %s refused", name.c_str());
        return nullptr;
    }
    // A second name for a loaded path, say two spellings of one file, gets the existing texture
    // and is remembered in names_ for next time.
    if (auto it = textures_.find(key); it != textures_.end()) {
        names_.emplace(name, it->second.get());
        return it->second.get();
    }

    const auto bytes = FileUtils::instance().getFileData(key);
    if (!bytes) {
        log("TextureCache: picture %s is missing", name.c_str());
        return nullptr;
    }
    // Decoded when first drawn; the size is known from the header now.
    Texture2D* texture = Texture2D::createFromPng(std::move(*bytes), key);
    if (!texture) {
        log("TextureCache: picture %s cannot be decoded", name.c_str());
        return nullptr;
    }
    if (decodeAhead_) texture->decodeAhead();
    textures_.emplace(key, texture);
    names_.emplace(name, texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    if (Texture2D* known = byName(name)) return known;
    const std::string key = keyFor(name);
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = textures_.find(keyFor(name));
    if (it == textures_.end()) return;
    const Texture2D* gone = it->second.get();
    // Several names may point at this texture; each is dropped before the erase below, or byName
    // could return a freed texture.
    std::erase_if(names_, [gone](const auto& entry) { return entry.second == gone; });
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    names_.clear();
    textures_.clear();
}

void TextureCache::reloadAllTextures() {
    if (!deviceLost_) return;
    deviceLost_ = false;
    for (auto& [key, texture] : textures_) {
        // The handle is released here as well because reload returns early on failure, before its
        // own release, and would keep a handle of the lost device. After a successful reload the
        // second release finds null and does nothing.
        texture->releaseBackendHandle();
        texture->reload();
    }
}

}  // namespace eng
