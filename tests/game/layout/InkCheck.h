#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LayoutCheck.h"
#include "backend/sdl/TextLayout.h"
#include "eng/Label.h"
#include "eng/MenuItemImage.h"
#include "eng/Renderer.h"
#include "eng/ScrollView.h"
#include "eng/Sprite.h"

// What a player reads on a screen: the lines of every label as the renderer breaks and
// measures them, and every digit picture. Each must lie inside the field it is written on (the
// uniform patch of the picture under its middle: a pill's price well, a panel's mission slot,
// the score board) and clear of the other pictures on that field (medals, icons, buttons, the
// unit after a number), and on the screen.
class InkCheck {
public:
    static constexpr float kTolerance = 1.5f;

    InkCheck(const eng::Node* root, eng::Renderer& renderer,
             std::function<bool(const eng::Node*)> exempt)
        : root_(root), renderer_(renderer), exempt_(std::move(exempt)) {
        collect(root_, true);
    }

    void check() {
        for (const eng::Label* label : labels_) checkLabel(label);
        checkTextsApart();
        for (const eng::Sprite* digit : digits_) {
            const eng::Rect ink = inkBox(digit);
            checkInk(digit, ink, "digit");
            // A number drawn on a picture (a panel, a pill) keeps to that picture's paint.
            if (auto* on = dynamic_cast<const eng::Sprite*>(digit->getParent());
                on && !hidden(digit, ink) && !within(ink, inkBox(on)))
                report("digit", ink, ("leaves " + LayoutCheck::pictureOf(on)).c_str(), inkBox(on));
        }
    }

    // A button on a panel stands on its paper: no part of the panel's brown rim passes under
    // the button's lower half (it would straddle the edge), and the paper is there below it.
    void checkStandsOn(const eng::Node* button, const eng::Sprite* panel, const char* what) {
        const eng::Node* picture = button;
        if (auto* item = dynamic_cast<const eng::MenuItemImage*>(button))
            picture = item->getNormalImage();
        auto* sprite = dynamic_cast<const eng::Sprite*>(picture);
        if (!sprite || !panel) return;
        const eng::Rect ink = inkBox(sprite);
        const eng::Image& image = panel->getTexture()->getImage();
        for (float y = ink.getMidY(); y >= ink.getMinY() + 1.f; y -= 1.f) {
            int px = 0, py = 0;
            const bool onPicture = pixelOf(panel, {ink.getMidX(), y}, px, py);
            if (!onPicture || alphaAt(image, px, py) < 200) {
                report(what, ink,
                       ("is not on the paper of " + LayoutCheck::pictureOf(panel)).c_str(),
                       inkBox(panel));
                return;
            }
            const std::uint8_t* c = &image.rgba[(std::size_t(py) * image.width + px) * 4];
            if (std::abs(c[0] - 0x8e) < 40 && std::abs(c[1] - 0x39) < 40 && c[2] < 40) {
                report(what, ink, ("straddles the rim of " + LayoutCheck::pictureOf(panel)).c_str(),
                       inkBox(panel));
                return;
            }
        }
    }

    // A button that stands on a field of a panel (the result screen's home button on the
    // score board) lies wholly inside that field, not across its edge.
    void checkOnField(const eng::Node* button, const char* what) {
        const eng::Node* picture = button;
        if (auto* item = dynamic_cast<const eng::MenuItemImage*>(button))
            picture = item->getNormalImage();
        if (auto* sprite = dynamic_cast<const eng::Sprite*>(picture))
            checkInk(sprite, inkBox(sprite), what);
    }

    // A button that stands on a panel's paper (the result screen's row of buttons): wholly on
    // its widest field, the paper, clear of the wells drawn on it (a score board) and of the
    // pictures beside it (a hill).
    void checkOnPaper(const eng::Node* button, const char* what) {
        const eng::Node* picture = button;
        if (auto* item = dynamic_cast<const eng::MenuItemImage*>(button))
            picture = item->getNormalImage();
        auto* sprite = dynamic_cast<const eng::Sprite*>(picture);
        if (!sprite) return;
        const eng::Rect ink = inkBox(sprite);
        checkInk(sprite, ink, what);
        const eng::Vec2 middle(ink.getMidX(), ink.getMidY());
        const eng::Sprite* under = pictureUnder(middle, sprite);
        if (!under) return;
        const eng::Rect field = fieldAround(under, middle);
        if (field.size.width < inkBox(under).size.width / 2)
            report(what, ink, ("stands on a well of " + LayoutCheck::pictureOf(under)).c_str(),
                   field);
    }

    const std::vector<std::string>& problems() const { return problems_; }
    int labelsChecked() const { return static_cast<int>(labels_.size()); }
    int digitsChecked() const { return static_cast<int>(digits_.size()); }

    // The label's lines as drawn, in screen space (empty when it shows no text).
    eng::Rect textBox(const eng::Label* label) const {
        const std::string& text = label->getString();
        if (text.empty()) return {};
        const eng::Size box = label->getDimensions();
        const float size = label->getFontSize();
        const std::string& font = label->getFontName();
        std::vector<eng::TextLine> lines;
        eng::breakTextLines(
            text, static_cast<int>(std::lround(box.width)),
            [&](std::size_t begin, std::size_t end) {
                return static_cast<int>(std::lround(
                    renderer_.measureText(text.substr(begin, end - begin), font, size).width));
            },
            lines);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i) joined += '\n';
            joined += text.substr(lines[i].begin, lines[i].end - lines[i].begin);
        }
        const eng::Size ink = renderer_.measureText(joined.empty() ? " " : joined, font, size);
        const eng::Size frame = label->getContentSize();
        const bool boxed = box.width > 0.f && box.height > 0.f;
        float x = 0.f, y = 0.f;
        if (boxed) {
            x = label->getHorizontalAlignment() == eng::TextHAlignment::Left ? 0.f
                : label->getHorizontalAlignment() == eng::TextHAlignment::Right
                    ? frame.width - ink.width
                    : (frame.width - ink.width) / 2;
            y = label->getVerticalAlignment() == eng::TextVAlignment::Top
                    ? frame.height - ink.height
                : label->getVerticalAlignment() == eng::TextVAlignment::Bottom
                    ? 0.f
                    : (frame.height - ink.height) / 2;
        }
        return LayoutCheck::toWorld(label, {x, y, ink.width, ink.height});
    }

    // The box around the picture's visible pixels, in screen space.
    static eng::Rect inkBox(const eng::Sprite* sprite) {
        const eng::SpriteFrame* frame = sprite->getDisplayFrame();
        const eng::Texture2D* texture = sprite->getTexture();
        if (!frame || !texture) return LayoutCheck::worldBox(sprite);
        const eng::Rect r = frame->getRect();
        const eng::Image& image = texture->getImage();
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
        for (int y = 0; y < int(r.size.height); ++y)
            for (int x = 0; x < int(r.size.width); ++x)
                if (alphaAt(image, int(r.origin.x) + x, int(r.origin.y) + y) > 40) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        if (maxX < 0) return {};
        const float h = r.size.height;
        return LayoutCheck::toWorld(sprite, {float(minX), h - 1.f - float(maxY),
                                             float(maxX - minX + 1), float(maxY - minY + 1)});
    }

private:
    // In drawing order: children below zero, the node, the other children.
    void collect(const eng::Node* node, bool visible) {
        if (exempt_(node)) return;
        visible = visible && node->isVisible();
        if (!visible) return;
        const auto& children = node->getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
            collect(children[i], visible);
        order_.push_back(node);
        if (auto* label = dynamic_cast<const eng::Label*>(node)) {
            if (!label->getString().empty() && label->getOpacity() > 0 && !clippedAway(label))
                labels_.push_back(label);
        } else if (auto* sprite = dynamic_cast<const eng::Sprite*>(node)) {
            if (sprite->getOpacity() > 0 && isDigit(sprite)) {
                if (!clippedAway(sprite)) digits_.push_back(sprite);
            } else if (sprite->getOpacity() > 0) {
                pictures_.push_back(sprite);
            }
        }
        for (; i < children.size(); ++i) collect(children[i], visible);
    }

    // Rows of a scrolling list that its window cuts are partly out of view by design.
    bool clippedAway(const eng::Node* node) const {
        for (const eng::Node* up = node->getParent(); up; up = up->getParent())
            if (auto* view = dynamic_cast<const eng::ScrollView*>(up))
                return !LayoutCheck::inside(LayoutCheck::worldBox(node), view->getViewRect());
        return false;
    }

    // The part of a picture's ink in view: a list's window cuts what scrolled out of it.
    static eng::Rect shownBox(const eng::Sprite* sprite) {
        eng::Rect box = inkBox(sprite);
        for (const eng::Node* up = sprite->getParent(); up; up = up->getParent())
            if (auto* view = dynamic_cast<const eng::ScrollView*>(up)) {
                const eng::Rect window = view->getViewRect();
                const float x0 = std::max(box.getMinX(), window.getMinX());
                const float y0 = std::max(box.getMinY(), window.getMinY());
                const float x1 = std::min(box.getMaxX(), window.getMaxX());
                const float y1 = std::min(box.getMaxY(), window.getMaxY());
                box = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
                break;
            }
        return box;
    }

    int drawn(const eng::Node* node) const {
        return static_cast<int>(std::find(order_.begin(), order_.end(), node) - order_.begin());
    }

    static bool isDigit(const eng::Sprite* sprite) {
        const std::string name = LayoutCheck::pictureOf(sprite);
        int d = 0;
        char tail = 0;
        return std::sscanf(name.c_str(), "ui_main/ui_common_num_%d.pn%c", &d, &tail) == 2 ||
               std::sscanf(name.c_str(), "ui_result/%d.pn%c", &d, &tail) == 2;
    }

    void checkLabel(const eng::Label* label) {
        const std::string what = "text \"" + label->getString() + "\"";
        const eng::Rect ink = textBox(label);
        checkInk(label, ink, what.c_str());
        // A word's last glyph alone on a line of its own (金 / 币) reads as a fault.
        const std::vector<std::string> shown = lines(label);
        if (shown.size() > 1 && glyphs(shown.back()) == 1)
            report(what.c_str(), ink, "leaves one glyph alone on its last line", ink);
    }

    // The lines the renderer breaks the label's text into.
    std::vector<std::string> lines(const eng::Label* label) const {
        const std::string& text = label->getString();
        const float size = label->getFontSize();
        const std::string& font = label->getFontName();
        std::vector<eng::TextLine> broken;
        eng::breakTextLines(
            text, static_cast<int>(std::lround(label->getDimensions().width)),
            [&](std::size_t begin, std::size_t end) {
                return static_cast<int>(std::lround(
                    renderer_.measureText(text.substr(begin, end - begin), font, size).width));
            },
            broken);
        std::vector<std::string> out;
        for (const eng::TextLine& line : broken)
            out.push_back(text.substr(line.begin, line.end - line.begin));
        return out;
    }

    static int glyphs(const std::string& line) {
        int count = 0;
        for (unsigned char c : line)
            if ((c & 0xC0) != 0x80 && c != ' ') ++count;
        return count;
    }

    // No two texts in view run into each other (a heading over its value).
    void checkTextsApart() {
        std::vector<std::pair<const eng::Label*, eng::Rect>> shown;
        for (const eng::Label* label : labels_) {
            const eng::Rect ink = textBox(label);
            if (ink.size.width <= 0.f || hidden(label, ink)) continue;
            for (const auto& [other, box] : shown)
                if (overlap(ink, box))
                    report(("text \"" + label->getString() + "\"").c_str(), ink,
                           ("runs into text \"" + other->getString() + "\"").c_str(), box);
            shown.emplace_back(label, ink);
        }
    }

    // The ink must be on the screen, inside the field under its middle, and clear of every
    // other picture on that field that is smaller than the field.
    void checkInk(const eng::Node* node, const eng::Rect& ink, const char* what) {
        if (ink.size.width <= 0.f || hidden(node, ink)) return;
        if (!LayoutCheck::inside(ink, LayoutCheck::kScreen))
            report(what, ink, "is not on the screen", LayoutCheck::kScreen);
        const eng::Vec2 middle(ink.getMidX(), ink.getMidY());
        // Over the world (the HUD during a run) there is no field to keep to.
        const eng::Sprite* under = pictureUnder(middle, node);
        if (!under || LayoutCheck::pictureOf(under).rfind("ui_", 0) != 0) return;
        const eng::Rect field = fieldAround(under, middle);
        if (!within(ink, field))
            report(what, ink, ("leaves its field on " + LayoutCheck::pictureOf(under)).c_str(),
                   field);
        const float fieldArea = field.size.width * field.size.height;
        const int fieldDrawn = drawn(under);
        for (const eng::Sprite* other : pictures_) {
            if (other == under || other == node || isAncestor(other, node) ||
                isAncestor(node, other) || drawn(other) < fieldDrawn)
                continue;
            const eng::Rect box = shownBox(other);
            if (box.size.width <= 0.f || box.size.height <= 0.f) continue;
            if (box.size.width * box.size.height >= fieldArea) continue;
            if (overlap(ink, box) && overlap(box, field))
                report(what, ink, ("runs into " + LayoutCheck::pictureOf(other)).c_str(), box);
        }
    }

    // Under a picture drawn later that covers it whole (a popup over the HUD).
    bool hidden(const eng::Node* node, const eng::Rect& ink) const {
        const int nodeDrawn = drawn(node);
        for (const eng::Sprite* sprite : pictures_) {
            if (drawn(sprite) <= nodeDrawn || isAncestor(node, sprite)) continue;
            int px = 0, py = 0;
            if (within(ink, inkBox(sprite)) &&
                pixelOf(sprite, {ink.getMidX(), ink.getMidY()}, px, py) &&
                alphaAt(sprite->getTexture()->getImage(), px, py) >= 200)
                return true;
        }
        return false;
    }

    // The last picture drawn before the node with an opaque pixel at the point.
    const eng::Sprite* pictureUnder(const eng::Vec2& point, const eng::Node* node) const {
        const int nodeDrawn = drawn(node);
        const eng::Sprite* best = nullptr;
        for (const eng::Sprite* sprite : pictures_) {
            if (sprite == node || isAncestor(node, sprite) || drawn(sprite) > nodeDrawn) continue;
            if (!shownBox(sprite).containsPoint(point)) continue;  // scrolled out of view
            int px = 0, py = 0;
            if (!pixelOf(sprite, point, px, py) ||
                alphaAt(sprite->getTexture()->getImage(), px, py) < 200)
                continue;
            if (!best || drawn(sprite) > drawn(best)) best = sprite;
        }
        return best;
    }

    // The run of pixels of the colour under the point, along its row and its column.
    static eng::Rect fieldAround(const eng::Sprite* sprite, const eng::Vec2& point) {
        int px = 0, py = 0;
        pixelOf(sprite, point, px, py);
        const eng::Image& image = sprite->getTexture()->getImage();
        const eng::Rect r = sprite->getDisplayFrame()->getRect();
        const int x0 = int(r.origin.x), y0 = int(r.origin.y);
        const int x1 = x0 + int(r.size.width) - 1, y1 = y0 + int(r.size.height) - 1;
        auto same = [&](int x, int y) { return alike(image, x, y, px, py); };
        int left = px, right = px, top = py, bottom = py;
        while (left > x0 && same(left - 1, py)) --left;
        while (right < x1 && same(right + 1, py)) ++right;
        while (top > y0 && same(px, top - 1)) --top;
        while (bottom < y1 && same(px, bottom + 1)) ++bottom;
        const float h = r.size.height;
        return LayoutCheck::toWorld(sprite, {float(left - x0), h - float(bottom - y0) - 1.f,
                                             float(right - left + 1), float(bottom - top + 1)});
    }

    static bool alike(const eng::Image& image, int x, int y, int refX, int refY) {
        const std::uint8_t* a = &image.rgba[(std::size_t(y) * image.width + x) * 4];
        const std::uint8_t* b = &image.rgba[(std::size_t(refY) * image.width + refX) * 4];
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(a[c]) - int(b[c])) > 28) return false;
        return true;
    }

    static int alphaAt(const eng::Image& image, int x, int y) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
        return image.rgba[(std::size_t(y) * image.width + x) * 4 + 3];
    }

    // Texture pixel of a screen point on an unrotated sprite.
    static bool pixelOf(const eng::Sprite* sprite, const eng::Vec2& point, int& px, int& py) {
        const eng::SpriteFrame* frame = sprite->getDisplayFrame();
        if (!frame || !sprite->getTexture() || frame->isRotated()) return false;
        const eng::Vec2 local = sprite->convertToNodeSpace(point);
        const eng::Rect r = frame->getRect();
        if (local.x < 0.f || local.y < 0.f || local.x >= r.size.width || local.y >= r.size.height)
            return false;
        px = int(r.origin.x) + int(local.x);
        py = int(r.origin.y) + int(r.size.height - 1.f - local.y);
        return true;
    }

    static bool isAncestor(const eng::Node* up, const eng::Node* node) {
        for (const eng::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
            if (n == up) return true;
        return false;
    }
    static bool within(const eng::Rect& box, const eng::Rect& area) {
        return box.getMinX() >= area.getMinX() - kTolerance &&
               box.getMaxX() <= area.getMaxX() + kTolerance &&
               box.getMinY() >= area.getMinY() - kTolerance &&
               box.getMaxY() <= area.getMaxY() + kTolerance;
    }
    static bool overlap(const eng::Rect& a, const eng::Rect& b) {
        return a.getMinX() < b.getMaxX() - kTolerance && b.getMinX() < a.getMaxX() - kTolerance &&
               a.getMinY() < b.getMaxY() - kTolerance && b.getMinY() < a.getMaxY() - kTolerance;
    }

    void report(const char* what, const eng::Rect& box, const char* fault, const eng::Rect& area) {
        char line[512];
        std::snprintf(line, sizeof line,
                      "%s at x %.1f..%.1f, y %.1f..%.1f %s (x %.1f..%.1f, y %.1f..%.1f)", what,
                      box.getMinX(), box.getMaxX(), box.getMinY(), box.getMaxY(), fault,
                      area.getMinX(), area.getMaxX(), area.getMinY(), area.getMaxY());
        problems_.push_back(line);
    }

    const eng::Node* root_;
    eng::Renderer& renderer_;
    std::function<bool(const eng::Node*)> exempt_;
    std::vector<const eng::Label*> labels_;
    std::vector<const eng::Sprite*> digits_;
    std::vector<const eng::Sprite*> pictures_;
    std::vector<const eng::Node*> order_;
    std::vector<std::string> problems_;
};
