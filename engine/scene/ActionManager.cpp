// The action list: a flat vector in start order. Entries stopped during a tick are only marked and
// erased after it, so an action's callback may stop actions (its own included) safely.
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    for (Entry& e : entries_)
        if (!e.removed) e.action->release();
    for (Action* a : retired_) a->release();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    entries_.push_back({action, target, false, inFrame_});
    action->startWithTarget(target);
}

void ActionManager::retire(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    needsPurge_ = true;
    if (e.action->getTarget()) e.action->stop();
    retired_.push_back(e.action);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].target == target) retire(entries_[i]);
    if (!ticking_) purge();
}

void ActionManager::removeAction(Action* action) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action == action && !entries_[i].removed) {
            retire(entries_[i]);
            break;
        }
    if (!ticking_) purge();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            retire(e);
            break;
        }
    }
    if (!ticking_) purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (const Entry& e : entries_)
        if (!e.removed && e.target == target) ++n;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Entry& e : entries_)
        if (!e.removed) ++n;
    return n;
}

void ActionManager::purge() {
    if (needsPurge_) {
        needsPurge_ = false;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
    // Releasing may destroy nodes whose clean-up stops more actions: swap out the list first.
    while (!retired_.empty()) {
        Action* a = retired_.back();
        retired_.pop_back();
        a->release();
    }
}

void ActionManager::update(float dt) {
    ticking_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // Index access each time: an action's callback may start actions and grow the vector.
        if (entries_[i].removed || entries_[i].fresh || entries_[i].target->isPaused()) continue;
        Action* action = entries_[i].action;
        action->retain();  // a callback inside step may stop this very action
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) retire(entries_[i]);
        action->release();
    }
    for (Entry& e : entries_) e.fresh = false;
    ticking_ = false;
    inFrame_ = false;
    purge();
}

}  // namespace engine
