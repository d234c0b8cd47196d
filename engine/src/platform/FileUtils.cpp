#include "eng/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "eng/DurableFolder.h"
#include "eng/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

// Resolves every symbolic link of the part that exists and normalises the rest, so that
// neither ".." nor a link can hide where the path really leads.
std::string resolve(const fs::path& path) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return {};
    return real.lexically_normal().string();
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    root_.clear();
    if (dir.empty()) {
        log("FileUtils: empty asset root; every asset name is refused");
        return;
    }
    std::error_code ec;
    const std::string real = resolve(fs::absolute(dir, ec));
    if (ec || real.empty() || !fs::is_directory(real, ec)) {
        log("FileUtils: asset root %s is not a directory; every asset name is refused",
            dir.c_str());
        return;
    }
    root_ = withTrailingSlash(real);
}

void FileUtils::setWritablePath(const std::string& dir) {
    writable_.clear();
    if (dir.empty()) {
        log("FileUtils: empty writable path");
        return;
    }
    std::error_code ec;
    if (!createFoldersDurably(dir, ec))
        log("FileUtils: cannot create writable path %s", dir.c_str());
    writable_ = withTrailingSlash(dir);
}

void FileUtils::setLanguageFolder(const std::string& folder) {
    language_ = withTrailingSlash(folder);
    if (!language_.empty() &&
        (fs::path(language_).is_absolute() || language_.find("..") != std::string::npos)) {
        log("FileUtils: language folder %s must lie inside the asset root; none is used",
            folder.c_str());
        language_.clear();
    }
}

std::string FileUtils::confined(const std::string& name) const {
    const fs::path given(name);
    const std::string full = resolve(given.is_absolute() ? given : fs::path(root_) / given);
    // Strictly below the root: the root itself is a directory, never an asset.
    if (full.size() <= root_.size() || full.compare(0, root_.size(), root_) != 0) return {};
    return full;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        log("FileUtils: empty file name refused");
        return {};
    }
    if (root_.empty()) {
        log("FileUtils: no asset root; %s refused", name.c_str());
        return {};
    }
    const std::string full = confined(name);
    if (full.empty()) {
        log("FileUtils: %s lies outside the asset root, refused", name.c_str());
        return {};
    }
    if (language_.empty()) return full;
    const std::string relative = full.substr(root_.size());
    if (relative.compare(0, language_.size(), language_) == 0) return full;
    // The twin obeys the same confinement: a link in the language folder may not lead out.
    const std::string twin = confined(language_ + relative);
    std::error_code ec;
    return !twin.empty() && fs::is_regular_file(twin, ec) ? twin : full;
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& name,
                                                const std::string& relativeToFile) const {
    if (name.empty()) {
        log("FileUtils: empty file name refused");
        return {};
    }
    if (fs::path(name).is_absolute()) return fullPathForFilename(name);
    return fullPathForFilename((fs::path(relativeToFile).parent_path() / name).string());
}

bool FileUtils::isFileExist(const std::string& nameOrFullPath) const {
    const std::string full = fullPathForFilename(nameOrFullPath);
    std::error_code ec;
    return !full.empty() && fs::is_regular_file(full, ec);
}

std::optional<std::vector<std::uint8_t>> FileUtils::getFileData(
    const std::string& nameOrFullPath) const {
    const std::string full = fullPathForFilename(nameOrFullPath);
    if (full.empty()) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        log("FileUtils: %s is missing", full.c_str());
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot open %s", full.c_str());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    char chunk[16384];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (in.bad()) {
        log("FileUtils: cannot read %s", full.c_str());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& nameOrFullPath) const {
    auto bytes = getFileData(nameOrFullPath);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace eng
