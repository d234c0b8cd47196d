#include <algorithm>
#include <cmath>
#include <vector>

#include "UiFixture.h"

namespace {

using eng::FocusDirection;
using eng::Node;
using eng::Rect;
using eng::Size;
using eng::Vec2;

struct Presses : eng::Ref {
    std::vector<int> tags;
    void onPress(eng::Ref* sender) { tags.push_back(static_cast<Node*>(sender)->getTag()); }
};

// A popup in front of everything, menus included, swallowing the touches inside its area.
class ModalLayer : public eng::Layer {
public:
    static ModalLayer* create(const Rect& area) {
        auto* layer = new ModalLayer();
        layer->init();
        layer->area_ = area;
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    void registerWithTouchDispatcher() override {
        eng::Director::instance().getTouchDispatcher().addTargetedDelegate(
            this, eng::kMenuTouchPriority - 1, true);
    }
    bool onTouchBegan(eng::Touch* t) override { return wouldTakeTouchAt(t->getLocation()); }
    bool wouldTakeTouchAt(const Vec2& p) const override { return area_.containsPoint(p); }

private:
    Rect area_;
};

// Takes every touch; may refuse focus on its own pictures.
class GameLikeLayer : public ui_test::GreedyLayer {
public:
    static GameLikeLayer* create() {
        auto* layer = new GameLikeLayer();
        layer->init();
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool acceptsFocusOn(const Node*) const override { return !refuseFocus; }
    bool refuseFocus = false;
};

// Buttons of 100 × 40 (tags as given) in one menu, and a game layer that takes every touch.
class FocusTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        picture("btn.png", 100, 40);
        game = GameLikeLayer::create();
        scene->addChild(game);
        menu = eng::Menu::create();
        game->addChild(menu);
    }

    eng::MenuItemImage* button(int tag, float x, float y, eng::Menu* into = nullptr) {
        auto* item = eng::MenuItemImage::create("btn.png", "btn.png", &presses, &Presses::onPress);
        item->setPosition(x, y);
        item->setTag(tag);
        (into ? into : menu)->addChild(item);
        return item;
    }

    eng::FocusNavigator& focus() { return eng::Director::instance().getFocusNavigator(); }
    int focusedTag() { return focus().getFocused() ? focus().getFocused()->getTag() : -1; }
    std::vector<int> candidateTags() {
        std::vector<int> tags;
        for (const eng::FocusCandidate& c : focus().candidates()) tags.push_back(c.node->getTag());
        return tags;
    }
    // The quads of the ring in the last frame (the one-pixel picture drawn in ring colour).
    std::vector<Rect> ringSides() {
        std::vector<Rect> sides;
        for (const eng::QuadCommand& q : renderer.quads)
            if (q.texture && q.texture->getSourcePath() == "memory://focus-ring")
                sides.push_back(q.dest);
        return sides;
    }
    void press() {
        const auto at = focus().pressPoint();
        ASSERT_TRUE(at.has_value());
        tap(*at, 7);
    }

    Presses presses;
    GameLikeLayer* game = nullptr;
    eng::Menu* menu = nullptr;
};

TEST_F(FocusTest, TheRingShowsOnlyOnceSomethingWasNavigatedAndSurroundsTheButton) {
    button(1, 200, 500);
    button(2, 500, 500);
    runFrame();
    EXPECT_EQ(candidateTags(), (std::vector<int>{1, 2}));
    EXPECT_EQ(focus().getFocused(), nullptr);
    EXPECT_TRUE(ringSides().empty());
    EXPECT_FALSE(focus().pressPoint().has_value());

    ASSERT_TRUE(focus().next());
    runFrame();
    EXPECT_EQ(focusedTag(), 1);
    const std::vector<Rect> sides = ringSides();
    ASSERT_FALSE(sides.empty());
    // Around the button (150..250, 480..520) with a gap, on every side.
    for (const Rect& side : sides) {
        EXPECT_FALSE(side.intersectsRect(Rect(151, 481, 98, 38)));
        EXPECT_TRUE(side.intersectsRect(Rect(140, 470, 120, 60)));
    }
    // It shows on the cream panels as on the dark scenes: some part of it stands out from each.
    auto luminance = [](const eng::Color3B& c) {
        auto channel = [](unsigned char v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    auto bestContrast = [&](const eng::Color3B& background) {
        double best = 0;
        for (const eng::QuadCommand& q : renderer.quads) {
            if (!q.texture || q.texture->getSourcePath() != "memory://focus-ring") continue;
            const double a = luminance(q.color) + 0.05, b = luminance(background) + 0.05;
            best = std::max(best, std::max(a, b) / std::min(a, b));
        }
        return best;
    };
    for (const eng::Color3B background : {eng::Color3B{250, 240, 214}, eng::Color3B{255, 255, 255},
                                          eng::Color3B{40, 30, 72}, eng::Color3B{0, 0, 0}})
        EXPECT_GE(bestContrast(background), 3.0)
            << int(background.r) << "," << int(background.g) << "," << int(background.b);
    focus().hide();
    runFrame();
    EXPECT_TRUE(ringSides().empty());
}

TEST_F(FocusTest, ArrowsGoToTheNearestButtonThatWayAndTabReadsRowsFromTheTop) {
    // 1 2 3    in a row at the top
    //   4      below 2, a little to the right
    // 5        at the bottom left
    button(1, 200, 500);
    button(2, 480, 500);
    button(3, 760, 500);
    button(4, 500, 300);
    button(5, 150, 100);
    struct Step {
        FocusDirection direction;
        int expected;
    };
    // The first arrow goes its way from the middle of the screen: 4 lies just below it.
    ASSERT_TRUE(focus().move(FocusDirection::Down));
    EXPECT_EQ(focusedTag(), 4);
    focus().move(FocusDirection::Up);
    focus().move(FocusDirection::Left);
    EXPECT_EQ(focusedTag(), 1);
    // From 5, button 1 straight above is nearer than 4 off to the side.
    for (const Step& s : {Step{FocusDirection::Right, 2}, Step{FocusDirection::Down, 4},
                          Step{FocusDirection::Down, 5}, Step{FocusDirection::Down, 5},
                          Step{FocusDirection::Up, 1}, Step{FocusDirection::Right, 2},
                          Step{FocusDirection::Right, 3}, Step{FocusDirection::Left, 2}}) {
        focus().move(s.direction);
        EXPECT_EQ(focusedTag(), s.expected) << static_cast<int>(s.direction);
    }
    std::vector<int> order;
    for (int i = 0; i < 6; ++i) {
        focus().next();
        order.push_back(focusedTag());
    }
    EXPECT_EQ(order, (std::vector<int>{3, 4, 5, 1, 2, 3}));
    focus().previous();
    focus().previous();
    focus().previous();
    EXPECT_EQ(focusedTag(), 5);
    focus().hide();
    focus().previous();  // Shift+Tab first: the last button
    EXPECT_EQ(focusedTag(), 5);
}

TEST_F(FocusTest, OnlyButtonsATouchCouldReachAreCandidates) {
    button(1, 200, 500);
    button(2, 500, 500)->setEnabled(false);
    button(3, 800, 500)->setVisible(false);
    button(4, 200, 300);
    button(5, 1200, 300);  // off the screen
    eng::Menu* off = eng::Menu::create();
    game->addChild(off);
    button(6, 500, 300, off);
    off->setEnabled(false);
    eng::Sprite* play = eng::Sprite::create("btn.png");
    play->setPosition(480, 100);
    play->setFocusTarget(true);
    play->setTag(7);
    game->addChild(play);
    eng::Sprite* loose = eng::Sprite::create("btn.png");  // marked, but nobody takes its touches
    loose->setPosition(800, 100);
    loose->setFocusTarget(true);
    scene->addChild(loose);
    runFrame();
    EXPECT_EQ(candidateTags(), (std::vector<int>{1, 4, 7}));
    game->refuseFocus = true;  // its own reasons (a popup of the game's is open)
    EXPECT_EQ(candidateTags(), (std::vector<int>{1, 4}));
    game->refuseFocus = false;

    // A popup that swallows covers the top half: its buttons stay, those under it go.
    eng::Layer* popupHolder = eng::Layer::create();
    scene->addChild(popupHolder);
    popupHolder->addChild(ModalLayer::create(Rect(0, 320, 960, 320)));
    eng::Menu* popupMenu = eng::Menu::create();
    popupHolder->addChild(popupMenu);
    runFrame();
    EXPECT_EQ(candidateTags(), (std::vector<int>{4, 7}));
    // The focused button going under it drops the focus and the ring.
    popupHolder->removeFromParent();
    runFrame();
    focus().next();
    ASSERT_EQ(focusedTag(), 1);
    ModalLayer* cover = ModalLayer::create(Rect(0, 320, 960, 320));
    scene->addChild(cover);
    runFrame();
    EXPECT_EQ(focus().getFocused(), nullptr);
    EXPECT_TRUE(ringSides().empty());
    // Once the popup closes, the button that was focused under it has the ring again...
    cover->removeFromParent();
    runFrame();
    EXPECT_EQ(focusedTag(), 1);
    EXPECT_FALSE(ringSides().empty());
    // ... unless a finger took over meanwhile.
    cover = ModalLayer::create(Rect(0, 320, 960, 320));
    scene->addChild(cover);
    runFrame();
    focus().hide();
    cover->removeFromParent();
    runFrame();
    EXPECT_EQ(focus().getFocused(), nullptr);
}

TEST_F(FocusTest, TabReadsAButtonSetALittleHigherInItsRow) {
    // A row of four along the bottom, the fourth 10 px higher, and one button above them all.
    button(1, 100, 50);
    button(2, 220, 50);
    button(3, 340, 50);
    button(4, 460, 60);
    button(5, 700, 400);
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        focus().next();
        order.push_back(focusedTag());
    }
    EXPECT_EQ(order, (std::vector<int>{5, 1, 2, 3, 4}));
}

TEST_F(FocusTest, PressingTouchesTheFocusedButtonsCentreAsAFingerWould) {
    button(1, 200, 500);
    button(2, 500, 500);
    focus().next();
    focus().next();
    press();
    EXPECT_EQ(presses.tags, (std::vector<int>{2}));
    EXPECT_EQ(*focus().pressPoint(), Vec2(500, 500));
}

TEST_F(FocusTest, AButtonThatTakesTheFocusedOnesPlaceKeepsTheRing) {
    eng::MenuItemImage* buy = button(1, 500, 300);
    eng::MenuItemImage* wear = button(2, 500, 300);
    wear->setVisible(false);
    button(3, 200, 100);
    focus().next();
    ASSERT_EQ(focusedTag(), 1);
    buy->setVisible(false);  // bought: the same place now wears
    wear->setVisible(true);
    runFrame();
    EXPECT_EQ(focusedTag(), 2);
    EXPECT_FALSE(ringSides().empty());
    wear->setVisible(false);  // nothing in its place: the ring goes
    runFrame();
    EXPECT_EQ(focus().getFocused(), nullptr);
}

// A vertical list of six rows of 100 × 60, each with a button, in a window 200 high: rows 0
// to 2 show (top-down), the rest are below the window.
class FocusListTest : public FocusTest {
protected:
    void SetUp() override {
        FocusTest::SetUp();
        list = eng::ScrollView::create(Size(300, 200));
        list->setDirection(eng::ScrollDirection::Vertical);
        list->setPosition(100, 100);
        list->setContentSizeOfContainer(Size(300, 360));
        list->setContentOffset(list->minContainerOffset());
        eng::Menu* rows = eng::Menu::create();
        list->getContainer()->addChild(rows);
        for (int i = 0; i < 6; ++i) button(10 + i, 150, 330.f - 60.f * i, rows);
        game->addChild(list);
        button(1, 700, 150);  // beside the list
        runFrame();
    }
    eng::ScrollView* list = nullptr;
};

TEST_F(FocusListTest, ScrolledOutRowsAreNoCandidatesButFocusScrollsThemIn) {
    EXPECT_EQ(candidateTags(), (std::vector<int>{1, 10, 11, 12}));
    focus().next();
    ASSERT_EQ(focusedTag(), 10);
    for (int i = 1; i < 6; ++i) {
        focus().move(FocusDirection::Down);
        ASSERT_EQ(focusedTag(), 10 + i);
        // The focused row is whole inside the window.
        const auto at = focus().pressPoint();
        ASSERT_TRUE(at.has_value());
        EXPECT_GE(at->y - 20, list->getViewRect().getMinY());
    }
    const std::vector<int> shown = candidateTags();
    for (int gone : {10, 11}) EXPECT_EQ(std::count(shown.begin(), shown.end(), gone), 0);
    for (int row : {13, 14, 15}) EXPECT_EQ(std::count(shown.begin(), shown.end(), row), 1);
    press();
    EXPECT_EQ(presses.tags, (std::vector<int>{15}));
    // From beside the list, a row scrolled out is not reached: focus goes to what shows.
    focus().move(FocusDirection::Right);
    EXPECT_EQ(focusedTag(), 1);
    focus().move(FocusDirection::Left);
    EXPECT_GE(focusedTag(), 13);
}

TEST_F(FocusListTest, ADisabledButtonInAScrolledOutRowIsPassedOver) {
    static_cast<eng::MenuItem*>(list->getContainer()->getChildren().front()->getChildByTag(14))
        ->setEnabled(false);
    focus().next();
    ASSERT_EQ(focusedTag(), 10);
    std::vector<int> down, tab;
    for (int i = 0; i < 5; ++i) {
        focus().move(FocusDirection::Down);
        down.push_back(focusedTag());
    }
    EXPECT_EQ(down, (std::vector<int>{11, 12, 13, 15, 15}));
    list->setContentOffset(list->minContainerOffset());
    focus().hide();
    focus().next();
    for (int i = 0; i < 5; ++i) {
        focus().next();
        tab.push_back(focusedTag());
    }
    EXPECT_EQ(tab, (std::vector<int>{11, 12, 13, 15, 1}));
}

TEST_F(FocusListTest, TheWheelScrollsTheListUnderThePointerUnlessAPopupCoversIt) {
    const float top = list->getContentOffset().y;
    EXPECT_TRUE(eng::ScrollView::scrollAt(Vec2(200, 200), Vec2(0, 40)));
    EXPECT_EQ(list->getContentOffset().y, top + 40);
    EXPECT_FALSE(eng::ScrollView::scrollAt(Vec2(700, 500), Vec2(0, 40)));  // not over the list
    EXPECT_TRUE(eng::ScrollView::scrollAt(Vec2(200, 200), Vec2(0, 1000)));
    EXPECT_EQ(list->getContentOffset().y, list->maxContainerOffset().y);  // at most to its end
    EXPECT_FALSE(eng::ScrollView::scrollAt(Vec2(200, 200), Vec2(0, 40)));
    scene->addChild(ModalLayer::create(Rect(0, 0, 960, 640)));
    EXPECT_FALSE(eng::ScrollView::scrollAt(Vec2(200, 200), Vec2(0, -40)));

    // A strip that scrolls sideways takes the wheel's up and down: down moves it left.
    eng::ScrollView* strip = eng::ScrollView::create(Size(300, 100));
    strip->setDirection(eng::ScrollDirection::Horizontal);
    strip->setContentSizeOfContainer(Size(900, 100));
    EXPECT_TRUE(strip->scrollBy(Vec2(0, 50)));
    EXPECT_EQ(strip->getContentOffset(), Vec2(-50, 0));
}

struct Keys : eng::KeypadDelegate {
    std::vector<const char*> seen;
    void keyBackClicked() override { seen.push_back("back"); }
    void keyConfirmClicked() override { seen.push_back("confirm"); }
};

TEST(KeypadTest, CancelIsNeverTheBackKeyUnlessTheReceiverSaysSo) {
    eng::KeypadDispatcher keys;
    Keys plain;
    keys.addDelegate(&plain);
    keys.dispatchCancel();
    keys.dispatchConfirm();
    keys.dispatchPause();
    keys.dispatchBack();
    EXPECT_EQ(plain.seen, (std::vector<const char*>{"confirm", "back"}));
}

}  // namespace
