/*
 * Drives a real table through a running scene and checks how it lays out, reuses, scrolls, touches
 * and clips its cells. One object serves as the table's data source and delegate: the table asks
 * it for the count, sizes and cells and reports touches and scrolls back, and the tests read what
 * it recorded. Touches enter through the director's dispatcher in screen coordinates, and drawing
 * is read from the recording renderer. The data source must be set up before the table loads,
 * since the cells are built from it then.
 */
#include <algorithm>
#include <set>
#include <vector>

#include "UiFixture.h"

namespace {

using ui_test::GreedyLayer;

using eng::Rect;
using eng::ScrollDirection;
using eng::Size;
using eng::TableViewFillOrder;
using eng::Vec2;

// Collects the tags of the pressed buttons in order, so a test sees which cell's button fired and
// how often.
struct Presses : eng::Ref {
    std::vector<int> tags;
    void onPress(eng::Ref* sender) { tags.push_back(static_cast<eng::Node*>(sender)->getTag()); }
};

// Cells of one size; optionally a 100 × 40 button centred at (50, 54) in every cell, tagged
// with the cell's index.
class Rows : public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    Size cellSizeForTable(eng::TableView*) override { return size; }
    unsigned numberOfCellsInTableView(eng::TableView*) override { return count; }
    // Creates a cell only when the table's queue has none to give, so `made` grows just when the
    // queue is empty.
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override {
        eng::TableViewCell* cell = table->dequeueCell();
        if (cell) {
            EXPECT_EQ(cell->getParent(), nullptr);
            reused.push_back(cell);
        } else {
            cell = eng::TableViewCell::create();
            made.push_back(cell);
        }
        // A reused cell still carries the button of its former row, which would be drawn with the
        // new one and report the old index.
        cell->removeAllChildren();
        if (presses) {
            auto* button =
                eng::MenuItemImage::create("btn.png", "btn.png", presses, &Presses::onPress);
            button->setPosition(50, 54);
            button->setTag(static_cast<int>(idx));
            cell->addChild(eng::Menu::create({button}));
        }
        return cell;
    }
    void tableCellTouched(eng::TableView*, eng::TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }
    void scrollViewDidScroll(eng::ScrollView*) override { ++scrolled; }

    Size size;
    unsigned count = 0;
    Presses* presses = nullptr;
    std::vector<eng::TableViewCell*> made, reused;
    std::vector<unsigned> touched;
    int scrolled = 0;
};

// The table sits in a layer at (100, 100), so its window starts there on screen.
class TableViewTest : public ui_test::UiTest {
protected:
    // Replaces `holder`, so a caller that wants only the new table in the scene must remove the
    // former holder first. reloadData comes last so that the cells are laid out with the final
    // direction and fill order.
    eng::TableView* makeTable(ScrollDirection direction, TableViewFillOrder order, unsigned count,
                              Size cell, Size view) {
        rows.count = count;
        rows.size = cell;
        holder = eng::Layer::create();
        holder->setAnchorPoint(Vec2());
        holder->setPosition(100, 100);
        scene->addChild(holder);
        eng::TableView* table = eng::TableView::create(&rows, view);
        table->setDirection(direction);
        table->setPosition(0, 0);
        table->setDelegate(&rows);
        table->setVerticalFillOrder(order);
        holder->addChild(table);
        table->reloadData();
        return table;
    }
    // The shop's list: 15 rows of 1000 × 108 in a 740 × 350 window, row 0 at the top.
    eng::TableView* shopList() {
        return makeTable(ScrollDirection::Vertical, TableViewFillOrder::TopDown, 15, {1000, 108},
                         {740, 350});
    }
    // cellAtIndex gives null for a cell that is not built, so this lists the cells the table
    // holds, on screen or not.
    static std::vector<unsigned> liveIndices(const eng::TableView* table, unsigned count) {
        std::vector<unsigned> live;
        for (unsigned i = 0; i < count; ++i) {
            if (table->cellAtIndex(i)) live.push_back(i);
        }
        return live;
    }
    // Both ends are included: range(10, 14) has five values.
    static std::vector<unsigned> range(unsigned first, unsigned last) {
        std::vector<unsigned> v;
        for (unsigned i = first; i <= last; ++i) v.push_back(i);
        return v;
    }

    // The table works with this object by address, so it must outlive the table; TearDown resets
    // the director before the fixture's members are destroyed.
    Rows rows;
    eng::Layer* holder = nullptr;
};

// Top-down, 15 rows of 108 make 1620, so the offset 350 - 1620 = -1270 brings the container's top
// to the window's top, and row 0 lies at 1620 - 108 = 1512. Two rows of 100 are shorter than the
// window and are raised instead, by 350 - 200 = 150.
TEST_F(TableViewTest, FillOrderPlacesTheFirstCellAtTheStartOfTheWindow) {
    struct Case {
        const char* name;
        ScrollDirection direction;
        TableViewFillOrder order;
        unsigned count;
        Size cell, view;
        Size container;
        Vec2 offset, cell0, cell1;
        // In a window of 350, rows 0 to 3 of 108 are at least partly visible, so row 4 is the
        // extra one. Five cells fill the strip's 600 exactly, which makes cell 5 the extra; the
        // short list has no further row to build.
        unsigned lastLive;  // cells 0..lastLive are built: the visible ones and one more
    } const cases[] = {
        {"top-down list",
         ScrollDirection::Vertical,
         TableViewFillOrder::TopDown,
         15,
         {1000, 108},
         {740, 350},
         {1000, 1620},
         {0, -1270},
         {0, 1512},
         {0, 1404},
         4},
        {"bottom-up list",
         ScrollDirection::Vertical,
         TableViewFillOrder::BottomUp,
         15,
         {1000, 108},
         {740, 350},
         {1000, 1620},
         {0, 0},
         {0, 0},
         {0, 108},
         4},
        {"strip",
         ScrollDirection::Horizontal,
         TableViewFillOrder::TopDown,
         8,
         {120, 120},
         {600, 150},
         {960, 120},
         {0, 0},
         {0, 0},
         {120, 0},
         5},
        {"short top-down list",
         ScrollDirection::Vertical,
         TableViewFillOrder::TopDown,
         2,
         {100, 100},
         {740, 350},
         {100, 200},
         {0, 150},
         {0, 100},
         {0, 0},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::TableView* table = makeTable(c.direction, c.order, c.count, c.cell, c.view);
        EXPECT_EQ(table->getContainer()->getContentSize(), c.container);
        EXPECT_EQ(table->getContentOffset(), c.offset);
        ASSERT_NE(table->cellAtIndex(0), nullptr);
        EXPECT_EQ(table->cellAtIndex(0)->getPosition(), c.cell0);
        EXPECT_EQ(table->cellAtIndex(1)->getPosition(), c.cell1);
        EXPECT_EQ(table->offsetFromIndex(1), c.cell1);
        EXPECT_EQ(liveIndices(table, c.count), range(0, c.lastLive));
        EXPECT_EQ(table->getContainer()->getChildrenCount(), c.lastLive + 1);

        // Cell 0 starts at the window's top (lists) or left edge (strips) on screen.
        const Rect window = table->getViewRect();
        EXPECT_EQ(window, Rect(100, 100, c.view.width, c.view.height));
        // For the top-down list the cell's lower edge is at 100 - 1270 + 1512 = 342, and 342 + 108
        // = 450 is the window's top, 100 + 350.
        const Vec2 cell0 = table->getContainer()->convertToWorldSpace(c.cell0);
        if (c.direction == ScrollDirection::Horizontal) {
            EXPECT_EQ(cell0.x, window.getMinX());
        } else if (c.order == TableViewFillOrder::TopDown) {
            EXPECT_EQ(cell0.y + c.cell.height, window.getMaxY());
        } else {
            EXPECT_EQ(cell0.y, window.getMinY());
        }
        // The next case uses the same scene and rows, so this table has to leave first.
        holder->removeFromParent();
        runFrame();
    }
}

TEST_F(TableViewTest, CellsThatScrollOutAreReusedAndReloadStartsAgain) {
    eng::TableView* table = shopList();
    ASSERT_EQ(rows.made.size(), 5u);
    const std::set<eng::TableViewCell*> first(rows.made.begin(), rows.made.end());
    runFrame();  // the queue must keep the cells alive past the autorelease pool

    table->setContentOffset(table->maxContainerOffset());  // the bottom of the list
    runFrame();
    // At offset 0 row 14 starts at y 0 and row 11 covers 324..432, across the window's edge at
    // 350. Row 10 is the extra cell, this time above the window.
    EXPECT_EQ(liveIndices(table, 15), range(10, 14));
    EXPECT_EQ(rows.made.size(), 5u) << "no new cell while old ones wait for reuse";
    EXPECT_EQ(std::set<eng::TableViewCell*>(rows.reused.begin(), rows.reused.end()), first);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 5u);
    // All five cells are in use again, so the queue has to be empty.
    EXPECT_EQ(table->dequeueCell(), nullptr);

    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -1270));
    EXPECT_EQ(liveIndices(table, 15), range(0, 4));
    EXPECT_EQ(rows.made.size(), 5u);

    // A cell rebuilt in place comes from the queue and lands where the old one was.
    eng::TableViewCell* old = table->cellAtIndex(2);
    // With the queue empty, the only cell it can hand out is the one just taken from row 2. That
    // row starts at 1620 - 3 × 108 = 1296, which is 12 × 108.
    table->updateCellAtIndex(2);
    ASSERT_NE(table->cellAtIndex(2), nullptr);
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 12 * 108));
    EXPECT_EQ(table->cellAtIndex(2), old);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 5u);
    table->updateCellAtIndex(15);  // none such: logged, nothing changes
    EXPECT_EQ(liveIndices(table, 15), range(0, 4));

    // Turning the fill order over lays the loaded list out again from its new start.
    table->setVerticalFillOrder(TableViewFillOrder::BottomUp);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(rows.made.size(), 5u);
}

TEST_F(TableViewTest, DragsFollowTheFingerAlongTheDirectionWithinTheRange) {
    eng::TableView* table = shopList();
    // Loading the list may already have reported scrolls, so only growth from here on counts.
    const int scrolledBefore = rows.scrolled;
    touches().touchBegan(1, {400, 200});
    touches().touchMoved(1, {403, 205});  // within the threshold: no scrolling yet
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -1270));
    EXPECT_FALSE(table->isDragging());
    touches().touchMoved(1, {350, 300});  // x is ignored by a vertical list
    EXPECT_TRUE(table->isDragging());
    // The drag is measured from where the touch began, including the part below the threshold: 300
    // - 200 = 100, and -1270 + 100 = -1170.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -1170));
    EXPECT_GT(rows.scrolled, scrolledBefore);
    touches().touchMoved(1, {350, 5000});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    touches().touchMoved(1, {350, -9000});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -1270));
    touches().touchEnded(1, {350, -9000});
    EXPECT_FALSE(table->isDragging());
    EXPECT_TRUE(rows.touched.empty());

    // A list shorter than its window stays at the window's top whichever way it is dragged.
    holder->removeFromParent();
    table = makeTable(ScrollDirection::Vertical, TableViewFillOrder::TopDown, 2, {100, 100},
                      {740, 350});
    // With 200 of content in a window of 350 the offset has one allowed value, so neither
    // direction may move it.
    for (const float y : {5000.f, -5000.f}) {
        touches().touchBegan(2, {300, 300});
        touches().touchMoved(2, {300, y});
        touches().touchEnded(2, {300, y});
        EXPECT_EQ(table->getContentOffset(), Vec2(0, 150));
    }
}

// The touch must begin and end on the same cell: going from 338 to 345 crosses the edge at 342 and
// reports neither cell. The drag case ends where it began and still reports nothing, so returning
// to the start does not undo a drag.
TEST_F(TableViewTest, ATouchWithoutDragOnOneCellIsACellTouch) {
    // Shop list on screen: cell 0 covers y 342..450, cell 1 y 234..342; the window x 100..840.
    struct Case {
        const char* name;
        Vec2 begin;
        std::vector<Vec2> moves;
        Vec2 end;
        std::vector<unsigned> touched;
    } const cases[] = {
        {"tap", {300, 300}, {}, {300, 300}, {1}},
        {"tap with a wobble", {300, 400}, {{303, 404}}, {302, 398}, {0}},
        {"ends on the next cell", {300, 338}, {}, {300, 345}, {}},
        {"drag", {300, 300}, {{300, 330}}, {300, 300}, {}},
        {"outside the window", {900, 300}, {}, {900, 300}, {}},
    };
    eng::TableView* table = shopList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows.touched.clear();
        // Puts the list back at its top, because the drag case can leave it scrolled and the y
        // ranges above hold only at offset -1270.
        table->reloadData();
        touches().touchBegan(1, c.begin);
        for (const Vec2& p : c.moves) touches().touchMoved(1, p);
        touches().touchEnded(1, c.end);
        EXPECT_EQ(rows.touched, c.touched);
    }
    // A cancelled touch is no cell touch.
    rows.touched.clear();
    touches().touchBegan(1, {300, 300});
    touches().touchCancelled(1, {300, 300});
    EXPECT_TRUE(rows.touched.empty());
}

TEST_F(TableViewTest, HorizontalStripReportsTheTouchedCell) {
    makeTable(ScrollDirection::Horizontal, TableViewFillOrder::TopDown, 8, {120, 120}, {600, 150});
    // x 520 is the middle of cell 3, which covers 460..580 on screen, and y 160 is the middle of
    // its 100..220.
    tap({100 + 3 * 120 + 60, 160});
    EXPECT_EQ(rows.touched, std::vector<unsigned>{3});
}

TEST_F(TableViewTest, ButtonsOfCellsOutsideTheWindowGetNoTouch) {
    picture("btn.png", 100, 40);
    Presses presses;
    // Set before the list is built, because the buttons are added when the table asks for its
    // cells.
    rows.presses = &presses;
    auto* behind = GreedyLayer::create();
    scene->addChild(behind);
    shopList();
    // Cell 3 (y 18..126 on screen) is built but its button, at y 72, lies below the window.
    tap({150, 72});
    EXPECT_TRUE(presses.tags.empty());
    // The touch got through to the layer behind, so neither the button nor the table claimed it,
    // although the top of cell 3 shows in the window.
    EXPECT_EQ(behind->began, 1);
    // Cell 0's button (y 396) is inside: the menu takes the touch, not the table.
    tap({150, 396});
    EXPECT_EQ(presses.tags, std::vector<int>{0});
    EXPECT_TRUE(rows.touched.empty());
    EXPECT_EQ(behind->began, 1);
}

TEST_F(TableViewTest, DrawingIsClippedToTheWindowOnScreen) {
    picture("btn.png", 100, 40);
    Presses presses;
    rows.presses = &presses;
    eng::TableView* table = shopList();
    // The layer's anchor is its origin, so halving it keeps the window's corner at (100, 100) and
    // turns 740 × 350 into 370 × 175.
    holder->setScale(0.5f);
    runFrame();
    ASSERT_EQ(renderer.clips.size(), 1u);
    EXPECT_EQ(renderer.clips[0], table->getViewRect());
    EXPECT_EQ(renderer.clips[0], Rect(100, 100, 370, 175));
    EXPECT_EQ(renderer.depth, 0);
    // This includes cell 4, which lies wholly below the window: it is still drawn, and the clip
    // hides it.
    EXPECT_EQ(renderer.quads.size(), 5u);  // one button per built cell
}

}  // namespace
