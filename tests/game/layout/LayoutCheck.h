#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "eng/FileUtils.h"
#include "eng/MenuItemImage.h"
#include "eng/Node.h"
#include "eng/ScrollView.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"

// Where the touchable things of a screen land on the 960 x 640 screen: every visible menu
// item and every picture the game layer hit-tests must be big enough to touch, lie on the screen,
// and inside its panel when it sits on one (a picture directly under the screen's layer). Items
// inside a scrolling list only have to keep to the list's window across the scroll direction; along
// it they scroll out of view by design, and the window itself must lie inside its panel.
class LayoutCheck {
public:
    static constexpr float kTolerance = 0.5f;  // rounding of half-pixel centres
    static constexpr eng::Rect kScreen{0.f, 0.f, 960.f, 640.f};

    // A rectangle in the node's own space, in screen space (its four corners, so a turned node
    // gives the box around it).
    static eng::Rect toWorld(const eng::Node* node, const eng::Rect& local) {
        const eng::Vec2 corners[4] = {
            node->convertToWorldSpace({local.getMinX(), local.getMinY()}),
            node->convertToWorldSpace({local.getMaxX(), local.getMinY()}),
            node->convertToWorldSpace({local.getMinX(), local.getMaxY()}),
            node->convertToWorldSpace({local.getMaxX(), local.getMaxY()})};
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const eng::Vec2& c : corners) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }

    // The node's content rectangle in screen space.
    static eng::Rect worldBox(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return toWorld(node, {0.f, 0.f, size.width, size.height});
    }

    static bool inside(const eng::Rect& box, const eng::Rect& area) {
        return insideX(box, area) && insideY(box, area);
    }
    static bool insideX(const eng::Rect& box, const eng::Rect& area) {
        return box.getMinX() >= area.getMinX() - kTolerance &&
               box.getMaxX() <= area.getMaxX() + kTolerance;
    }
    static bool insideY(const eng::Rect& box, const eng::Rect& area) {
        return box.getMinY() >= area.getMinY() - kTolerance &&
               box.getMaxY() <= area.getMaxY() + kTolerance;
    }

    // `root` is the screen's layer (the scene's child); `exempt` names the subtrees that may
    // lie off screen in the state the screen is in.
    LayoutCheck(const eng::Node* root, std::function<bool(const eng::Node*)> exempt)
        : root_(root), exempt_(std::move(exempt)) {}

    // Checks every visible menu item and scrolling window under the layer.
    void checkMenus() { walk(root_, true); }

    // Checks a picture the touch dispatcher hit-tests, visible or not.
    void checkHitTested(const eng::Node* node, const char* what) {
        if (!node) {
            problems_.push_back(std::string(what) + " does not exist");
            return;
        }
        ++checked_;
        checkPlaced(node, what);
    }

    const std::vector<std::string>& problems() const { return problems_; }
    int checked() const { return checked_; }  // menu items and hit-tested pictures
    // How many checked items sit on the given popup (a child of the layer).
    int checkedOn(const eng::Node* popup) const {
        return static_cast<int>(
            std::count(panelsOfChecked_.begin(), panelsOfChecked_.end(), popup));
    }

    // The asset name of a sprite or a picture button ("" when it shows none).
    static std::string pictureOf(const eng::Node* node) {
        if (auto* item = dynamic_cast<const eng::MenuItemImage*>(node))
            node = item->getNormalImage();
        auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) return "";
        const std::string& path = sprite->getTexture()->getSourcePath();
        const std::string& root = eng::FileUtils::instance().getAssetRoot();
        if (path.rfind(root, 0) != 0) return path;
        std::string name = path.substr(root.size());
        while (!name.empty() && name.front() == '/') name.erase(0, 1);
        // A language's twin has the name of the common picture.
        const std::string& language = eng::FileUtils::instance().getLanguageFolder();
        if (!language.empty() && name.rfind(language, 0) == 0) name.erase(0, language.size());
        return name;
    }

private:
    void walk(const eng::Node* node, bool visible) {
        if (exempt_(node)) return;
        visible = visible && node->isVisible();
        if (!visible) return;
        if (auto* view = dynamic_cast<const eng::ScrollView*>(node)) checkWindow(view);
        if (dynamic_cast<const eng::MenuItem*>(node)) {
            ++checked_;
            checkPlaced(node, "menu item");
        }
        for (const eng::Node* child : node->getChildren()) walk(child, visible);
    }

    // The panel a node sits on: the picture directly under the layer that holds it, if the
    // node is not that picture itself.
    const eng::Sprite* panelOf(const eng::Node* node) const {
        const eng::Node* top = node;
        while (top->getParent() && top->getParent() != root_) top = top->getParent();
        if (top == node || top->getParent() != root_) return nullptr;
        return dynamic_cast<const eng::Sprite*>(top);
    }

    const eng::ScrollView* scrollViewOf(const eng::Node* node) const {
        for (const eng::Node* up = node->getParent(); up && up != root_; up = up->getParent())
            if (auto* view = dynamic_cast<const eng::ScrollView*>(up)) return view;
        return nullptr;
    }

    // A finger's width: anything smaller is hard to hit on a phone.
    static constexpr float kSmallestTouch = 40.f;

    void checkPlaced(const eng::Node* node, const char* what) {
        const eng::Rect box = worldBox(node);
        if (std::min(box.size.width, box.size.height) < kSmallestTouch)
            report(node, what, box, "is too small to touch", box);
        const eng::Sprite* panel = panelOf(node);
        panelsOfChecked_.push_back(panel);
        if (const eng::ScrollView* view = scrollViewOf(node)) {
            const eng::Rect window = view->getViewRect();
            const bool across =
                view->getDirection() == eng::ScrollDirection::Vertical     ? insideX(box, window)
                : view->getDirection() == eng::ScrollDirection::Horizontal ? insideY(box, window)
                                                                           : true;
            if (!across) report(node, what, box, "sticks out of its list's window", window);
            return;
        }
        if (!inside(box, kScreen)) report(node, what, box, "is not on the screen", kScreen);
        if (panel && !inside(box, worldBox(panel)))
            report(node, what, box, ("lies outside its panel " + pictureOf(panel)).c_str(),
                   worldBox(panel));
    }

    void checkWindow(const eng::ScrollView* view) {
        const eng::Rect window = view->getViewRect();
        if (!inside(window, kScreen))
            report(view, "list window", window, "is not on the screen", kScreen);
        if (const eng::Sprite* panel = panelOf(view); panel && !inside(window, worldBox(panel)))
            report(view, "list window", window,
                   ("lies outside its panel " + pictureOf(panel)).c_str(), worldBox(panel));
    }

    void report(const eng::Node* node, const char* what, const eng::Rect& box, const char* fault,
                const eng::Rect& area) {
        char line[320];
        std::snprintf(line, sizeof line,
                      "%s %s (tag %d) at x %.1f..%.1f, y %.1f..%.1f %s (x %.1f..%.1f, y "
                      "%.1f..%.1f)",
                      what, pictureOf(node).c_str(), node->getTag(), box.getMinX(), box.getMaxX(),
                      box.getMinY(), box.getMaxY(), fault, area.getMinX(), area.getMaxX(),
                      area.getMinY(), area.getMaxY());
        problems_.push_back(line);
    }

    const eng::Node* root_;
    std::function<bool(const eng::Node*)> exempt_;
    std::vector<std::string> problems_;
    std::vector<const eng::Sprite*> panelsOfChecked_;
    int checked_ = 0;
};
