// Listener factories.
#include "engine/input/EventListener.h"

namespace engine {

// Both factories return autoreleased listeners, so a caller must register or retain one before the
// pool drains.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createRef<EventListenerTouchOneByOne>(); }

EventListenerKeyboard* EventListenerKeyboard::create() { return createRef<EventListenerKeyboard>(); }

}  // namespace engine
