#include "eng/NullAudio.h"

#include <algorithm>

namespace eng {

void NullAudio::preloadBackgroundMusic(const std::string& path) {
    calls_.push_back({"preloadMusic", path, false});
}

void NullAudio::playBackgroundMusic(const std::string& path, bool loop) {
    calls_.push_back({"playMusic", path, loop});
    playing_ = true;
}

void NullAudio::stopBackgroundMusic(bool releaseData) {
    calls_.push_back({"stopMusic", "", releaseData});
    playing_ = false;
    paused_ = false;
}

void NullAudio::pauseBackgroundMusic() {
    calls_.push_back({"pauseMusic", "", false});
    if (playing_) paused_ = true;
    playing_ = false;
}

void NullAudio::resumeBackgroundMusic() {
    calls_.push_back({"resumeMusic", "", false});
    if (paused_) playing_ = true;
    paused_ = false;
}

unsigned NullAudio::playEffect(const std::string& path, bool loop) {
    calls_.push_back({"playEffect", path, loop});
    return nextEffect_++;
}

void NullAudio::stopAllEffects() {
    calls_.push_back({"stopAllEffects", "", false});
}

void NullAudio::preloadEffect(const std::string& path) {
    calls_.push_back({"preloadEffect", path, false});
}

std::size_t NullAudio::count(const std::string& op) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op; }));
}

}  // namespace eng
