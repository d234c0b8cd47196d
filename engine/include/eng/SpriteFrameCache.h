#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "eng/Ref.h"
#include "eng/SpriteFrame.h"

namespace eng {

// Named sprite frames from property-list sprite sheets: a `frames` dictionary and a
// `metadata` dictionary naming the texture (`textureFileName` or `realTextureFileName`,
// relative to the sheet). Format 2 frames (frame, offset, rotated, sourceColorRect,
// sourceSize) and format 3 frames (textureRect, spriteOffset, spriteSize, spriteSourceSize,
// textureRotated, aliases) are understood. A malformed sheet adds nothing and logs.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // `plist` is an asset name or a full path inside the asset root. Returns the number of
    // frames added. Frames of the same name are replaced.
    std::size_t addSpriteFramesWithFile(const std::string& plist);
    // Parses sheet bytes; `sheetPath` locates the texture. Exposed for tests and fuzzing.
    std::size_t addSpriteFramesWithData(const std::string& data, const std::string& sheetPath);
    void removeSpriteFramesFromFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* spriteFrameByName(const std::string& name) const;  // null when unknown
    void removeAll();
    std::size_t count() const { return frames_.size(); }

private:
    std::string keyFor(const std::string& plist) const;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> framesBySheet_;
    // Which sheet a frame name came from, so that removing a sheet leaves alone the frames
    // another sheet (or addSpriteFrame) has replaced since.
    std::unordered_map<std::string, std::string> sheetOfFrame_;
};

}  // namespace eng
