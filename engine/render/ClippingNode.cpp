// The stencil drawn into the renderer's mask, then the children inside it.
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

// Brackets drawing with beginStencil, beginStencilContent and endStencil, in that order, so the
// stencil makes the mask and the children are drawn through it. Since Node's own child handling
// does not reach the stencil, the lifecycle overrides pass each call on to it: after the base
// class on entering, before it on leaving.
ClippingNode* ClippingNode::create() { return createRef<ClippingNode>(); }
ClippingNode* ClippingNode::create(Node* stencil) { return createRef<ClippingNode>(stencil); }

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_.get() == stencil) return;
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = stencil;
    // A stencil set on a running node has missed both enter calls, so it gets them here.
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer* renderer, const Transform& parentToWorld, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!stencil_ || !renderer) {
        // Headless (or without a stencil, which clips nothing) the children still lay out as usual.
        if (stencil_) stencil_->visit(nullptr, getNodeToParentTransform().concat(parentToWorld), parentFlags);
        Node::visit(renderer, parentToWorld, parentFlags);
        return;
    }
    Transform world = getNodeToParentTransform().concat(parentToWorld);
    renderer->beginStencil(alphaThreshold_, inverted_);
    // The dirty flag is forced because parentFlags says nothing of a change to this node's own
    // transform, which is part of world.
    stencil_->visit(renderer, world, parentFlags | kNodeFlagTransformDirty);
    renderer->beginStencilContent();
    // Takes parentToWorld, not world: Node::visit applies this node's transform itself.
    Node::visit(renderer, parentToWorld, parentFlags);
    renderer->endStencil();
}

}  // namespace engine
