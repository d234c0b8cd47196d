#pragma once

#include "Resource/TableFiles.h"

// Single sprite sheets in the engine's frame cache; the animation table names them in its
// column 100.
class PlistResourceManager : public TableFiles {
public:
    static PlistResourceManager* instance();

private:
    PlistResourceManager();
};
