// An invisible node that takes every touch (and, by default, the back key) while it is the
// highest listener, so nothing under it reacts; it can call a function when a touch ends.
#pragma once

#include <functional>

#include "engine/input/Event.h"
#include "engine/scene/Node.h"

namespace engine { class Touch; }

namespace vantor {

class ShallowTouches : public engine::Node {
public:
    ShallowTouches() = default;
    ~ShallowTouches() override = default;

    // Called when a touch this node took ends.
    std::function<void()> tapCallback;
    // While set, the back key reaches no listener below this node.
    bool swallowBackKey = true;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onKeyPressed(engine::KeyCode code, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode code, engine::Event* event);
    // Unused phases of the touch listener.
    void onTouchMoved(engine::Touch*, engine::Event*) {}
    void onTouchCancelled(engine::Touch*, engine::Event*) {}

    void onEnter() override;
    void onExit() override;
};

}  // namespace vantor
