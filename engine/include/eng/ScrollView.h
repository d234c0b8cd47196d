#pragma once

#include "eng/Layer.h"

namespace eng {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

enum class ScrollDirection { Horizontal, Vertical, Both };

// A clipped window of `viewSize` (its bottom-left at the node's position) onto a container
// node that the player drags. Registered at kScrollViewTouchPriority without swallowing, so
// that the game layer behind it still sees the touch and the menus inside it (at the higher
// menu priority) still get their buttons. The content offset is the container's position;
// it is kept within the scrollable range when a drag ends.
class ScrollView : public Layer {
public:
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection getDirection() const { return direction_; }
    void setViewSize(const Size& s);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    void setContentSizeOfContainer(const Size& s);
    void setContentOffset(const Vec2& offset);
    Vec2 getContentOffset() const;
    // The range a drag keeps the offset in. A container smaller than the window stays at its
    // left edge (x) and at its top edge (y), where a top-down list or a strip starts.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    // The visible window in world (screen) space.
    Rect getViewRect() const;
    // Moves the content by `delta` world pixels, as a drag by that much would, within the
    // scrollable range; false when it did not move. A view that scrolls only sideways takes
    // a vertical delta as a sideways one (a mouse wheel over a strip), down moving it left.
    bool scrollBy(const Vec2& delta);
    // Scrolls the topmost scroll view of the running scene whose window holds `location` and
    // that a touch there would reach (the mouse wheel); false when there is none or it is at
    // its end.
    static bool scrollAt(const Vec2& location, const Vec2& delta);
    // Scrolls just enough to bring `worldRect` inside the window (keyboard focus).
    void scrollToShow(const Rect& worldRect);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    bool wouldTakeTouchAt(const Vec2& location) const override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    ScrollView() = default;
    virtual void onScrolled();
    bool shownOnScreen() const;
    bool moveContentBy(const Vec2& worldDelta);
    static constexpr float kDragThreshold = 7.f;

    Size viewSize_;
    Node* container_ = nullptr;  // child
    ScrollDirection direction_ = ScrollDirection::Both;
    ScrollViewDelegate* delegate_ = nullptr;
    bool dragging_ = false;
    bool touchMoved_ = false;
    int touchId_ = -1;
};

}  // namespace eng
