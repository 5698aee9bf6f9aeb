// The dimming masks of the dark theme over pictures of the event and achievement screens.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

class NightMaskHelper {
public:
    // Kinds of mask named by makeMask; none of them is drawn.
    enum MaskType { kMaskRect = 0, kMaskCircle = 1 };

    NightMaskHelper() = default;

    // Adds a rectangle of the theme colour "nightMaskColor" of size at position to node, at local
    // z-order 9999.
    static void makeMaskWithRect(engine::Node* node, const engine::Size& size, const engine::Vec2& position);
    // Adds the picture image, named "_mask", at the centre of node (of the visible size when node
    // has none), unless node already has a "_mask".
    static void makeMaskWithNode(engine::Node* node, const std::string& image);
    // Do nothing.
    static void makeMask(engine::Node* node, MaskType type);
    static void makeMaskWithCircle(engine::Node* node, int radius);
};
