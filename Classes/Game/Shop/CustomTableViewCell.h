#pragma once

#include "eng/TableViewCell.h"

// A row of the item shop's list.
class CustomTableViewCell : public eng::TableViewCell {
public:
    static CustomTableViewCell* create();

protected:
    CustomTableViewCell() = default;
};
