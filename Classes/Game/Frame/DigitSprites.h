#pragma once

#include <array>

#include "eng/Geometry.h"
#include "eng/Ref.h"
#include "eng/Sprite.h"

// Numbers on screen are one picture per decimal digit: `pattern` is a printf pattern with one
// %d for the digit ("ui_main/ui_common_num_%d.png"). The i-th character of "%d" of `value`
// goes to first + (step·i, stepY·i); a minus sign is skipped. Returns the number of digits.
int addDigitSprites(eng::Node* parent, const char* pattern, int value, eng::Vec2 first, float step,
                    float scale, int z, int tag, float stepY = 0.f);
// The banked coins (save key 0) drawn by addDigitSprites on the screens that show them carry
// this tag, so that a screen redraws them after a purchase.
inline constexpr int kBankDigitTag = 888;

// Removes every child of `parent` with `tag`.
void removeChildrenByTag(eng::Node* parent, int tag);

// A number drawn like addDigitSprites, for counters redrawn while the world runs: each place
// keeps its picture node, whose frame changes only when its digit does; nodes are made or
// removed only when the number gains or loses places.
class DigitRow {
public:
    struct Layout {
        const char* pattern;
        eng::Vec2 first;
        float step;
        float scale;
        int z;
        int tag;
    };
    explicit DigitRow(const Layout& layout) : layout_(layout) {}

    // Shows `value` on `parent`; the same value again changes nothing.
    void show(eng::Node* parent, int value);
    // The same, with the first digit placed at `first` from now on.
    void show(eng::Node* parent, int value, eng::Vec2 first);
    void clear();  // every place's node off its parent

private:
    static constexpr int kPlaces = 12;  // "-2147483648"
    eng::SpriteFrame* frameOf(int digit);
    void setPlace(eng::Node* parent, int place, char c);
    void dropPlace(int place);

    Layout layout_;
    std::array<eng::RefPtr<eng::SpriteFrame>, 10> frames_;  // each digit's picture, once loaded
    std::array<eng::RefPtr<eng::Sprite>, kPlaces> places_;
    std::array<char, kPlaces> shown_{};  // the character each place shows
    int count_ = 0;                      // places in use (0: nothing shown yet)
    int value_ = 0;
    eng::Node* parent_ = nullptr;
    bool framesTried_ = false;
};
