// Delivers touches and keys to listeners in scene-graph priority: the node drawn last hears first.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers the listener (retained) with the node's place in the drawing order as its priority.
    // It hears events only while the node is part of the running scene.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Unregisters one listener; safe during a dispatch (it hears nothing more).
    void removeEventListener(EventListener* listener);
    // Unregisters the node's own listeners (not its children's).
    void removeEventListenersForTarget(Node* node);
    // Listeners registered now.
    size_t getListenerCount() const { return listeners_.size(); }
    // While disabled, nothing is delivered.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touches in design points (y up), as the window or a test reports them. Began returns whether
    // a listener claimed the touch.
    bool dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    // A key going down (pressed) or up.
    void dispatchKey(KeyCode key, bool pressed);

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;  // in priority order
    };
    enum class Phase { kMoved, kEnded, kCancelled };
    // Fills ordered_ with the enabled listeners of the kind on running nodes, highest priority first.
    void collect(EventListener::Kind kind);
    void visitOrder(Node* node);
    void dispatchClaimed(int id, Vec2 location, Phase phase);
    ActiveTouch* findTouch(int id);

    std::vector<EventListener*> listeners_;  // each holds one reference, in registration order
    std::vector<std::pair<Node*, size_t>> drawOrder_;  // nodes with listeners and their draw index
    std::vector<RefPtr<EventListener>> ordered_;
    std::vector<ActiveTouch> touches_;
    bool enabled_ = true;
};

}  // namespace engine
