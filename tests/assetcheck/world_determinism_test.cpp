// The same sources give the same pack: a fresh run of the generator into a scratch folder must
// reproduce the built pack byte for byte, and leaves nothing there that it did not write.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "PackReader.h"

namespace assetcheck {
namespace {

namespace fs = std::filesystem;

#ifdef ASSETGEN_EXE
TEST(WorldDeterminism, RegeneratingGivesTheSameBytes) {
    const fs::path scratch =
        fs::temp_directory_path() / ("rabbitrun-assetcheck-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    // A file an older generator left behind (a font under a name no longer shipped) goes.
    const fs::path stale = scratch / "fonts" / "Impack.ttc";
    fs::create_directories(stale.parent_path());
    std::FILE* planted = std::fopen(stale.c_str(), "wb");
    ASSERT_NE(planted, nullptr);
    std::fclose(planted);
    const std::string command = std::string("\"") + ASSETGEN_EXE + "\" \"" + ASSET_SOURCE_DIR +
                                "\" \"" + scratch.string() + "\" \"" + ASSET_FONT_FILE + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_FALSE(fs::exists(stale)) << "a stale file stays in the pack";

    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scratch)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), scratch);
        const auto fresh = readFile(entry.path().string());
        const auto built = readFile((fs::path(packDir()) / rel).string());
        ASSERT_TRUE(built) << rel << " is missing from the built pack";
        EXPECT_TRUE(*fresh == *built) << rel << " differs between two runs";
        ++compared;
    }
    fs::remove_all(scratch);
    EXPECT_GT(compared, 50);
}
#endif

}  // namespace
}  // namespace assetcheck
