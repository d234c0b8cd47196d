/*
 * Decodes PNG pictures on a small pool of threads fed by one queue. A job enters as Queued,
 * becomes Running when a worker or a caller of finish takes it, and is Done once its result is in
 * place. The lock guards the queue and the states, while decoding runs unlocked, since a Running
 * job belongs to one thread.
 */
#include "PictureDecoder.h"

#include <algorithm>

namespace eng {
namespace {

// A few workers: a scene's pictures decode side by side, and the game keeps a core.
constexpr unsigned kMostWorkers = 3;

}  // namespace

PictureDecoder& PictureDecoder::instance() {
    static PictureDecoder decoder;
    return decoder;
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Each worker completes the decode it is in and then sees stopping_; jobs still in the queue
    // are left undecoded.
    for (std::thread& worker : workers_) worker.join();
}

void PictureDecoder::decode(PendingDecode& job) {
    job.decoded = job.image.decodePng(job.png.data(), job.png.size(), &job.error);
    job.png.clear();
    job.png.shrink_to_fit();
}

std::shared_ptr<PendingDecode> PictureDecoder::submit(std::vector<std::uint8_t> png) {
    auto job = std::make_shared<PendingDecode>();
    job->png = std::move(png);
#ifdef __EMSCRIPTEN__
    decode(*job);
    job->state = PendingDecode::State::Done;
#else
    {
        std::lock_guard<std::mutex> hold(lock_);
        queue_.push_back(job);
        // One thread is started per submit until the target is reached: 8 hardware threads give 4,
        // clamped to 3, and an unknown count of 0 gives 1.
        const unsigned wanted =
            std::clamp(std::thread::hardware_concurrency() / 2, 1u, kMostWorkers);
        if (workers_.size() < wanted) workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
#endif
    return job;
}

void PictureDecoder::finish(PendingDecode& job) {
    std::unique_lock<std::mutex> hold(lock_);
    // Queued means the job is still in queue_, because both change under one lock; the erase below
    // relies on that, so `job` must come from submit.
    if (job.state == PendingDecode::State::Queued) {
        // Taken from the queue and decoded here: no worker will see it.
        queue_.erase(std::find_if(queue_.begin(), queue_.end(),
                                  [&job](const auto& queued) { return queued.get() == &job; }));
        job.state = PendingDecode::State::Running;
        hold.unlock();
        decode(job);
        hold.lock();
        job.state = PendingDecode::State::Done;
        return;
    }
    done_.wait(hold, [&job] { return job.state == PendingDecode::State::Done; });
}

void PictureDecoder::work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        // This reference keeps the job alive through the unlocked decode even if the submitter
        // drops its own.
        const std::shared_ptr<PendingDecode> job = std::move(queue_.front());
        queue_.pop_front();
        job->state = PendingDecode::State::Running;
        hold.unlock();
        decode(*job);
        hold.lock();
        job->state = PendingDecode::State::Done;
        // Waiters for different jobs share done_, so all are woken and each checks its own job's
        // state.
        done_.notify_all();
    }
}

}  // namespace eng
