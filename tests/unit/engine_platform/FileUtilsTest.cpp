/*
 * Exercises the file helper singleton against a real directory tree on disk. The fixture puts one
 * readable file inside the asset root, one outside it, and links that cross or stay within the
 * border. Names in many spellings then go through path resolution, existence checks and reads,
 * whose answers must agree with one another. An empty string is the sign of a refused path, and an
 * empty optional the sign of a failed read. The singleton outlives each test, so the roots set on
 * it are shared state.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempRoot.h"
#include "eng/FileUtils.h"

namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two files hold different text, so a read that ends up at the wrong one shows in the
        // content and not just in the path.
        root.write("assets/Data/actor.csv", "inside");
        root.write("outside/secret.txt", "secret");
        fs::create_symlink(root.outside() / "secret.txt", root.assets() / "leak.txt");
        // This link sits one level down, inside Data, so the check has to look at folders in the
        // middle of a name and not just at its last part.
        fs::create_directory_symlink(root.outside(), root.assets() / "Data" / "escape");
        fs::create_symlink(root.assets() / "Data" / "actor.csv", root.assets() / "alias.csv");
    }
    eng::FileUtils& files = eng::FileUtils::instance();
    TempRoot root;
};

// Assets and outside are siblings. "nothing/here/../../../outside/secret.txt" goes two folders
// down and three up, so it ends beside assets. "Data/escape/../actor.csv" would fold to the valid
// Data/actor.csv as plain text, but once the link is followed, ".." means the parent of outside,
// so the name must be refused.
TEST_F(FileUtilsTest, ConfinesNamesToTheAssetRoot) {
    const std::string assets = root.assets().string();
    const std::string outside = root.outside().string();
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"Data/actor.csv", true},
        {"Data/../Data/actor.csv", true},
        {"./Data//actor.csv", true},
        {assets + "/Data/actor.csv", true},
        {"alias.csv", true},  // a link that stays inside
        {"", false},
        {"../outside/secret.txt", false},
        {"Data/../../outside/secret.txt", false},
        {"nothing/here/../../../outside/secret.txt", false},  // climbs through missing folders
        {outside + "/secret.txt", false},
        {assets + "/../outside/secret.txt", false},
        {"leak.txt", false},                  // a link to a file outside
        {"Data/escape/secret.txt", false},    // a link to a folder outside
        {"Data/escape/../actor.csv", false},  // ".." after the link is taken outside
        {"Data/missing/../escape/secret.txt", false},  // a missing folder does not hide the link
        {".", false},                         // the root itself is not a file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string>& lines = root.captureLog();
        // Cleared per case, because a line left by an earlier refusal would satisfy the log check
        // of a later one.
        lines.clear();
        const std::string full = files.fullPathForFilename(c.name);
        const auto data = files.getStringFromFile(c.name);
        if (c.accepted) {
            EXPECT_EQ(full, (root.assets() / "Data" / "actor.csv").string());
            // Stops the test before the optional is dereferenced; an empty one would make the next
            // line undefined behaviour.
            ASSERT_TRUE(data.has_value());
            EXPECT_EQ(*data, "inside");
            EXPECT_TRUE(files.isFileExist(c.name));
        } else {
            EXPECT_EQ(full, "");
            EXPECT_FALSE(data.has_value());
            EXPECT_FALSE(files.isFileExist(c.name));
            EXPECT_FALSE(lines.empty()) << "a refusal is logged";
        }
    }
}

TEST_F(FileUtilsTest, RootIsCanonicalAndMissingFilesResolveButDoNotRead) {
    // A root given through a link and with "." parts still confines by the real location.
    fs::create_directory_symlink(root.assets(), root.base() / "via-link");
    // Joining an empty part appends a separator, so the root arrives as "via-link/./" and has to
    // be reduced to the real folder with a single slash at its end.
    files.setAssetRoot((root.base() / "via-link" / "." / "").string());
    EXPECT_EQ(files.getAssetRoot(), fs::canonical(root.assets()).string() + "/");
    // The absolute name uses the real location while the root was given through the link; they
    // match because the root is stored in canonical form.
    EXPECT_EQ(files.fullPathForFilename(root.assets().string() + "/Data/actor.csv"),
              (root.assets() / "Data" / "actor.csv").string());

    // A non-empty result means that the name is allowed, not that the file exists. Callers have to
    // test existence or the read separately.
    EXPECT_EQ(files.fullPathForFilename("Data/missing.csv"),
              (root.assets() / "Data" / "missing.csv").string());
    EXPECT_FALSE(files.isFileExist("Data/missing.csv"));
    EXPECT_FALSE(files.getFileData("Data/missing.csv").has_value());
    EXPECT_FALSE(files.getFileData("Data").has_value()) << "a folder is not a file";
}

TEST_F(FileUtilsTest, ResolvesNamesNextToAFile) {
    // SetUp writes no such plist: the sheet's path serves just to find the folder that names are
    // resolved against.
    const std::string sheet = (root.assets() / "Animation" / "rabbit.plist").string();
    EXPECT_EQ(files.fullPathFromRelativeFile("rabbit.png", sheet),
              (root.assets() / "Animation" / "rabbit.png").string());
    EXPECT_EQ(files.fullPathFromRelativeFile("../Data/actor.csv", sheet),
              (root.assets() / "Data" / "actor.csv").string());
    // From Animation, one ".." reaches assets, which the previous check allows; the second one
    // leaves it, so the result is empty.
    EXPECT_EQ(files.fullPathFromRelativeFile("../../outside/secret.txt", sheet), "");
    EXPECT_EQ(files.fullPathFromRelativeFile("", sheet), "");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithSlash) {
    // Two nested folders, neither made by this test, so setting the path has to create the parents
    // too.
    const fs::path saves = root.base() / "saves" / "deep";
    files.setWritablePath(saves.string());
    EXPECT_TRUE(fs::is_directory(saves));
    EXPECT_EQ(files.getWritablePath(), saves.string() + "/");
}

TEST_F(FileUtilsTest, ReadsBinaryFilesWhole) {
    std::string bytes(70000, '\0');
    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values before it
    // repeats. Zero bytes and line-end bytes are therefore included, and a read that stops at a
    // zero or translates line ends would not match.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    root.write("assets/blob.bin", bytes);
    const auto data = files.getFileData("blob.bin");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
}

}  // namespace
