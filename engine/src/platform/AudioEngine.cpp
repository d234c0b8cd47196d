#include "eng/AudioEngine.h"

#include "eng/NullAudio.h"

namespace eng {
namespace {

std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<NullAudio>();
    return engine;
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    return *installed();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // Never leave the game without an engine: null puts the silent one back.
    installed() = engine ? std::move(engine) : std::make_unique<NullAudio>();
}

}  // namespace eng
