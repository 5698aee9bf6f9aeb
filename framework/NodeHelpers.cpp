// Node placement, parent moves and opacity cascade.
#include "framework/NodeHelpers.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"
#include "framework/AttributeValues.h"

namespace vantor {

// Finds pictures by name, places nodes against the size of their parent, moves them between
// parents and switches opacity cascade on for whole subtrees. The placement calls read the parent
// when they run, so a node must be attached and have its size, scale and anchor before it is
// aligned.
engine::Sprite* spriteFromName(const std::string& name) {
    if (name.empty()) return nullptr;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) {
        return engine::Sprite::createWithSpriteFrame(frame);
    }
    return engine::Sprite::create(name);
}

engine::Size Align::getParentSize() const {
    engine::Size visible = visibleSize();
    engine::Node* parent = node_ ? node_->getParent() : nullptr;
    if (!parent) return visible;
    const engine::Size& s = parent->getContentSize();
    engine::Size out(s.width * parent->getScaleX(), s.height * parent->getScaleY());
    // Each side falls back by itself: a parent of 300 by 0 on a 720 by 1280 screen counts as 300
    // by 1280.
    if (out.width == 0) out.width = visible.width;
    if (out.height == 0) out.height = visible.height;
    return out;
}

Align& Align::rightMargin(float right) {
    if (!node_) return *this;
    float width = node_->getContentSize().width * node_->getScaleX();
    node_->setPositionX(getParentSize().width - right - node_->getAnchorPoint().x * width);
    return *this;
}

Align& Align::topMargin(float top) {
    if (!node_) return *this;
    float height = node_->getContentSize().height * node_->getScaleY();
    node_->setPositionY(getParentSize().height - top - node_->getAnchorPoint().y * height);
    return *this;
}

Align& Align::rightBottom(float right, float bottom) {
    if (node_) node_->setPosition(getParentSize().width - right, bottom);
    return *this;
}

void resetParent(engine::Node* node, engine::Node* newParent) {
    if (!node || !newParent) return;
    engine::Node* oldParent = node->getParent();
    // Without an old parent there is no place on screen to keep, so the position is left as it is
    // and counts in the new parent.
    if (!oldParent) {
        newParent->addChild(node);
        return;
    }
    // Removal drops the old parent's reference, which may be the last one; this one keeps the node
    // alive until it is added again.
    engine::RefPtr<engine::Node> keep(node);
    engine::Vec2 world = oldParent->convertToWorldSpace(node->getPosition());
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node);
    engine::Vec2 local = newParent->convertToNodeSpace(world);
    // A scroll view holds its children in its inner container.
    if (auto* scroll = dynamic_cast<engine::ui::ScrollView*>(newParent)) {
        // Example: a point at (100, 300) in the view, with the inner container at (0, -200),
        // becomes (100, 500) inside the container.
        if (scroll->getInnerContainer()) local -= scroll->getInnerContainer()->getPosition();
    }
    node->setPosition(local);
}

void enableCascadeOpacityRecursively(engine::Node* node) {
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    for (engine::Node* child : node->getChildren()) enableCascadeOpacityRecursively(child);
}

}  // namespace vantor
