#include "platform/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "eng/Log.h"

namespace eng {
namespace {

// flock() locks belong to an open file: a second store object of this process on the same
// path shares the first one's descriptor instead of locking itself out.
struct HeldLock {
    int fd = -1;
    int users = 0;
};
std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, HeldLock>& registry() {
    static auto* held = new std::map<std::string, HeldLock>();
    return *held;
}

}  // namespace

SaveFolderLock::SaveFolderLock(const std::string& storePath) : file_(storePath + ".lock") {
    std::lock_guard<std::mutex> guard(registryMutex());
    HeldLock& held = registry()[file_];
    if (held.users > 0) {
        ++held.users;
        state_ = State::Held;
        return;
    }
    int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        log("UserDefault: cannot make the lock %s: %s", file_.c_str(), std::strerror(errno));
        registry().erase(file_);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        state_ = errno == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
        ::close(fd);
        registry().erase(file_);
        return;
    }
    held.fd = fd;
    held.users = 1;
    state_ = State::Held;
}

SaveFolderLock::~SaveFolderLock() {
    if (state_ != State::Held) return;
    std::lock_guard<std::mutex> guard(registryMutex());
    auto it = registry().find(file_);
    if (it == registry().end() || --it->second.users > 0) return;
    ::close(it->second.fd);
    registry().erase(it);
}

}  // namespace eng
