/*
 * Replaces a small file so that a crash leaves either the old or the new content under its name,
 * and reads one back with its type and size checked. A replacement goes through a temporary file,
 * a rename and a sync of the folder; the old content is held under a second name meanwhile and
 * becomes the backup last. Failures are reported through errno, so messages are built before any
 * clean-up call can overwrite it.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "eng/Log.h"

namespace eng {
namespace {

constexpr const char* kTempInfix = ".tmp.";

std::string failure(const char* step, const std::string& file) {
    return std::string(step) + " " + file + ": " + std::strerror(errno);
}

// Both texts read errno, so call this straight after the step that failed.
AtomicFile::Failure failed(const char* step, const std::string& file) {
    return {std::string(step) + ": " + std::strerror(errno), failure(step, file)};
}

// write may accept only part of the data, so the loop goes on from done until all bytes are out; a
// call interrupted by a signal is repeated.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno; EIO gives the caller's message a cause.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Said once: a folder without hard links (some memory cards) would say it at every save.
void noBackup(const std::string& path) {
    static std::atomic<bool> said{false};
    if (!said.exchange(true))
        log("AtomicFile: cannot keep a backup of %s: %s", path.c_str(), std::strerror(errno));
}

// A bare name has no parent part and stands for the current folder: "a/b" gives "a", "b" gives
// ".".
std::string directoryOf(const std::string& path) {
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    return dir.empty() ? "." : dir.string();
}

// Syncing a file does not by itself make its directory entry durable; the folder needs its own
// fsync after a rename.
bool syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    // close may change errno, and the caller reports the cause of the fsync.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

// Writes and syncs a new file; removes it again on failure.
bool writeNewFile(const std::string& file, const std::string& bytes, AtomicFile::Failure& reason) {
    // O_EXCL fails if the name is taken, so the unlinks below can only hit a file created here.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = failed("cannot create", file);
        return false;
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        reason = failed("cannot write", file);
        ::close(fd);
        ::unlink(file.c_str());
        return false;
    }
    // close can report a late write error, so the file counts as written only after it succeeds.
    if (::close(fd) != 0) {
        reason = failed("cannot write", file);
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

}  // namespace

// The process id keeps processes apart and the atomic counter keeps threads and calls apart: "a"
// in process 42 gives "a.tmp.42.1" first, then "a.tmp.42.2".
std::string AtomicFile::temporaryName(const std::string& path) {
    static std::atomic<unsigned long> counter{0};
    return path + kTempInfix + std::to_string(::getpid()) + "." + std::to_string(++counter);
}

bool AtomicFile::replace(const std::string& path, const std::string& bytes,
                         const std::string& backupPath, Failure& reason) {
    const std::string tmp = temporaryName(path);
    if (!writeNewFile(tmp, bytes, reason)) return false;

    // A second name for the current file, so that it can become the backup once the new
    // file is in place; the old backup stays until then.
    std::string previous = temporaryName(backupPath);
    if (::link(path.c_str(), previous.c_str()) != 0) {
        // ENOENT is the normal case of a first save with nothing to back up. Any other error costs
        // only the backup; an empty previous tells the later steps to skip it.
        if (errno != ENOENT) noBackup(path);
        previous.clear();
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        reason = failed("cannot replace", path);
        ::unlink(tmp.c_str());
        if (!previous.empty()) ::unlink(previous.c_str());
        return false;
    }
    const std::string dir = directoryOf(path);
    if (!syncDirectory(dir)) {
        reason = failed("cannot sync the folder", dir);
        if (!previous.empty()) ::unlink(previous.c_str());
        return false;  // in place, but not yet known to survive a power cut: tried again
    }
    // The old backup is overwritten only after the new file is synced in place. A failure here is
    // logged but does not fail the save.
    if (!previous.empty() && std::rename(previous.c_str(), backupPath.c_str()) != 0) {
        noBackup(path);
        ::unlink(previous.c_str());
    }
    return true;
}

void AtomicFile::removeLeftovers(const std::string& path, const std::string& backupPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = directoryOf(path);
    for (const std::string& base : {path, backupPath}) {
        // The infix is part of the match: for "a" the prefix is "a.tmp.", which spares "a" itself
        // and "a.bak".
        const std::string prefix = fs::path(base).filename().string() + kTempInfix;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // A failed removal sets ec, which also ends the scan for this base.
            if (name.compare(0, prefix.size(), prefix) == 0) fs::remove(it->path(), ec);
        }
    }
}

AtomicFile::ReadResult AtomicFile::read(const std::string& path, std::size_t cap) {
    ReadResult result;
    // O_NONBLOCK: opening a FIFO must not wait for a writer. O_NOFOLLOW: a link is not the
    // file itself, and replacing the file would replace the link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        // The result starts out as Missing, so it can be returned as it is.
        if (errno == ENOENT) return result;
        const int error = errno;
        // With O_NOFOLLOW a link fails to open; lstat looks at the link itself and tells this case
        // from a permission or I/O error. It may change errno, hence the saved copy.
        struct stat st {};
        const bool special = ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
        result.status = special ? ReadStatus::NotRegular : ReadStatus::Unreadable;
        errno = error;
        result.reason = special ? path + " is not a regular file" : failure("cannot open", path);
        return result;
    }
    struct stat st {};
    // A directory opens without error for reading, so the type is checked here, on the open
    // descriptor rather than on a name that could meanwhile mean another file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.status = ReadStatus::NotRegular;
        result.reason = path + " is not a regular file";
        ::close(fd);
        return result;
    }
    if (static_cast<unsigned long long>(st.st_size) > cap) {
        result.status = ReadStatus::TooLarge;
        result.reason = path + " is larger than " + std::to_string(cap) + " bytes";
        ::close(fd);
        return result;
    }
    std::string bytes;
    char chunk[8192];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = ReadStatus::Unreadable;
            result.reason = failure("cannot read", path);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        // The file may have grown since fstat, so the cap is checked again per chunk: with a cap
        // of 10000, 8192 bytes pass, and 2000 more make 10192 and stop the read. Exactly 10000
        // would pass.
        if (bytes.size() + static_cast<std::size_t>(n) > cap) {
            result.status = ReadStatus::TooLarge;
            result.reason = path + " is larger than " + std::to_string(cap) + " bytes";
            ::close(fd);
            return result;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace eng
