// Damaged tables of the pack (emptied, cut in half, overwritten with noise, a bad number) each
// say so in exactly one log line when they are loaded; the pack's own tables say nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Resource/ResourceManager.h"
#include "TempAssets.h"
#include "eng/Log.h"

namespace {

// Ties a table id to its file name, which serves both for reading the pack's table and for writing
// the test's copy.
struct TableFile {
    int id;
    const char* name;
};

// ABadCellIsNamedWithWhereItIs picks entries by position: 0 has to stay the actor table and 2 the
// player table.
const TableFile kTables[] = {
    {CSV_ACTOR, "actor.csv"},
    {CSV_ANIMATION, "animation.csv"},
    {CSV_PLAYER, "player.csv"},
    {CSV_SCENE, "scene.csv"},
    {CSV_ALICE_CAVE, "alice_cave.csv"},
    {CSV_ALICE_FOREST, "alice_forest.csv"},
    {CSV_ALICE_GARDEN, "alice_garden.csv"},
    {CSV_ALICE_PALACE, "alice_palace.csv"},
};

// Returns the table's bytes unchanged, or an empty string when the environment variable is not set
// or the file cannot be opened. The null check is needed because a std::string must not be built
// from a null pointer. The first test below turns an empty result into a failure.
std::string packTable(const std::string& name) {
    const char* pack = std::getenv("RABBITRUN_TEST_ASSETS");
    std::ifstream in(std::string(pack ? pack : "") + "/Data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Bytes of no table: lines of random printable and unprintable characters and commas.
std::string noise(std::uint32_t seed, std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps at 2^32, so a seed gives the same bytes on each run and a
        // failure can be repeated. The top eight bits are used, which gives a pick from 0 to 255.
        seed = seed * 1664525u + 1013904223u;
        const int pick = static_cast<int>(seed >> 24);
        // Picks 0 to 11 become line breaks, 12 to 29 commas, and 30 upwards go in as they are.
        // With evenly spread picks, 3000 bytes hold about 140 line breaks and 210 commas.
        bytes += pick < 12 ? '\n' : pick < 30 ? ',' : static_cast<char>(pick);
    }
    return bytes;
}

class TableShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures `this`, so TearDown has to remove it before the fixture is destroyed.
        eng::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        ResourceManager::instance()->clear();
    }

    // The log lines of loading `bytes` as table `table`.
    std::vector<std::string> load(const TableFile& table, const std::string& bytes) {
        // An id that already has a table refuses another, so without this the new bytes would not
        // be read.
        ResourceManager::instance()->clear();
        log_.clear();
        assets_.write(std::string("Data/") + table.name, bytes);
        ResourceManager::instance()->loadCsvData(table.id, std::string("Data/") + table.name);
        // Returned as a copy, which stays valid when the next load() empties log_.
        return log_;
    }

    TempAssets assets_;
    std::vector<std::string> log_;
};

TEST_F(TableShapeTest, ThePacksTablesLoadWithoutAWord) {
    for (const TableFile& table : kTables) {
        const std::string bytes = packTable(table.name);
        ASSERT_FALSE(bytes.empty()) << table.name << " is not in the built pack";
        // The message's load() runs only when the check fails, and it loads the table a second
        // time to get the line to show.
        EXPECT_TRUE(load(table, bytes).empty()) << table.name << ": " << load(table, bytes)[0];
    }
}

TEST_F(TableShapeTest, EveryDamagedTableSaysSoOnce) {
    for (const TableFile& table : kTables) {
        const std::string bytes = packTable(table.name);
        // find('\n') + 1 keeps the heading together with its line break. Each table gets noise of
        // its own from its id; the noise after the heading uses seed 7 for all of them.
        const struct {
            const char* damage;
            std::string bytes;
        } damaged[] = {
            {"empty", ""},
            {"cut in half", bytes.substr(0, bytes.size() / 2)},
            {"only its heading", bytes.substr(0, bytes.find('\n') + 1)},
            {"noise", noise(static_cast<std::uint32_t>(table.id) + 1, 3000)},
            {"noise after the heading", bytes.substr(0, bytes.find('\n') + 1) + noise(7, 3000)},
        };
        for (const auto& d : damaged) {
            const std::vector<std::string> lines = load(table, d.bytes);
            // One line is expected however many cells are bad, and lines[0] below needs it to
            // exist.
            ASSERT_EQ(lines.size(), 1u) << table.name << " " << d.damage;
            EXPECT_NE(lines[0].find(std::string("Data/") + table.name), std::string::npos)
                << lines[0];
        }
    }
    // A missing table says so once too.
    ResourceManager::instance()->clear();
    // load() would write the file first, so its other steps are done by hand here.
    log_.clear();
    ResourceManager::instance()->loadCsvData(CSV_PLAYER, "Data/none.csv");
    EXPECT_EQ(log_.size(), 1u);
}

// Single bad cells, named with their row and column.
TEST_F(TableShapeTest, ABadCellIsNamedWithWhereItIs) {
    // Rows count from 0 with the heading as row 0, while columns count from 1: in
    // "1,pibo,400,0,nan" the bad cell is column 5 of row 1. "1e999" is too large for a double, so
    // it is refused like "nan".
    const struct {
        TableFile table;
        std::string bytes;
        // Only a part of the log line. The actor cases change a single place in the pack's own
        // table, 15 characters of a rectangle or 3 around a row number, so the rest of it gives no
        // cause for a line.
        const char* expected;
    } cases[] = {
        {kTables[2], "type,name\n1,pibo,400,0,nan,850,750,2600\n",
         "row 1, column 5 (\"nan\") is not a finite number"},
        {kTables[2], "type,name\n1,pibo,400,0,800,850,750,1e999\n",
         "row 1, column 8 (\"1e999\") is not a finite number"},
        {kTables[2], "type,name\n1,pibo,400,0,800,850,750\n", "row 1 has nothing in column 8"},
        {kTables[0],
         packTable("actor.csv")
             .replace(packTable("actor.csv").find("\"-18,-18,36,36\""), 15, "\"-18,-18,-36,36\""),
         "row 3, column 4 (\"-18,-18,-36,36\") is not a rectangle"},
        {kTables[0], packTable("actor.csv").replace(packTable("actor.csv").find("\n3,"), 3, "\n9,"),
         "row 3 is numbered \"9\""},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = load(c.table, c.bytes);
        ASSERT_EQ(lines.size(), 1u) << c.expected;
        EXPECT_NE(lines[0].find(c.expected), std::string::npos) << lines[0];
    }
}

}  // namespace
