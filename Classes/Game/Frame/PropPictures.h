#pragma once

#include "Frame/GameInfo.h"

// The picture of a timed prop, shown inside prop boxes and on the overlay's prop panel; null for
// PROP_NONE and for a value that is no prop.
inline const char* propPictureFile(PropType prop) {
    switch (prop) {
        case PROP_MAGNET:
            return "ui_shop/citie.png";
        case PROP_CAPSULE:
            return "ui_shop/jiaonang.png";
        case PROP_CAPE:
            return "ui_shop/pifeng.png";
        case PROP_IRON_SHOES:
            return "ui_shop/tiexie.png";
        case PROP_GHOST:
            return "ui_shop/bianshen.png";
        default:
            return nullptr;
    }
}
