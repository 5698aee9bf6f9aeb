// The touch-swallowing layer.
#include "framework/ShallowTouches.h"

#include "framework/InputListeners.h"

namespace vantor {

// Listens for touches and keys only between onEnter and onExit, which drops every listener
// registered for this node.
void ShallowTouches::onEnter() {
    engine::Node::onEnter();
    registerTouchEvents(this)->setSwallowTouches(true);
    registerKeyboardEvents(this);
}

void ShallowTouches::onExit() {
    engine::Director::shared().getEventDispatcher()->removeEventListenersForTarget(this);
    engine::Node::onExit();
}

// Returning true claims the touch; otherwise its end would not arrive here and nothing would be
// swallowed.
bool ShallowTouches::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void ShallowTouches::onTouchEnded(engine::Touch*, engine::Event*) {
    if (tapCallback) tapCallback();
}

void ShallowTouches::onKeyPressed(engine::KeyCode code, engine::Event* event) {
    if (isBackKey(code) && swallowBackKey) event->stopPropagation();
}

// Stopped like the press, since a lower listener may act on release.
void ShallowTouches::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    if (isBackKey(code) && swallowBackKey) event->stopPropagation();
}

}  // namespace vantor
