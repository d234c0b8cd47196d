#pragma once

#include <vector>

namespace eng {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// The hardware back and menu keys go to every registered receiver, most recent first.
// Receivers may unregister from inside a callback.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool hasDelegate(const KeypadDelegate* delegate) const;
    void removeAllDelegates();
    void dispatchBack();
    void dispatchMenu();

private:
    template <class F>
    void dispatch(F&& f);
    std::vector<KeypadDelegate*> delegates_;
};

}  // namespace eng
