/*
 * Sends touches through the dispatcher to a menu with one button and checks when the button's
 * callback runs, which picture it shows and whether a layer behind gets the touch instead. The
 * fixture puts popup, menu and button under the scene. Tests that need another registration order
 * or a new set of nodes remove the popup and call build() again. Touch points are screen
 * coordinates, while the button's position counts from the popup's corner.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

using ui_test::GreedyLayer;

using eng::Vec2;

// Records what both handler forms receive. The optional action runs last, after the count is
// updated, so it may tear down the menu that is still delivering the press.
struct Presses : eng::Ref {
    int count = 0;
    eng::Ref* sender = nullptr;
    std::function<void()> then;
    void onPress(eng::Ref* s) {
        ++count;
        sender = s;
        if (then) then();
    }
    void onPlain() {
        ++count;
        if (then) then();
    }
};

// A popup layer moved away from the origin holding a menu with one button whose centre lies
// at (250, 130) on screen; the button covers x 200..300 and y 110..150.
class MenuTest : public ui_test::UiTest {
protected:
    // The pictures come before build(), which creates the button from them. Their sizes differ so
    // that a test can tell that the normal one sets the button's size.
    void SetUp() override {
        UiTest::SetUp();
        picture("btn.png", 100, 40);
        picture("btn_on.png", 90, 30);
        build();
    }

    // Overwrites the three node pointers without detaching the old popup, so the caller removes
    // that first; otherwise two buttons would lie at the same place.
    void build() {
        popup = eng::Layer::create();
        popup->setPosition(50, 30);
        item = eng::MenuItemImage::create("btn.png", "btn_on.png", &presses, &Presses::onPress);
        ASSERT_NE(item, nullptr);
        // The popup's (50, 30) plus (200, 100) gives the centre (250, 130).
        item->setPosition(200, 100);
        menu = eng::Menu::create({item, nullptr});
        popup->addChild(menu);
        scene->addChild(popup);
    }

public:
    // Public because the case lambdas further down reach the nodes through a MenuTest&, and a
    // derived test class has no access to protected members that way.
    static constexpr Vec2 kInside{250, 130};
    static constexpr Vec2 kOutside{320, 130};
    Presses presses;
    eng::Layer* popup = nullptr;
    eng::Menu* menu = nullptr;
    eng::MenuItemImage* item = nullptr;
};

TEST_F(MenuTest, FiresOnlyWhenReleasedOnTheButtonItWasPressedOn) {
    // With the menu at the origin and a zero anchor, item positions are not shifted by the menu
    // itself.
    EXPECT_EQ(menu->getPosition(), Vec2());
    EXPECT_EQ(menu->getAnchorPoint(), Vec2());
    EXPECT_EQ(menu->getContentSize(), eng::Director::instance().getWinSize());
    EXPECT_EQ(item->getContentSize(), eng::Size(100, 40));

    // The moves are sent in order between begin and end. The edge case presses and releases on
    // opposite corners, (200, 110) and (300, 150), so the button's bounds are inclusive.
    struct Case {
        const char* name;
        Vec2 begin;
        std::vector<Vec2> moves;
        Vec2 end;
        bool cancel;
        int fires;
    } const cases[] = {
        {"tap", kInside, {}, kInside, false, 1},
        {"released outside", kInside, {kOutside}, kOutside, false, 0},
        {"off and back on", kInside, {kOutside, kInside}, kInside, false, 1},
        {"begins outside", kOutside, {kInside}, kInside, false, 0},
        {"edge of the button", {200, 110}, {}, {300, 150}, false, 1},
        {"cancelled", kInside, {}, kInside, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by the cases, so the count starts again for each.
        presses.count = 0;
        touches().touchBegan(1, c.begin);
        for (const Vec2& p : c.moves) touches().touchMoved(1, p);
        if (c.cancel) {
            touches().touchCancelled(1, c.end);
        } else {
            touches().touchEnded(1, c.end);
        }
        EXPECT_EQ(presses.count, c.fires);
        EXPECT_FALSE(item->isSelected());
    }
    tap(kInside);
    EXPECT_EQ(presses.sender, item);
}

TEST_F(MenuTest, PressedPictureShowsWhileTheTouchIsOnTheButton) {
    touches().touchBegan(1, kInside);
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    touches().touchMoved(1, kOutside);
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    touches().touchMoved(1, kInside);
    EXPECT_TRUE(item->isSelected());
    touches().touchEnded(1, kInside);
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ButtonsThePlayerCannotUseTakeNoTouch) {
    // The action takes the fixture because the nodes are rebuilt for each case, after this table
    // was made.
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> block;
    } const cases[] = {
        {"item disabled", [](MenuTest& t) { t.item->setEnabled(false); }},
        {"item hidden", [](MenuTest& t) { t.item->setVisible(false); }},
        {"menu disabled", [](MenuTest& t) { t.menu->setEnabled(false); }},
        {"menu hidden", [](MenuTest& t) { t.menu->setVisible(false); }},
        {"popup hidden", [](MenuTest& t) { t.popup->setVisible(false); }},
        {"popup removed", [](MenuTest& t) { t.popup->removeFromParent(); }},
    };
    // The button from SetUp would otherwise still take the taps meant to pass through.
    popup->removeFromParent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        auto* behind = GreedyLayer::create();
        scene->addChild(behind);
        c.block(*this);
        tap(kInside);
        EXPECT_EQ(presses.count, 0);
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(behind->began, 1) << "the touch goes on to the layer behind";
        // A button that cannot be used does nothing even when activated directly.
        if (!item->isEnabled()) item->activate();
        EXPECT_EQ(presses.count, 0);
        behind->removeFromParent();
        popup->removeFromParent();
        // Detached nodes are freed in this call, so it stays last: the "popup removed" case still
        // reads the item and popup after its action has detached them.
        runFrame();
    }
}

TEST_F(MenuTest, MenusSeeATouchBeforeLayersRegisteredEarlier) {
    popup->removeFromParent();
    auto* behind = GreedyLayer::create();
    scene->addChild(behind);  // registered before the menu
    build();
    tap(kInside);
    EXPECT_EQ(presses.count, 1);
    EXPECT_EQ(behind->began, 0);
    tap(kOutside);
    EXPECT_EQ(behind->began, 1);
}

TEST_F(MenuTest, CallbackMayCloseThePopupThatHoldsTheMenu) {
    // Binds the handler form without a sender. The button's centre is at 50 + 400 = 450, clear of
    // the first one, which ends at 300.
    auto* plain = eng::MenuItemImage::create("btn.png", "btn.png", &presses, &Presses::onPlain);
    ASSERT_NE(plain, nullptr);
    plain->setPosition(400, 100);
    menu->addChild(plain);
    presses.then = [this] { popup->removeFromParent(); };

    tap({450, 130});
    EXPECT_EQ(presses.count, 1);
    runFrame();  // the popup, its menu and items are freed here
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The node pointers dangle from here on, so the test touches only the dispatcher and the
    // recorder.
    tap({450, 130});
    tap(kInside);
    EXPECT_EQ(presses.count, 1);
}

TEST_F(MenuTest, AnyObjectBindsAButtonAndItsHandlerMayRebindIt) {
    // A screen that is no engine object binds its own handler; the handler swaps the button's
    // callback for another and then still reads its own captures.
    struct Screen {
        std::vector<std::string> heard;
    } screen;
    // Captured by value, the string lives inside the callback itself. Reading it after setCallback
    // works only if the menu item keeps the running callback alive until it returns.
    const std::string first = "first";
    eng::MenuItemImage* button = item;
    item->setCallback([&screen, button, first](eng::Ref* sender) {
        button->setCallback([&screen](eng::Ref*) { screen.heard.push_back("second"); });
        screen.heard.push_back(first + (sender == button ? "" : " from another sender"));
    });
    tap(kInside);
    tap(kInside);
    EXPECT_EQ(screen.heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(presses.count, 0) << "the binding made at creation was replaced";
}

}  // namespace
