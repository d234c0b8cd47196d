#pragma once

#include <vector>

#include "eng/ScrollView.h"
#include "eng/TableViewCell.h"

namespace eng {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table) = 0;
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

enum class TableViewFillOrder { TopDown, BottomUp };

// A scroll view of equally sized cells built on demand by the data source. Only cells that
// intersect the visible window (plus one on each side) are kept; cells that scroll out are
// handed back through dequeueCell() for reuse. A touch that begins and ends on a cell without
// dragging calls the delegate's tableCellTouched.
class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* ds) { dataSource_ = ds; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* d);
    TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder getVerticalFillOrder() const { return fillOrder_; }

    void reloadData();             // rebuilds the visible cells; scrolls to the first cell
    TableViewCell* dequeueCell();  // a cell no longer shown, or null
    TableViewCell* cellAtIndex(unsigned idx) const;  // a cell currently shown, or null
    void updateCellAtIndex(unsigned idx);
    // Position of cell idx in the container's space (bottom-left corner).
    Vec2 offsetFromIndex(unsigned idx) const;

    void onTouchEnded(Touch* touch) override;

protected:
    TableView() = default;
    void onScrolled() override;
    void layoutVisibleCells();
    long indexFromOffset(Vec2 offset) const;

private:
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    TableViewFillOrder fillOrder_ = TableViewFillOrder::BottomUp;
    std::vector<TableViewCell*> used_;         // children of the container
    std::vector<RefPtr<TableViewCell>> free_;  // removed from the container, kept for reuse
    // What the data source reported at the last reloadData(); the layout works from these.
    unsigned cellCount_ = 0;
    Size cellSize_;
};

}  // namespace eng
