/*
 * Creates a folder and its missing parents from the top down, syncing the parent after each one
 * made, so that the new entries survive a power cut. Folders that already exist are accepted
 * without a sync.
 */
#include "eng/DurableFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace eng {
namespace {

bool syncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    // The caller turns errno into its error code, so close must not disturb it.
    errno = saved;
    return ok;
}

}  // namespace

bool createFoldersDurably(const std::string& dir, std::error_code& ec) {
    namespace fs = std::filesystem;
    ec.clear();
    const fs::path target = fs::path(dir).lexically_normal();
    fs::path made;
    for (const fs::path& part : target) {
        made /= part;
        // These parts name nothing to create; an empty one comes from a trailing slash.
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        if (::mkdir(made.c_str(), 0755) == 0) {
            if (!syncFolder(made.parent_path())) {
                ec.assign(errno, std::generic_category());
                return false;
            }
        } else if (errno != EEXIST) {
            ec.assign(errno, std::generic_category());
            return false;
        }
    }
    // EEXIST also comes from a plain file, so the final type is checked. An empty dir makes
    // nothing and fails here.
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        ec.assign(errno, std::generic_category());
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

}  // namespace eng
