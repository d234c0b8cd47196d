#include "Frame/DigitSprites.h"

#include <cstdio>
#include <vector>

#include "eng/Node.h"
#include "eng/Sprite.h"

int addDigitSprites(eng::Node* parent, const char* pattern, int value, eng::Vec2 first, float step,
                    float scale, int z, int tag, float stepY) {
    if (!parent) return 0;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    int placed = 0;
    for (int i = 0; digits[i] != '\0'; ++i) {
        if (digits[i] < '0' || digits[i] > '9') continue;
        char name[128];
        std::snprintf(name, sizeof name, pattern, digits[i] - '0');
        eng::Sprite* digit = eng::Sprite::create(name);
        if (!digit) continue;
        digit->setPosition(first.x + step * static_cast<float>(i),
                           first.y + stepY * static_cast<float>(i));
        digit->setScale(scale);
        parent->addChild(digit, z, tag);
        ++placed;
    }
    return placed;
}

void removeChildrenByTag(eng::Node* parent, int tag) {
    if (!parent) return;
    while (eng::Node* child = parent->getChildByTag(tag)) parent->removeChild(child, true);
}
