/*
 * Keeps string and bool settings in memory and saves them as one numbered XML image. Setters
 * change only the maps; flush() serializes them, writes the image to a journal and hands it to a
 * background StoreWriter, and sync() waits for the file itself. Loading takes the folder lock
 * first, then reads the file, falls back to the backup, and last applies a journal with a higher
 * number. saves_ gates writing: once it is off, the store still works in memory but flush() and
 * sync() return false.
 */
#include "eng/UserDefault.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/MessageBox.h"
#include "platform/AtomicFile.h"
#include "platform/SaveFolderLock.h"
#include "platform/SaveJournal.h"
#include "platform/SaveProblems.h"
#include "platform/StoreWriter.h"

namespace eng {
namespace {

// The same limit applies to reading and to flush(), so a store that flush() accepts is not refused
// as too large at the next load.
constexpr std::size_t kMaxStoreBytes = SaveJournal::kMaxImageBytes;

struct Contents {
    std::map<std::string, std::string> strings;
    std::map<std::string, bool> bools;
};

// "<file>.damaged", or "<file>.damaged.N" when earlier damaged files are still kept; the
// last of a few names is reused so that a file damaged again and again cannot fill the disk.
std::string freeDamagedName(const std::string& path) {
    constexpr int kKept = 10;
    std::string name = path + ".damaged";
    // With ".damaged" and ".damaged.1" present the result is ".damaged.2". When n reaches 10 the
    // loop ends on ".damaged.9" without testing it, and the rename in load() then replaces that
    // file.
    for (int n = 1; n < kKept && ::access(name.c_str(), F_OK) == 0; ++n)
        name = path + ".damaged." + std::to_string(n);
    return name;
}

std::string folderOf(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path, so "save.xml" gives ".".
    return dir.empty() ? "." : dir;
}

struct Shared {
    std::unique_ptr<UserDefault> store;
    UserDefault::Access access = UserDefault::Access::ReadWrite;
};
Shared& shared() {
    static Shared s;
    return s;
}

}  // namespace

UserDefault& UserDefault::instance() {
    Shared& s = shared();
    if (!s.store)
        s.store = std::make_unique<UserDefault>(
            FileUtils::instance().getWritablePath() + "UserDefault.xml", s.access);
    return *s.store;
}

// Runs the store's destructor, which waits for a pending write; the next instance() call loads
// from disk again. References obtained earlier dangle afterwards.
void UserDefault::resetInstance() {
    shared().store.reset();
}

// Takes effect when instance() next creates a store; one that already exists keeps its access.
void UserDefault::setSharedAccess(Access access) {
    shared().access = access;
}

UserDefault::UserDefault(std::string filePath, Access access)
    : path_(std::move(filePath)), problems_(std::make_unique<SaveProblems>()) {
    load(access);
}

// The wait comes first because its result decides about the journal. If it fails but the writer's
// last attempt succeeds, the journal stays with the same number as the file, and the next load
// drops it as not newer.
UserDefault::~UserDefault() {
    if (!writer_) return;
    const bool stored = writer_->waitStored();
    writer_.reset();  // joins the thread
    // The file now holds everything the journal does; a journal left behind after a failed
    // last write is read at the next start.
    if (stored && journal_) journal_->remove();
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? defaultValue : it->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    strings_[key] = value;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = bools_.find(key);
    return it == bools_.end() ? defaultValue : it->second;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    bools_[key] = value;
}

// The result tells whether the journal took the save; the file is written later, and sync()
// reports on that. A failed journal write still sends the image to the writer.
bool UserDefault::flush() {
    if (!saves_) return false;
    const std::uint64_t seq = seq_ + 1;
    std::string image = serialize(strings_, bools_, seq);
    if (image.size() > kMaxStoreBytes) {
        problems_->add("too large", "could not save " + path_ + ": the store is larger than " +
                                        std::to_string(kMaxStoreBytes) + " bytes");
        return false;
    }
    // The number is used up only once the size check has passed, so a store that is too large
    // leaves seq_ and the last good image alone.
    seq_ = seq;
    std::string reason;
    const bool journaled = journal_->write(seq, image, reason);
    // The kind is built from what follows the last colon and blank: a reason "a: b" gives
    // "journal: b". Failures with the same cause but different leading text are thus shown once.
    if (!journaled) problems_->add("journal: " + reason.substr(reason.rfind(':') + 2), reason);
    storeNow(seq, std::move(image));
    if (journaled && flushedHook_) flushedHook_(seq);
    return journaled;
}

bool UserDefault::sync() {
    if (!saves_) return false;
    // Without a writer no save has been handed over, so there is nothing to wait for.
    return !writer_ || writer_->waitStored();
}

bool UserDefault::savingFailed() const {
    // Problems are never uncounted, so this stays true even after a later write succeeds. Running
    // without the folder lock is left out, while a refusal because of an unreadable file counts.
    return problems_->any() && !lockedByOther_ && !lockUnavailable_;
}

void UserDefault::reportProblems() {
    for (const std::string& text : problems_->takeNew()) {
        const std::string folder = folderOf(path_);
        // With saving refused, the text already explains the whole situation, so no promise of
        // further tries is added.
        if (!saves_) {
            messageBox(text, "Progress is not saved");
        } else {
            messageBox("Your progress could not be saved in " + folder + ".\n" + text +
                           "\nThe game keeps trying; nothing saved before is lost.",
                       "Saving failed");
        }
    }
}

void UserDefault::refuseSaves(const std::string& kind, const std::string& text) {
    saves_ = false;
    problems_->add(kind, text);
}

void UserDefault::load(Access access) {
    if (access == Access::ReadWrite) {
        lock_ = std::make_unique<SaveFolderLock>(path_);
        switch (lock_->state()) {
            case SaveFolderLock::State::Held:
                saves_ = true;
                // Done only with the lock held, when no other copy can be in the middle of a
                // write.
                AtomicFile::removeLeftovers(path_, path_ + ".bak");
                break;
            case SaveFolderLock::State::HeldByOther:
                lockedByOther_ = true;
                refuseSaves("locked", "Another copy of the game is using the save folder " +
                                          folderOf(path_) + "; this copy plays without saving.");
                break;
            case SaveFolderLock::State::Unavailable:
                // Without the lock nothing shows that this copy is alone: saving could undo
                // another copy's progress.
                lockUnavailable_ = true;
                refuseSaves("unlocked", "The save folder " + folderOf(path_) +
                                            " cannot be locked (" + lock_->reason() +
                                            "); this copy plays without saving.");
                break;
        }
        // Released only now because the message above still needs lock_->reason().
        if (!saves_) lock_.reset();
    }
    // Taken before the switch below, where refuseSaves() may turn saves_ off.
    const bool writable = saves_;

    bool useBackup = true;
    bool movedAside = false;
    const AtomicFile::ReadResult main = AtomicFile::read(path_, kMaxStoreBytes);
    switch (main.status) {
        case AtomicFile::ReadStatus::Ok:
            // A failed parse() empties both maps and sets seq_ to 0, so the backup starts from a
            // clean state.
            if (parse(main.bytes, strings_, bools_, &seq_)) {
                useBackup = false;
                break;
            }
            // A copy that may not save leaves the damaged file in place, since it could not write
            // a replacement.
            if (!writable) {
                log("UserDefault: %s is damaged", path_.c_str());
            } else if (const std::string aside = freeDamagedName(path_);
                       std::rename(path_.c_str(), aside.c_str()) == 0) {
                log("UserDefault: %s is damaged, kept as %s", path_.c_str(), aside.c_str());
                movedAside = true;
            } else {
                log("UserDefault: %s is damaged and could not be moved aside: %s", path_.c_str(),
                    std::strerror(errno));
            }
            break;
        case AtomicFile::ReadStatus::Missing:
            break;
        case AtomicFile::ReadStatus::Unreadable:
        case AtomicFile::ReadStatus::NotRegular:
        case AtomicFile::ReadStatus::TooLarge:
            // Not known to be damaged: it may hold the player's progress. Leave it alone.
            if (writable)
                refuseSaves("unreadable", "The saved progress cannot be read (" + main.reason +
                                              "). It is left as it is and not saved over; "
                                              "this copy plays without saving.");
            else
                log("UserDefault: %s", main.reason.c_str());
            break;
    }
    // Also tried when the file is missing or unreadable. seq_ then comes from the backup, and the
    // journal is compared with that number. Only when both files are missing, as on a first start,
    // is nothing logged.
    if (useBackup) {
        const std::string backup = path_ + ".bak";
        const AtomicFile::ReadResult old = AtomicFile::read(backup, kMaxStoreBytes);
        if (old.status == AtomicFile::ReadStatus::Ok && parse(old.bytes, strings_, bools_, &seq_))
            log("UserDefault: loaded the backup %s", backup.c_str());
        else if (old.status != AtomicFile::ReadStatus::Missing)
            log("UserDefault: the backup %s cannot be used either; starting empty", backup.c_str());
        else if (main.status != AtomicFile::ReadStatus::Missing)
            log("UserDefault: no backup; starting empty");
    }
    // For an unreadable, irregular or oversized file the journal is not even read; saves_ is off
    // by then, so it is not deleted below either.
    const bool recovered = (main.status == AtomicFile::ReadStatus::Ok ||
                            main.status == AtomicFile::ReadStatus::Missing) &&
                           loadJournal();
    if (saves_) {
        // A journal that was not used (empty, of an earlier boot, older than the file) never
        // will be: it would only linger.
        if (!recovered) ::unlink((path_ + ".journal").c_str());
        // Created after the old journal was read or unlinked, so the unlink cannot hit a file
        // belonging to the new object.
        journal_ = std::make_unique<SaveJournal>(path_ + ".journal");
    }
    // The file is never absent for long: what was loaded in place of a damaged one is
    // written back at once.
    if (movedAside && !recovered) {
        // A backup with number 16 goes back as save 17; with no usable backup an empty store
        // becomes save 1. A recovered journal needs no such step, as loadJournal() has already
        // submitted its image.
        ++seq_;
        storeNow(seq_, serialize(strings_, bools_, seq_));
    }
}

// A journal is left only by a process that died. It holds saves newer than the file unless
// its pages were lost (a power cut, storage that drops unwritten pages) and an older slot
// survived: its number tells.
bool UserDefault::loadJournal() {
    std::optional<SaveJournal::Entry> entry = SaveJournal::readLatest(path_ + ".journal");
    if (!entry) return false;
    // Parsed into separate maps because parse() clears its targets: a journal that is rejected
    // must not wipe what the file gave.
    Contents newer;
    if (!parse(entry->image, newer.strings, newer.bools)) return false;
    // With the file at 17, a journal at 18 is used. One at 17 holds nothing new and is dropped
    // like an older one.
    if (entry->seq <= seq_) {
        log("UserDefault: the journal holds save %llu, older than the file's %llu; not used",
            static_cast<unsigned long long>(entry->seq), static_cast<unsigned long long>(seq_));
        return false;
    }
    strings_ = std::move(newer.strings);
    bools_ = std::move(newer.bools);
    seq_ = entry->seq;
    // A copy that may not save still plays with the newer values but writes nothing.
    if (!saves_) return true;
    log("UserDefault: recovered the last saves of a game that did not end cleanly");
    storeNow(seq_, std::move(entry->image));
    return true;
}

void UserDefault::storeNow(std::uint64_t seq, std::string image) {
    if (!saves_) return;
    // The thread starts with the first save, so a store that never saves has none. The writer
    // refers to *problems_, which is why the destructor ends the writer before the members go.
    if (!writer_) writer_ = std::make_unique<StoreWriter>(path_, path_ + ".bak", *problems_);
    writer_->submit(seq, std::move(image));
}

}  // namespace eng
