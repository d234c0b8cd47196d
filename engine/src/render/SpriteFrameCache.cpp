/*
 * Keeps sprite frames by name and remembers which sheet supplied each one. Loading resolves the
 * file, parses it, finds its texture and checks every frame before touching the maps, so a refused
 * sheet leaves the cached frames as they were. framesBySheet_ lists the names a sheet has
 * supplied, while sheetOfFrame_ holds the current owner of a name and decides in case of doubt.
 * Lists can therefore hold stale names, which reload and removal filter out by checking the owner.
 */
#include "eng/SpriteFrameCache.h"

#include <unordered_set>

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"
#include "render/SpriteSheet.h"

namespace eng {
namespace {

// A 30 by 50 frame at x = 10 reaches x = 40 upright but x = 60 when rotated. Touching the
// texture's edge exactly is allowed.
bool fitsTexture(const SpriteSheet::Frame& f, const Texture2D& texture) {
    // A rotated frame occupies its height across and its width down the texture.
    const float across = f.rotated ? f.rect.size.height : f.rect.size.width;
    const float down = f.rotated ? f.rect.size.width : f.rect.size.height;
    return f.rect.origin.x + across <= static_cast<float>(texture.getPixelsWide()) &&
           f.rect.origin.y + down <= static_cast<float>(texture.getPixelsHigh());
}

Texture2D* loadSheetTexture(const SpriteSheet& sheet, const std::string& sheetPath) {
    FileUtils& files = FileUtils::instance();
    // The names come in order of preference and are resolved relative to the sheet's own path. The
    // first file that exists decides the result; later names are not tried if loading it fails.
    for (const std::string& name : sheet.textureNames) {
        const std::string path = files.fullPathFromRelativeFile(name, sheetPath);
        if (!path.empty() && files.isFileExist(path))
            return TextureCache::instance().addImage(path);
    }
    return nullptr;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static auto* cache = new SpriteFrameCache();  // never destroyed: sprites outlive exit
    return *cache;
}

// Gives an empty string when the file can't be resolved; adding from data and removal then both
// fall back to the path as given, so their keys still agree.
std::string SpriteFrameCache::keyFor(const std::string& plist) const {
    return FileUtils::instance().fullPathForFilename(plist);
}

std::size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string key = keyFor(plist);
    const auto data = key.empty() ? std::nullopt : FileUtils::instance().getStringFromFile(key);
    if (!data) {
        log("SpriteFrameCache: sprite sheet %s is missing", plist.c_str());
        return 0;
    }
    return addSpriteFramesWithData(*data, key);
}

std::size_t SpriteFrameCache::addSpriteFramesWithData(const std::string& data,
                                                      const std::string& sheetPath) {
    std::string error;
    const std::optional<SpriteSheet> sheet = SpriteSheet::parse(data, error);
    if (!sheet) {
        log("SpriteFrameCache: sprite sheet %s is malformed: %s", sheetPath.c_str(), error.c_str());
        return 0;
    }
    Texture2D* texture = loadSheetTexture(*sheet, sheetPath);
    if (!texture) {
        // front() is valid here because parse refuses a sheet that names no texture.
        log("SpriteFrameCache: the texture %s of sprite sheet %s is missing",
            sheet->textureNames.front().c_str(), sheetPath.c_str());
        return 0;
    }
    for (const SpriteSheet::Frame& f : sheet->frames) {
        if (!fitsTexture(f, *texture)) {
            log("SpriteFrameCache: frame %s of %s lies outside its %dx%d texture", f.name.c_str(),
                sheetPath.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            return 0;
        }
    }

    std::string sheetKey = keyFor(sheetPath);
    if (sheetKey.empty()) sheetKey = sheetPath;
    // Rebuild this sheet's list: names it still owns from an earlier load, then the new ones.
    std::vector<std::string>& names = framesBySheet_[sheetKey];
    std::unordered_set<std::string> listed;
    std::vector<std::string> kept;
    for (std::string& name : names) {
        // A name is dropped from the list if another sheet or addSpriteFrame has since taken it
        // over. Names missing from the new data stay, so their old frames remain cached and can
        // still be removed with the sheet.
        auto owner = sheetOfFrame_.find(name);
        if (owner != sheetOfFrame_.end() && owner->second == sheetKey && listed.insert(name).second)
            kept.push_back(std::move(name));
    }
    names = std::move(kept);

    std::unordered_set<std::string> added;
    // The latest definition of a name wins and ownership moves with it. If sheets A and B both
    // hold "coin" and B loads last, B owns it, though A's list still mentions it.
    auto put = [&](const std::string& name, SpriteFrame* frame) {
        frames_[name] = frame;
        sheetOfFrame_[name] = sheetKey;
        if (listed.insert(name).second) names.push_back(name);
        added.insert(name);
    };
    for (const SpriteSheet::Frame& f : sheet->frames) {
        SpriteFrame* frame =
            SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize);
        put(f.name, frame);
        // Aliases share the one frame object rather than getting copies.
        for (const std::string& alias : f.aliases) put(alias, frame);
    }
    // Counts distinct names, aliases included: one frame with two new aliases gives 3, and a
    // repeated name counts once.
    return added.size();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string key = keyFor(plist);
    if (key.empty()) key = plist;
    auto it = framesBySheet_.find(key);
    if (it == framesBySheet_.end()) return;
    for (const std::string& name : it->second) {
        auto owner = sheetOfFrame_.find(name);
        // Skips names that now belong to another sheet or to none, so unloading this sheet does
        // not take away their frames.
        if (owner == sheetOfFrame_.end() || owner->second != key) continue;
        frames_.erase(name);
        sheetOfFrame_.erase(owner);
    }
    // Erased last, because the loop above iterates over the list stored in this entry.
    framesBySheet_.erase(it);
}

// A null frame leaves any existing entry alone. Otherwise the name is detached from its former
// sheet, so removing that sheet later keeps this frame.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache: no frame given for %s", name.c_str());
        return;
    }
    frames_[name] = frame;
    sheetOfFrame_.erase(name);  // belongs to no sheet now
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    framesBySheet_.clear();
    sheetOfFrame_.clear();
}

}  // namespace eng
