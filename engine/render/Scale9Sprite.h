// A nine-slice sprite: a frame cut by cap insets into corners that keep their size, edges that
// stretch one way and a centre that stretches both ways, to fill any content size.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Scale9Sprite : public Node {
public:
    // An empty nine-slice (draws nothing until it gets a frame).
    static Scale9Sprite* create();
    // From a cached frame with cap insets (the centre rectangle, in the frame's pixels from its
    // top-left corner; zero means the middle third); null when the frame is missing.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect());
    // From an image file with cap insets; null when the image cannot be read.
    static Scale9Sprite* create(const std::string& imageFile, const Rect& capInsets = Rect());

    Scale9Sprite();
    bool init() override;
    virtual bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // Shows another cached frame with new cap insets; false (and nothing changes) when it is missing.
    virtual bool setSpriteFrame(const std::string& frameName, const Rect& capInsets = Rect());
    virtual void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The frame's own size, the size the nine-slice has before it is stretched.
    Size getOriginalSize() const { return frame_ ? frame_->getRect().size : Size(); }
    // Same as setContentSize: the size to stretch to.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    void draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t flags) override;

private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

}  // namespace engine
