// Scenes and layers.
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

// Creates the two full-screen node types. Both init methods run Node::init first and give up if it
// fails, then take the director's visible size as it is at that moment.
Scene* Scene::create() { return createRef<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().getVisibleSize());
    return true;
}

Layer* Layer::create() { return createRef<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().getVisibleSize());
    return true;
}

}  // namespace engine
