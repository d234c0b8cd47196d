#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "eng/AudioEngine.h"

namespace eng {

// One looping background track (MP3) and overlapping effects (WAV) through SDL2_mixer.
class SdlMixerAudio : public AudioEngine {
public:
    // Null (and a log line) when no audio device can be opened.
    static std::unique_ptr<SdlMixerAudio> create();
    ~SdlMixerAudio() override;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;

    struct Impl;

private:
    explicit SdlMixerAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
