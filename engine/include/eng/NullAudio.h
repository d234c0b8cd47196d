#pragma once

#include <string>
#include <vector>

#include "eng/AudioEngine.h"

namespace eng {

// Plays nothing and records every call, so tests can assert on them.
class NullAudio : public AudioEngine {
public:
    struct Call {
        std::string op;  // "preloadMusic", "playMusic", "stopMusic", "pauseMusic",
                         // "resumeMusic", "playEffect", "stopAllEffects", "preloadEffect"
        std::string path;
        bool flag = false;  // loop, or releaseData for stopMusic
    };

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return playing_; }
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    std::size_t count(const std::string& op) const;

private:
    std::vector<Call> calls_;
    bool playing_ = false;
    bool paused_ = false;  // paused while playing: resume plays again
    unsigned nextEffect_ = 1;
};

}  // namespace eng
