// Every button of every screen is in reach of the keyboard and the gamepad: walking a screen by
// Tab, and by the arrows from every button reached, comes to each button a touch could reach at
// some scroll position of its lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "FlowHelpers.h"
#include "Model/RunCounters.h"
#include "eng/FocusNavigator.h"
#include "eng/ScrollView.h"
#include "eng/TableViewCell.h"

namespace {

using eng::FocusDirection;

eng::FocusNavigator& focus() {
    return eng::Director::instance().getFocusNavigator();
}

// A button by what it shows: a list row's button by its row (rows are built anew as they
// scroll), any other by itself.
std::string nameOf(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (auto* cell = dynamic_cast<const eng::TableViewCell*>(n))
            return "row " + std::to_string(cell->getIdx()) + " tag " +
                   std::to_string(node->getTag()) + " at " +
                   std::to_string(static_cast<int>(node->getPositionX()));
    return "tag " + std::to_string(node->getTag()) + " at (" +
           std::to_string(static_cast<int>(node->getPositionX())) + ", " +
           std::to_string(static_cast<int>(node->getPositionY())) + ") #" +
           std::to_string(reinterpret_cast<std::uintptr_t>(node) % 100000);
}

void findLists(eng::Node* node, std::vector<eng::ScrollView*>& out) {
    if (!node->isVisible()) return;
    if (auto* list = dynamic_cast<eng::ScrollView*>(node)) out.push_back(list);
    for (eng::Node* child : node->getChildren()) findLists(child, out);
}

class FocusWalk : public FlowTest {
protected:
    void addInView(std::set<std::string>& into) {
        for (const eng::FocusCandidate& c : focus().candidates()) into.insert(nameOf(c.node));
    }

    // What a touch could reach, each list scrolled through its whole range a quarter window at
    // a time (and put back).
    std::set<std::string> everyButton() {
        std::set<std::string> all;
        addInView(all);
        std::vector<eng::ScrollView*> lists;
        findLists(eng::Director::instance().getRunningScene(), lists);
        for (eng::ScrollView* list : lists) {
            const eng::Vec2 was = list->getContentOffset();
            const eng::Vec2 lo = list->minContainerOffset(), hi = list->maxContainerOffset();
            const eng::Size step(list->getViewSize().width / 4, list->getViewSize().height / 4);
            for (float x = lo.x; x <= hi.x + 0.5f; x += std::max(step.width, 1.f))
                for (float y = lo.y; y <= hi.y + 0.5f; y += std::max(step.height, 1.f)) {
                    list->setContentOffset(eng::Vec2(x, y));
                    addInView(all);
                }
            list->setContentOffset(was);
        }
        return all;
    }

    std::set<std::string> byTab(std::size_t presses) {
        std::set<std::string> reached;
        focus().hide();
        for (std::size_t i = 0; i < presses && focus().next(); ++i)
            if (focus().getFocused()) reached.insert(nameOf(focus().getFocused()));
        return reached;
    }

    // The button of that name, its list scrolled to show it when it is not built now.
    eng::Node* live(const std::string& name) {
        auto inView = [&]() -> eng::Node* {
            for (const eng::FocusCandidate& c : focus().candidates())
                if (nameOf(c.node) == name) return c.node;
            return nullptr;
        };
        if (eng::Node* node = inView()) return node;
        std::vector<eng::ScrollView*> lists;
        findLists(eng::Director::instance().getRunningScene(), lists);
        for (eng::ScrollView* list : lists) {
            const eng::Vec2 lo = list->minContainerOffset(), hi = list->maxContainerOffset();
            const eng::Size step(list->getViewSize().width / 4, list->getViewSize().height / 4);
            for (float x = lo.x; x <= hi.x + 0.5f; x += std::max(step.width, 1.f))
                for (float y = lo.y; y <= hi.y + 0.5f; y += std::max(step.height, 1.f)) {
                    list->setContentOffset(eng::Vec2(x, y));
                    if (eng::Node* node = inView()) return node;
                }
        }
        return nullptr;
    }

    // From each button reached, each arrow once; the first from the middle of the screen.
    std::set<std::string> byArrows() {
        std::set<std::string> reached;
        std::deque<std::string> todo;
        auto reach = [&] {
            if (eng::Node* now = focus().getFocused(); now && reached.insert(nameOf(now)).second)
                todo.push_back(nameOf(now));
        };
        for (FocusDirection d : {FocusDirection::Down, FocusDirection::Up, FocusDirection::Left,
                                 FocusDirection::Right}) {
            focus().hide();
            focus().move(d);
            reach();
        }
        while (!todo.empty() && reached.size() < 400) {
            const std::string from = todo.front();
            todo.pop_front();
            for (FocusDirection d : {FocusDirection::Up, FocusDirection::Down, FocusDirection::Left,
                                     FocusDirection::Right}) {
                eng::Node* node = live(from);
                if (!node || !focus().focus(node)) break;
                focus().move(d);
                reach();
            }
        }
        return reached;
    }

    void expectAllReached(const std::string& screen) {
        const std::set<std::string> all = everyButton();
        ASSERT_FALSE(all.empty()) << screen;
        for (const auto& [how, reached] :
             {std::pair<const char*, std::set<std::string>>{"Tab", byTab(4 * all.size() + 10)},
              {"arrows", byArrows()}}) {
            std::vector<std::string> missed;
            std::set_difference(all.begin(), all.end(), reached.begin(), reached.end(),
                                std::back_inserter(missed));
            std::string list;
            for (const std::string& m : missed) list += "\n  " + m;
            std::string got;
            for (const std::string& m : reached) got += "\n  " + m;
            EXPECT_TRUE(missed.empty())
                << screen << ", by " << how << ", never reached:" << list << "\nreached:" << got;
        }
    }
};

TEST_F(FocusWalk, EveryButtonOfEveryScreenIsReachedByTabAndByTheArrows) {
    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    auto title = [this] {
        setKey(KEY_ITEM_BIGSTAR, 2);  // start-item icons on the title
        setKey(KEY_ITEM_ROCKET1, 1);
        startGameScene();
    };
    auto popup = [this, title](void (GameLayer::*open)()) {
        return [this, title, open] {
            title();
            (layer()->*open)();
            frames(30);
        };
    };
    auto afterRun = [this](int tickets) {
        return [this, tickets] {
            startRun();
            runCounters()[Counter::Ticket] = tickets;
            layer()->playerDead();
            frames(30);
        };
    };
    const Screen screens[] = {
        {"title", title},
        {"title with the settings bar",
         [this, title] {
             title();
             layer()->box_runaction();
             frames(20);
         }},
        {"shop", popup(&GameLayer::showThreeShopLayer)},
        {"costumes", popup(&GameLayer::avatarLayer)},
        {"help", popup(&GameLayer::helpLayer)},
        {"help, second page",
         [this, popup] {
             popup (&GameLayer::helpLayer)();
             focus().hide();
             focus().move(FocusDirection::Right);  // the next-page arrow
             const auto at = focus().pressPoint();
             ASSERT_TRUE(at.has_value());
             tap(at->x, at->y);
             frames(10);
         }},
        {"missions", popup(&GameLayer::missionLayer)},
        {"statistics", popup(&GameLayer::rankLayer)},
        {"about", popup(&GameLayer::aboutLayer)},
        {"pause",
         [this] {
             startRun();
             layer()->pauseLayer();
             frames(5);
         }},
        {"wheel", afterRun(1)},
        {"result", afterRun(0)},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        s.open();
        expectAllReached(s.name);
        endScene();
    }
}

TEST_F(FocusWalk, FocusGoesWhereAPlayerLooksNext) {
    setKey(KEY_ITEM_BIGSTAR, 2);
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    // Down from a start-item icon at the top is play, not the settings tab at the bottom left.
    ASSERT_TRUE(focus().focus(layer()->getChildByTag(TAG_BIGSTAR_ICON)));
    focus().move(FocusDirection::Down);
    EXPECT_EQ(focus().getFocused(), layer()->playSprite());

    // With the settings bar open, Tab reads the bar left to right, the raised missions button
    // in its row, and the tab after it.
    layer()->box_runaction();
    frames(20);
    std::vector<eng::Node*> order;
    focus().hide();
    for (int i = 0; i < 9; ++i) {
        focus().next();
        order.push_back(focus().getFocused());
    }
    eng::Node* bar = layer()->box2Sprite();
    ASSERT_NE(bar, nullptr);
    auto barButton = [bar](int tag) -> eng::Node* {
        for (eng::Node* child : bar->getChildren())
            if (eng::Node* b = child->getChildByTag(tag)) return b;
        return nullptr;
    };
    const std::vector<eng::Node*> expected = {
        layer()->getChildByTag(TAG_BIGSTAR_ICON),
        layer()->getChildByTag(TAG_ITEMSTORE_MENU)->getChildren().front(),
        layer()->playSprite(),
        barButton(BUTTON_ABOUT),
        barButton(BUTTON_HELP),
        layer()->soundOnItem(),
        barButton(BUTTON_RANK),
        barButton(BUTTON_MISSION),
        layer()->box1Sprite()};
    EXPECT_EQ(order, expected);

    // Help's first Right is its next-page arrow.
    focus().focus(barButton(BUTTON_HELP));
    const auto at = focus().pressPoint();
    ASSERT_TRUE(at.has_value());
    tap(at->x, at->y);
    frames(10);
    ASSERT_NE(layer()->getChildByTag(TAG_HELP_LAYER), nullptr);
    EXPECT_EQ(focus().getFocused(), nullptr);
    focus().move(FocusDirection::Right);
    ASSERT_NE(focus().getFocused(), nullptr);
    EXPECT_EQ(focus().getFocused()->getTag(), 200);

    // Closed with the cancel key, the ring is back on the button that opened it.
    eng::Director::instance().getKeypadDispatcher().dispatchCancel();
    frames(2);
    EXPECT_EQ(layer()->getChildByTag(TAG_HELP_LAYER), nullptr);
    EXPECT_TRUE(focus().pressPoint().has_value());
    EXPECT_EQ(focus().getFocused(), barButton(BUTTON_HELP));
}

}  // namespace
