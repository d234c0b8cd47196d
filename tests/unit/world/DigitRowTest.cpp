// Counters redrawn while the world runs keep their digit pictures: a place's node changes its
// frame only when its digit changes, and places come and go with the number's length.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Frame/DigitSprites.h"
#include "WorldFixture.h"
#include "eng/TextureCache.h"

namespace {

class DigitRowTest : public WorldFixture {
protected:
    static constexpr int kTag = 77;
    // Returns the tagged children in child order, which the tests read as left to right. The cast
    // holds because only the row uses this tag here.
    std::vector<eng::Sprite*> places() const {
        std::vector<eng::Sprite*> found;
        for (eng::Node* child : parent->getChildren())
            if (child->getTag() == kTag) found.push_back(static_cast<eng::Sprite*>(child));
        return found;
    }
    // The tests compare texture pointers, so this relies on addImage returning the same texture
    // each time it is given the same name.
    eng::Texture2D* digitTexture(int digit) const {
        char name[64];
        std::snprintf(name, sizeof name, "ui_main/ui_common_num_%d.png", digit);
        return eng::TextureCache::instance().addImage(name);
    }
    eng::RefPtr<eng::Node> holder{eng::Node::create()};
    // Declared after holder because members are initialized in that order; holder keeps the node
    // alive behind this plain pointer.
    eng::Node* parent = holder.get();
    // Declared last, so it is destroyed first, while its parent node still exists.
    DigitRow row{{"ui_main/ui_common_num_%d.png", {100.f, 50.f}, 22.f, 1.2f, 10, kTag}};
};

TEST_F(DigitRowTest, PlacesAreReusedAndShowTheSamePicturesAsNewDigits) {
    row.show(parent, 1234);
    const std::vector<eng::Sprite*> first = places();
    ASSERT_EQ(first.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Places step by 22 from 100: 100, 122, 144, 166.
        EXPECT_EQ(first[i]->getPositionX(), 100.f + 22.f * i);
        EXPECT_EQ(first[i]->getPositionY(), 50.f);
        EXPECT_FLOAT_EQ(first[i]->getScale(), 1.2f);
        EXPECT_EQ(first[i]->getZOrder(), 10);
        EXPECT_EQ(first[i]->getTexture(), digitTexture(i + 1));
    }

    row.show(parent, 1239);
    // Compares node pointers: going from 1234 to 1239 keeps all four nodes, and only the last
    // shows a new picture.
    EXPECT_EQ(places(), first);
    EXPECT_EQ(first[3]->getTexture(), digitTexture(9));
    // The size has to follow the new frame too, since digits may differ in width.
    EXPECT_EQ(first[3]->getContentSize(), first[3]->getDisplayFrame()->getOriginalSize());

    row.show(parent, 10000);
    const std::vector<eng::Sprite*> longer = places();
    ASSERT_EQ(longer.size(), 5u);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), longer.begin()));
    EXPECT_EQ(longer[4]->getPositionX(), 100.f + 22.f * 4);

    // One digit is left, so the four places after the first must go.
    row.show(parent, 7);
    ASSERT_EQ(places().size(), 1u);
    EXPECT_EQ(places()[0]->getTexture(), digitTexture(7));
}

TEST_F(DigitRowTest, NodesRemovedByOthersAreDrawnAfresh) {
    row.show(parent, 42);
    // Takes the nodes away without telling the row, which must not count them as still shown.
    removeChildrenByTag(parent, kTag);
    row.show(parent, 42);
    EXPECT_EQ(places().size(), 2u);

    row.show(parent, 42, {10.f, 5.f});  // moved: the same nodes, in the new place
    ASSERT_EQ(places().size(), 2u);
    // The second place is one step right of the new origin: 10 + 22 = 32.
    EXPECT_EQ(places()[1]->getPosition(), eng::Vec2(32.f, 5.f));
    row.clear();
    EXPECT_TRUE(places().empty());
}

}  // namespace
