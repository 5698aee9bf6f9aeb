// Draws any node tree (a whole scene, a dialog) offscreen and returns the picture, so tests and
// tools can look at a screen without a window.
#pragma once

#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace engine {

// Visits root (with its own transform) into a pixelW x pixelH target showing the world
// rectangle (0, 0, world), on the shared hidden GL context. Empty when GL cannot start.
Image captureNode(Node* root, Size world, int pixelW, int pixelH, Color4F clear = Color4F(0, 0, 0, 1));
// The same, written as PNG; false (with a log line) when drawing or writing fails.
bool captureNodeToPNG(Node* root, Size world, int pixelW, int pixelH, const std::string& path);

}  // namespace engine
