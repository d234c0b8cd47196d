#pragma once

#include <string>

namespace eng {

// One game per save folder: an exclusive flock on "<store>.lock", held while the process
// (any store object of it) uses the store. The kernel drops it when the process dies, so a
// killed game never leaves a stale lock behind.
class SaveFolderLock {
public:
    enum class State {
        Held,         // this process holds it
        HeldByOther,  // another process holds it
        Unavailable,  // the lock file cannot be made (a read-only folder): nobody can save
    };

    explicit SaveFolderLock(const std::string& storePath);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    State state() const { return state_; }

private:
    std::string file_;
    State state_ = State::Unavailable;
};

}  // namespace eng
