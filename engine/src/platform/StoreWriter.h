#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/SaveProblems.h"

namespace eng {

// The thread that makes saves durable: it always writes the newest whole image it was given
// (older ones that it never got to are skipped), with AtomicFile::replace. A failed write is
// reported to `problems` and tried again after a pause that grows to a few seconds; the
// image stays in memory until it is written.
class StoreWriter {
public:
    StoreWriter(std::string path, std::string backupPath, SaveProblems& problems);
    // Makes one last attempt when the newest image is not written yet, then stops.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void submit(std::uint64_t seq, std::string image);
    // Waits until the newest image is on disk (true) or an attempt at it failed (false).
    bool waitStored();
    std::uint64_t storedSeq() const;

private:
    void run();

    const std::string path_, backupPath_;
    SaveProblems& problems_;

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::shared_ptr<const std::string> latest_;
    std::uint64_t latestSeq_ = 0, storedSeq_ = 0;
    std::uint64_t attempts_ = 0;  // finished attempts, successful or not
    bool failing_ = false, stop_ = false;
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::milliseconds pause_;
    std::thread thread_;
};

}  // namespace eng
