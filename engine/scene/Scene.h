// The root of a screen's node tree, and the layer: both fill the visible area and ignore their anchor.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    // Sizes the scene to the visible area; position (0, 0) is its bottom-left corner.
    bool init() override;
};

// A full-screen container; screens and dialogs group their content in one.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
