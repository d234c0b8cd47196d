#include "eng/TableView.h"

#include <algorithm>
#include <cmath>

#include "eng/Log.h"

namespace eng {

namespace {

// Cells that lie just outside the window are kept too, so that a short drag does not ask the
// data source for a cell on every move.
constexpr long kCellMargin = 1;

}  // namespace

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new TableView();
    if (!table->initWithViewSize(viewSize, nullptr)) {
        delete table;
        return nullptr;
    }
    table->dataSource_ = dataSource;
    table->autorelease();
    return table;
}

void TableView::setDelegate(TableViewDelegate* d) {
    tableDelegate_ = d;
    ScrollView::setDelegate(d);
}

void TableView::setVerticalFillOrder(TableViewFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    if (cellCount_ > 0) reloadData();
}

void TableView::reloadData() {
    while (!used_.empty()) {
        TableViewCell* cell = used_.back();
        free_.emplace_back(cell);
        used_.pop_back();
        container_->removeChild(cell, true);
        cell->reset();
    }

    cellCount_ = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    cellSize_ = dataSource_ ? dataSource_->cellSizeForTable(this) : Size();
    if (cellCount_ > 0 && !(cellSize_.width > 0.f && cellSize_.height > 0.f)) {
        log("TableView: cell size %gx%g is not usable; showing no cells",
            static_cast<double>(cellSize_.width), static_cast<double>(cellSize_.height));
        cellCount_ = 0;
    }

    const float n = static_cast<float>(cellCount_);
    const bool horizontal = direction_ == ScrollDirection::Horizontal;
    setContentSizeOfContainer(horizontal ? Size(n * cellSize_.width, cellSize_.height)
                                         : Size(cellSize_.width, n * cellSize_.height));

    // Start on the first cell: at the left of a strip, at the top of a top-down list and at
    // the bottom of a bottom-up one.
    Vec2 start;
    if (!horizontal) {
        start.y = fillOrder_ == TableViewFillOrder::TopDown ? minContainerOffset().y
                                                            : maxContainerOffset().y;
    }
    setContentOffset(start);  // lays the cells out
}

TableViewCell* TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    TableViewCell* cell = free_.back().get();
    // The caller gets it like a new cell: owned by the pool until someone adds it.
    cell->retain();
    cell->autorelease();
    free_.pop_back();
    cell->reset();
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (TableViewCell* cell : used_) {
        if (cell->getIdx() == idx) return cell;
    }
    return nullptr;
}

void TableView::updateCellAtIndex(unsigned idx) {
    if (idx >= cellCount_) {
        log("TableView: no cell %u to update (%u cells)", idx, cellCount_);
        return;
    }
    auto it = std::find_if(used_.begin(), used_.end(),
                           [idx](const TableViewCell* c) { return c->getIdx() == idx; });
    if (it != used_.end()) {
        TableViewCell* cell = *it;
        free_.emplace_back(cell);
        used_.erase(it);
        container_->removeChild(cell, true);
        cell->reset();
    }
    layoutVisibleCells();
}

Vec2 TableView::offsetFromIndex(unsigned idx) const {
    if (direction_ == ScrollDirection::Horizontal) {
        return Vec2(static_cast<float>(idx) * cellSize_.width, 0.f);
    }
    if (fillOrder_ == TableViewFillOrder::TopDown) {
        const long row = static_cast<long>(cellCount_) - 1 - static_cast<long>(idx);
        return Vec2(0.f, static_cast<float>(row) * cellSize_.height);
    }
    return Vec2(0.f, static_cast<float>(idx) * cellSize_.height);
}

// `offset` is a point in the container's space; the result is the cell under it, or -1.
long TableView::indexFromOffset(Vec2 offset) const {
    if (cellCount_ == 0) return -1;
    const bool horizontal = direction_ == ScrollDirection::Horizontal;
    const float along = horizontal ? offset.x / cellSize_.width : offset.y / cellSize_.height;
    if (!(along >= 0.f) || along >= static_cast<float>(cellCount_)) return -1;
    const long slot = std::min(static_cast<long>(along), static_cast<long>(cellCount_) - 1);
    if (horizontal || fillOrder_ == TableViewFillOrder::BottomUp) return slot;
    return static_cast<long>(cellCount_) - 1 - slot;
}

void TableView::onScrolled() {
    layoutVisibleCells();
    ScrollView::onScrolled();
}

void TableView::layoutVisibleCells() {
    long first = 0, last = -1;
    if (cellCount_ > 0 && dataSource_) {
        // The window in the container's space, as slots along the direction (slot 0 at the
        // container's left or bottom); a cell counts when it overlaps the window.
        const Rect window =
            container_->parentToNodeTransform().applyToRect(Rect(Vec2(), viewSize_));
        const bool horizontal = direction_ == ScrollDirection::Horizontal;
        const float lo =
            horizontal ? window.getMinX() / cellSize_.width : window.getMinY() / cellSize_.height;
        const float hi =
            horizontal ? window.getMaxX() / cellSize_.width : window.getMaxY() / cellSize_.height;
        const long n = static_cast<long>(cellCount_);
        long slotFirst = static_cast<long>(std::floor(lo)) - kCellMargin;
        long slotLast = static_cast<long>(std::ceil(hi)) - 1 + kCellMargin;
        slotFirst = std::clamp(slotFirst, 0L, n);
        slotLast = std::clamp(slotLast, -1L, n - 1);
        if (horizontal || fillOrder_ == TableViewFillOrder::BottomUp) {
            first = slotFirst;
            last = slotLast;
        } else {
            first = n - 1 - slotLast;
            last = n - 1 - slotFirst;
        }
    }

    for (std::size_t i = 0; i < used_.size();) {
        TableViewCell* cell = used_[i];
        const long idx = static_cast<long>(cell->getIdx());
        if (idx >= first && idx <= last) {
            ++i;
            continue;
        }
        free_.emplace_back(cell);
        used_.erase(used_.begin() + static_cast<std::ptrdiff_t>(i));
        container_->removeChild(cell, true);
        cell->reset();
    }

    for (long idx = first; idx <= last; ++idx) {
        const auto index = static_cast<unsigned>(idx);
        if (cellAtIndex(index)) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, index);
        if (!cell) {
            log("TableView: the data source gave no cell for index %u", index);
            continue;
        }
        if (cell->getParent()) {
            log("TableView: cell for index %u is already placed elsewhere; skipped", index);
            continue;
        }
        cell->setIdx(index);
        cell->setPosition(offsetFromIndex(index));
        container_->addChild(cell);
        used_.push_back(cell);
        // A data source that kept a cell of its own may hand back one waiting for reuse; it
        // leaves the queue only now that the container holds it.
        std::erase_if(free_, [cell](const RefPtr<TableViewCell>& c) { return c.get() == cell; });
    }
}

void TableView::onTouchEnded(Touch* touch) {
    if (touch->getId() != touchId_) return;
    const bool tap = !touchMoved_;
    ScrollView::onTouchEnded(touch);
    if (!tap || !tableDelegate_) return;
    const Vec2& location = touch->getLocation();
    if (!getViewRect().containsPoint(location)) return;
    const long end = indexFromOffset(container_->convertToNodeSpace(location));
    const long start = indexFromOffset(container_->convertToNodeSpace(touch->getStartLocation()));
    if (end < 0 || end != start) return;
    TableViewCell* cell = cellAtIndex(static_cast<unsigned>(end));
    if (!cell) return;
    // The delegate may rebuild or remove the table.
    RefPtr<TableView> self(this);
    RefPtr<TableViewCell> keep(cell);
    tableDelegate_->tableCellTouched(this, cell);
}

}  // namespace eng
