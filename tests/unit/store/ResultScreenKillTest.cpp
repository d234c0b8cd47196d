// The game itself killed in the middle of the result screen's saves: a child process plays a
// run until the rabbit dies and is killed inside its Nth save after the run started. The
// store it leaves must hold exactly the 70 save keys as they were when that save returned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/GameScene.h"
#include "Progress/RoleData.h"
#include "Resource/MusicManager.h"
#include "Resource/ResourceManager.h"
#include "StoreFolder.h"
#include "eng/AudioEngine.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/NullAudio.h"
#include "eng/UserDefault.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kNoKill = 250;  // the child's exit status when the run made fewer saves

std::string allKeys() {
    std::string keys;
    for (int k = 0; k < kSaveKeyCount; ++k)
        keys += eng::UserDefault::instance().getStringForKey(RoleData::entryName(k), "") + ";";
    return keys;
}

// Plays one run with no input (the rabbit soon falls) and dies at save `killAt` of the run,
// after sending the keys as that save left them.
[[noreturn]] void playAndDie(const std::string& dir, int killAt, int writeFd) {
    alarm(30);
    eng::setLogQuiet(true);
    eng::FileUtils::instance().setAssetRoot(std::getenv("RABBITRUN_TEST_ASSETS"));
    eng::FileUtils::instance().setWritablePath(dir);
    eng::AudioEngine::setInstance(std::make_unique<eng::NullAudio>());
    auto clock = std::make_unique<eng::FakeClock>();
    eng::FakeClock* time = clock.get();
    eng::Clock::setInstance(std::move(clock));
    srand48(5);
    ResourceManager::instance()->loadData();
    RoleData* role = RoleData::create();
    role->retain();
    GameInfo::instance()->setRole(role);
    role->saveDataByKeyValue(KEY_HELP_SHOWN, "1");
    MusicManager::instance()->reloadSwitches();
    eng::Director::instance().runWithScene(GameScene::scene());
    eng::Director::instance().mainLoop(kFrame);

    int saves = 0;
    eng::UserDefault::instance().setFlushedHook([&](std::uint64_t) {
        if (++saves < killAt) return;
        GameLayer* layer = GameInfo::instance()->getGameLayer();
        const bool runOver = !layer || layer->getState() != GameLayer::LAYER_PLAYING;
        const std::string keys = (runOver ? "result screen;" : "run;") + allKeys();
        if (write(writeFd, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) _exit(3);
        raise(SIGKILL);
    });
    GameInfo::instance()->getGameLayer()->game_start();
    for (int frame = 0; frame < 60 * 600; ++frame) {
        time->advance(kFrame);
        eng::Director::instance().mainLoop(kFrame);
    }
    _exit(kNoKill);
}

TEST(ResultScreenKillTest, KilledInsideTheResultScreensSavesKeepsEachAcknowledgedOne) {
    if (!std::getenv("RABBITRUN_TEST_ASSETS")) GTEST_SKIP() << "RABBITRUN_TEST_ASSETS is not set";
    StoreFolder folder;
    int killed = 0, inResultScreen = 0;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE("killed at save " + std::to_string(n) + " of the run");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            playAndDie(folder.dir().string(), n, fds[1]);
        }
        close(fds[1]);
        std::string expected;
        char chunk[4096];
        for (ssize_t got; (got = read(fds[0], chunk, sizeof chunk)) > 0;)
            expected.append(chunk, got);
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status) && WEXITSTATUS(status) == kNoKill) break;  // past the last save
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ++killed;

        eng::setLogQuiet(true);
        eng::FileUtils::instance().setWritablePath(folder.dir().string());
        eng::UserDefault::resetInstance();
        const std::size_t mark = expected.find(';') + 1;
        if (expected.compare(0, mark, "result screen;") == 0) ++inResultScreen;
        EXPECT_EQ(allKeys(), expected.substr(mark))
            << "the store does not hold the acknowledged saves";
        EXPECT_FALSE(std::filesystem::exists(folder.store() + ".damaged"));
        eng::UserDefault::resetInstance();
        eng::setLogQuiet(false);
        // Every round starts from a fresh store, so each one sees the same run.
        std::filesystem::remove_all(folder.dir());
        std::filesystem::create_directories(folder.dir());
    }
    EXPECT_GE(killed, 6) << "the run made too few saves";
    EXPECT_GE(inResultScreen, 5) << "no kill landed in the result screen's saves";
}

}  // namespace
