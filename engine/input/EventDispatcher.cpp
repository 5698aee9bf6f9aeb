// Event delivery. The order is computed afresh for every event from the running scene's tree, so a
// node moved, reordered or removed between events is heard in its new place (or not at all).
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// Keeps a flat list of registered listeners and works out from the running scene who hears an
// event, and in what order. New touches and keys go through collect(), which leaves a retained
// snapshot in ordered_. Listeners that claim a touch are stored with it, and its later phases go
// straight to them without another walk. Each entry in listeners_ owns one reference, released
// only after the listener is marked unregistered, which is how a running dispatch knows to skip
// it.
EventDispatcher::~EventDispatcher() {
    std::vector<EventListener*> old;
    old.swap(listeners_);
    for (EventListener* l : old) {
        l->registered_ = false;
        l->node_ = nullptr;
        l->release();
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        log("EventDispatcher: a listener can be registered only once");
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    // Lets visitOrder() leave out nodes without listeners. removeEventListener() does not clear
    // it, which costs only a search that finds nothing.
    node->hasListeners_ = true;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // The references are dropped after the erase, because a release can run destructors that call
    // back into the dispatcher while listeners_ is still being rearranged.
    std::vector<EventListener*> gone;
    std::erase_if(listeners_, [&](EventListener* l) {
        if (l->node_ != node) return false;
        gone.push_back(l);
        return true;
    });
    if (node) node->hasListeners_ = false;
    for (EventListener* l : gone) {
        l->registered_ = false;
        l->node_ = nullptr;
        l->release();
    }
}

// Walks in drawing order without sorting the real child lists (their order is only settled by a draw).
void EventDispatcher::visitOrder(Node* node) {
    std::vector<Node*> children(node->getChildren());
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    size_t i = 0;
    // Children with a negative z are drawn before their parent and so hear after it. With children
    // at -1, 0 and 2 the drawing order is -1, node, 0, 2, and events are heard in reverse.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitOrder(children[i]);
    if (node->hasListeners_) drawOrder_.emplace_back(node, drawOrder_.size());
    for (; i < children.size(); ++i) visitOrder(children[i]);
}

void EventDispatcher::collect(EventListener::Kind kind) {
    ordered_.clear();
    drawOrder_.clear();
    Scene* scene = Director::shared().getRunningScene();
    if (!scene || !enabled_) return;
    visitOrder(scene);
    // Later in the drawing order hears first; among one node's listeners, the first registered does.
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
        Node* node = it->first;
        if (!node->isRunning()) continue;
        for (EventListener* l : listeners_)
            if (l->node_ == node && l->kind_ == kind && l->enabled_) ordered_.emplace_back(l);
    }
}

EventDispatcher::ActiveTouch* EventDispatcher::findTouch(int id) {
    for (auto& t : touches_)
        if (t.touch->getId() == id) return &t;
    return nullptr;
}

bool EventDispatcher::dispatchTouchBegan(int id, Vec2 location) {
    // A repeated id cancels the earlier touch first, so its claimers can finish before the new
    // touch is offered.
    if (findTouch(id)) dispatchClaimed(id, location, Phase::kCancelled);
    collect(EventListener::Kind::kTouchOneByOne);
    ActiveTouch active;
    active.touch = RefPtr<Touch>::adopt(new Touch());
    active.touch->start(id, location);
    Event event(Event::Type::kTouch);
    std::vector<RefPtr<EventListener>> order;
    // A handler may dispatch another event and refill ordered_, so the loop owns its list. The
    // RefPtrs also keep a listener alive if it is removed during its own callback.
    order.swap(ordered_);
    for (auto& l : order) {
        if (!l->registered_) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l.get());
        bool claimed = touchListener->onTouchBegan && touchListener->onTouchBegan(active.touch.get(), &event);
        if (claimed) {
            active.claimers.emplace_back(touchListener);
            // Claiming alone does not end the loop: several listeners can claim one touch until
            // one of them swallows it.
            if (touchListener->swallow_) break;
        }
        if (event.isStopped()) break;
    }
    const bool claimed = !active.claimers.empty();
    if (claimed) touches_.push_back(std::move(active));
    return claimed;
}

void EventDispatcher::dispatchClaimed(int id, Vec2 location, Phase phase) {
    ActiveTouch* found = findTouch(id);
    if (!found) return;
    // Take the touch out first: a handler may begin another touch.
    ActiveTouch active = std::move(*found);
    touches_.erase(touches_.begin() + (found - touches_.data()));
    active.touch->moveTo(location);
    Event event(Event::Type::kTouch);
    for (auto& l : active.claimers) {
        // A claimer may have been removed, disabled or taken out of the running scene since the
        // touch began. It is skipped but stays in the list, so one that is enabled again hears
        // later moves.
        if (!l->registered_ || !l->enabled_ || !l->getNode() || !l->getNode()->isRunning()) continue;
        auto& fn = phase == Phase::kMoved ? l->onTouchMoved : phase == Phase::kEnded ? l->onTouchEnded : l->onTouchCancelled;
        if (fn) fn(active.touch.get(), &event);
        if (event.isStopped() || l->swallow_) break;
    }
    // Only a move keeps the touch active. If a handler has meanwhile begun a touch with the same
    // id, the newer one stays and this one is dropped.
    if (phase == Phase::kMoved && !findTouch(id)) touches_.push_back(std::move(active));
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location) { dispatchClaimed(id, location, Phase::kMoved); }
void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) { dispatchClaimed(id, location, Phase::kEnded); }
void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location) { dispatchClaimed(id, location, Phase::kCancelled); }

// Nothing is remembered between press and release, so a release goes to the listeners present at
// that time, whether or not they heard the press.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    collect(EventListener::Kind::kKeyboard);
    std::vector<RefPtr<EventListener>> order;
    order.swap(ordered_);
    Event event(Event::Type::kKeyboard);
    for (auto& l : order) {
        if (!l->registered_) continue;
        auto* keys = static_cast<EventListenerKeyboard*>(l.get());
        auto& fn = pressed ? keys->onKeyPressed : keys->onKeyReleased;
        if (fn) fn(key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
