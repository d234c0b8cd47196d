#include "eng/KeypadDispatcher.h"

#include <algorithm>

namespace eng {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (delegate && !hasDelegate(delegate)) delegates_.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    std::erase(delegates_, delegate);
}

void KeypadDispatcher::removeAllDelegates() {
    delegates_.clear();
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

template <class F>
void KeypadDispatcher::dispatch(F&& f) {
    // Most recent first, over a snapshot: a receiver may unregister itself or others from its
    // callback; those removed are skipped, those added wait for the next key.
    const std::vector<KeypadDelegate*> snapshot(delegates_.rbegin(), delegates_.rend());
    for (KeypadDelegate* d : snapshot)
        if (hasDelegate(d)) f(*d);
}

void KeypadDispatcher::dispatchBack() {
    dispatch([](KeypadDelegate& d) { d.keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenu() {
    dispatch([](KeypadDelegate& d) { d.keyMenuClicked(); });
}

void KeypadDispatcher::dispatchCancel() {
    dispatch([](KeypadDelegate& d) { d.keyCancelClicked(); });
}

void KeypadDispatcher::dispatchConfirm() {
    dispatch([](KeypadDelegate& d) { d.keyConfirmClicked(); });
}

void KeypadDispatcher::dispatchPause() {
    dispatch([](KeypadDelegate& d) { d.keyPauseClicked(); });
}

}  // namespace eng
