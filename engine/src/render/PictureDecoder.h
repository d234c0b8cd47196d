#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "eng/Image.h"

namespace eng {

// One picture's decode, handed from the game's thread to a worker and back.
struct PendingDecode {
    std::vector<std::uint8_t> png;
    Image image;
    std::string error;  // why it did not decode; logged by the game's thread
    bool decoded = false;
    enum class State { Queued, Running, Done } state = State::Queued;  // under the decoder's lock
};

// Decodes pictures on worker threads ahead of their first draw, so that the frame that draws a
// picture finds its pixels ready. The web has no threads: there a picture decodes at once, on
// the game's thread, when it is handed over.
class PictureDecoder {
public:
    static PictureDecoder& instance();
    ~PictureDecoder();

    std::shared_ptr<PendingDecode> submit(std::vector<std::uint8_t> png);
    // Returns when `job` is done; a job no worker has started yet is decoded here at once rather
    // than waited for behind others.
    void finish(PendingDecode& job);

private:
    PictureDecoder() = default;
    static void decode(PendingDecode& job);
    void work();

    std::mutex lock_;
    std::condition_variable wake_, done_;
    std::deque<std::shared_ptr<PendingDecode>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace eng
