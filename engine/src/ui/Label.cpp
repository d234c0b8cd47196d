#include "eng/Label.h"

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
    label->fontSize_ = fontSize;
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

void Label::updateContentSize() {
    if (hasBox(dimensions_)) {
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
