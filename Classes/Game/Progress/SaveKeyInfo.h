#pragma once

#include <string>

// What each of the 70 save keys holds and the values the game gives it, for tools that show or
// change a save (the shell's --dump-save and --set), and for the game's reads, which take a
// value outside them as 0.
struct SaveKeyInfo {
    // A closed interval of values; a key takes one or two of them (the worn costume is 0 or an
    // id from 18 to 25).
    struct Span {
        int low, high;
    };
    const char* meaning;
    Span values;
    Span alsoValues;  // empty (low > high) for every key but one

    bool accepts(long value) const;
    std::string valuesText() const;  // ">= 0", "0 to 5", "0, 18 to 25", "any", ...
};

inline constexpr int kSaveKeyInfoCount = 70;

// The entry of key 0..69; nullptr for any other number.
const SaveKeyInfo* saveKeyInfo(int key);
