// The run's numbers from the player and actor tables: what the game cannot run with is logged
// once per loaded table and replaced by a neutral value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actor/Actor.h"
#include "Model/TableTuning.h"
#include "Resource/ResourceManager.h"
#include "TempAssets.h"
#include "eng/Log.h"

namespace {

// The player rows below follow these eight columns: "1,pibo,400,0,800,850,750,2600" means base
// speed 400, top speed 800, jumps of 850 and 750, and gravity 2600.
constexpr const char* kHeading =
    "type,name,base speed x,reserved,max speed x,jump speed,"
    "double jump speed,gravity\n";

class TableTuningTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([this](const std::string& line) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            if (line.rfind("table ", 0) != 0) log_.push_back(line);  // not the shape check's
        });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        ResourceManager::instance()->clear();
    }
    void loadTables(const std::string& playerRow, const std::string& actorRows) {
        // Loaded ids refuse new tables, so both are dropped before the next pair is read.
        ResourceManager::instance()->clear();
        assets_.write("Data/player.csv", kHeading + playerRow + "\n");
        assets_.write("Data/actor.csv", "type,name,class,rect\n" + actorRows);
        ResourceManager::instance()->loadCsvData(CSV_PLAYER, "Data/player.csv");
        ResourceManager::instance()->loadCsvData(CSV_ACTOR, "Data/actor.csv");
        // Whatever loading logged is dropped; the tests count only the lines that come from asking
        // for the numbers.
        log_.clear();
    }

    TempAssets assets_;
    std::vector<std::string> log_;
};

// A sound rectangle, so that a line logged in the speeds test can only come from the player row.
// The quotes keep its commas inside one cell.
constexpr const char* kRabbitRow = "1,player,player,\"-20,-40,40,70\"\n";

TEST_F(TableTuningTest, SpeedsTheGameCannotRunWithFallBackToItsOwn) {
    struct Case {
        const char* row;
        float base, max, jump, doubleJump, gravity;
        bool logged;
    };
    // Bad cells are replaced one by one: with "nan" as top speed only that becomes 800 and the
    // rest is kept. The first row differs from the fallbacks in every speed, which shows that the
    // table is read. A top speed of 450 below a base of 500 is raised to 500, not set to 800. Two
    // bad cells in a row still give one line.
    const Case cases[] = {
        {"1,pibo,300,0,900,800,700,2000", 300, 900, 800, 700, 2000, false},
        {"1,pibo,400,0,nan,850,750,2600", 400, 800, 850, 750, 2600, true},
        {"1,pibo,400,0,800,850,750,nan", 400, 800, 850, 750, 2600, true},
        {"1,pibo,inf,0,-inf,850,750,2600", 400, 800, 850, 750, 2600, true},
        {"1,pibo,-400,0,800,0,750,-2600", 400, 800, 850, 750, 2600, true},
        {"1,pibo,2147483648,0,2147483648,850,750,2600", 400, 800, 850, 750, 2600, true},
        {"1,pibo,500,0,450,850,750,2600", 500, 500, 850, 750, 2600, true},  // max below base
        {"1,pibo,400,0,800x,850,750", 400, 800, 850, 750, 2600, true},      // junk, a cell short
    };
    for (const Case& c : cases) {
        loadTables(c.row, kRabbitRow);
        const rabbit::Tuning& t = tables::playerTuning();
        EXPECT_EQ(t.baseSpeedX, c.base) << c.row;
        EXPECT_EQ(t.maxSpeedX, c.max) << c.row;
        EXPECT_EQ(t.jump, c.jump) << c.row;
        EXPECT_EQ(t.doubleJump, c.doubleJump) << c.row;
        EXPECT_EQ(t.gravity, c.gravity) << c.row;
        // Not a column of the table: it is the larger of the two jump speeds, 800 for the first
        // row.
        EXPECT_EQ(t.maxSpeedY, std::max(c.jump, c.doubleJump)) << c.row;
        tables::playerTuning();  // asked again: read and logged once per load
        EXPECT_EQ(log_.size(), c.logged ? 1u : 0u) << c.row;
    }
}

TEST_F(TableTuningTest, RectanglesTheGameCannotUseGiveNoneAndTheRabbitItsOwn) {
    loadTables("1,pibo,400,0,800,850,750,2600",
               "1,player,player,\"nan,-46,44,80\"\n"
               "2,line,none,\n"
               "3,coin,item,\"-18,-18,36,36\"\n"
               "4,ticket,item,\"-18,-18,-36,36\"\n"
               "5,box,item,\"1e9,0,10,10\"\n"
               "6,spare,item,\"1,2,3\"\n");
    rabbit::Box box;
    // The "nan" costs the rabbit its table rectangle, yet the call still succeeds, with -22 as the
    // built-in x.
    ASSERT_TRUE(tables::collisionBox(ACTOR_PLAYER, box));
    EXPECT_EQ(box.x, -22.f);
    EXPECT_EQ(box.h, 80.f);
    EXPECT_EQ(tables::playerTuning().shape.w, 44.f);
    EXPECT_FALSE(tables::collisionBox(2, box)) << "an empty cell is no rectangle";
    ASSERT_TRUE(tables::collisionBox(3, box));
    EXPECT_EQ(box.x, -18.f);
    EXPECT_EQ(box.w, 36.f);
    // In turn: a negative width, a number too large, three numbers instead of four, and two types
    // without a row.
    for (int type : {4, 5, 6, 7, -1}) EXPECT_FALSE(tables::collisionBox(type, box)) << type;
    ASSERT_EQ(log_.size(), 1u);
    // One line covers all the bad rows. Row 2 is left out, since an empty cell is allowed. The
    // space after the 6 makes sure that the list ends there.
    EXPECT_NE(log_[0].find("rows 1, 4, 5, 6 "), std::string::npos) << log_[0];
}

}  // namespace
