// The progress bar of an achievement tile (and of the monthly cup cells): a track, a fill that
// shrinks toward its left end and a "%d/%d" label; layouts make it as the kind "Progress".
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class LayerColor;
class Scale9Sprite;
}  // namespace engine

class AchvProgress : public engine::Node {
public:
    using engine::Node::init;
    // A bar of size showing count of total.
    bool init(int count, int total, const engine::Size& size);
    // Shows min(count, total) of total in the label and as the fill's share.
    void setProgress(int count, int total);

    engine::LayerColor* getFill() const { return fill_; }
    engine::Label* getLabel() const { return label_; }
    engine::Scale9Sprite* getTrack() const { return track_; }

private:
    engine::Scale9Sprite* track_ = nullptr;
    engine::LayerColor* fill_ = nullptr;
    engine::Label* label_ = nullptr;
};
