/*
 * Turns asset names into real paths below one root, preferring a file's twin in the language
 * folder, and reads the files. A name goes through fullPathForFilename, which asks the cache and
 * then lookUp; realPath resolves links and "..", and confined refuses whatever ends up outside the
 * root. The const lookups still fill the caches, which hold only for the current root and
 * language, so both setters clear them. Until a root is set, every name is refused.
 */
#include "eng/FileUtils.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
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

constexpr int kMostLinksFollowed = 40;  // as the system allows, to end a loop of links

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    // Cleared first, so a bad new root leaves no root at all rather than the previous one.
    root_.clear();
    forgetLookups();
    if (dir.empty()) {
        log("FileUtils: empty asset root; every asset name is refused");
        return;
    }
    std::error_code ec;
    // The root is stored with its links resolved because confined compares it, letter by letter,
    // with resolved paths.
    const std::string real = realPath(fs::absolute(dir, ec).string()).path;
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
    // Kept even when creation failed; the failure is only logged.
    writable_ = withTrailingSlash(dir);
}

void FileUtils::setLanguageFolder(const std::string& folder) {
    forgetLookups();
    language_ = withTrailingSlash(folder);
    // The test for ".." looks at the bare text, so a folder named "a..b" is refused as well. An
    // empty folder means no language.
    if (!language_.empty() &&
        (fs::path(language_).is_absolute() || language_.find("..") != std::string::npos)) {
        log("FileUtils: language folder %s must lie inside the asset root; none is used",
            folder.c_str());
        language_.clear();
    }
}

void FileUtils::forgetLookups() {
    fullPaths_.clear();
    realFolders_.clear();
    missingFolders_.clear();
}

// Walks an absolute path part by part, following links itself, and returns the real path and
// whether it ends in a regular file. Missing parts are no error: the path is still completed. An
// empty path comes back when a link is unreadable, too long, or one too many.
FileUtils::Resolved FileUtils::realPath(const std::string& path) const {
    std::vector<std::string> pending;  // parts still to walk, the next one last
    // Splits from the end so that the first part lies on top of the stack: "a/b//c" pushes c, b,
    // a, and empty parts drop out. A link's target is pushed the same way, ahead of what remains.
    const auto push = [&pending](const std::string& text) {
        std::size_t end = text.size();
        while (end > 0) {
            const std::size_t slash = text.rfind('/', end - 1);
            const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
            if (end > begin) pending.emplace_back(text, begin, end - begin);
            if (slash == std::string::npos) break;
            end = slash;
        }
    };
    push(path);
    std::string current;  // "" stands for "/"
    // While a part is missing the walk goes on by the letters; it looks at the disk again once
    // ".." climbs back above the missing part.
    std::size_t missingBelow = std::string::npos;
    bool lastIsFile = false;
    int links = 0;
    struct stat info {};
    while (!pending.empty()) {
        const std::string part = std::move(pending.back());
        pending.pop_back();
        lastIsFile = false;
        if (part == ".") continue;
        if (part == "..") {
            // Cuts the last part: "/a/b" becomes "/a", "/a" becomes "", and above the top it stays
            // "".
            current.erase(current.empty() ? 0 : current.rfind('/'));
            // If "x" is missing in "/a", missingBelow is 2; ".." brings current back to "/a", of
            // length 2, and disk checks resume.
            if (current.size() <= missingBelow) missingBelow = std::string::npos;
            continue;
        }
        const std::size_t parent = current.size();
        current += '/';
        current += part;
        // Folders in realFolders_ were seen as directories, not links, so they need no second
        // lstat.
        if (missingBelow != std::string::npos || realFolders_.count(current)) continue;
        if (missingFolders_.count(current) || ::lstat(current.c_str(), &info) != 0) {
            // A folder that is not there (a language without twins of a folder) is asked
            // after once; a missing file each time.
            if (!pending.empty()) missingFolders_.insert(current);
            missingBelow = parent;
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            realFolders_.insert(current);
        } else if (S_ISLNK(info.st_mode)) {
            char target[PATH_MAX];
            const ssize_t length = ::readlink(current.c_str(), target, sizeof target);
            // A target that fills the whole buffer may have been cut off, so it is refused.
            if (length <= 0 || length == static_cast<ssize_t>(sizeof target) ||
                ++links > kMostLinksFollowed)
                return {};
            // An absolute target starts again from "/", a relative one from the link's own folder:
            // "/a/l" pointing to "../b" goes back to "/a" and ends as "/b".
            current.erase(target[0] == '/' ? 0 : parent);
            push(std::string(target, static_cast<std::size_t>(length)));
        } else {
            lastIsFile = S_ISREG(info.st_mode);
        }
    }
    return {current.empty() ? "/" : current, lastIsFile};
}

// Resolves a name and returns an empty path if it leaves the root. The name must not be empty,
// because front() is read; a leading slash marks a full path.
FileUtils::Resolved FileUtils::confined(const std::string& name) const {
    Resolved full = realPath(name.front() == '/' ? name : root_ + name);
    // Strictly below the root: the root itself is a directory, never an asset.
    if (full.path.size() <= root_.size() || full.path.compare(0, root_.size(), root_) != 0)
        return {};
    return full;
}

// Returns the real path for a name, or an empty string if it is refused. A path does not promise
// that the file exists; callers find that out when they open or test it.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        log("FileUtils: empty file name refused");
        return {};
    }
    if (root_.empty()) {
        log("FileUtils: no asset root; %s refused", name.c_str());
        return {};
    }
    std::string full;
    // Refusals are cached too, as empty strings: they are logged again but not walked again.
    if (const auto known = fullPaths_.find(name); known != fullPaths_.end()) {
        full = known->second;
    } else {
        full = lookUp(name);
        fullPaths_.emplace(name, full);
        // Callers come back with the full path (a cache's key): it leads to itself.
        if (!full.empty()) fullPaths_.emplace(full, full);
    }
    if (full.empty()) log("FileUtils: %s lies outside the asset root, refused", name.c_str());
    return full;
}

// With language "fr/", the name "ui/a" gives "fr/ui/a" if that is a regular file, and otherwise
// the plain "ui/a" below the root.
std::string FileUtils::lookUp(const std::string& name) const {
    const Resolved full = confined(name);
    if (full.path.empty() || language_.empty()) return full.path;
    const std::string relative = full.path.substr(root_.size());
    // A path already in the language folder is final; without this test "fr/fr/ui/a" would be
    // looked up.
    if (relative.compare(0, language_.size(), language_) == 0) return full.path;
    // The twin obeys the same confinement: a link in the language folder may not lead out.
    const Resolved twin = confined(language_ + relative);
    return !twin.path.empty() && twin.regularFile ? twin.path : full.path;
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& name,
                                                const std::string& relativeToFile) const {
    if (name.empty()) {
        log("FileUtils: empty file name refused");
        return {};
    }
    if (fs::path(name).is_absolute()) return fullPathForFilename(name);
    // "b" relative to "ui/a" becomes "ui/b". Any ".." in the name is resolved and confined later,
    // like in other names.
    return fullPathForFilename((fs::path(relativeToFile).parent_path() / name).string());
}

bool FileUtils::isFileExist(const std::string& nameOrFullPath) const {
    const std::string full = fullPathForFilename(nameOrFullPath);
    std::error_code ec;
    return !full.empty() && fs::is_regular_file(full, ec);
}

// An empty file gives an empty vector; nullopt means the name was refused or the file could not be
// opened or read.
std::optional<std::vector<std::uint8_t>> FileUtils::getFileData(
    const std::string& nameOrFullPath) const {
    const std::string full = fullPathForFilename(nameOrFullPath);
    if (full.empty()) return std::nullopt;
    // One open, one fstat and the reads: a file costs no more calls than it must.
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        log(fd < 0 && errno != ENOENT ? "FileUtils: cannot open %s" : "FileUtils: %s is missing",
            full.c_str());
        if (fd >= 0) ::close(fd);
        return std::nullopt;
    }
    // Read to the size fstat gave: a file of the pack does not grow while the game runs.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    bool failed = false;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        // End of file before the expected size is not a failure: the loop stops, and the resize
        // below drops the unread tail.
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed) {
        log("FileUtils: cannot read %s", full.c_str());
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& nameOrFullPath) const {
    auto bytes = getFileData(nameOrFullPath);
    if (!bytes) return std::nullopt;
    // The bytes are copied unchanged, zero bytes included, with no conversion of encoding or line
    // ends.
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace eng
