#include "eng/ActionManager.h"

#include <algorithm>

#include "eng/Action.h"
#include "eng/Log.h"
#include "eng/Node.h"

namespace eng {

struct ActionManager::Element {
    struct Entry {
        RefPtr<Action> action;
        std::uint64_t firstUpdate;  // the update() call that takes the first step
        bool removed;
    };
    Node* target;
    std::vector<Entry> actions;
    bool paused;
    bool removed;  // every action of the target was removed; the target may be gone
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::update(float dt) {
    updating_ = true;
    ++updates_;
    // Index loops throughout: callbacks may add elements and actions (appended, not stepped
    // before their first update), and removals only mark entries until compact().
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        Element* e = elements_[i].get();
        if (e->removed || e->paused) continue;
        RefPtr<Node> keep(e->target);  // a callback may remove the node from its parent
        current_ = e;
        for (std::size_t j = 0; j < e->actions.size(); ++j) {
            if (e->removed || e->paused) break;
            if (e->actions[j].removed || e->actions[j].firstUpdate > updates_) continue;
            RefPtr<Action> action = e->actions[j].action;
            action->step(dt);
            // Re-read the entry: the step may have grown the vector or removed the action.
            if (!e->actions[j].removed && action->isDone()) {
                e->actions[j].removed = true;
                action->stop();
            }
        }
    }
    current_ = nullptr;
    updating_ = false;
    frameOpen_ = false;
    compact();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction without an action or a target");
        return;
    }
    if (action->getTarget()) {
        log("ActionManager: action %p is already running", static_cast<void*>(action));
        return;
    }
    Element* e = nullptr;
    if (auto it = index_.find(target); it != index_.end()) {
        e = it->second;
    } else {
        e = addElement(target, paused);
    }
    // An action run inside a frame, before or during this frame's step, waits for the next
    // frame; one run between frames takes its first step in the next update.
    const std::uint64_t wait = (frameOpen_ && !updating_) ? 2 : 1;
    e->actions.push_back(Element::Entry{RefPtr<Action>(action), updates_ + wait, false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    auto it = index_.find(action->getTarget());
    if (it == index_.end()) return;
    for (auto& entry : it->second->actions) {
        if (!entry.removed && entry.action.get() == action) {
            entry.removed = true;
            action->stop();
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = index_.find(target);
    if (it == index_.end()) return;
    Element* e = it->second;
    spareIndexNodes_.push_back(index_.extract(it));
    e->removed = true;
    // Copy out first: a stop() may run code that adds new actions to the same target,
    // which then go to a fresh element.
    for (std::size_t j = 0; j < e->actions.size(); ++j) {
        if (e->actions[j].removed) continue;
        e->actions[j].removed = true;
        RefPtr<Action> action = e->actions[j].action;
        action->stop();
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    targets.reserve(index_.size());
    for (const auto& e : elements_)
        if (!e->removed) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = index_.find(target);
    if (it == index_.end()) return nullptr;
    for (const auto& entry : it->second->actions)
        if (!entry.removed && entry.action->getTag() == tag) return entry.action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = index_.find(target);
    if (it == index_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second->actions.begin(), it->second->actions.end(),
                      [](const auto& entry) { return !entry.removed; }));
}

std::size_t ActionManager::totalRunningActions() const {
    std::size_t n = 0;
    for (const auto& [target, e] : index_) n += numberOfRunningActionsInTarget(target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (auto it = index_.find(target); it != index_.end()) it->second->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (auto it = index_.find(target); it != index_.end()) it->second->paused = false;
}

void ActionManager::compact() {
    for (auto& e : elements_)
        std::erase_if(e->actions, [](const auto& entry) { return entry.removed; });
    auto kept = elements_.begin();
    for (auto& e : elements_) {
        if (!e->removed && !e->actions.empty()) {
            if (&*kept != &e) *kept = std::move(e);
            ++kept;
            continue;
        }
        if (auto it = index_.find(e->target); it != index_.end() && it->second == e.get())
            spareIndexNodes_.push_back(index_.extract(it));
        e->actions.clear();
        e->target = nullptr;
        spareElements_.push_back(std::move(e));
    }
    elements_.erase(kept, elements_.end());
}

// Elements and index entries of targets whose actions have all ended are kept for the next
// target: nodes start and stop animations all through a run, and that must not cost memory.
ActionManager::Element* ActionManager::addElement(Node* target, bool paused) {
    std::unique_ptr<Element> e;
    if (spareElements_.empty()) {
        e = std::make_unique<Element>(Element{target, {}, paused, false});
    } else {
        e = std::move(spareElements_.back());
        spareElements_.pop_back();
        *e = Element{target, std::move(e->actions), paused, false};
    }
    Element* added = e.get();
    elements_.push_back(std::move(e));
    if (spareIndexNodes_.empty()) {
        index_[target] = added;
    } else {
        auto node = std::move(spareIndexNodes_.back());
        spareIndexNodes_.pop_back();
        node.key() = target;
        node.mapped() = added;
        index_.insert(std::move(node));
    }
    return added;
}

}  // namespace eng
