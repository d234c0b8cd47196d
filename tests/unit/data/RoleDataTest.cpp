/*
 * Checks how progress is saved, read back and used. A number or text goes through RoleData into a
 * Base64 entry of UserDefault and on to a file under TempAssets; reading decodes the entry, takes
 * its leading number and holds it against the key's range. Tests come in from either end: they
 * save through the store and look at the raw entry, or plant a raw entry and read it through the
 * store. GameInfo and the log sink are shared by the whole process, so tests that change them put
 * them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Frame/GameInfo.h"
#include "Model/RunCounters.h"
#include "Progress/GameSave.h"
#include "Progress/RoleData.h"
#include "TempAssets.h"
#include "eng/AutoreleasePool.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace {

class RoleDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = RoleData::create();
        // Taken before the drain, so that the reference TearDown gives back is the fixture's own.
        store->retain();
        eng::AutoreleasePool::instance().drain();
    }
    void TearDown() override { store->release(); }

    // Built before SetUp() runs, which matters because create() already records the first opening
    // in UserDefault.
    TempAssets assets;
    RoleData* store = nullptr;
};

TEST_F(RoleDataTest, KeysNeverWrittenReadAsZeroAndEmpty) {
    EXPECT_EQ(store->loadDataByKey(KEY_COIN), 0);
    EXPECT_EQ(store->loadStringDataByKey(KEY_COIN), "");
}

TEST_F(RoleDataTest, StoresBase64OfTheDecimalTextUnderKavoNames) {
    store->saveDataByKeyValue(5, "123");
    // The entry's name is "Kavo" and the key number; the bytes of "123" are "MTIz" in Base64.
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey("Kavo5"), "MTIz");
    EXPECT_EQ(store->loadDataByKey(5), 123);
    for (const char* text : {"-5", "0", "36000"}) {
        store->saveDataByKeyValue(KEY_STAT_MISSILE_DODGE, text);  // a key that may go negative
        EXPECT_EQ(store->loadDataByKey(KEY_STAT_MISSILE_DODGE), std::atoi(text));
    }
}

TEST_F(RoleDataTest, TypedStoreAndTextOperationsShareTheSameEntries) {
    SaveStore& typed = store->store();
    typed.set(KEY_COIN, -7);
    // The text comes back as stored, although a number read through loadDataByKey() treats a
    // negative coin value as 0.
    EXPECT_EQ(store->loadStringDataByKey(KEY_COIN), "-7");
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey("Kavo0"), "LTc=");
    store->saveDataByKeyValue(KEY_BEST_METER, "0042");
    EXPECT_EQ(typed.get(KEY_BEST_METER), 42);
    typed.update(KEY_BEST_METER, 42);  // same number, other text: written as "42"
    EXPECT_EQ(typed.getText(KEY_BEST_METER), "42");
}

TEST(GameSave, WithoutAStoreReadsGiveZeroAndWritesAreDropped) {
    TempAssets assets;
    // No setRole() follows, so the save functions find no store.
    GameInfo::instance()->restoreStartValues();
    std::vector<std::string> lines;
    eng::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    save::set(KEY_COIN, 5);
    EXPECT_EQ(save::get(KEY_COIN), 0);
    // The sink refers to the local vector, so it has to go before the function returns.
    eng::setLogSink(nullptr);
    // Two calls, two lines: the dropped write and the read are both logged.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey("Kavo0"), "");
}

TEST_F(RoleDataTest, EverySaveReachesTheFileAtOnce) {
    store->saveDataByKeyValue(KEY_COIN, "250");
    const std::string path = eng::UserDefault::instance().getFilePath();
    eng::UserDefault::resetInstance();  // forget the memory copy; read the file again
    // A second UserDefault built on the same path sees only what is in the file; "MjUw" is "250"
    // in Base64.
    EXPECT_EQ(eng::UserDefault(path).getStringForKey("Kavo0"), "MjUw");
    EXPECT_EQ(store->loadDataByKey(KEY_COIN), 250);
}

TEST_F(RoleDataTest, FirstOpeningIsRecordedOnce) {
    // SetUp's create() already opened the store once.
    EXPECT_TRUE(eng::UserDefault::instance().getBoolForKey("isHaveSaveFileXml"));
    EXPECT_TRUE(store->isHaveSaveFile());
}

TEST_F(RoleDataTest, DamagedValuesReadAsTheirLeadingNumber) {
    // '%' is not in the Base64 alphabet, so there is no number to find and the key reads as 0.
    eng::UserDefault::instance().setStringForKey("Kavo3", "%%%");
    EXPECT_EQ(store->loadDataByKey(3), 0);
    eng::UserDefault::instance().setStringForKey("Kavo3", "NDJhYmM=");
    EXPECT_EQ(store->loadDataByKey(3), 42);  // "42abc"
}

// A hand-edited or forced value that the game never gives a key is played as 0, said once,
// and left in the store as it was written until the game writes that key itself.
TEST_F(RoleDataTest, ValuesOutsideAKeysRangeReadAsZeroAndStayStored) {
    // The values a key accepts need not be one unbroken run: KEY_AVATAR refuses 17 but keeps 25.
    // KEY_STAT_MISSILE_DODGE is the row where a negative number is kept.
    const struct {
        int key;
        const char* stored;
        int read;
    } cases[] = {
        {KEY_COIN, "-5", 0},           {KEY_COIN, "-2147483648", 0},
        {KEY_PLAYER_LEVEL, "1000", 0}, {KEY_AVATAR, "-5", 0},
        {KEY_AVATAR, "17", 0},         {KEY_LEVEL_GHOST, "-2147483648", 0},
        {KEY_MUSIC_OFF, "7", 0},       {KEY_USE_BIGSTAR, "-3", 0},
        {KEY_AVATAR, "25", 25},        {KEY_PLAYER_LEVEL, "25", 25},
        {KEY_LEVEL_GHOST, "5", 5},     {KEY_STAT_MISSILE_DODGE, "-3", -3},
    };
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(store->loadDataByKey(KEY_PLAYER_LEVEL), 0);
    EXPECT_TRUE(lines.empty()) << "a key never written is no trouble";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " = " + c.stored);
        // KEY_COIN and KEY_AVATAR occur in several rows, so a RoleData shared by all rows would
        // stay silent on the later ones.
        RoleData* fresh = RoleData::create();  // says each key's trouble once
        // The coded text is planted directly in UserDefault, past the store's own saving, and kept
        // to show at the end that reading did not rewrite it.
        const std::string coded = RoleData::kavoSaveData(
            reinterpret_cast<const unsigned char*>(c.stored), std::strlen(c.stored));
        eng::UserDefault::instance().setStringForKey(RoleData::entryName(c.key), coded);
        // Emptied after the set-up of the row, so that only the two reads below are counted.
        lines.clear();
        EXPECT_EQ(fresh->loadDataByKey(c.key), c.read);
        EXPECT_EQ(fresh->loadDataByKey(c.key), c.read);
        // An expected 0 doubles as the mark of a refused value here, so a row with a valid stored
        // "0" would not fit this table.
        EXPECT_EQ(lines.size(), c.read == 0 ? 1u : 0u) << "said once";
        EXPECT_EQ(eng::UserDefault::instance().getStringForKey(RoleData::entryName(c.key)), coded);
        eng::AutoreleasePool::instance().drain();
    }
    eng::setLogSink(nullptr);
}

TEST_F(RoleDataTest, PropDurationsFollowTheUpgradeLevel) {
    GameInfo* info = GameInfo::instance();
    info->restoreStartValues();
    info->setRole(store);
    // An unusable level counts as 0: the magnet lasts 22 seconds at level 4, but 12 at "6", "-1"
    // and "abc". "99999999999" does not fit an int and ends the same way, with 3 seconds for the
    // ghost against 8 at level 5.
    struct Case {
        PropType prop;
        const char* level;
        int seconds;
    } cases[] = {
        {PROP_MAGNET, "4", 22},     {PROP_MAGNET, "6", 12},  {PROP_MAGNET, "-1", 12},
        {PROP_MAGNET, "abc", 12},   {PROP_CAPSULE, "5", 24}, {PROP_CAPE, "3", 13},
        {PROP_IRON_SHOES, "0", 10}, {PROP_GHOST, "5", 8},    {PROP_GHOST, "99999999999", 3},
    };
    for (const Case& c : cases) {
        // The level keys must stay in the same order as the PropType values, since the key is
        // found by the prop's distance from PROP_MAGNET.
        store->saveDataByKeyValue(KEY_LEVEL_MAGNET + (c.prop - PROP_MAGNET), c.level);
        EXPECT_EQ(info->valueOfPropLevel(c.prop), c.seconds) << c.prop << " at " << c.level;
    }
    EXPECT_EQ(info->valueOfPropLevel(PROP_NONE), 0);
    EXPECT_EQ(info->valueOfPropLevel(static_cast<PropType>(9)), 0);
    info->restoreStartValues();
}

TEST(GameInfoTest, ResetKeepsPurchasesFlagsAndHandles) {
    GameInfo* info = GameInfo::instance();
    info->restoreStartValues();
    EXPECT_TRUE(info->avatarBought[0]);
    EXPECT_FALSE(info->avatarBought[1]);
    EXPECT_EQ(info->currentProp, PROP_NONE);

    // Every field set here gets a value other than its start value, so that a kept field can be
    // told from a cleared one.
    runCounters()[Counter::ItemsBought] = 2;
    runCounters()[Counter::UpgradesBought] = 3;
    info->sceneId = 4;
    info->avatarBought[5] = true;
    info->isGameStart = true;
    runCounters()[Counter::Coin] = 40;
    runCounters()[Counter::Ticket] = 10;
    info->currentProp = PROP_CAPE;
    info->meter = 12.5f;
    info->protectEndTime = 3.f;
    runCounters()[Counter::HighRocketShoes] = 1;
    // Purchases, the scene and the start flag outlive a reset; coins, tickets, the held prop,
    // distance, protection time and rocket shoes do not.
    info->reset();
    EXPECT_EQ(runCounters()[Counter::ItemsBought], 2);
    EXPECT_EQ(runCounters()[Counter::UpgradesBought], 3);
    EXPECT_EQ(info->sceneId, 4);
    EXPECT_TRUE(info->avatarBought[5]);
    EXPECT_TRUE(info->isGameStart);
    EXPECT_EQ(runCounters()[Counter::Coin], 0);
    EXPECT_EQ(runCounters()[Counter::Ticket], 0);
    EXPECT_EQ(info->currentProp, PROP_NONE);
    EXPECT_EQ(info->meter, 0.f);
    EXPECT_EQ(info->protectEndTime, 0.f);
    EXPECT_FALSE(runCounters()[Counter::HighRocketShoes]);
    // reset() keeps avatar 5 bought, so only the full restore stops it from reaching later tests.
    info->restoreStartValues();
}

}  // namespace
