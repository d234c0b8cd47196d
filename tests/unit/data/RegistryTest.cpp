/*
 * Checks the tables that ResourceManager keeps by id, and the animation definitions that are
 * loaded through one of them. Tests write small CSV and XML files under TempAssets, load them,
 * then read back cells or cache entries. The animation table has to be loaded before a group is
 * asked for, because its rows name the definition files.
 */
#include <gtest/gtest.h>

#include "Animation/AnimationStore.h"
#include "Resource/AnimationResourceManager.h"
#include "Resource/ResourceManager.h"
#include "TempAssets.h"
#include "eng/AnimationCache.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // The manager is shared by the tests and refuses a second load of an id, so tables left behind
    // would hide the next test's.
    void TearDown() override { ResourceManager::instance()->clear(); }
    TempAssets assets;
};

TEST_F(RegistryTest, LoadsEveryTableIntoItsSlotAndLeavesTheRestEmpty) {
    const char* files[] = {"actor",      "animation",    "player",       "scene",
                           "alice_cave", "alice_forest", "alice_garden", "alice_palace"};
    // Each file's only cell is its own name, so cell (0, 0) tells which file ended up in a slot.
    for (const char* name : files) assets.write(std::string("Data/") + name + ".csv", name);
    ResourceManager::instance()->loadData();
    // files[] is indexed by table id, so its order must match the ids.
    for (int id = CSV_ACTOR; id <= CSV_ALICE_PALACE; ++id) {
        CSVParse* table = ResourceManager::instance()->getCsvData(id);
        ASSERT_NE(table, nullptr) << id;
        EXPECT_STREQ(table->getData(0, 0), files[id]);
    }
    for (int id = 8; id <= 16; ++id)
        EXPECT_EQ(ResourceManager::instance()->getCsvData(id), nullptr);
    // -1 and 17 lie just outside the ids checked so far and give null as well.
    EXPECT_EQ(ResourceManager::instance()->getCsvData(-1), nullptr);
    EXPECT_EQ(ResourceManager::instance()->getCsvData(17), nullptr);
}

TEST_F(RegistryTest, ASecondLoadOfAnIdKeepsTheFirstTable) {
    assets.write("Data/a.csv", "first");
    assets.write("Data/b.csv", "second");
    EXPECT_TRUE(ResourceManager::instance()->loadCsvData(CSV_ACTOR, "Data/a.csv"));
    EXPECT_FALSE(ResourceManager::instance()->loadCsvData(CSV_ACTOR, "Data/b.csv"));
    EXPECT_STREQ(ResourceManager::instance()->getCsvData(CSV_ACTOR)->getData(0, 0), "first");
}

TEST_F(RegistryTest, MissingTablesAreEmptyNotAbsent) {
    ResourceManager::instance()->loadData();
    // A table whose file is missing is still registered, with zero rows; null is left for ids that
    // loadData() does not fill.
    ASSERT_NE(ResourceManager::instance()->getCsvData(CSV_PLAYER), nullptr);
    EXPECT_EQ(ResourceManager::instance()->getCsvData(CSV_PLAYER)->getRows(), 0);
}

TEST_F(RegistryTest, AnimationGroupsLoadTheirTableRowsOnce) {
    // 25 rows: rows 1..24 name definition files a1.xml..a24.xml (row 0 is a heading; row 7 has
    // none).
    std::string table = "heading\n";
    for (int row = 1; row < 25; ++row) {
        // a7.xml is written like the others, so the absence of anim7 below comes from the empty
        // cell and not from a missing file.
        table += row == 7 ? "7,\n" : std::to_string(row) + ",a" + std::to_string(row) + ".xml\n";
        assets.write("Animation/a" + std::to_string(row) + ".xml",
                     "<r><animation><name>anim" + std::to_string(row) + "</name></animation></r>");
    }
    assets.write("Data/animation.csv", table);
    ResourceManager::instance()->loadCsvData(CSV_ANIMATION, "Data/animation.csv");
    eng::AnimationCache::instance().removeAll();

    AnimationResourceManager::instance()->loadAnimations(2);  // rows 21 to 24
    for (int row = 1; row < 25; ++row) {
        const bool expected = row >= 21;
        EXPECT_EQ(eng::AnimationCache::instance().animationByName("anim" + std::to_string(row)) !=
                      nullptr,
                  expected)
            << row;
    }
    // These groups add nothing: the count stays at the four animations of rows 21 to 24.
    for (int group = 3; group < 10; ++group)
        AnimationResourceManager::instance()->loadAnimations(group);
    EXPECT_EQ(eng::AnimationCache::instance().count(), 4u);
    AnimationResourceManager::instance()->loadAnimations(0);
    // The empty cell of row 7 does not keep row 10 of the same group from loading.
    EXPECT_EQ(eng::AnimationCache::instance().animationByName("anim7"), nullptr);
    EXPECT_NE(eng::AnimationCache::instance().animationByName("anim10"), nullptr);
    // TearDown clears only the tables, so the test empties the shared cache itself.
    eng::AnimationCache::instance().removeAll();
}

}  // namespace
