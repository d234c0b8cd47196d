#pragma once

#include <array>
#include <string>

enum MusicType : int {
    MUSIC_MAINMENU = 0,
    MUSIC_BEGINNER = 1,
    MUSIC_EXPERT = 2,
    MUSIC_VICTORY = 3,
};

enum SoundType : int {
    SOUND_JUMPDOWN = 0,
    SOUND_COIN = 1,
    SOUND_ENEMYBREAK = 2,
    SOUND_PAGE2 = 3,
    SOUND_BELL = 4,
    SOUND_STAMP = 5,
    SOUND_BOXBREAK = 6,
};

// The game's one entry to the audio engine, with the two switches (save keys 44 and 45).
// Callers test the switches; play and stop always act.
class MusicManager {
public:
    static MusicManager* instance();

    void preloadMenuMusic();
    void playMusic(int type, bool loop);
    void playSound(int type);
    void playSound(int type, bool loop);
    void stopMusic();
    void stopSound();
    // Re-reads the switches from the save store (tests; a fresh process reads them once).
    void reloadSwitches();

    bool musicOn = true;
    bool soundOn = true;

private:
    MusicManager();
    // The full path of a sound effect, resolved once per asset root: effects play during the
    // run, where no path work belongs.
    const std::string& soundPath(int type, const char* file);

    std::string soundRoot_;  // the asset root the paths below were resolved under
    std::array<std::string, SOUND_BOXBREAK + 1> soundPaths_;
};
