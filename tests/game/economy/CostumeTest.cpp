// The costume popup: selection, texts, unlocking by level, buying, wearing and taking off.
#include <tinyxml2.h>

#include "Actor/Player.h"
#include "EconomyFixture.h"

namespace {

// `index` is the cell's place in the costume list and the slot in `avatarBought`; `id` is the
// number kept under `KEY_AVATAR` while the costume is worn. The two differ by 18, so cell 4 is id
// 22. `boughtKey` is the save key that turns 1 on purchase.
struct CostumeCase {
    int index;
    int id;
    int saleLevel;
    int price;
    int boughtKey;
};

// Cells 0 and 1 are left out because neither is bought with coins: cell 0 can be worn from the
// start and cell 1 is unlocked by level alone.
const CostumeCase kForSale[] = {
    {2, 20, 25, 10000, 49}, {3, 21, 10, 10000, 50}, {4, 22, 8, 5000, 51},
    {5, 23, 20, 15000, 52}, {6, 24, 15, 12000, 53}, {7, 25, 15, 12000, 54},
};

class CostumeTest : public EconomyFixture {
protected:
    // The four texts of costume `index` as the built costume file has them.
    std::vector<std::string> fileTexts(int index) {
        // The document lives only for this call, so the texts are copied into strings before it
        // goes.
        tinyxml2::XMLDocument doc;
        const auto bytes = eng::FileUtils::instance().getStringFromFile("Data/avatar.xml");
        EXPECT_TRUE(bytes.has_value());
        doc.Parse(bytes->data(), bytes->size());
        const tinyxml2::XMLElement* costume = doc.RootElement()->FirstChildElement();
        // Cells and file entries share one order: index 3 takes the first costume element and
        // steps over three siblings.
        for (int i = 0; i < index; ++i) costume = costume->NextSiblingElement();
        std::vector<std::string> texts;
        // An element without text still adds an empty string, so later texts keep their position.
        // Elements after the fourth are ignored.
        for (auto* line = costume->FirstChildElement(); line && texts.size() < 4;
             line = line->NextSiblingElement())
            texts.push_back(line->GetText() ? line->GetText() : "");
        return texts;
    }
    std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        for (eng::Node* label : childrenTagged(costumeList(), 20001))
            texts.push_back(labelText(label));
        return texts;
    }
    // Tags of the costume overlays on the preview.
    std::vector<int> overlays() {
        // Cell i owns the tags 30000 + 2i and 30001 + 2i, so eight cells fill 30000 to 30015.
        // Sorting makes the result independent of child order, and a pair left over from an
        // earlier cell shows up as extra tags.
        std::vector<int> tags;
        for (eng::Node* child : popup(TAG_AVATAR_LAYER)->getChildren())
            if (child->getTag() >= 30000 && child->getTag() <= 30015)
                tags.push_back(child->getTag());
        std::sort(tags.begin(), tags.end());
        return tags;
    }
    int highlightedCells() {
        // Counting all eight cells catches a highlight that stays on the old cell after another is
        // selected, which a check of the new cell alone would miss.
        int count = 0;
        for (int i = 0; i < 8; ++i) count += costumeHighlighted(i);
        return count;
    }
};

TEST_F(CostumeTest, NothingWornPreviewsTheHeadphone) {
    setKey(KEY_COIN, 77);
    startGameScene();
    openCostumes();
    eng::Node* costumes = popup(TAG_AVATAR_LAYER);
    EXPECT_EQ(costumes->getPosition(), eng::Vec2(480, 300));
    EXPECT_EQ(digitsShown(costumes, 888), "77");
    EXPECT_EQ(costumeList()->getavaType(), 18);
    EXPECT_EQ(overlays(), (std::vector<int>{30000, 30001}));
    EXPECT_EQ(costumes->getChildByTag(30000)->getPosition(), eng::Vec2(156, 383));
    EXPECT_TRUE(costumeHighlighted(0));
    EXPECT_EQ(highlightedCells(), 1);
    // One digit for each button, in the order equip, unequip, buy, locked. "1000" means that only
    // equip is offered.
    EXPECT_EQ(costumeButtonsShown(), "1000");
    EXPECT_EQ(shownTexts(), fileTexts(0));
}

TEST_F(CostumeTest, TheWornCostumeIsSelectedAndATouchMovesTheHighlight) {
    // Id 21 is cell 3 (21 - 18), hence the overlay tags 30006 and 30007 below.
    setKey(KEY_AVATAR, 21);
    startGameScene();
    openCostumes();
    EXPECT_EQ(costumeList()->getavaType(), 21);
    EXPECT_EQ(overlays(), (std::vector<int>{30006, 30007}));
    EXPECT_EQ(shownTexts(), fileTexts(3));
    EXPECT_TRUE(costumeHighlighted(3));

    touchCostume(5);
    EXPECT_EQ(costumeList()->getavaType(), 23);
    EXPECT_TRUE(costumeList()->cellTouched);
    EXPECT_TRUE(costumeHighlighted(5));
    EXPECT_EQ(highlightedCells(), 1);
    EXPECT_EQ(shownTexts(), fileTexts(5));
}

TEST_F(CostumeTest, TouchingCellsInTurnKeepsOneOverlayPair) {
    startGameScene();
    openCostumes();
    // The repeated 4 touches a cell that is already selected: its pair 30008 and 30009 must be
    // there once, not twice.
    for (int index : {1, 7, 0, 4, 4, 6}) {
        SCOPED_TRACE(index);
        touchCostume(index);
        EXPECT_EQ(overlays(), (std::vector<int>{30000 + 2 * index, 30001 + 2 * index}));
        EXPECT_EQ(shownTexts().size(), 4u);
    }
}

TEST_F(CostumeTest, TheCrownIsFreeFromLevelFive) {
    struct Case {
        int level;
        const char* buttons;
        int stored;
    };
    // Level 4 is the last locked level and level 5 the first free one.
    for (const Case& c : {Case{4, "0001", 0}, Case{5, "1000", 1}}) {
        SCOPED_TRACE(c.level);
        // The framework runs these once per test, so each case calls them itself to start from a
        // fresh fixture.
        TearDown();
        SetUp();
        setKey(KEY_PLAYER_LEVEL, c.level);
        startGameScene();
        openCostumes();
        touchCostume(1);
        EXPECT_EQ(costumeButtonsShown(), c.buttons);
        // No buy button was tapped: reaching the level is enough to store the costume as bought.
        EXPECT_EQ(key(KEY_AVATAR_BOUGHT_1), c.stored);
        EXPECT_EQ(info()->avatarBought[1], c.stored == 1);  // what the shop's fifth level asks
    }
}

TEST_F(CostumeTest, CostumesGoOnSaleAtTheirLevel) {
    for (const CostumeCase& costume : kForSale) {
        // Both sides of the threshold: id 20 is locked at level 24 and on sale at 25.
        for (int level : {costume.saleLevel - 1, costume.saleLevel}) {
            SCOPED_TRACE(::testing::Message() << "id " << costume.id << " level " << level);
            TearDown();
            SetUp();
            setKey(KEY_PLAYER_LEVEL, level);
            startGameScene();
            openCostumes();
            touchCostume(costume.index);
            EXPECT_EQ(costumeButtonsShown(), level >= costume.saleLevel ? "0010" : "0001");
        }
    }
}

TEST_F(CostumeTest, BuyingNeedsThePriceAndDoesNotEquip) {
    for (const CostumeCase& costume : kForSale) {
        // One coin short, then the exact price: id 22 is refused at 4999 coins, and at 5000 it is
        // bought and leaves 0.
        for (int extra : {-1, 0}) {
            SCOPED_TRACE(::testing::Message() << "id " << costume.id << " coins price" << extra);
            TearDown();
            SetUp();
            // 25 is the highest sale level in the table, so only the coins decide here.
            setKey(KEY_PLAYER_LEVEL, 25);
            setKey(KEY_COIN, costume.price + extra);
            startGameScene();
            openCostumes();
            touchCostume(costume.index);
            tapNode(costumeButton(BUTTON_AVATAR_BUY));
            frames(1);
            const bool bought = extra >= 0;
            EXPECT_EQ(key(costume.boughtKey), bought ? 1 : 0);
            EXPECT_EQ(info()->avatarBought[costume.index], bought);
            EXPECT_EQ(key(KEY_COIN), bought ? 0 : costume.price - 1);
            EXPECT_EQ(digitsShown(popup(TAG_AVATAR_LAYER), 888), std::to_string(key(KEY_COIN)));
            EXPECT_EQ(costumeButtonsShown(), bought ? "1000" : "0010");
            // A purchase stores nothing as worn; the costume only becomes available to equip.
            EXPECT_EQ(key(KEY_AVATAR), 0);
        }
    }
}

TEST_F(CostumeTest, EquippingDressesTheRunnerAndTakingOffUndressesIt) {
    struct Case {
        int index, id;
        bool hasLine;
    };
    for (const Case& c : {Case{0, 18, false}, Case{4, 22, true}}) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        // Cell 4 can be equipped only once it is bought. Cell 0 needs no such key, so setting it
        // in both passes does no harm.
        setKey(KEY_AVATAR_BOUGHT_4, 1);
        startGameScene();
        openCostumes();
        touchCostume(c.index);
        // The same runner is checked after both taps, so the costume has to be put on and taken
        // off the player already in the scene.
        Player* runner = layer()->getPlayer();
        ASSERT_NE(runner, nullptr);
        tapNode(costumeButton(BUTTON_AVATAR_EQUIP));
        frames(1);
        EXPECT_EQ(key(KEY_AVATAR), c.id);
        EXPECT_EQ(childrenTagged(runner, kCostumeTag).size(), 1u);
        EXPECT_EQ(childrenTagged(runner, kCostumeLineTag).size(), c.hasLine ? 1u : 0u);
        EXPECT_EQ(costumeButtonsShown(), "0100");

        tapNode(costumeButton(BUTTON_AVATAR_UNEQUIP));
        frames(1);
        EXPECT_EQ(key(KEY_AVATAR), 0);
        EXPECT_EQ(runner->getChildByTag(kCostumeTag), nullptr);
        EXPECT_EQ(runner->getChildByTag(kCostumeLineTag), nullptr);
        // Removing a child does not by itself reset a pointer or a flag kept elsewhere, so both
        // are checked besides the children.
        EXPECT_EQ(runner->costumeSprite, nullptr);
        EXPECT_FALSE(runner->wearsCostume);
        EXPECT_EQ(costumeButtonsShown(), "1000");
        // Nothing is asserted after this: the frames only have to run through without a crash.
        frames(30);  // the rabbit keeps running without its costume
    }
}

TEST_F(CostumeTest, ALockedCostumeCannotBeBoughtOrWorn) {
    setKey(KEY_PLAYER_LEVEL, 3);
    // More than any costume costs, so a refusal can come only from the level; cell 2 goes on sale
    // at 25.
    setKey(KEY_COIN, 99999);
    startGameScene();
    openCostumes();
    touchCostume(2);
    ASSERT_EQ(costumeButtonsShown(), "0001");
    tapNode(costumeButton(BUTTON_AVATAR_LOCKED));
    frames(1);
    EXPECT_EQ(key(KEY_COIN), 99999);
    EXPECT_EQ(key(KEY_AVATAR_BOUGHT_2), 0);
    EXPECT_EQ(key(KEY_AVATAR), 0);
    EXPECT_EQ(costumeButtonsShown(), "0001");
}

TEST_F(CostumeTest, CorruptWornCostumeSelectsTheHeadphone) {
    // Worn ids run from 18 to 25. "3" would be a valid cell index but is no id, and "text" is not
    // a number at all.
    for (const char* stored : {"99", "-4", "3", "text"}) {
        SCOPED_TRACE(stored);
        TearDown();
        SetUp();
        setKeyText(KEY_AVATAR, stored);
        startGameScene();
        openCostumes();
        EXPECT_EQ(costumeList()->getavaType(), 18);
        EXPECT_EQ(overlays(), (std::vector<int>{30000, 30001}));
        EXPECT_EQ(highlightedCells(), 1) << "no costume id reads as 0, none worn";
    }
}

}  // namespace
