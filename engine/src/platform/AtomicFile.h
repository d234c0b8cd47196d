#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Crash-safe replacement and careful reading of a small file.
class AtomicFile {
public:
    enum class ReadStatus {
        Ok,
        Missing,     // no such file
        Unreadable,  // exists, but opening or reading it failed (permissions, I/O error)
        NotRegular,  // a directory, FIFO, device, link or anything else that is not a plain file
        TooLarge,    // bigger than the cap; not read
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string bytes;   // the whole file when Ok
        std::string reason;  // why it could not be read, for the player and the log
    };

    // Reads a regular file of at most `cap` bytes whole. Never blocks on a FIFO and never
    // follows a link (a link is NotRegular).
    static ReadResult read(const std::string& path, std::size_t cap);

    // Writes `bytes` to a uniquely named temporary file beside `path`, syncs it and renames
    // it over `path` (which is therefore never missing), syncs the directory, and only then
    // makes the file it replaced the new `backupPath`. On failure nothing already on disk
    // changes and `failure` says which step failed and why.
    struct Failure {
        std::string kind;  // the step and its cause, without file names: groups repeats
        std::string text;  // the step, the file and the cause
    };
    static bool replace(const std::string& path, const std::string& bytes,
                        const std::string& backupPath, Failure& failure);

    // Deletes temporary files that a killed process left beside `path`. Only the holder of
    // the save folder's lock may call it.
    static void removeLeftovers(const std::string& path, const std::string& backupPath);

    // A unique name beside `path` for a file that is being made.
    static std::string temporaryName(const std::string& path);
};

}  // namespace eng
