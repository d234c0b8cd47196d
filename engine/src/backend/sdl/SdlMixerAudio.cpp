#include "eng/sdl/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "eng/Log.h"

namespace eng {
namespace {

constexpr int kEffectChannels = 32;  // the game overlaps a handful of short effects

}  // namespace

struct SdlMixerAudio::Impl {
    bool ownsAudioSubsystem = false;
    bool mixerStarted = false;
    Mix_Music* music = nullptr;  // the current (or preloaded) track
    std::string musicPath;
    bool musicPaused = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks;

    ~Impl() {
        if (mixerStarted) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
        }
        for (auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
        if (mixerStarted) {
            Mix_CloseAudio();
            Mix_Quit();
        }
        if (ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The track at `path`, loaded once; a different track replaces the current one.
    Mix_Music* track(const std::string& path) {
        if (music && musicPath == path) return music;
        if (music) {
            Mix_HaltMusic();
            Mix_FreeMusic(music);
            music = nullptr;
            musicPath.clear();
        }
        music = Mix_LoadMUS(path.c_str());
        if (!music) {
            log("SdlMixerAudio: cannot load music %s (%s)", path.c_str(), Mix_GetError());
            return nullptr;
        }
        musicPath = path;
        return music;
    }

    Mix_Chunk* chunk(const std::string& path) {
        if (auto found = chunks.find(path); found != chunks.end()) return found->second;
        Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
        // A file that cannot be read stays null in the cache: one log line, not one per play.
        if (!loaded) log("SdlMixerAudio: cannot load effect %s (%s)", path.c_str(), Mix_GetError());
        chunks.emplace(path, loaded);
        return loaded;
    }
};

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::create() {
    auto impl = std::make_unique<Impl>();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("SdlMixerAudio: no audio (%s); playing silently", SDL_GetError());
            return nullptr;
        }
        impl->ownsAudioSubsystem = true;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        log("SdlMixerAudio: no MP3 support (%s); music stays silent", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("SdlMixerAudio: no audio device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        return nullptr;
    }
    impl->mixerStarted = true;
    Mix_AllocateChannels(kEffectChannels);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(std::move(impl)));
}

SdlMixerAudio::SdlMixerAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerAudio::~SdlMixerAudio() = default;

void SdlMixerAudio::preloadBackgroundMusic(const std::string& path) {
    // Loading a track stops the one playing, so only preload while nothing plays.
    if (!Mix_PlayingMusic()) impl_->track(path);
}

void SdlMixerAudio::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* music = impl_->track(path);
    if (!music) return;
    impl_->musicPaused = false;
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
        log("SdlMixerAudio: cannot play %s (%s)", path.c_str(), Mix_GetError());
}

void SdlMixerAudio::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    impl_->musicPaused = false;
    if (releaseData && impl_->music) {
        Mix_FreeMusic(impl_->music);
        impl_->music = nullptr;
        impl_->musicPath.clear();
    }
}

void SdlMixerAudio::pauseBackgroundMusic() {
    if (!Mix_PlayingMusic()) return;
    Mix_PauseMusic();
    impl_->musicPaused = true;
}

void SdlMixerAudio::resumeBackgroundMusic() {
    if (!impl_->musicPaused) return;
    Mix_ResumeMusic();
    impl_->musicPaused = false;
}

bool SdlMixerAudio::isBackgroundMusicPlaying() const {
    return Mix_PlayingMusic() != 0 && !impl_->musicPaused;
}

unsigned SdlMixerAudio::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = impl_->chunk(path);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Every channel busy: this effect is dropped, the ones already playing go on.
    return channel < 0 ? 0u : static_cast<unsigned>(channel) + 1u;
}

void SdlMixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlMixerAudio::preloadEffect(const std::string& path) {
    impl_->chunk(path);
}

}  // namespace eng
