#include "eng/Label.h"

#include <algorithm>

#include "eng/Director.h"
#include "eng/Renderer.h"

namespace eng {

namespace {

// A box counts only when both sides are positive; anything else means one unwrapped line.
bool hasBox(const Size& box) {
    return box.width > 0.f && box.height > 0.f;
}

}  // namespace

Label::Label() {
    anchor_ = Vec2(0.5f, 0.5f);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->anchor_ = Vec2(0.5f, 0.5f);
    label->text_ = text;
    label->fontName_ = fontName;
    label->requestedSize_ = fontSize;
    label->dimensions_ = hasBox(dimensions) ? dimensions : Size();
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->updateContentSize();
    label->autorelease();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContentSize();
}

float Label::widestWord(float size) const {
    Renderer& renderer = Director::instance().getRenderer();
    float widest = 0.f;
    std::size_t start = 0;
    // Runs of ASCII letters and signs: spaces end them, and so does any other character, since
    // the only other characters the texts use are Chinese, where a line may break anywhere.
    auto isWordByte = [](unsigned char c) { return c > ' ' && c < 0x80; };
    for (std::size_t i = 0; i <= text_.size(); ++i) {
        if (i < text_.size() && isWordByte(static_cast<unsigned char>(text_[i]))) continue;
        if (i > start)
            widest = std::max(
                widest,
                renderer.measureText(text_.substr(start, i - start), fontName_, size).width);
        start = i + 1;
    }
    return widest;
}

void Label::updateContentSize() {
    fontSize_ = requestedSize_;
    if (hasBox(dimensions_)) {
        const float widest = widestWord(requestedSize_);
        // A little below the exact ratio: glyph widths do not shrink quite in proportion.
        if (widest > dimensions_.width)
            fontSize_ = requestedSize_ * 0.95f * dimensions_.width / widest;
        setContentSize(dimensions_);
    } else {
        setContentSize(Director::instance().getRenderer().measureText(text_, fontName_, fontSize_));
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    TextCommand command;
    command.text = &text_;
    command.fontName = &fontName_;
    command.fontSize = fontSize_;
    command.box = dimensions_;
    command.hAlign = hAlign_;
    command.vAlign = vAlign_;
    command.transform = nodeToWorld;
    command.color = color_;
    command.opacity = opacity_;
    renderer.drawText(command);
}

}  // namespace eng
