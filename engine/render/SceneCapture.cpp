// Offscreen capture through a render target on the shared headless context.
#include "engine/render/SceneCapture.h"

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a node tree into a temporary render target and reads the pixels back while that target is
// still bound; the PNG variant takes an image of zero width as the sign that nothing was drawn.
Image captureNode(Node* root, Size world, int pixelW, int pixelH, Color4F clear) {
    if (!root || !GLContext::sharedHeadless()) return Image();
    Renderer renderer(true);
    RenderTarget target;
    if (!renderer.init() || !target.init(pixelW, pixelH)) return Image();
    target.bind();
    renderer.beginFrame(pixelW, pixelH, world, clear);
    // Starting from the parent's world transform puts a node taken from inside a larger tree where
    // it stands in the world; a root without a parent starts from identity.
    Transform parent = root->getParent() ? root->getParent()->getNodeToWorldTransform() : Transform::identity();
    root->visit(&renderer, parent, kNodeFlagTransformDirty);
    renderer.endFrame();
    Image img = target.readImage();
    target.unbind();
    return img;
}

bool captureNodeToPNG(Node* root, Size world, int pixelW, int pixelH, const std::string& path) {
    Image img = captureNode(root, world, pixelW, pixelH);
    if (img.width() == 0) {
        log("capture failed: no GL to draw %s", path.c_str());
        return false;
    }
    return img.saveToPNG(path);
}

}  // namespace engine
