#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "eng/AutoreleasePool.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"

// A throw-away directory holding an asset root ("assets") beside an outside area ("outside"),
// for one test. The asset root is installed in FileUtils while the object lives.
class TempRoot {
public:
    TempRoot() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rr-platform-XXXXXX").string();
        base_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(base_ / "assets");
        std::filesystem::create_directories(base_ / "outside");
        eng::FileUtils::instance().setAssetRoot(assets().string());
    }
    ~TempRoot() {
        eng::AutoreleasePool::instance().drain();
        eng::setLogSink(nullptr);
        if (capturing_) eng::setLogQuiet(false);
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    std::filesystem::path base() const { return base_; }
    std::filesystem::path assets() const { return base_ / "assets"; }
    std::filesystem::path outside() const { return base_ / "outside"; }

    // Writes a file below the base directory ("assets/..." or "outside/...").
    std::filesystem::path write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = base_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A solid-colour RGBA picture saved as PNG below the base directory.
    std::filesystem::path writePicture(const std::string& relative, int width, int height) const {
        eng::Image image;
        image.width = width;
        image.height = height;
        image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0x80);
        const std::filesystem::path path = base_ / relative;
        std::filesystem::create_directories(path.parent_path());
        image.savePng(path.string());
        return path;
    }

    // Collects log lines until the object dies.
    std::vector<std::string>& captureLog() {
        capturing_ = true;
        eng::setLogQuiet(true);
        eng::setLogSink([this](const std::string& line) { log_.push_back(line); });
        return log_;
    }

private:
    std::filesystem::path base_;
    std::vector<std::string> log_;
    bool capturing_ = false;
};
