/*
 * Turns music and sound numbers into file names and passes them to the audio engine; a number
 * outside its list plays nothing. Music paths are resolved on each call, while effect paths are
 * kept in an array and resolved again when the asset root changes.
 */
#include "Resource/MusicManager.h"

#include <iterator>

#include "Frame/GameInfo.h"
#include "Progress/RoleData.h"
#include "eng/AudioEngine.h"
#include "eng/FileUtils.h"

namespace {

// The position in this list is the MusicType value, so the order must follow the enum.
constexpr const char* kMusicFiles[] = {
    "music/music_mainmenu.mp3",
    "music/music_beginner.mp3",
    "music/music_expert.mp3",
    "music/music_victory.mp3",
};

constexpr const char* kSoundFiles[] = {
    "music/sound_jumpdown.wav", "music/sound_coin.wav", "music/sound_enemybreak.wav",
    "music/sound_page2.wav",    "music/sound_bell.wav", "music/sound_stamp.wav",
    "music/sound_boxbreak.wav",
};
// Catches a sound file missing from the list or one too many, but not two entries in the wrong
// order.
static_assert(std::size(kSoundFiles) == SOUND_BOXBREAK + 1);

template <std::size_t N>
const char* fileFor(const char* const (&files)[N], int type) {
    if (type < 0 || static_cast<std::size_t>(type) >= N) return nullptr;
    return files[type];
}

std::string fullPath(const char* file) {
    return eng::FileUtils::instance().fullPathForFilename(file);
}

}  // namespace

MusicManager* MusicManager::instance() {
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static MusicManager* manager = new MusicManager();
    return manager;
}

MusicManager::MusicManager() {
    reloadSwitches();
}

void MusicManager::reloadSwitches() {
    RoleData* role = GameInfo::instance()->getRole();
    // The save keeps "off" flags, so 0 means on. Without a role both switches are on.
    musicOn = !role || role->loadDataByKey(KEY_MUSIC_OFF) == 0;
    soundOn = !role || role->loadDataByKey(KEY_SOUND_OFF) == 0;
}

void MusicManager::preloadMenuMusic() {
    for (int type : {MUSIC_BEGINNER, MUSIC_MAINMENU, MUSIC_VICTORY, MUSIC_EXPERT})
        eng::AudioEngine::instance().preloadBackgroundMusic(fullPath(kMusicFiles[type]));
}

void MusicManager::playMusic(int type, bool loop) {
    if (const char* file = fileFor(kMusicFiles, type))
        eng::AudioEngine::instance().playBackgroundMusic(fullPath(file), loop);
}

void MusicManager::playSound(int type) {
    playSound(type, false);
}

void MusicManager::playSound(int type, bool loop) {
    if (const char* file = fileFor(kSoundFiles, type))
        eng::AudioEngine::instance().playEffect(soundPath(type, file), loop);
}

const std::string& MusicManager::soundPath(int type, const char* file) {
    const std::string& root = eng::FileUtils::instance().getAssetRoot();
    if (root != soundRoot_) {
        // Every effect at once: the first one to play need not be the only one resolved.
        soundRoot_ = root;
        for (std::size_t i = 0; i < soundPaths_.size(); ++i)
            soundPaths_[i] = fullPath(kSoundFiles[i]);
    }
    // The index is in range because playSound has already had the type accepted by fileFor; any
    // new caller must check it too.
    std::string& path = soundPaths_[static_cast<std::size_t>(type)];
    if (path.empty()) path = fullPath(file);  // a refused name is tried (and logged) again
    return path;
}

void MusicManager::stopMusic() {
    eng::AudioEngine::instance().stopBackgroundMusic(true);
}

void MusicManager::stopSound() {
    eng::AudioEngine::instance().stopAllEffects();
}
