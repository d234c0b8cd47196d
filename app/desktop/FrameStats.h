#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Frame statistics for --stats: the work of every frame (update and draw), memory, and one
// summary per window of 3600 frames with the live actor and node counts.
class FrameStats {
public:
    static constexpr long kWindowFrames = 3600;

    FrameStats();
    void recordFrame(double frameMs, std::size_t liveActors, std::size_t liveNodes);
    void countRun() { ++runs_; }
    long frames() const { return frames_; }
    int runs() const { return runs_; }
    bool write(const std::string& path, double wallSeconds) const;

    static long currentRssKb();

private:
    struct Window {
        long frame;
        double sumMs = 0, maxMs = 0;
        long count = 0;
        std::size_t actors = 0, nodes = 0;
        long rssKb = 0;
    };
    std::vector<float> frameMs_;
    std::vector<Window> windows_;
    long frames_ = 0;
    int runs_ = 0;
    long peakRssKb_ = 0;
};
