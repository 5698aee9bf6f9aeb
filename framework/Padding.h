// A nine-patch background that sizes itself to its first child plus padding, within a minimum and
// a maximum size, and shrinks the child to fit when the maximum cuts into it.
#pragma once

#include <string>

#include "engine/render/Scale9Sprite.h"

namespace vantor {

class Padding : public engine::Scale9Sprite {
public:
    // Empty background.
    bool init() override;
    // From a sprite frame in the cache, with cap insets.
    bool init(const std::string& frame, const engine::Rect& capInsets);
    void setBackground(const std::string& frame, const engine::Rect& capInsets);
    // (left, bottom, right, top) in the rectangle's x, y, width and height.
    void setPadding(const engine::Rect& padding);
    // (0, 0) means none.
    void setMinSize(const engine::Size& size);
    // (0, 0) means none; a component that is not positive does not limit.
    void setMaxSize(const engine::Size& size);
    void requestLayout() { layoutDirty_ = true; }

    const engine::Size& getContentSize() const override;
    void updateLayoutIfDirty() override;

protected:
    void insertChild(engine::Node* child, int localZOrder) override;

private:
    void layout() const;

    mutable bool inLayout_ = false;
    mutable bool layoutDirty_ = false;
    engine::Rect padding_;
    engine::Size minSize_;
    engine::Size maxSize_;
};

}  // namespace vantor
