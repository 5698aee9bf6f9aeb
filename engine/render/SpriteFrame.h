// One picture of a sprite sheet: its texture, where it sits in it and how it was trimmed.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // A frame covering rect of the texture (pixels from the top-left corner). rotated means the
    // picture is stored turned 90 degrees clockwise; offset moves the trimmed picture from the
    // centre of its untrimmed size originalSize.
    bool init(Texture2D* texture, const Rect& rect, bool rotated = false, Vec2 offset = {},
              Size originalSize = {});
    // A frame showing the whole texture.
    bool init(Texture2D* texture) { return texture && init(texture, Rect(Vec2(), texture->getContentSize())); }

    Texture2D* getTexture() const { return texture_.get(); }
    // The stored picture's rectangle in the texture, as the sheet gives it (unrotated size).
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    // The size the picture had before trimming: a sprite's content size.
    const Size& getOriginalSize() const { return originalSize_; }
    // Texture coordinates (0..1, v down) of the corners bottom-left, bottom-right, top-left and
    // top-right of a part of the stored picture given in its pixels from its top-left corner;
    // rotation is undone here.
    void texCoords(const Rect& part, Vec2 out[4]) const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
