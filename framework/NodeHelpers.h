// Working with node trees built from layouts: lookup by id, two-phase creation under a parent,
// placement against the parent's right and top edges, moves between parents and opacity cascade.
#pragma once

#include <string>
#include <utility>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine { class Sprite; }

namespace vantor {

// A sprite of the frame of that name in the sprite-frame cache, else of the image file of that
// name; null when neither exists (or the name is empty).
engine::Sprite* spriteFromName(const std::string& name);

// A descendant of root named id, as a T, or null. Depth first: each child is tested before its
// own subtree; the first name match ends the search of its child list, yielding null when that
// node is not a T (the search then goes on above that list). root itself is never tested.
template <class T = engine::Node>
T* findChildById(engine::Node* root, const std::string& id) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == id) return dynamic_cast<T*>(child);
        if (T* found = findChildById<T>(child, id)) return found;
    }
    return nullptr;
}

// Shows or hides node; nothing when it is null (a layout built without it).
inline void showNode(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Creates a T and runs T::init(args...); on failure destroys it and yields null. On success adds
// it to parent (when not null) and hands it to the release pool.
template <class T, class... Args>
T* make(engine::Node* parent, Args&&... args) {
    T* obj = new T();
    if (!obj->init(std::forward<Args>(args)...)) {
        delete obj;
        return nullptr;
    }
    if (parent) parent->addChild(obj);
    obj->autorelease();
    return obj;
}

// make<T> without a parent.
template <class T, class... Args>
T* create(Args&&... args) {
    return make<T>(nullptr, std::forward<Args>(args)...);
}

// Places one node against its parent's edges; each call returns the same object for chaining.
class Align {
public:
    explicit Align(engine::Node* node) : node_(node) {}
    // The parent's drawn size (content times scale); zero components, or no parent, take the
    // visible size.
    engine::Size getParentSize() const;
    // The node's right edge right points left of the parent's right edge (x only).
    Align& rightMargin(float right);
    // The node's top edge top points below the parent's top edge (y only).
    Align& topMargin(float top);
    // The anchor point at (parent width - right, bottom).
    Align& rightBottom(float right, float bottom);

private:
    engine::Node* node_;
};

// Moves node under newParent keeping its place on screen; its actions and timers keep running.
void resetParent(engine::Node* node, engine::Node* newParent);
// Cascade opacity on for node and every descendant.
void enableCascadeOpacityRecursively(engine::Node* node);

}  // namespace vantor
