#pragma once

#include <vector>

namespace eng {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    // Escape or a gamepad's east button: "step back" (close what is on top). Unlike a phone's
    // back key it never ends the game by itself: a receiver without anything to close ignores it.
    virtual void keyCancelClicked() {}
    // Enter with no button in focus: the screen's main action, if it has one.
    virtual void keyConfirmClicked() {}
    // A gamepad's start button.
    virtual void keyPauseClicked() {}
};

// The hardware back and menu keys, and the keyboard's and gamepad's cancel, confirm and pause,
// go to every registered receiver, most recent first. Receivers may unregister from inside a
// callback.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool hasDelegate(const KeypadDelegate* delegate) const;
    void removeAllDelegates();
    void dispatchBack();
    void dispatchMenu();
    void dispatchCancel();
    void dispatchConfirm();
    void dispatchPause();

    // A keyboard or gamepad plays (the desktop shell says so): screens that explain the
    // controls name the keys too.
    void setKeysAttached(bool attached) { keysAttached_ = attached; }
    bool keysAttached() const { return keysAttached_; }

private:
    template <class F>
    void dispatch(F&& f);
    std::vector<KeypadDelegate*> delegates_;
    bool keysAttached_ = false;
};

}  // namespace eng
