// The sound backend is loaded when sound is opened, not with the program: a run that never opens
// sound (headless, a tool, these tests until here) does not map SDL2_mixer and its decoders.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>

#include "eng/sdl/SdlMixerAudio.h"

namespace {

bool mixerMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libSDL2_mixer") != std::string::npos) return true;
    return false;
}

TEST(SdlMixerAudio, LoadsTheMixerOnlyWhenSoundOpens) {
    EXPECT_FALSE(mixerMapped()) << "SDL2_mixer was loaded with the program";
    // SDL's silent driver stands in for a sound card.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<eng::SdlMixerAudio> audio = eng::SdlMixerAudio::create();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(mixerMapped());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect("/nonexistent/effect.wav", false), 0u);
    audio.reset();
    SDL_Quit();
}

}  // namespace
