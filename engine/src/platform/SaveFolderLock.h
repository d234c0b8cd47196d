#pragma once

#include <string>

namespace eng {

// One game per save folder: exclusive flocks on "<store>.lock" and on the folder itself, held
// while the process (any store object of it) uses the store. The kernel drops them when the
// process dies, so a killed game never leaves a stale lock behind.
class SaveFolderLock {
public:
    enum class State {
        Held,         // this process holds it
        HeldByOther,  // another process holds it
        Unavailable,  // cannot be taken (no lock file in a read-only folder, a link in its
                      // place, no flock on the file system): nobody is known to be alone
    };

    explicit SaveFolderLock(const std::string& storePath);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock is not held, for the player ("cannot lock ...: <cause>").
    const std::string& reason() const { return reason_; }

private:
    std::string file_, folder_;
    std::string reason_;
    State state_ = State::Unavailable;
};

}  // namespace eng
