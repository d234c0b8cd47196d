/*
 * Turns parser callbacks into sheet names and animation records. A start tag chooses where the
 * following text goes, an end tag clears that choice, and field text lands in the newest record,
 * so an animation's fields must come after its start tag.
 */
#include "Animation/AnimationSaxHandler.h"

#include <cstdlib>
#include <cstring>

namespace {

struct ElementName {
    const char* name;
    AnimationSaxHandler::Element kind;
};

constexpr ElementName kElements[] = {
    {"plist", AnimationSaxHandler::Element::Plist},
    {"animation", AnimationSaxHandler::Element::Animation},
    {"name", AnimationSaxHandler::Element::Name},
    {"delay", AnimationSaxHandler::Element::Delay},
    {"spriteFrame", AnimationSaxHandler::Element::SpriteFrame},
    {"flipX", AnimationSaxHandler::Element::FlipX},
    {"flipY", AnimationSaxHandler::Element::FlipY},
};

}  // namespace

void AnimationSaxHandler::startElement(void*, const char* name, const char**) {
    current_ = Element::None;
    for (const ElementName& e : kElements) {
        if (std::strcmp(name, e.name) == 0) current_ = e.kind;
    }
    if (current_ == Element::Animation) animations_.emplace_back();
}

// Clearing on every end tag makes the whitespace between elements fall through textHandler unused.
void AnimationSaxHandler::endElement(void*, const char*) {
    current_ = Element::None;
}

void AnimationSaxHandler::textHandler(void*, const char* text, int length) {
    if (current_ == Element::None || current_ == Element::Animation || length <= 0) return;
    // The text is given by pointer and length, so it is copied into a string before strtod, which
    // needs a terminator.
    const std::string value(text, static_cast<std::size_t>(length));
    if (current_ == Element::Plist) {
        sheets_.push_back(value);
        return;
    }
    // Record fields before the first animation element have nothing to apply to.
    if (animations_.empty()) return;
    Animate& record = animations_.back();
    switch (current_) {
        case Element::Name:
            record.name = value;
            break;
        case Element::Delay:
            record.delay = static_cast<float>(std::strtod(value.c_str(), nullptr));
            break;
        case Element::FlipX:
            // Only the exact text "true" sets a flip; "True" or "1" gives false.
            record.flipX = value == "true";
            break;
        case Element::FlipY:
            record.flipY = value == "true";
            break;
        case Element::SpriteFrame:
            record.spriteFrames.push_back(value);
            break;
        default:
            break;
    }
}
