// The shell and its save folder: copies of the game sharing one folder, and the exit status
// of a run whose progress could not be saved.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "StoreFolder.h"

namespace fs = std::filesystem;

namespace {

// Looks for the game beside the running test program, whatever the working directory is; the tests
// skip when it is not there.
std::string shell() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "rabbitrun").string();
}

// Runs a program with both output streams going to one file. Statuses 99 (no redirection) and 98
// (no exec) differ from the 0, 3 and 4 the tests expect, so a failed start is not taken for a
// result. The child leaves by _exit so that it does not run the test program's exit handlers.
pid_t start(const std::vector<std::string>& args, const fs::path& output) {
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen(output.c_str(), "w", stdout) || !freopen(output.c_str(), "a", stderr))
            _exit(99);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv needs a null pointer to mark the end of the arguments.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(98);
    }
    return child;
}

// Waits for the child to end. A child killed by a signal gives -1, which no exit status can equal.
int finish(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Seed and clock mode are the same for each run, so runs of equal length can be compared by what
// they save.
std::vector<std::string> autoplay(const fs::path& dir, long frames, const char* ifLocked) {
    return {shell(),      "--headless", "--autoplay",       "--fake-clock",
            "--seed",     "3",          "--frames",         std::to_string(frames),
            "--save-dir", dir.string(), "--if-save-locked", ifLocked};
}

// Tests the lock by trying to take it without waiting. A missing lock file counts as not held and
// is not created; a lock gained by the attempt is given up again by the close.
bool lockHeld(const fs::path& dir) {
    const int fd = open((dir / "UserDefault.xml.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

std::string dump(const fs::path& dir, const fs::path& out) {
    EXPECT_EQ(finish(start({shell(), "--dump-save", "--save-dir", dir.string()}, out)), 0);
    return readWhole(out);
}

// Two and three copies on one folder: the first one saves; the others stop or play without
// saving, and the first one's progress comes out exactly as if it had played alone.
TEST(ShellSaveTest, OnlyTheFirstCopySavesAndTheOthersSaySo) {
    if (!fs::exists(shell())) GTEST_SKIP() << shell() << " is not built";
    StoreFolder shared, alone;
    constexpr long kFrames = 15000;
    const pid_t first = start(autoplay(shared.dir(), kFrames, "stop"), shared.dir() / "first.out");
    // Waits up to 500 × 2 ms, about a second, because the other copies may start only once the
    // first has the lock; otherwise one of them could become the saving copy.
    for (int i = 0; i < 500 && !lockHeld(shared.dir()); ++i) usleep(2000);
    ASSERT_TRUE(lockHeld(shared.dir())) << "the first copy never took the folder";

    const pid_t second =
        start(autoplay(shared.dir(), kFrames, "stop"), shared.dir() / "second.out");
    const pid_t third = start(autoplay(shared.dir(), 3000, "no-save"), shared.dir() / "third.out");
    EXPECT_EQ(finish(second), 4) << readWhole(shared.dir() / "second.out");
    EXPECT_NE(readWhole(shared.dir() / "second.out").find("another copy of the game"),
              std::string::npos);
    EXPECT_EQ(finish(third), 0) << readWhole(shared.dir() / "third.out");
    EXPECT_NE(readWhole(shared.dir() / "third.out").find("playing without saving"),
              std::string::npos);
    ASSERT_EQ(finish(first), 0) << readWhole(shared.dir() / "first.out");

    // The reference run: same seed and frame count, but nobody else in the folder.
    ASSERT_EQ(finish(start(autoplay(alone.dir(), kFrames, "stop"), alone.dir() / "alone.out")), 0);
    const std::string saved = dump(shared.dir(), shared.dir() / "dump.out");
    EXPECT_EQ(saved, dump(alone.dir(), alone.dir() / "dump.out"))
        << "the first copy's progress was changed by the others";
    // Two runs that both saved nothing would also compare equal, so the dump has to show some
    // progress.
    EXPECT_EQ(saved.find("Kavo0   -"), std::string::npos) << "the run banked no coins: " << saved;
}

// A copy that cannot take the lock cannot know that it is alone: it stops as for a held lock.
TEST(ShellSaveTest, ACopyThatCannotLockTheFolderDoesNotSave) {
    if (!fs::exists(shell())) GTEST_SKIP() << shell() << " is not built";
    StoreFolder folder;
    // The link's target is never created. The link stays in place for both runs below, so each
    // meets the same unusable lock.
    fs::create_symlink(folder.dir() / "elsewhere", folder.dir() / "UserDefault.xml.lock");
    const fs::path out = folder.dir() / "out";
    EXPECT_EQ(finish(start(autoplay(folder.dir(), 3000, "stop"), out)), 4) << readWhole(out);
    EXPECT_NE(readWhole(out).find("cannot be locked"), std::string::npos) << readWhole(out);
    EXPECT_EQ(finish(start(autoplay(folder.dir(), 3000, "no-save"), out)), 0) << readWhole(out);
    EXPECT_FALSE(fs::exists(folder.store())) << "nothing saved";
}

TEST(ShellSaveTest, ARunThatCouldNotSaveExitsWithStatus3) {
    if (!fs::exists(shell())) GTEST_SKIP() << shell() << " is not built";
    StoreFolder folder;
    const struct {
        const char* what;
        fs::path dir;
        bool needsMount;
    } cases[] = {
        {"a FIFO where the store should be", folder.dir() / "fifo", false},
        {"a full disk", folder.dir() / "full", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(c.dir);
        if (c.needsMount) {
            // Skips just this case, not the test, so the FIFO case still counts without root.
            if (getuid() != 0 || mount("tmpfs", c.dir.c_str(), "tmpfs", 0, "size=16k") != 0) {
                std::printf("skipped %s: needs root to mount a small tmpfs\n", c.what);
                continue;
            }
            std::FILE* filler = std::fopen((c.dir / "filler").c_str(), "w");
            // Tries to write 64 KiB into a 16 KiB disk, so it fills up before the game starts.
            for (int i = 0; filler && i < 64 << 10; ++i) std::fputc('x', filler);
            if (filler) std::fclose(filler);
        } else {
            ASSERT_EQ(mkfifo((c.dir / "UserDefault.xml").c_str(), 0644), 0);
        }
        // Kept outside the case's own folder, so the game's messages can still be written when
        // that disk is full.
        const fs::path out = folder.dir() / "out";
        EXPECT_EQ(finish(start(autoplay(c.dir, 3000, "stop"), out)), 3) << readWhole(out);
        EXPECT_NE(readWhole(out).find("progress could not always be saved"), std::string::npos)
            << readWhole(out);
        // The checks above do not leave the test on failure, so the disk is unmounted either way.
        if (c.needsMount) umount2(c.dir.c_str(), MNT_DETACH);
    }
}

}  // namespace
