// rabbitrun: the desktop shell. It supplies a surface, input and lifecycle events to the game
// library exactly as a phone's shell would, plus a headless mode for tests and benchmarks.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Frame/GameInfo.h"
#include "FrameStats.h"
#include "GameDriver.h"
#include "HeadlessLoop.h"
#include "InputScript.h"
#include "NativeEntry.h"
#include "SaveTool.h"
#include "ShellOptions.h"
#include "WindowLoop.h"
#include "eng/Clock.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

#ifndef RABBITRUN_VERSION
#define RABBITRUN_VERSION "0"
#endif
#ifndef RABBITRUN_INSTALLED_ASSETS
#define RABBITRUN_INSTALLED_ASSETS ""
#endif

namespace fs = std::filesystem;

namespace {

fs::path executableDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

// The pack built next to the binary, then the installed one.
std::string findAssets(const std::string& requested) {
    if (!requested.empty()) return requested;
    const fs::path dir = executableDir();
    for (const fs::path& candidate :
         {dir / ".." / "assets", dir / "assets", dir / ".." / "share" / "rabbitrun",
          fs::path(RABBITRUN_INSTALLED_ASSETS)}) {
        std::error_code ec;
        if (!candidate.empty() && fs::is_regular_file(candidate / "Data" / "actor.csv", ec))
            return fs::weakly_canonical(candidate, ec).string();
    }
    return {};
}

std::string findSaveDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/rabbitrun";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/rabbitrun";
    return ".rabbitrun";
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<ShellOptions> parsed = parseShellOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "rabbitrun: %s\n", error.c_str());
        return 2;
    }
    const ShellOptions& options = *parsed;
    if (options.help) {
        std::fputs(shellHelpText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("rabbitrun %s\n", RABBITRUN_VERSION);
        return 0;
    }
    if (!options.log.empty()) eng::setLogFile(options.log);

    const std::string assets = findAssets(options.assets);
    if (assets.empty()) {
        std::fprintf(stderr, "rabbitrun: no asset pack found; build it or pass --assets DIR\n");
        return 1;
    }
    const std::string saveDir = findSaveDir(options.saveDir);
    std::error_code ec;
    fs::create_directories(saveDir, ec);
    rabbitrun_set_paths(assets.c_str(), saveDir.c_str());
    rabbitrun_set_language(shellLanguage(options).c_str());

    if (options.dumpSave) {
        dumpSaveKeys();
        return 0;
    }
    applySaveKeys(options.sets);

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

    const auto start = std::chrono::steady_clock::now();
    const int status =
        options.headless
            ? runHeadless(options, driver, !options.screenshot.empty() || script.hasScreenshots())
            : runWindowed(options, driver);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!options.stats.empty() && !stats.write(options.stats, wall)) {
        std::fprintf(stderr, "rabbitrun: cannot write %s\n", options.stats.c_str());
        return 1;
    }
    return status;
}
