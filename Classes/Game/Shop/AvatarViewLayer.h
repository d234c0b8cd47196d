/*
 * Declares a layer that is both data source and delegate of a table view: the table asks it for
 * the cell count, size and contents, and hands it the touched cells. The scroll and zoom callbacks
 * have empty bodies, so moving the list triggers nothing here. The list's state sits in public
 * fields that other code can read and change directly.
 */
#pragma once

#include "eng/Layer.h"
#include "eng/TableView.h"

namespace eng {
class Node;
}

// The costume popup's horizontally scrolling list of the eight costumes.
class AvatarViewLayer : public eng::Layer,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate {
public:
    static AvatarViewLayer* create();
    bool init() override;

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    // Returns a reference to the field, so a caller that keeps it sees later changes made through
    // setavaType.
    virtual const int& getavaType() { return avaType; }
    virtual void setavaType(const int& t) { avaType = t; }

    void unlockAvatarLogic();
    void removeAvatarItem();
    void addAvatarTexts(int index);  // the four labels of costume `index` from the costume file
    void equip_headphone();
    void equip_crown();
    void equip_aladdin();
    void equip_ninja();
    void equip_christmas();
    void equip_halloween();
    void equip_superman();
    void equip_rimbo();
    void equipPreview(int index);  // what the eight equip_* share
    void remove_last_avatar(eng::Node* parent);

    int avaType = 0;
    bool cellTouched = false;
    eng::TableView* tableView = nullptr;

protected:
    AvatarViewLayer() = default;
};
