#pragma once

#include <string>

#include "eng/Node.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// UTF-8 text drawn by the renderer with a named font. With a box (dimensions) the text is
// wrapped inside it and aligned; the content size is the box. Without one the content size
// is the renderer's measurement of one line. Anchored at its centre. Lines break between words
// (and around every Chinese character); a word wider than the box is not cut: the text is drawn
// at the smaller size that lets its widest word fit (getFontSize() tells the size drawn).
class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions = Size(),
                         TextHAlignment hAlign = TextHAlignment::Center,
                         TextVAlignment vAlign = TextVAlignment::Center);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    const Size& getDimensions() const { return dimensions_; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label();
    void updateContentSize();

private:
    // The widest unbreakable run of the text at `size`.
    float widestWord(float size) const;

    std::string text_, fontName_;
    float requestedSize_ = 12.f;
    float fontSize_ = 12.f;  // the size drawn
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Center;
    TextVAlignment vAlign_ = TextVAlignment::Center;
    Color3B color_;
    std::uint8_t opacity_ = 255;
};

}  // namespace eng
