#include "eng/sdl/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "eng/Log.h"

namespace eng {
namespace {

constexpr int kEffectChannels = 32;  // the game overlaps a handful of short effects

// The mixer's entry points the game uses. On the desktop SDL2_mixer (and the many libraries its
// decoders pull in) is loaded only when a window opens sound, so that a headless run, a tool or
// a start without a sound device never maps it; the web links it in.
struct Mixer {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
};

#ifdef __EMSCRIPTEN__
bool loadMixer(Mixer& m) {
    m = Mixer{&Mix_Init,
              &Mix_Quit,
              &Mix_OpenAudio,
              &Mix_CloseAudio,
              &Mix_AllocateChannels,
              &Mix_LoadMUS,
              &Mix_FreeMusic,
              &Mix_LoadWAV_RW,
              &Mix_FreeChunk,
              &Mix_PlayMusic,
              &Mix_HaltMusic,
              &Mix_PauseMusic,
              &Mix_ResumeMusic,
              &Mix_PlayingMusic,
              &Mix_PlayChannelTimed,
              &Mix_HaltChannel};
    return true;
}
#else
template <typename Function>
bool bind(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    if (!out) log("SdlMixerAudio: SDL2_mixer lacks %s; playing silently", name);
    return out != nullptr;
}

// Loaded once and kept: unloading a library that started threads is not worth the risk.
bool loadMixer(Mixer& m) {
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        log("SdlMixerAudio: cannot load SDL2_mixer (%s); playing silently", dlerror());
        return false;
    }
    return bind(library, "Mix_Init", m.Init) && bind(library, "Mix_Quit", m.Quit) &&
           bind(library, "Mix_OpenAudio", m.OpenAudio) &&
           bind(library, "Mix_CloseAudio", m.CloseAudio) &&
           bind(library, "Mix_AllocateChannels", m.AllocateChannels) &&
           bind(library, "Mix_LoadMUS", m.LoadMUS) && bind(library, "Mix_FreeMusic", m.FreeMusic) &&
           bind(library, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
           bind(library, "Mix_FreeChunk", m.FreeChunk) &&
           bind(library, "Mix_PlayMusic", m.PlayMusic) &&
           bind(library, "Mix_HaltMusic", m.HaltMusic) &&
           bind(library, "Mix_PauseMusic", m.PauseMusic) &&
           bind(library, "Mix_ResumeMusic", m.ResumeMusic) &&
           bind(library, "Mix_PlayingMusic", m.PlayingMusic) &&
           bind(library, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
           bind(library, "Mix_HaltChannel", m.HaltChannel);
}
#endif

// The mixer, loaded on first use; null when it cannot be.
const Mixer* mixer() {
    static Mixer m;
    static const bool loaded = loadMixer(m);
    return loaded ? &m : nullptr;
}

}  // namespace

struct SdlMixerAudio::Impl {
    explicit Impl(const Mixer& mixer) : mx(mixer) {}
    const Mixer& mx;
    bool ownsAudioSubsystem = false;
    bool mixerStarted = false;
    Mix_Music* music = nullptr;  // the current (or preloaded) track
    std::string musicPath;
    bool musicPaused = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks;

    ~Impl() {
        if (mixerStarted) {
            mx.HaltChannel(-1);
            mx.HaltMusic();
        }
        for (auto& [path, chunk] : chunks) mx.FreeChunk(chunk);
        if (music) mx.FreeMusic(music);
        if (mixerStarted) {
            mx.CloseAudio();
            mx.Quit();
        }
        if (ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The track at `path`, loaded once; a different track replaces the current one.
    Mix_Music* track(const std::string& path) {
        if (music && musicPath == path) return music;
        if (music) {
            mx.HaltMusic();
            mx.FreeMusic(music);
            music = nullptr;
            musicPath.clear();
        }
        music = mx.LoadMUS(path.c_str());
        if (!music) {
            log("SdlMixerAudio: cannot load music %s (%s)", path.c_str(), SDL_GetError());
            return nullptr;
        }
        musicPath = path;
        return music;
    }

    Mix_Chunk* chunk(const std::string& path) {
        if (auto found = chunks.find(path); found != chunks.end()) return found->second;
        Mix_Chunk* loaded = mx.LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        // A file that cannot be read stays null in the cache: one log line, not one per play.
        if (!loaded) log("SdlMixerAudio: cannot load effect %s (%s)", path.c_str(), SDL_GetError());
        chunks.emplace(path, loaded);
        return loaded;
    }
};

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::create() {
    const Mixer* loaded = mixer();
    if (!loaded) return nullptr;
    const Mixer& mx = *loaded;
    auto impl = std::make_unique<Impl>(mx);
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("SdlMixerAudio: no audio (%s); playing silently", SDL_GetError());
            return nullptr;
        }
        impl->ownsAudioSubsystem = true;
    }
    if ((mx.Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        log("SdlMixerAudio: no MP3 support (%s); music stays silent", SDL_GetError());
    if (mx.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("SdlMixerAudio: no audio device (%s); playing silently", SDL_GetError());
        mx.Quit();
        // The audio part of SDL stays up until SDL_Quit: stopping it now waits for its
        // device-watching thread (a tenth of a second on ALSA) before the first frame.
        impl->ownsAudioSubsystem = false;
        return nullptr;
    }
    impl->mixerStarted = true;
    mx.AllocateChannels(kEffectChannels);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(std::move(impl)));
}

SdlMixerAudio::SdlMixerAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerAudio::~SdlMixerAudio() = default;

void SdlMixerAudio::preloadBackgroundMusic(const std::string& path) {
    // Loading a track stops the one playing, so only preload while nothing plays.
    if (!impl_->mx.PlayingMusic()) impl_->track(path);
}

void SdlMixerAudio::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* music = impl_->track(path);
    if (!music) return;
    impl_->musicPaused = false;
    if (impl_->mx.PlayMusic(music, loop ? -1 : 1) != 0)
        log("SdlMixerAudio: cannot play %s (%s)", path.c_str(), SDL_GetError());
}

void SdlMixerAudio::stopBackgroundMusic(bool releaseData) {
    impl_->mx.HaltMusic();
    impl_->musicPaused = false;
    if (releaseData && impl_->music) {
        impl_->mx.FreeMusic(impl_->music);
        impl_->music = nullptr;
        impl_->musicPath.clear();
    }
}

void SdlMixerAudio::pauseBackgroundMusic() {
    if (!impl_->mx.PlayingMusic()) return;
    impl_->mx.PauseMusic();
    impl_->musicPaused = true;
}

void SdlMixerAudio::resumeBackgroundMusic() {
    if (!impl_->musicPaused) return;
    impl_->mx.ResumeMusic();
    impl_->musicPaused = false;
}

bool SdlMixerAudio::isBackgroundMusicPlaying() const {
    return impl_->mx.PlayingMusic() != 0 && !impl_->musicPaused;
}

unsigned SdlMixerAudio::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = impl_->chunk(path);
    if (!chunk) return 0;
    const int channel = impl_->mx.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    // Every channel busy: this effect is dropped, the ones already playing go on.
    return channel < 0 ? 0u : static_cast<unsigned>(channel) + 1u;
}

void SdlMixerAudio::stopAllEffects() {
    impl_->mx.HaltChannel(-1);
}

void SdlMixerAudio::preloadEffect(const std::string& path) {
    impl_->chunk(path);
}

}  // namespace eng
