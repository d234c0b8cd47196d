#pragma once

// Input the built-in player sends, in design pixels (origin bottom-left).
class DesignInput {
public:
    virtual ~DesignInput() = default;
    virtual void touchDown(float x, float y) = 0;
    virtual void touchUp(float x, float y) = 0;
    void tap(float x, float y) {
        touchDown(x, y);
        touchUp(x, y);
    }
};

// A built-in player: starts runs from the title screen, closes the first-run help, jumps over
// gaps and enemies, spins the lucky wheel and leaves the result screen by restart. It reads the
// game's state once per frame, before the frame runs.
class Autoplay {
public:
    void beforeFrame(DesignInput& input);

private:
    long frame_ = 0;
    long holdUntil_ = -1;  // frame at which a held jump is released
    long nextMenuTap_ = 0;
    bool holding_ = false;
};
