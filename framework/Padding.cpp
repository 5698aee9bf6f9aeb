// Padded backgrounds.
#include "framework/Padding.h"

#include <algorithm>

namespace vantor {

bool Padding::init() { return Scale9Sprite::init(); }

bool Padding::init(const std::string& frame, const engine::Rect& capInsets) {
    return initWithSpriteFrameName(frame, capInsets);
}

// Takes effect in two steps: the frame is swapped now, and the size follows at the next size query
// or layout update.
void Padding::setBackground(const std::string& frame, const engine::Rect& capInsets) {
    // Showing the frame may resize the sprite; the layout sets the size again.
    setSpriteFrame(frame, capInsets);
    layoutDirty_ = true;
}

void Padding::setPadding(const engine::Rect& padding) {
    padding_ = padding;
    layoutDirty_ = true;
}

void Padding::setMinSize(const engine::Size& size) {
    minSize_ = size;
    layoutDirty_ = true;
}

void Padding::setMaxSize(const engine::Size& size) {
    maxSize_ = size;
    layoutDirty_ = true;
}

// A new child can become the one that decides the size, so adding it marks the layout stale.
void Padding::insertChild(engine::Node* child, int localZOrder) {
    Scale9Sprite::insertChild(child, localZOrder);
    layoutDirty_ = true;
}

const engine::Size& Padding::getContentSize() const {
    // Measuring is lazy, so several setter calls cost one pass. The inLayout_ test makes a query
    // raised during layout() return the stored size instead of recursing.
    if (layoutDirty_ && !inLayout_) layout();
    return Scale9Sprite::getContentSize();
}

void Padding::updateLayoutIfDirty() {
    if (layoutDirty_ && !inLayout_) layout();
    Scale9Sprite::updateLayoutIfDirty();
}

void Padding::layout() const {
    inLayout_ = true;
    // The size query promises an up-to-date layout, so this lazily laid-out node changes itself there.
    auto* self = const_cast<Padding*>(this);
    const float l = padding_.origin.x, b = padding_.origin.y, r = padding_.size.width, t = padding_.size.height;
    // Only the first child is measured and placed; with no child, the size is the padding alone,
    // subject to the limits.
    engine::Node* child = getChildren().empty() ? nullptr : getChildren().front();
    const engine::Size c = child ? child->getContentSize() : engine::Size();
    engine::Size size(c.width + l + r, c.height + b + t);
    if (maxSize_ != engine::Size()) {
        if (maxSize_.width > 0 && maxSize_.width < size.width) size.width = maxSize_.width;
        if (maxSize_.height > 0 && maxSize_.height < size.height) size.height = maxSize_.height;
    }
    // Applied after the maximum, so the minimum wins where the two conflict.
    if (minSize_ != engine::Size()) {
        size.width = std::max(size.width, minSize_.width);
        size.height = std::max(size.height, minSize_.height);
    }
    self->setContentSize(size);
    if (child) {
        const float aw = size.width - l - r, ah = size.height - b - t;
        float s = 1;
        if (c.width > aw || c.height > ah) {
            // One factor for both axes keeps the proportions, and a zero dimension counts as 1 to
            // avoid dividing by zero. For a 100x50 child, padding 10 on each side and maximum
            // width 80, the size is 80x70, the room 60x50 and s = min(0.6, 1) = 0.6.
            s = std::min(c.width > 0 ? aw / c.width : 1.f, c.height > 0 ? ah / c.height : 1.f);
            child->setScale(s);
        }
        const engine::Vec2 anchor = child->getAnchorPoint();
        // The position refers to the anchor, so the scaled anchor offset is added to put the
        // child's lower left corner at (l, b).
        child->setPosition(l + s * anchor.x * c.width, b + s * anchor.y * c.height);
    }
    inLayout_ = false;
    // Cleared last, so marks set during the pass do not trigger another one.
    layoutDirty_ = false;
}

}  // namespace vantor
