// A short message near the bottom of the screen that fades in, stays a second and removes itself.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace vantor {

class Toast : public engine::Node {
public:
    // Shows text on the running scene at local z-order 1000; nothing without a scene or a
    // "toast_bg.png" frame.
    static void show(const std::string& text);
    // Builds the background and label and starts the toast's life; false without the frame.
    bool init(const std::string& text);
    // The node's plain init stays callable beside the one with text.
    using engine::Node::init;
};

}  // namespace vantor
