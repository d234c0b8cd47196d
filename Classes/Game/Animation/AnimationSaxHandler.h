/*
 * Declares the parser delegate that remembers the open element between callbacks. Read sheets()
 * and animations() after the parse and while the handler lives, since both return references to
 * its members.
 */
#pragma once

#include <string>
#include <vector>

#include "Animation/Animate.h"
#include "eng/SaxParser.h"

// Collects the sprite sheets and animations of one definition file while it is parsed.
class AnimationSaxHandler : public eng::SaxDelegator {
public:
    enum class Element { None, Plist, Animation, Name, Delay, SpriteFrame, FlipX, FlipY };

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* text, int length) override;

    const std::vector<std::string>& sheets() const { return sheets_; }
    const std::vector<Animate>& animations() const { return animations_; }

private:
    // Set by startElement and back to None at any end tag.
    Element current_ = Element::None;
    std::vector<std::string> sheets_;
    std::vector<Animate> animations_;
};
