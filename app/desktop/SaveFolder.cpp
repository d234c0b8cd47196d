#include "SaveFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ShellOptions.h"
#include "XdgFolder.h"

namespace fs = std::filesystem;

std::string playerSaveDir() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

SaveFolder::SaveFolder(const ShellOptions& options) {
    std::error_code ec;
    if (options.saveDir.empty() && (options.headless || options.autoplay)) {
        std::string pattern = (fs::temp_directory_path(ec) / "rabbitrun-save-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            error_ = "cannot make a temporary save folder (" + std::string(std::strerror(errno)) +
                     "); pass --save-dir DIR";
            return;
        }
        path_ = pattern;
        temporary_ = true;
        return;
    }
    path_ = options.saveDir.empty() ? playerSaveDir() : options.saveDir;
    fs::create_directories(path_, ec);
    if (!ec && !fs::is_directory(path_)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        error_ = "cannot use save folder " + path_ + " (" + ec.message() + ")";
        path_.clear();
    }
}

SaveFolder::~SaveFolder() {
    if (!temporary_) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}
