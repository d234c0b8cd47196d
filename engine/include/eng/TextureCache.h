#pragma once

#include <string>
#include <unordered_map>

#include "eng/Ref.h"
#include "eng/Texture2D.h"

namespace eng {

// Decodes picture files once and shares them. Names are asset names or full paths inside
// the asset root (FileUtils decides); a missing or undecodable file gives null and a log line.
// A name seen before is found by the name itself, without touching the disk or the heap: the
// path work that gives the file's key is done only the first time.
class TextureCache {
public:
    static TextureCache& instance();

    Texture2D* addImage(const std::string& name);
    Texture2D* textureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    // The render device was lost: the next reloadAllTextures() really reloads.
    void deviceLost() { deviceLost_ = true; }
    // After a lost device, drops every backend handle and re-reads each picture from its
    // file. Otherwise (a trip to the background that kept the device) the pictures in memory
    // and on the device are still good, and nothing happens.
    void reloadAllTextures();
    std::size_t count() const { return textures_.size(); }
    // A window draws what it loads: its pictures decode on workers as soon as they are added.
    // A headless run leaves this off and never decodes a picture it does not draw.
    void setDecodeAhead(bool on) { decodeAhead_ = on; }

private:
    std::string keyFor(const std::string& name) const;
    Texture2D* byName(const std::string& name) const;
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;  // by key
    std::unordered_map<std::string, Texture2D*> names_;  // every name that led to a cached key
    bool deviceLost_ = false;
    bool decodeAhead_ = false;
};

}  // namespace eng
