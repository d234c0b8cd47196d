#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "eng/AudioEngine.h"

namespace eng {

// Plays nothing. The game's own instance (no audio device, or a mixer that failed) keeps
// nothing of the calls; a test asks for a recording of the newest calls to assert on them.
class NullAudio : public AudioEngine {
public:
    static constexpr std::size_t kRecordForTests = 4096;  // calls kept; older ones are dropped

    explicit NullAudio(std::size_t keptCalls = 0) : kept_(keptCalls) {}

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

    const std::deque<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    std::size_t count(const std::string& op) const;

private:
    void record(const char* op, const std::string& path, bool flag);

    std::size_t kept_;
    std::deque<Call> calls_;
    bool playing_ = false;
    bool paused_ = false;  // paused while playing: resume plays again
    unsigned nextEffect_ = 1;
};

}  // namespace eng
