/*
 * Draws whole numbers as rows of digit pictures. addDigitSprites creates new sprites at every call
 * and leaves their removal to the caller, by tag. DigitRow keeps its sprites between calls: show
 * first drops a row that no longer belongs to the parent, then cuts surplus places and changes
 * only the digits that differ.
 */
#include "Frame/DigitSprites.h"

#include <cstdio>

#include "eng/Node.h"
#include "eng/Sprite.h"

int addDigitSprites(eng::Node* parent, const char* pattern, int value, eng::Vec2 first, float step,
                    float scale, int z, int tag, float stepY) {
    if (!parent) return 0;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    int placed = 0;
    for (int i = 0; digits[i] != '\0'; ++i) {
        // A minus sign gets no picture but still takes up its place: for -5 the digit stands one
        // step after the first position.
        if (digits[i] < '0' || digits[i] > '9') continue;
        char name[128];
        std::snprintf(name, sizeof name, pattern, digits[i] - '0');
        eng::Sprite* digit = eng::Sprite::create(name);
        if (!digit) continue;
        digit->setPosition(first.x + step * static_cast<float>(i),
                           first.y + stepY * static_cast<float>(i));
        digit->setScale(scale);
        parent->addChild(digit, z, tag);
        ++placed;
    }
    return placed;
}

// getChildByTag returns one child at a time, so the search repeats until the whole row under that
// tag is gone.
void removeChildrenByTag(eng::Node* parent, int tag) {
    if (!parent) return;
    while (eng::Node* child = parent->getChildByTag(tag)) parent->removeChild(child, true);
}

void DigitRow::show(eng::Node* parent, int value) {
    // Nodes taken off their parent by someone else are no longer ours to reuse.
    for (int i = 0; i < count_; ++i) {
        // One displaced sprite drops the whole row. That sets the count to 0, so the
        // unchanged-value shortcut below cannot skip the redraw.
        if (places_[i] && places_[i]->getParent() != parent_) {
            clear();
            break;
        }
    }
    if (parent != parent_) clear();
    parent_ = parent;
    if (!parent || (count_ > 0 && value == value_)) return;
    if (!framesTried_) {
        // Every digit's picture at the first draw, not when the counter first reaches it.
        framesTried_ = true;
        for (int digit = 0; digit <= 9; ++digit) frameOf(digit);
    }
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", value);
    while (count_ > length) dropPlace(--count_);
    // Going from 100 to 99, the third place has just been dropped, and the first two now change to
    // 9.
    for (int i = 0; i < length; ++i) setPlace(parent, i, text[i]);
    count_ = length;
    value_ = value;
}

void DigitRow::show(eng::Node* parent, int value, eng::Vec2 first) {
    // Existing sprites are moved here, because show returns early for an unchanged value and would
    // leave them at the old position.
    if (first != layout_.first) {
        layout_.first = first;
        for (int i = 0; i < count_; ++i) {
            if (places_[i])
                places_[i]->setPosition(first.x + layout_.step * static_cast<float>(i), first.y);
        }
    }
    show(parent, value);
}

void DigitRow::clear() {
    for (int i = 0; i < count_; ++i) dropPlace(i);
    count_ = 0;
}

// The remembered character is cleared with the sprite, so setPlace will not take the empty place
// for one already drawn.
void DigitRow::dropPlace(int place) {
    if (eng::Sprite* sprite = places_[place].get()) {
        if (eng::Node* parent = sprite->getParent()) parent->removeChild(sprite, true);
    }
    places_[place].reset();
    shown_[place] = '\0';
}

// A place showing a missing picture stays empty and is tried again at every redraw.
void DigitRow::setPlace(eng::Node* parent, int place, char c) {
    if (places_[place] && shown_[place] == c) return;
    eng::SpriteFrame* frame = c >= '0' && c <= '9' ? frameOf(c - '0') : nullptr;
    if (!frame) {
        dropPlace(place);
        return;
    }
    shown_[place] = c;
    if (places_[place]) {
        // An existing sprite only swaps its picture, keeping its node, position and scale.
        places_[place]->setDisplayFrame(frame);
        return;
    }
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frame);
    if (!sprite) return;
    sprite->setPosition(layout_.first.x + layout_.step * static_cast<float>(place),
                        layout_.first.y);
    sprite->setScale(layout_.scale);
    parent->addChild(sprite, layout_.z, layout_.tag);
    places_[place] = sprite;
}

// Gets a digit's frame through a temporary sprite and keeps it for later calls. A picture that
// fails to load stays null and is tried again at the next request.
eng::SpriteFrame* DigitRow::frameOf(int digit) {
    if (!frames_[digit]) {
        char name[128];
        std::snprintf(name, sizeof name, layout_.pattern, digit);
        if (eng::Sprite* probe = eng::Sprite::create(name))
            frames_[digit] = probe->getDisplayFrame();
    }
    return frames_[digit].get();
}
