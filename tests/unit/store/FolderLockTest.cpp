// One copy of the game saves into a save folder. When the folder's lock cannot be had, or a
// copy already holds it, a copy must not save over the folder, and the player is told why.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "StoreFolder.h"
#include "eng/Log.h"
#include "eng/MessageBox.h"
#include "eng/UserDefault.h"

namespace fs = std::filesystem;

namespace {

class FolderLockTest : public ::testing::Test {
protected:
    FolderLockTest() {
        eng::setLogQuiet(true);
        eng::setMessageBoxHandler(
            [this](const std::string& text, const std::string&) { told.push_back(text); });
    }
    ~FolderLockTest() override {
        eng::setMessageBoxHandler(nullptr);
        eng::setLogQuiet(false);
    }

    void saveCoins(const std::string& path, const std::string& coins) {
        eng::UserDefault store(path);
        store.setStringForKey("coins", coins);
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(store.sync());
    }

    // Opens the store, tries to save coins=5 and checks that nothing reached the folder and
    // that the player was told, with the folder and `cause` in the text.
    void expectRefused(const std::string& path, const std::string& cause) {
        told.clear();
        const std::string before = readWhole(path);
        {
            eng::UserDefault store(path);
            EXPECT_FALSE(store.savesEnabled());
            EXPECT_TRUE(store.folderLockUnavailable());
            store.setStringForKey("coins", "5");
            EXPECT_FALSE(store.flush());
            store.reportProblems();
        }
        EXPECT_EQ(readWhole(path), before) << "not saved over";
        EXPECT_FALSE(fs::exists(path + ".journal"));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(fs::path(path).parent_path().string()), std::string::npos)
            << told[0];
        EXPECT_NE(told[0].find(cause), std::string::npos) << told[0];
    }

    StoreFolder folder;
    std::vector<std::string> told;
};

TEST_F(FolderLockTest, ALockThatCannotBeTakenStopsSaving) {
    const std::string path = folder.store();
    saveCoins(path, "100");
    const std::string lock = path + ".lock";
    const struct {
        const char* what;
        std::function<void()> make;
        const char* cause;
    } cases[] = {
        {"a link in place of the lock file",
         [&] { fs::create_symlink(folder.dir() / "elsewhere", lock); },
         "Too many levels of symbolic links"},
        {"a link to a lock file",
         [&] {
             std::ofstream(folder.dir() / "real.lock");
             fs::create_symlink(folder.dir() / "real.lock", lock);
         },
         "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(lock);
        c.make();
        expectRefused(path, c.cause);
    }
}

// Without a lock file a read-only folder cannot get one: the player learns why.
TEST_F(FolderLockTest, AReadOnlyFolderWithoutALockFileNamesTheRealCause) {
    const fs::path disk = folder.dir() / "ro";
    fs::create_directories(disk);
    if (getuid() != 0 || ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "needs root to mount a tmpfs";
    const std::string path = (disk / "UserDefault.xml").string();
    saveCoins(path, "100");
    fs::remove(path + ".lock");
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0);
    expectRefused(path, "Read-only file system");
    ::umount2(disk.c_str(), MNT_DETACH);
}

TEST_F(FolderLockTest, ADeletedLockFileDoesNotLetASecondCopyIn) {
    const std::string path = folder.store();
    eng::UserDefault first(path);
    ASSERT_TRUE(first.savesEnabled());
    fs::remove(path + ".lock");
    const pid_t child = fork();
    if (child == 0) {
        eng::UserDefault second(path);
        _exit(!second.savesEnabled() && second.lockedByAnotherCopy() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    first.setStringForKey("coins", "7");
    EXPECT_TRUE(first.flush());
    EXPECT_TRUE(first.sync());
}

}  // namespace
