// Node placement, parent moves and opacity cascade.
#include "framework/NodeHelpers.h"

#include "engine/base/RefPtr.h"
#include "framework/AttributeValues.h"

namespace vantor {

engine::Size Align::getParentSize() const {
    engine::Size visible = visibleSize();
    engine::Node* parent = node_ ? node_->getParent() : nullptr;
    if (!parent) return visible;
    const engine::Size& s = parent->getContentSize();
    engine::Size out(s.width * parent->getScaleX(), s.height * parent->getScaleY());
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
    if (!oldParent) {
        newParent->addChild(node);
        return;
    }
    engine::RefPtr<engine::Node> keep(node);
    engine::Vec2 world = oldParent->convertToWorldSpace(node->getPosition());
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node);
    engine::Vec2 local = newParent->convertToNodeSpace(world);
    node->setPosition(local);
}

void enableCascadeOpacityRecursively(engine::Node* node) {
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    for (engine::Node* child : node->getChildren()) enableCascadeOpacityRecursively(child);
}

}  // namespace vantor
