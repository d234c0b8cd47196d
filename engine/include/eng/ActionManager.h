#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "eng/Ref.h"

namespace eng {

class Action;
class Node;

// Runs the actions of every node. Actions are retained while they run; targets are not
// (a node removes its own actions in cleanup() and in its destructor). Actions added or
// removed from inside an action's callback are handled safely: a removed action never
// steps again, an added one takes its first step in the next frame.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void update(float dt);
    // Called by the director at the start of a frame that will step actions: actions run
    // from then until this frame's update() wait for the next frame (see Action.h).
    void beginFrame() { frameOpen_ = true; }

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    std::size_t totalRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

private:
    struct Element;
    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> index_;
    Element* current_ = nullptr;
    bool updating_ = false;
    bool frameOpen_ = false;
    std::uint64_t updates_ = 0;  // update() calls so far; new actions wait for a later one
    std::vector<std::unique_ptr<Element>> spareElements_;  // emptied, kept for reuse
    std::vector<decltype(index_)::node_type> spareIndexNodes_;
    void compact();
    Element* addElement(Node* target, bool paused);
};

}  // namespace eng
