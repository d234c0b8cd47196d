/*
 * Points the engine's file access at a new temporary directory for as long as the object lives,
 * then deletes it. The paths and the UserDefault instance are shared by the process, so only one
 * object should be alive at a time.
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "eng/FileUtils.h"
#include "eng/UserDefault.h"

// A throw-away asset root and save directory for one test.
class TempAssets {
public:
    TempAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rr-data-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer.
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "assets");
        std::filesystem::create_directories(root_ / "save");
        eng::FileUtils::instance().setAssetRoot((root_ / "assets").string());
        eng::FileUtils::instance().setWritablePath((root_ / "save").string());
        // Comes after the paths are set, so that the next instance starts from the new save
        // directory.
        eng::UserDefault::resetInstance();
    }
    ~TempAssets() {
        eng::UserDefault::resetInstance();
        std::error_code ignored;
        // The error_code overload reports failure without throwing, as a destructor must not
        // throw.
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would delete the directory while the other object still uses it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = root_ / "assets" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::filesystem::path assetPath(const std::string& name) const {
        return root_ / "assets" / name;
    }

private:
    std::filesystem::path root_;
};
