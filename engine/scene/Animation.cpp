// Frame animations.
#include "engine/scene/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// Keeps a list of sprite frames with a delay and a loop count, and plays it by turning an action's
// progress from 0 to 1 into a frame index that runs across all loops, calling the target only when
// that index changes.
Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    return createRef<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* f : frames) addSpriteFrame(f);
    setDelayPerUnit(delayPerUnit);
    setLoops(loops);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    return createRef<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    animation_ = animation;
    // The length is fixed here, so frames or loops changed later do not alter it.
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Forgetting the last index makes a restarted action show its first frame again.
    shown_ = -1;
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!target_ || frames.empty()) return;
    const long n = static_cast<long>(frames.size());
    // With 4 frames and 2 loops total is 8, so t = 0.5 gives index 4, which is frame 0 of the
    // second loop.
    const long total = n * static_cast<long>(animation_->getLoops());
    // Frame k shows from k / total of the way; the last frame stays at the end.
    long index = t >= 1 ? total - 1 : std::clamp(static_cast<long>(std::floor(static_cast<double>(t) * total + 1e-6)), 0L, total - 1);
    if (index == shown_) return;
    shown_ = index;
    target_->showAnimationFrame(frames[static_cast<size_t>(index % n)].get());
}

}  // namespace engine
