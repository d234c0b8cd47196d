// A pack whose player table holds numbers the game cannot run with (not a number, infinite,
// beyond any size, negative) plays like the game's own pack: runs start and end, nothing
// undefined happens (the sanitizer build checks float casts) and no save key leaves the values
// the game writes. Such a table once banked a distance of -2147483648.
#include <filesystem>
#include <fstream>

#include "Monkey.h"
#include "Resource/ResourceManager.h"
#include "eng/FileUtils.h"

namespace {

namespace fs = std::filesystem;

struct TuningCase {
    const char* name;
    const char* row;
};

void PrintTo(const TuningCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedTuningTest : public LibraryTest, public ::testing::WithParamInterface<TuningCase> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LibraryTest::SetUp());
        pack_ = eng::FileUtils::instance().getAssetRoot();
        std::string dir = (fs::temp_directory_path() / "rr-pack-XXXXXX").string();
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        copy_ = dir;
        fs::copy(pack_, copy_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ofstream(copy_ / "Data" / "player.csv", std::ios::trunc)
            << "type,name,base speed x,reserved,max speed x,jump speed,double jump speed,"
               "gravity\n"
            << GetParam().row << "\n";
        useTablesOf(copy_.string());
    }
    void TearDown() override {
        useTablesOf(pack_);
        std::error_code ignored;
        fs::remove_all(copy_, ignored);
    }
    void useTablesOf(const std::string& root) {
        eng::FileUtils::instance().setAssetRoot(root);
        ResourceManager::instance()->loadData();
        backToTitle();
        GameInfo::instance()->getRole()->saveDataByKeyValue(KEY_HELP_SHOWN, "1");
    }

    std::string pack_;
    fs::path copy_;
};

TEST_P(DamagedTuningTest, RunsStayWithinWhatTheSaveHolds) {
    RoleData* save = GameInfo::instance()->getRole();
    // One run without a jump: it ends at the first gap or enemy and is banked.
    const int metresBefore = save->loadDataByKey(KEY_TOTAL_METER);
    tap(kPlayX, kPlayY);
    ASSERT_TRUE(runOn());
    for (int frame = 0; frame < 3000 && runOn(); ++frame) frames(1);
    EXPECT_FALSE(runOn()) << "the run did not end";
    EXPECT_GT(save->loadDataByKey(KEY_TOTAL_METER), metresBefore) << "the run covered no ground";
    EXPECT_EQ(keysOutsideTheirRanges(*save), "");
    // Then anything a player might do, for a while.
    const std::string wrong = Monkey(1).play(6000, 60, *save);
    EXPECT_TRUE(wrong.empty()) << wrong;
}

INSTANTIATE_TEST_SUITE_P(
    PlayerTables, DamagedTuningTest,
    ::testing::Values(TuningCase{"top speed not a number", "1,pibo,400,0,nan,850,750,2600"},
                      TuningCase{"gravity not a number", "1,pibo,400,0,800,850,750,nan"},
                      TuningCase{"speeds of 2^31", "1,pibo,2147483648,0,2147483648,850,750,2600"},
                      TuningCase{"infinite speeds", "1,pibo,inf,0,inf,850,750,2600"},
                      TuningCase{"negative speeds and gravity",
                                 "1,pibo,-400,0,-800,850,750,-2600"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
