#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "eng/Geometry.h"
#include "eng/Node.h"
#include "eng/Ref.h"
#include "eng/Texture2D.h"

namespace eng {

class FocusScan;
class Renderer;
struct QuadCommand;
class ScrollView;

// A button keyboard or gamepad focus can land on: an item of a menu, or a node the game marked
// with setFocusTarget.
struct FocusCandidate {
    Node* node = nullptr;
    Rect rect;                       // world (design) space
    ScrollView* scroller = nullptr;  // the innermost scroll view around it, or null
    bool inView = true;              // false: scrolled out of its scroll view's window
};

enum class FocusDirection { Up, Down, Left, Right };

// Keyboard and gamepad focus over the buttons a touch could reach now: enabled, visible menu
// items and focus targets whose centre a touch would reach (no swallowing receiver in front
// of it, inside every scroll view's window around it). Arrows pick the nearest button in their
// direction, Tab the next in reading order; a button scrolled out of its list is scrolled in
// when focus goes to it. Nothing is focused, and no ring drawn, until the player navigates
// (the first arrow goes its way from the middle of the screen, the first Tab to the first
// button). When the focused button goes away focus passes to a button that took its place, or
// else is dropped: a button covered by a popup gets it back once it can be reached again (the
// popup closed); on a new screen the next navigation starts afresh.
class FocusNavigator {
public:
    FocusNavigator();
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // The buttons a touch could reach now, in drawing order.
    const std::vector<FocusCandidate>& candidates();

    // False when there is nothing to focus. The first navigation focuses the first button
    // (previous(): the last) without moving on.
    bool move(FocusDirection direction);
    bool next();
    bool previous();
    // Focuses `node` when focus could land on it now (a prompt the keys answer); else false.
    bool focus(Node* node);

    // The focused button, or null (then no ring shows).
    Node* getFocused() const { return focused_.get(); }
    // Where pressing the focused button touches: its centre. Nothing when no button is focused
    // or it can no longer be reached (focus is then dropped).
    std::optional<Vec2> pressPoint();
    // A finger or the mouse took over: no ring until the next navigation.
    void hide() {
        focused_.reset();
        covered_.clear();
    }

    // After the scene has drawn: drops a focus that can no longer be reached and draws the
    // ring around the focused button.
    void draw(Renderer& renderer);
    void reset();

private:
    void scan();
    const FocusCandidate* find(const Node* node) const;
    // The focused button after a fresh scan, or null once focus is dropped.
    const FocusCandidate* stillFocused();
    bool focusFirst(bool last);
    bool step(bool forward);
    bool focusOn(const FocusCandidate& candidate);
    const FocusCandidate* nearest(const Rect& from, const ScrollView* list,
                                  FocusDirection direction, const FocusCandidate* skip) const;
    const FocusCandidate* following(const FocusCandidate& current, bool forward);
    void restoreCovered();
    static void drawRing(Renderer& renderer, QuadCommand& quad, const Rect& around, float gap,
                         float width, const Color3B& color);

    std::unique_ptr<FocusScan> scan_;
    RefPtr<Node> focused_;
    Rect focusedRect_;                    // where the focused button was at the last look
    std::vector<RefPtr<Node>> covered_;   // focused once, then covered; the newest last
    const Node* coveredScene_ = nullptr;  // the scene they belong to
    std::vector<FocusCandidate> all_;     // in view and scrolled out
    std::vector<FocusCandidate> inView_;  // what candidates() returns
    std::vector<const FocusCandidate*> order_;
    RefPtr<Texture2D> white_;  // the ring's one pixel
};

}  // namespace eng
