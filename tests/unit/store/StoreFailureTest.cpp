// The save store when the disk does not cooperate. Each case starts from a folder holding a
// good store with coins=100, then breaks something. In every case the saved coins must still
// load, the player must be told once per kind of failure (folder and reason in the text),
// and the store must say that saving failed.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StoreFolder.h"
#include "eng/Log.h"
#include "eng/MessageBox.h"
#include "eng/UserDefault.h"

namespace fs = std::filesystem;

namespace {

struct Told {
    std::vector<std::string> texts;
    Told() {
        eng::setMessageBoxHandler(
            [this](const std::string& text, const std::string&) { texts.push_back(text); });
    }
    ~Told() { eng::setMessageBoxHandler(nullptr); }
};

void saveCoins(const std::string& path, const std::string& coins) {
    eng::UserDefault store(path);
    store.setStringForKey("coins", coins);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.sync());
}

bool mountTmpfs(const fs::path& at, const char* options) {
    fs::create_directories(at);
    return ::mount("tmpfs", at.c_str(), "tmpfs", 0, options) == 0;
}

// Saves coins=200 five times through a store on a broken folder and checks what the player
// and the caller see.
void expectToldAndNothingLost(const std::string& path, const std::string& reasonPart) {
    Told told;
    bool acknowledged = false;
    {
        eng::UserDefault store(path);
        EXPECT_EQ(store.getStringForKey("coins"), "100") << "what was saved still loads";
        for (int i = 0; i < 5; ++i) {
            store.setStringForKey("coins", "200");
            acknowledged = store.flush() || acknowledged;
            EXPECT_FALSE(store.sync());
            store.reportProblems();
        }
        EXPECT_TRUE(store.savingFailed());
        ASSERT_FALSE(told.texts.empty()) << "the player is told";
        EXPECT_LE(told.texts.size(), 2u) << "once per kind of failure, not once per save";
        const std::string folder = fs::path(path).parent_path().string();
        EXPECT_NE(told.texts[0].find(folder), std::string::npos) << told.texts[0];
        EXPECT_NE(told.texts[0].find(reasonPart), std::string::npos) << told.texts[0];
    }
    // A save that reached the journal is kept there until the file can be written again.
    EXPECT_EQ(eng::UserDefault(path, eng::UserDefault::Access::ReadOnly).getStringForKey("coins"),
              acknowledged ? "200" : "100");
}

class StoreFailureTest : public ::testing::Test {
protected:
    StoreFailureTest() { eng::setLogQuiet(true); }
    ~StoreFailureTest() override { eng::setLogQuiet(false); }
    StoreFolder folder;
};

TEST_F(StoreFailureTest, StoresThatCannotBeReadAreLeftAloneAndNotSavedOver) {
    const std::string path = folder.store();
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }},
        {"a link to a store",
         [&] {
             saveCoins((folder.dir() / "elsewhere.xml").string(), "100");
             fs::create_symlink(folder.dir() / "elsewhere.xml", path);
         }},
        {"a folder", [&] { fs::create_directory(path); }},
        {"larger than the cap", [&] { std::ofstream(path) << std::string(3 << 20, ' '); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        c.make();
        const auto before = fs::symlink_status(path).type();
        Told told;
        alarm(10);  // a FIFO must not hang the load
        const auto start = std::chrono::steady_clock::now();
        {
            eng::UserDefault store(path);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
            EXPECT_FALSE(store.savesEnabled());
            store.setStringForKey("coins", "5");
            EXPECT_FALSE(store.flush());
            store.reportProblems();
            EXPECT_TRUE(store.savingFailed());
        }
        alarm(0);
        ASSERT_EQ(told.texts.size(), 1u);
        EXPECT_EQ(told.texts[0].find("keeps trying"), std::string::npos)
            << "it does not try: " << told.texts[0];
        EXPECT_EQ(fs::symlink_status(path).type(), before) << "left as it was";
        EXPECT_FALSE(fs::exists(path + ".damaged")) << "unreadable is not damaged";
    }
}

TEST_F(StoreFailureTest, UnreadableStoreIsNotTreatedAsDamaged) {
    const std::string path = folder.store();
    saveCoins(path, "100");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const pid_t child = fork();
    if (child == 0) {
        // root reads anything: become nobody, for whom the file is closed
        if (getuid() == 0 && (chown(folder.dir().c_str(), 65534, 65534) != 0 ||
                              setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        Told told;
        eng::UserDefault store(path);
        store.setStringForKey("coins", "5");
        const bool ok = !store.savesEnabled() && !store.flush() && store.savingFailed();
        store.reportProblems();
        _exit(ok && told.texts.size() == 1 &&
                      told.texts[0].find("Permission denied") != std::string::npos
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_FALSE(fs::exists(path + ".damaged"));
    EXPECT_EQ(eng::UserDefault(path).getStringForKey("coins"), "100") << "untouched";
}

TEST_F(StoreFailureTest, FullDisk) {
    const fs::path disk = folder.dir() / "small";
    if (getuid() != 0 || !mountTmpfs(disk, "size=64k"))
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    const std::string path = (disk / "UserDefault.xml").string();
    saveCoins(path, "100");
    {
        std::ofstream filler(disk / "filler");
        filler << std::string(256 << 10, 'x');  // fills the disk; the write is cut short
    }
    expectToldAndNothingLost(path, "No space left on device");
    // Room again: the next save goes through.
    fs::remove(disk / "filler");
    saveCoins(path, "300");
    EXPECT_EQ(eng::UserDefault(path).getStringForKey("coins"), "300");
    ::umount2(disk.c_str(), MNT_DETACH);
}

// After failed writes the writer pauses before it tries again, for up to a few seconds; a
// caller that waits for the store (the end of the game) is not kept waiting by that pause.
TEST_F(StoreFailureTest, AFullDiskThatFreesUpLetsSyncReturnAtOnce) {
    const std::string path = folder.store();
    saveCoins(path, "100");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit room{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &room), 0);
    rlimit full = room;
    full.rlim_cur = 64;  // smaller than any store image: every write fails with EFBIG
    eng::UserDefault store(path);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    for (int i = 0; i < 6; ++i) {  // enough failures for the longest pause
        store.setStringForKey("coins", std::to_string(200 + i));
        store.flush();
        EXPECT_FALSE(store.sync());
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &room), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(store.sync());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
        << "sync sat out the pause after the failures";
    std::signal(SIGXFSZ, SIG_DFL);
    std::map<std::string, std::string> strings;
    std::map<std::string, bool> bools;
    ASSERT_TRUE(eng::UserDefault::parse(readWhole(path), strings, bools));
    EXPECT_EQ(strings["coins"], "205");
}

TEST_F(StoreFailureTest, ReadOnlyFolder) {
    const fs::path disk = folder.dir() / "ro";
    if (getuid() != 0 || !mountTmpfs(disk, "size=1m"))
        GTEST_SKIP() << "needs root to mount a tmpfs";
    const std::string path = (disk / "UserDefault.xml").string();
    saveCoins(path, "100");
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0);
    expectToldAndNothingLost(path, "Read-only file system");
    ::umount2(disk.c_str(), MNT_DETACH);
}

TEST_F(StoreFailureTest, ImmutableStore) {
    std::map<std::string, std::string> strings;
    std::map<std::string, bool> bools;
    const std::string path = folder.store();
    saveCoins(path, "100");
    if (std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "chattr +i is not permitted here";
    expectToldAndNothingLost(path, "Operation not permitted");
    ASSERT_EQ(std::system(("chattr -i '" + path + "'").c_str()), 0);
    eng::UserDefault writable(path);  // the journal's save reaches the file now
    EXPECT_TRUE(writable.sync());
    EXPECT_EQ(eng::UserDefault::parse(readWhole(path), strings, bools) ? strings["coins"] : "",
              "200");
}

}  // namespace
