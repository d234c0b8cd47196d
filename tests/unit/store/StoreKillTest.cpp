// The save store under SIGKILL: a child process saves as the game does (a value at a time,
// and the result screen's burst of saves in one frame) and is killed at random moments and
// at chosen saves. After each kill, every save the child saw acknowledged must be there, and
// the store must load undamaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "StoreFolder.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBurst = 19;  // saves of one result screen

// Each save writes "count" and one of 70 keys with the save's number, so the whole store
// tells which save it holds and whether it holds all of it.
[[noreturn]] void saveForever(const std::string& path, int writeFd, long killAtSave) {
    alarm(30);  // never outlive a parent that failed to kill us
    eng::setLogQuiet(true);
    eng::UserDefault store(path);
    long n = std::atol(store.getStringForKey("count", "0").c_str());
    long made = 0;
    store.setFlushedHook([&](std::uint64_t) {
        if (++made == killAtSave) raise(SIGKILL);
    });
    for (;;) {
        for (int i = 0; i < kBurst; ++i) {
            ++n;
            store.setStringForKey("Kavo" + std::to_string(n % 70), std::to_string(n));
            store.setStringForKey("count", std::to_string(n));
            if (store.flush() && write(writeFd, &n, sizeof n) != sizeof n) _exit(3);
        }
        usleep(16000);  // the frames between two result screens
    }
}

long lastAcknowledged(int readFd, long before) {
    long n = before, got = 0;
    while (read(readFd, &got, sizeof got) == sizeof got) n = got;
    return n;
}

// The store holds save `count` completely: the last 70 saves' keys agree with it.
void expectWholeStore(const std::string& path, long atLeast, long exactly = -1) {
    ASSERT_FALSE(fs::exists(path + ".damaged")) << "the store was damaged";
    eng::UserDefault store(path);
    const long count = std::atol(store.getStringForKey("count", "0").c_str());
    EXPECT_GE(count, atLeast) << "an acknowledged save is lost";
    if (exactly >= 0) {
        EXPECT_EQ(count, exactly);
    }
    for (long n = std::max(1L, count - 69); n <= count; ++n)
        ASSERT_EQ(store.getStringForKey("Kavo" + std::to_string(n % 70)), std::to_string(n))
            << "store holds a mix of saves at " << count;
    std::map<std::string, std::string> s;
    std::map<std::string, bool> b;
    if (count > 0) {
        ASSERT_TRUE(store.sync());
        EXPECT_TRUE(eng::UserDefault::parse(readWhole(path), s, b)) << "the file itself is whole";
    }
}

class StoreKillTest : public ::testing::Test {
protected:
    StoreKillTest() { eng::setLogQuiet(true); }
    ~StoreKillTest() override { eng::setLogQuiet(false); }
    // Runs the child until `delayUs` passes or it kills itself at save `killAtSave`; returns
    // the last save it saw acknowledged.
    long runAndKill(long delayUs, long killAtSave, long before) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            saveForever(folder.store(), fds[1], killAtSave);
        }
        close(fds[1]);
        if (killAtSave < 0) {
            usleep(static_cast<useconds_t>(delayUs));
            kill(child, SIGKILL);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        const long acked = lastAcknowledged(fds[0], before);
        close(fds[0]);
        return acked;
    }
    StoreFolder folder;
};

TEST_F(StoreKillTest, KilledAtRandomMomentsLosesNothingAcknowledged) {
    std::mt19937 random(20261224);
    std::uniform_int_distribution<long> delayUs(0, 40000);
    long acked = 0, survived = 0;
    for (int round = 0; round < 250; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        acked = runAndKill(delayUs(random), -1, acked);
        expectWholeStore(folder.store(), acked);
        if (HasFatalFailure()) return;
        survived = acked;
    }
    EXPECT_GT(survived, 1000) << "the child saved too little for the test to prove anything";
}

TEST_F(StoreKillTest, KilledAtTheNthSaveKeepsExactlyThoseSaves) {
    // Saves 1 to 60 span three result screens: the kill lands inside and between bursts.
    long total = 0;
    for (long n = 1; n <= 60; ++n) {
        SCOPED_TRACE("killed at save " + std::to_string(n));
        // Killed inside the nth flush after it succeeded, before the child could report it.
        const long acked = runAndKill(0, n, total);
        EXPECT_EQ(acked, total + n - 1);
        total += n;
        expectWholeStore(folder.store(), total, total);
        if (HasFatalFailure()) return;
    }
}

// A reader beside a saving game (a backup tool, --dump-save) always finds a whole store.
TEST_F(StoreKillTest, TheStoreIsNeverMissingOrHalfWrittenWhileSaving) {
    {
        eng::UserDefault first(folder.store());
        first.setStringForKey("count", "0");
        ASSERT_TRUE(first.flush());
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        saveForever(folder.store(), fds[1], -1);
    }
    close(fds[1]);
    int missing = 0, broken = 0;
    std::map<std::string, std::string> s;
    std::map<std::string, bool> b;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream in(folder.store(), std::ios::binary);
        if (!in) {
            ++missing;
            continue;
        }
        std::stringstream bytes;
        bytes << in.rdbuf();
        if (!eng::UserDefault::parse(bytes.str(), s, b)) ++broken;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const long saved = lastAcknowledged(fds[0], 0);
    close(fds[0]);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(broken, 0);
    EXPECT_GT(saved, 100) << "the child saved too little for the test to prove anything";
}

}  // namespace
