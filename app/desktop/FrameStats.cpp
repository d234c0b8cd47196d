/*
 * Collects the time of each frame and writes a JSON summary at the end. recordFrame stores the
 * time for the quantiles and also adds it to the current window, which shows how speed, memory and
 * object counts drift over a long session. write only reads this data, so it may be called more
 * than once.
 */
#include "FrameStats.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

FrameStats::FrameStats() {
    // Room for 131072 frames, about 36 minutes at 60 per second, before the vector has to grow and
    // copy during play.
    frameMs_.reserve(1 << 17);
}

// The second number in statm is the resident size in pages; with 4096-byte pages each counts 4 KB.
// Returns 0 if it can't be read.
long FrameStats::currentRssKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void FrameStats::recordFrame(double frameMs, std::size_t liveActors, std::size_t liveNodes) {
    frameMs_.push_back(static_cast<float>(frameMs));
    // Opens a window at frames 0, 3600, 7200 and so on. Since frame 0 opens one, back() below
    // always has an element.
    if (frames_ % kWindowFrames == 0) windows_.push_back(Window{frames_});
    Window& w = windows_.back();
    w.sumMs += frameMs;
    w.maxMs = std::max(w.maxMs, frameMs);
    ++w.count;
    // Overwritten each frame, so a window reports the counts of its last frame.
    w.actors = liveActors;
    w.nodes = liveNodes;
    // Reading memory opens a file, so it is sampled every 600 frames and not on each one.
    if (w.count == 1 || frames_ % 600 == 0) {
        w.rssKb = currentRssKb();
        peakRssKb_ = std::max(peakRssKb_, w.rssKb);
    }
    ++frames_;
}

bool FrameStats::write(const std::string& path, double wallSeconds) const {
    std::vector<float> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    auto quantile = [&](double q) -> double {
        if (sorted.empty()) return 0.0;
        // The index is capped for q near 1. With 5 frames, p50 gives 2.5, cut to 2, the third
        // smallest.
        const std::size_t i =
            std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()));
        return sorted[i];
    };
    const long finalRss = currentRssKb();
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out) return false;
    std::fprintf(out,
                 "{\"frames\": %ld, \"sim_seconds\": %.3f, \"wall_seconds\": %.3f, \"runs\": %d,\n"
                 " \"frame_ms\": {\"p50\": %.4f, \"p99\": %.4f, \"max\": %.4f},\n"
                 " \"rss_kb\": {\"peak\": %ld, \"final\": %ld},\n \"windows\": [",
                 frames_, static_cast<double>(frames_) / 60.0, wallSeconds, runs_, quantile(0.5),
                 quantile(0.99), sorted.empty() ? 0.0 : sorted.back(),
                 std::max(peakRssKb_, finalRss), finalRss);
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        const Window& w = windows_[i];
        std::fprintf(out,
                     "%s\n  {\"frame\": %ld, \"mean_frame_ms\": %.4f, \"max_frame_ms\": %.4f, "
                     "\"live_actors\": %zu, \"live_nodes\": %zu, \"rss_kb\": %ld}",
                     i ? "," : "", w.frame, w.count ? w.sumMs / w.count : 0.0, w.maxMs, w.actors,
                     w.nodes, w.rssKb);
    }
    std::fprintf(out, "]}\n");
    // Buffered output may fail only when it is flushed, so closing decides the result.
    return std::fclose(out) == 0;
}
