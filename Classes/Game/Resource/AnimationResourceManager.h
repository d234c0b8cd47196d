#pragma once

#include "Resource/TableFiles.h"

// The animation definition files that the animation table names (its second column).
class AnimationResourceManager : public TableFiles {
public:
    static AnimationResourceManager* instance();

private:
    AnimationResourceManager();
};
