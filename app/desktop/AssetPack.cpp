/*
 * Chooses the folder the game loads its assets from and explains a failure in one message. A
 * folder counts as usable only if each start file in it can be read. A folder the caller names is
 * the sole one tested; without one, places around the executable are tried in order and the first
 * usable one wins.
 */
#include "AssetPack.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#ifndef RABBITRUN_INSTALLED_ASSETS
#define RABBITRUN_INSTALLED_ASSETS ""
#endif

namespace fs = std::filesystem;

namespace {

// The files the game reads before its first frame; without any of them it cannot start.
constexpr const char* kStartFiles[] = {
    "Data/actor.csv",        "Data/animation.csv",     "Data/player.csv",
    "Data/scene.csv",        "Data/alice_cave.csv",    "Data/alice_forest.csv",
    "Data/alice_garden.csv", "Data/alice_palace.csv",  "Data/mission.xml",
    "Data/avatar.xml",       "fonts/wqy-microhei.ttc",
};

// Follows the Linux link to the running binary, so the result doesn't depend on where the game was
// started. The current folder is used only if the link can't be read.
fs::path executableDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : self.parent_path();
}

// Reads one byte because a file can exist and still be empty or closed to this user; both count as
// unreadable.
bool readable(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    char byte;
    return in && in.read(&byte, 1);
}

// Empty when the pack holds every start file; else what is wrong with it.
std::string problemOf(const fs::path& dir) {
    // With an error code the file system checks report failure as false instead of throwing.
    std::error_code ec;
    if (!fs::exists(dir, ec)) return dir.string() + " does not exist";
    if (!fs::is_directory(dir, ec)) return dir.string() + " is not a folder";
    std::vector<std::string> missing;
    for (const char* name : kStartFiles)
        if (!readable(dir / name)) missing.emplace_back(name);
    if (missing.empty()) return {};
    std::string text = dir.string() + " lacks or cannot read ";
    for (std::size_t i = 0; i < missing.size(); ++i) text += (i ? ", " : "") + missing[i];
    return text;
}

}  // namespace

AssetPackLookup findAssetPack(const std::string& requested) {
    const std::string advice = "; build it (scripts/play) or pass --assets DIR";
    if (!requested.empty()) {
        const std::string problem = problemOf(requested);
        // No fallback here: a wrong folder name should not silently start the game with another
        // pack.
        if (!problem.empty()) return {{}, "no usable asset pack: " + problem + advice};
        std::error_code ec;
        return {fs::weakly_canonical(requested, ec).string(), {}};
    }
    const fs::path dir = executableDir();
    std::string looked;
    for (const fs::path& candidate :
         {dir / ".." / "assets", dir / "assets", dir / ".." / "share" / "rabbitrun",
          fs::path(RABBITRUN_INSTALLED_ASSETS)}) {
        if (candidate.empty()) continue;
        std::error_code ec;
        // Resolves the ".." parts first, so both the result and the message show plain paths. For
        // a binary in /usr/bin the first three are /usr/assets, /usr/bin/assets and
        // /usr/share/rabbitrun.
        const fs::path clean = fs::weakly_canonical(candidate, ec);
        if (problemOf(clean).empty()) return {clean.string(), {}};
        looked += (looked.empty() ? "" : ", ") + clean.string();
    }
    return {{}, "no asset pack found (looked in " + looked + ")" + advice};
}
