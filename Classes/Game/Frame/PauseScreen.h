#pragma once

class GameLayer;

namespace eng {
class Node;
class Touch;
}  // namespace eng

// The pause screen over a running game: picture buttons taken by touch (home, restart,
// resume), the sound and music switches, the three missions and a close button. Its nodes
// hang under one background on the game layer; a closed screen has none.
class PauseScreen {
public:
    explicit PauseScreen(GameLayer& layer) : layer_(layer) {}

    void open();
    void close();
    bool isOpen() const { return background() != nullptr; }
    void touch(const eng::Touch* touch);
    void toggleSound();
    void toggleMusic();

    enum Part : int { Quit = 1, Restart, Back, SoundOn, SoundOff, MusicOn, MusicOff };
    eng::Node* part(Part which) const;  // null while closed

private:
    eng::Node* background() const;
    void addPictures(eng::Node* background);
    void addMissions(eng::Node* background);
    void showSwitches();

    GameLayer& layer_;
};
