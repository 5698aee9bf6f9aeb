// A radial progress: the part of a sprite swept clockwise from the top, percentage 0 to 100 of a
// full turn. The sprite is drawn by the timer but is not its child; its colour and opacity (which
// an owner sets, passing on its displayed opacity) are the ones shown.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool init() override { return Node::init(); }
    bool init(Sprite* sprite);

    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Sweeps counter-clockwise instead.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    // The centre of the sweep as a fraction of the sprite's size (the middle by default).
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    // Bars grow along these axes (1 = grows, 0 = full size).
    void setBarChangeRate(const Vec2& rate) { barRate_ = rate; }

    void draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t flags) override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barRate_{1, 1};
};

}  // namespace engine
