/*
 * Writes store images to disk on a thread of its own. submit() replaces the pending image, run()
 * picks it up and writes it with the mutex released, and waitStored() sleeps until run() announces
 * a result. Work is pending while latestSeq_ is above storedSeq_, so sequence numbers must grow.
 */
#include "platform/StoreWriter.h"

#include "platform/AtomicFile.h"

namespace eng {
namespace {
constexpr std::chrono::milliseconds kFirstPause{200};
constexpr std::chrono::milliseconds kLongestPause{5000};
}  // namespace

// thread_ is the last member declared, so all that run() uses is initialised before the thread
// starts.
StoreWriter::StoreWriter(std::string path, std::string backupPath, SaveProblems& problems)
    : path_(std::move(path)),
      backupPath_(std::move(backupPath)),
      problems_(problems),
      pause_(kFirstPause),
      thread_([this] { run(); }) {}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StoreWriter::submit(std::uint64_t seq, std::string image) {
    auto shared = std::make_shared<const std::string>(std::move(image));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        latest_ = std::move(shared);
        latestSeq_ = seq;
    }
    wake_.notify_one();
}

bool StoreWriter::waitStored() {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t target = latestSeq_;
    if (storedSeq_ >= target) return true;
    const std::uint64_t attemptsBefore = attempts_;
    retryAt_ = {};  // a waiting caller does not sit out the pause after a failure
    wake_.notify_one();
    done_.wait(lock,
               [&] { return storedSeq_ >= target || (failing_ && attempts_ > attemptsBefore); });
    return storedSeq_ >= target;
}

std::uint64_t StoreWriter::storedSeq() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return storedSeq_;
}

void StoreWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (latestSeq_ <= storedSeq_) {
            if (stop_) return;
            wake_.wait(lock);
            continue;
        }
        // Stopping skips the pause, so the destructor is not held up by it.
        if (failing_ && !stop_ && std::chrono::steady_clock::now() < retryAt_) {
            wake_.wait_until(lock, retryAt_);
            continue;
        }
        // This copy keeps the image alive while submit() may replace latest_ during the write.
        const std::shared_ptr<const std::string> image = latest_;
        const std::uint64_t seq = latestSeq_;
        lock.unlock();
        AtomicFile::Failure reason;
        const bool ok = AtomicFile::replace(path_, *image, backupPath_, reason);
        lock.lock();
        ++attempts_;
        if (ok) {
            storedSeq_ = seq;
            failing_ = false;
            pause_ = kFirstPause;
        } else {
            problems_.add(reason.kind, reason.text);
            failing_ = true;
            retryAt_ = std::chrono::steady_clock::now() + pause_;
            // Repeated failures wait 200, 400, 800, 1600, 3200 and then 5000 ms.
            pause_ = std::min(pause_ * 2, kLongestPause);
        }
        done_.notify_all();
        // After a failure a stopping thread gives up, or join() could wait forever.
        if (!ok && stop_) return;
    }
}

}  // namespace eng
