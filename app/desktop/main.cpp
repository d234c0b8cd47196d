// rabbitrun: the desktop shell. It supplies a surface, input and lifecycle events to the game
// library exactly as a phone's shell would, plus a headless mode for tests and benchmarks.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "AssetPack.h"
#include "Frame/GameInfo.h"
#include "FrameStats.h"
#include "GameDriver.h"
#include "HeadlessLoop.h"
#include "InputScript.h"
#include "NativeEntry.h"
#include "SaveFolder.h"
#include "SaveTool.h"
#include "ScriptRecorder.h"
#include "ShellOptions.h"
#include "ShellSettings.h"
#include "StartupError.h"
#include "WindowLoop.h"
#include "eng/Clock.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

#ifndef RABBITRUN_VERSION
#define RABBITRUN_VERSION "0"
#endif

namespace {

// A window opens as the player last left it, unless the command line says otherwise.
ShellSettings windowToOpen(ShellOptions& options, const ShellSettings& saved) {
    if (!options.windowGiven) {
        options.windowWidth = saved.windowWidth;
        options.windowHeight = saved.windowHeight;
    }
    options.fullscreen = options.fullscreen || saved.fullscreen;
    ShellSettings opened = saved;
    opened.windowWidth = options.windowWidth;
    opened.windowHeight = options.windowHeight;
    opened.fullscreen = options.fullscreen;
    return opened;
}

// Waits for the last save to reach the disk; false (and a line on standard error) when any
// save of this game failed, even one that a later attempt repaired.
bool finishSaving(const std::string& saveDir) {
    eng::UserDefault& store = eng::UserDefault::instance();
    const bool stored = store.savesEnabled() && store.sync();
    const bool failed = store.savingFailed();
    eng::UserDefault::resetInstance();
    if (!failed) return true;
    std::fprintf(stderr, "rabbitrun: progress could not always be saved in %s; %s (see the log)\n",
                 saveDir.c_str(),
                 stored ? "the last state was saved in the end" : "the last state is not saved");
    return false;
}

int play(ShellOptions& options) {
    std::string error;
    if (options.seed) srand48(*options.seed);
    eng::FakeClock* fakeClock = nullptr;
    if (options.fakeClock) {
        auto clock = std::make_unique<eng::FakeClock>();
        fakeClock = clock.get();
        eng::Clock::setInstance(std::move(clock));
    }
    GameInfo::instance()->forcedSceneId = options.scene;

    InputScript script;
    if (!options.script.empty() && !script.load(options.script, error)) {
        std::fprintf(stderr, "rabbitrun: %s\n", error.c_str());
        return 2;
    }
    FrameStats stats;
    GameDriver driver(options.script.empty() ? nullptr : &script,
                      options.stats.empty() ? nullptr : &stats, options.autoplay);
    driver.setFakeClock(fakeClock);
    ScriptRecorder recorder;
    if (!options.record.empty()) {
        // What else the replay needs to play the same (from a save folder like this one's).
        std::string header =
            "recorded by rabbitrun " RABBITRUN_VERSION "; replay with --script and";
        header += options.seed ? " --seed " + std::to_string(*options.seed) : " no --seed";
        header += options.fakeClock ? " --fake-clock" : " no --fake-clock";
        if (options.scene) header += " --scene " + std::to_string(options.scene);
        for (const auto& [key, value] : options.sets)
            header += " --set " + std::to_string(key) + "=" + std::to_string(value);
        if (options.force) header += " --force";
        if (!options.lang.empty()) header += " --lang " + options.lang;
        if (!recorder.open(options.record, header, error)) {
            std::fprintf(stderr, "rabbitrun: %s\n", error.c_str());
            return 2;
        }
        driver.setRecorder(&recorder);
    }

    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    if (options.headless) {
        status =
            runHeadless(options, driver, !options.screenshot.empty() || script.hasScreenshots());
    } else {
        const std::string settingsPath = shellSettingsPath();
        ShellSettings opened = windowToOpen(options, loadShellSettings(settingsPath));
        ShellSettings closed = opened;
        status = runWindowed(options, driver, closed);
        // Only what the player changed in the window is remembered, not a one-off --window; a
        // language chosen in the game was kept when it was chosen.
        opened.lang = closed.lang;
        if (closed != opened) saveShellSettings(closed, settingsPath);
    }
    if (!recorder.finish(driver.framesRun())) {
        std::fprintf(stderr, "rabbitrun: cannot write %s\n", options.record.c_str());
        return 1;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!options.stats.empty() && !stats.write(options.stats, wall)) {
        std::fprintf(stderr, "rabbitrun: cannot write %s\n", options.stats.c_str());
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<ShellOptions> parsed = parseShellOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "rabbitrun: %s\n", error.c_str());
        return 2;
    }
    ShellOptions& options = *parsed;
    if (options.help) {
        std::fputs(shellHelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("rabbitrun %s\n", RABBITRUN_VERSION);
        return 0;
    }
    if (!options.log.empty()) eng::setLogFile(options.log);
    const bool windowed = !options.headless && !options.dumpSave;

    // Looking at or changing a save needs no pictures; everything else does.
    AssetPackLookup assets;
    if (!options.dumpSave) {
        assets = findAssetPack(options.assets);
        if (assets.dir.empty()) {
            reportStartupError(assets.error, windowed);
            return 1;
        }
    }
    const SaveFolder save(options);
    if (save.path().empty()) {
        reportStartupError(save.error(), windowed);
        return 1;
    }
    if (save.temporary())
        std::fprintf(stderr,
                     "rabbitrun: progress of this run goes to %s, removed at exit "
                     "(--save-dir DIR keeps it)\n",
                     save.path().c_str());
    rabbitrun_set_paths(assets.dir.empty() ? nullptr : assets.dir.c_str(), save.path().c_str());
    if (!assets.dir.empty()) {
        // A window also follows the language the player set in the settings file.
        const std::string saved = windowed ? loadShellSettings(shellSettingsPath()).lang : "";
        rabbitrun_set_language(shellLanguage(options, saved).c_str());
    }

    // Looking at a save takes no lock, so it works beside a running game.
    if (options.dumpSave && options.sets.empty())
        eng::UserDefault::setSharedAccess(eng::UserDefault::Access::ReadOnly);
    else if (eng::UserDefault& store = eng::UserDefault::instance();
             store.lockedByAnotherCopy() || store.folderLockUnavailable()) {
        const std::string why =
            (store.lockedByAnotherCopy() ? "another copy of the game is using the save folder "
                                         : "the save folder cannot be locked, so another copy "
                                           "may be using it: ") +
            save.path();
        if (options.playWithoutSavingWhenLocked) {
            std::fprintf(stderr, "rabbitrun: %s; playing without saving\n", why.c_str());
        } else {
            reportStartupError(why + " (--if-save-locked no-save plays without saving)", windowed);
            return 4;
        }
    }
    applySaveKeys(options.sets, options.force);
    if (options.dumpSave) {
        dumpSaveKeys();
        return finishSaving(save.path()) ? 0 : 3;
    }
    const int status = play(options);
    return finishSaving(save.path()) ? status : 3;
}
