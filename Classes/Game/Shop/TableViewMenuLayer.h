/*
 * Acts as host layer, data source and delegate of one table, so the table gets its cell sizes,
 * cell count and cells from this object. Prop rows are drawn from the saved level: productProps
 * lays the level boxes and propDescriptionInGame the text. propsToStrengthen then changes the
 * saved level and coins and redraws only the affected parts of that row.
 */
#pragma once

#include "Shop/ShopCatalog.h"

#include "Progress/RoleData.h"
#include "eng/Layer.h"
#include "eng/TableView.h"

namespace eng {
class MenuItemImage;
}

// The item shop's scrolling list: start items, prop upgrades and missions, 15 rows.
class TableViewMenuLayer : public eng::Layer,
                           public eng::TableViewDataSource,
                           public eng::TableViewDelegate {
public:
    static TableViewMenuLayer* create();
    bool init() override;
    virtual void buyitem(eng::Ref* sender);

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;

    void totalCoinUpdate();
    void unlockMission(int tag, eng::MenuItemImage* button);
    void displayMission(int tag, eng::MenuItemImage* button);

    // Prop upgrades
    void productProps(Key key, int boxTagBase, eng::TableViewCell* cell);
    void propDescriptionInGame(Key key, eng::TableViewCell* cell);
    static int levelToCoin(Key key, int level);
    // boxTagTop is the tag of the box over the first level, which is boxTagBase + 4 in
    // productProps' numbering. The two must agree or the wrong box disappears.
    void propsToStrengthen(Key key, int boxTagTop, eng::MenuItemImage* button);
    void tellCannotUpdateProp(Key key);
    void finishTishi();

    eng::TableView* tableView = nullptr;

private:
    void fillPropRow(eng::TableViewCell* cell, eng::Node* rowBackground, const PropRow& prop);
    void fillStartItemRow(eng::TableViewCell* cell, const StartItemRow& item);
    int fillMissionRow(eng::TableViewCell* cell, int slot);

protected:
    TableViewMenuLayer() = default;
};
