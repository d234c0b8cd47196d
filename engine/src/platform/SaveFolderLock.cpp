#include "platform/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "eng/Log.h"

namespace eng {
namespace {

// flock() locks belong to an open file: a second store object of this process on the same
// file or folder shares the first one's descriptor instead of locking itself out. A child
// made by fork() inherits the table but not the right to it: each entry names its process.
struct HeldLock {
    int fd = -1;
    int users = 0;
    pid_t owner = 0;
};
std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, HeldLock>& registry() {
    static auto* held = new std::map<std::string, HeldLock>();
    return *held;
}

std::string folderOf(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

// Opens the lock file (read-only where it cannot be written, as in a read-only folder); the
// errno of the first, writable attempt tells the player most.
int openLockFile(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) return fd;
    const int first = errno;
    const int readOnly = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (readOnly < 0) errno = first;
    return readOnly;
}

int openFolder(const std::string& folder) {
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Takes (or shares) the exclusive lock on what `open` opens: 0, or the errno of the failure.
int acquire(const std::string& key, int (*open)(const std::string&), const std::string& name) {
    auto it = registry().find(key);
    if (it != registry().end() && it->second.owner == ::getpid()) {
        ++it->second.users;
        return 0;
    }
    if (it != registry().end()) registry().erase(it);
    const int fd = open(name);
    if (fd < 0) return errno;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    registry()[key] = HeldLock{fd, 1, ::getpid()};
    return 0;
}

void release(const std::string& key) {
    auto it = registry().find(key);
    if (it == registry().end() || it->second.owner != ::getpid() || --it->second.users > 0) return;
    ::close(it->second.fd);
    registry().erase(it);
}

}  // namespace

SaveFolderLock::SaveFolderLock(const std::string& storePath)
    : file_(storePath + ".lock"), folder_(folderOf(storePath)) {
    std::lock_guard<std::mutex> guard(registryMutex());
    // The lock file keeps copies of older builds out; the folder itself is locked too, so that
    // a lock file deleted while a game runs does not let a second copy in.
    int error = acquire("file " + file_, openLockFile, file_);
    if (error != 0) {
        reason_ = "cannot lock " + file_ + ": " + std::strerror(error);
    } else if ((error = acquire("folder " + folder_, openFolder, folder_)) != 0) {
        release("file " + file_);
        reason_ = "cannot lock the folder " + folder_ + ": " + std::strerror(error);
    }
    if (error == 0) {
        state_ = State::Held;
    } else {
        state_ = error == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
        if (state_ == State::Unavailable) log("UserDefault: %s", reason_.c_str());
    }
}

SaveFolderLock::~SaveFolderLock() {
    if (state_ != State::Held) return;
    std::lock_guard<std::mutex> guard(registryMutex());
    release("file " + file_);
    release("folder " + folder_);
}

}  // namespace eng
