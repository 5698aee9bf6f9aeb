// Binding a node's own touch and key handlers to engine listeners at scene-graph priority.
#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"

namespace vantor {

// A one-by-one touch listener calling the node's onTouchBegan, onTouchMoved, onTouchEnded and
// onTouchCancelled, registered for the node at scene-graph priority.
template <class T>
engine::EventListenerTouchOneByOne* registerTouchEvents(T* node) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [node](engine::Touch* t, engine::Event* e) { return node->onTouchBegan(t, e); };
    listener->onTouchMoved = [node](engine::Touch* t, engine::Event* e) { node->onTouchMoved(t, e); };
    listener->onTouchEnded = [node](engine::Touch* t, engine::Event* e) { node->onTouchEnded(t, e); };
    listener->onTouchCancelled = [node](engine::Touch* t, engine::Event* e) { node->onTouchCancelled(t, e); };
    engine::Director::shared().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

// A keyboard listener calling the node's onKeyPressed and onKeyReleased.
template <class T>
engine::EventListenerKeyboard* registerKeyboardEvents(T* node) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [node](engine::KeyCode k, engine::Event* e) { node->onKeyPressed(k, e); };
    listener->onKeyReleased = [node](engine::KeyCode k, engine::Event* e) { node->onKeyReleased(k, e); };
    engine::Director::shared().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

// Whether a key is one of the two that every back handler answers.
inline bool isBackKey(engine::KeyCode code) {
    return code == engine::KeyCode::kBack || code == engine::KeyCode::kBackspace;
}

}  // namespace vantor
