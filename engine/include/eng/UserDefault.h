#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

class SaveFolderLock;
class SaveJournal;
class SaveProblems;
class StoreWriter;

// The persistent key-value store: string and boolean entries kept in memory and written to
// one file, "UserDefault.xml" in the save folder.
//
// flush() is quick and safe against the process dying: it writes the whole store into a
// journal beside the file (one pwrite, no fsync) and hands it to a writer thread, which
// replaces the file atomically (uniquely named temporary file, fsync, rename, fsync of the
// folder) and then keeps the file it replaced as "<file>.bak". Once flush() returns true,
// killing the process loses nothing: the next start reads the journal. After a power cut
// the file holds the last image the writer synced. sync() waits for the writer. Every image
// carries its save number: a journal image replaces the file's only when it is newer.
//
// Loading never fails. A file that was read whole but does not parse is moved aside as
// "<file>.damaged" and the backup is used. A file that cannot be read (permissions, an I/O
// error, not a regular file, too large) is left as it is, and the store then never saves
// over it. One process per save folder saves: another copy opens the store read-only, and so
// does a copy that cannot take the folder's lock at all.
// Every kind of trouble is logged once and handed to the player by reportProblems().
class UserDefault {
public:
    enum class Access { ReadWrite, ReadOnly };

    // The store of the writable path (FileUtils), opened on first use with the access set by
    // setSharedAccess (ReadWrite unless told otherwise).
    static UserDefault& instance();
    // Stores the shared store's last image and forgets it (tests, and the end of the game).
    static void resetInstance();
    static void setSharedAccess(Access access);

    explicit UserDefault(std::string filePath, Access access = Access::ReadWrite);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    // True once the entries survive the death of the process; false (reported once per kind
    // of failure) when they do not, or when this store does not save at all.
    bool flush();
    // Waits until the last flush is on disk and synced; false when it could not be written.
    bool sync();

    bool savesEnabled() const { return saves_; }
    // Another copy of the game holds the save folder: this store is read-only.
    bool lockedByAnotherCopy() const { return lockedByOther_; }
    // The save folder's lock cannot be taken at all, so this copy cannot know that it is
    // alone: read-only as well.
    bool folderLockUnavailable() const { return lockUnavailable_; }
    // A save failed (or could not be made because the file is unreadable) at some point.
    bool savingFailed() const;
    // Shows each new kind of trouble to the player once (the engine's message box). Called
    // on the game's thread, every frame; costs an atomic load when there is nothing new.
    void reportProblems();

    const std::string& getFilePath() const { return path_; }
    // Parses store bytes; false on anything malformed. `sequence`, when given, gets the
    // number of the save that wrote them (0 for a file that carries none). Exposed for tests
    // and fuzzing.
    static bool parse(const std::string& bytes, std::map<std::string, std::string>& strings,
                      std::map<std::string, bool>& bools, std::uint64_t* sequence = nullptr);
    static std::string serialize(const std::map<std::string, std::string>& strings,
                                 const std::map<std::string, bool>& bools,
                                 std::uint64_t sequence = 0);

    // Tests: called at the end of every flush that returned true, with its number.
    void setFlushedHook(std::function<void(std::uint64_t)> hook) { flushedHook_ = std::move(hook); }

private:
    void load(Access access);
    bool loadJournal();
    void storeNow(std::uint64_t seq, std::string image);
    void refuseSaves(const std::string& kind, const std::string& text);

    std::string path_;
    std::map<std::string, std::string> strings_;
    std::map<std::string, bool> bools_;
    bool saves_ = false;
    bool lockedByOther_ = false;
    bool lockUnavailable_ = false;
    std::uint64_t seq_ = 0;
    std::unique_ptr<SaveProblems> problems_;
    std::unique_ptr<SaveFolderLock> lock_;
    std::unique_ptr<SaveJournal> journal_;
    std::unique_ptr<StoreWriter> writer_;
    std::function<void(std::uint64_t)> flushedHook_;
};

}  // namespace eng
