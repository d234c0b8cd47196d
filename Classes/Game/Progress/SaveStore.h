#pragma once

#include <bitset>
#include <cstddef>
#include <string>

#include "Progress/SaveKey.h"
#include "Progress/SaveKeyInfo.h"

// The save: every key lives in the engine's key-value store as entry "Kavo<n>" holding the
// Base64 of the value's decimal text; each write is flushed to disk at once.
class SaveStore {
public:
    // The value of `key`; one outside the key's values (SaveKeyInfo) reads as 0, with one log
    // line per key.
    int get(Key key) const;
    void set(Key key, int value);
    // Writes (and flushes) only when the stored text would change.
    void update(Key key, int value);

    std::string getText(Key key) const;
    void setText(Key key, const std::string& text);

    // Whether a save existed before this launch; the first call of a fresh save records one.
    bool markSaveExists();

    static std::string encode(const unsigned char* bytes, std::size_t length);
    static std::string decode(const std::string& text);
    // The `atoi` rule, clamped to the int range (a longer number would be undefined behaviour).
    static int parseInt(const std::string& text);
    static std::string entryName(int key);  // "Kavo" + key

private:
    mutable std::bitset<kSaveKeyInfoCount> outOfRangeSaid_;
};
