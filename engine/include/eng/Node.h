#pragma once

#include <cstddef>
#include <vector>

#include "eng/Callbacks.h"
#include "eng/Geometry.h"
#include "eng/Ref.h"
#include "eng/Scheduler.h"

namespace eng {

class Action;
class Renderer;

// A node of the scene graph. Position is where the anchor point sits in the parent's space;
// the anchor is a fraction of the content size (Node: (0, 0); Sprite: (0.5, 0.5)). Rotation
// is in degrees, positive turning clockwise on screen. Children are kept ordered by z-order,
// equal z-orders in insertion order, and are retained by their parent.
//
// A node is "running" while it is part of the running scene (between onEnter and onExit).
// Updates, timers and actions of a node that is not running are paused until it enters.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    virtual bool init();

    // Geometry
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }

    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float s);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const;  // scaleX (callers that scale both axes alike)
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // A node the game hit-tests itself (a picture that acts as a button): keyboard and gamepad
    // focus can land on it, and pressing it touches its centre.
    void setFocusTarget(bool target) { focusTarget_ = target; }
    bool isFocusTarget() const { return focusTarget_; }

    int getZOrder() const { return zOrder_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Children
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;  // first child with the tag, or null
    const std::vector<Node*>& getChildren() const { return children_; }
    // Rises with every addChild in the process: a later child has a higher number.
    unsigned long long getOrderOfArrival() const { return orderOfArrival_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void reorderChild(Node* child, int zOrder);

    // Removal with cleanup stops the child's actions and timers (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);  // the first child with the tag
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);

    // Transforms
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rectangle (0, 0, w, h) transformed into the parent's space.
    Rect boundingBox() const;

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // Scheduling. A timer is found again by its key: a member function is its own key.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    template <class T>
    void schedule(void (T::*m)(float), float interval = 0.f, unsigned repeat = kRepeatForever,
                  float delay = 0.f) {
        const TimerKey key(m);
        if (isTimerScheduled(key)) {  // keeps its callback: nothing to build
            scheduleTimer(key, TimerCallback(), interval, repeat, delay);
            return;
        }
        T* self = static_cast<T*>(this);
        scheduleTimer(
            key, [self, m](float dt) { (self->*m)(dt); }, interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*m)(float), float delay) {
        schedule(m, 0.f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*m)(float)) {
        unscheduleTimer(TimerKey(m));
    }
    template <class T>
    bool isScheduled(void (T::*m)(float)) const {
        return isTimerScheduled(TimerKey(m));
    }
    void scheduleTimer(const TimerKey& key, TimerCallback callback, float interval,
                       unsigned repeat = kRepeatForever, float delay = 0.f);
    void unscheduleTimer(const TimerKey& key);
    bool isTimerScheduled(const TimerKey& key) const;
    void unscheduleAllSelectors();  // timers and the per-frame update

    // Per-frame update, run by the scheduler after scheduleUpdate().
    virtual void update(float dt);

    // Lifecycle
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();  // stops actions and timers, recursively
    bool isRunning() const { return running_; }
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing: visit() walks the visible subtree in z-order (negative z before the node's own
    // draw(), the rest after it) and hands what it draws to the renderer.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Number of Node objects alive in the process (for frame statistics and leak tests).
    static std::size_t liveCount();

protected:
    Node();
    void insertChild(Node* child, int zOrder);
    // Calls `visit` for each child of a retained copy of the children list.
    template <class F>
    void forEachChildOfSnapshot(F&& visit);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;
    bool focusTarget_ = false;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    bool running_ = false;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    unsigned long long orderOfArrival_ = 0;
};

}  // namespace eng
