/*
 * Plays no sound, but logs each request and tracks whether music would be playing or paused. All
 * requests pass through record(), which keeps the newest kept_ calls for count() to search.
 */
#include "eng/NullAudio.h"

#include <algorithm>

namespace eng {

void NullAudio::record(const char* op, const std::string& path, bool flag) {
    // With a limit of 0 the next line would pop from an empty list.
    if (kept_ == 0) return;
    if (calls_.size() == kept_) calls_.pop_front();
    calls_.push_back({op, path, flag});
}

void NullAudio::preloadBackgroundMusic(const std::string& path) {
    record("preloadMusic", path, false);
}

void NullAudio::playBackgroundMusic(const std::string& path, bool loop) {
    record("playMusic", path, loop);
    playing_ = true;
}

void NullAudio::stopBackgroundMusic(bool releaseData) {
    record("stopMusic", "", releaseData);
    playing_ = false;
    paused_ = false;
}

void NullAudio::pauseBackgroundMusic() {
    record("pauseMusic", "", false);
    // Only playing music can become paused, so a resume after a stop does not set playing_.
    if (playing_) paused_ = true;
    playing_ = false;
}

void NullAudio::resumeBackgroundMusic() {
    record("resumeMusic", "", false);
    if (paused_) playing_ = true;
    paused_ = false;
}

unsigned NullAudio::playEffect(const std::string& path, bool loop) {
    record("playEffect", path, loop);
    return nextEffect_++;
}

void NullAudio::stopAllEffects() {
    record("stopAllEffects", "", false);
}

void NullAudio::preloadEffect(const std::string& path) {
    record("preloadEffect", path, false);
}

std::size_t NullAudio::count(const std::string& op) const {
    // Calls that record() has already dropped are not counted.
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op; }));
}

}  // namespace eng
