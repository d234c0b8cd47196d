#pragma once

#include <optional>
#include <string>

namespace eng {

// Crash-safe replacement of a small file: at every moment either the old or the new
// contents are on disk under `path` (or, for an instant, only under `backupPath`).
class AtomicFile {
public:
    // Writes `bytes` to "<path>.tmp" and syncs it, keeps the current file as `backupPath`,
    // renames the temporary file over `path` and syncs the directory.
    static bool replace(const std::string& path, const std::string& bytes,
                        const std::string& backupPath);
    // Whole-file read; nullopt when the file does not exist or cannot be read.
    static std::optional<std::string> read(const std::string& path);
};

}  // namespace eng
