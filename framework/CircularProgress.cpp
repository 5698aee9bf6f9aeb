// The circular progress ring.
#include "framework/CircularProgress.h"

#include <cmath>

#include "engine/render/DrawNode.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "framework/NodeHelpers.h"

namespace vantor {

namespace {

// Shows progress as a ring in one of two ways: createImages builds a tinted track sprite with a
// timer over it when an image is named, else a node for drawn segments. setOptions rebuilds these
// parts and setProgress updates them; each drawing step does nothing when its part is absent, so
// both can be called in either mode.
engine::Color3B toBytes(const engine::Color4F& c) {
    return {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255), static_cast<uint8_t>(c.b * 255)};
}

}  // namespace

bool CircularProgress::init() {
    if (!engine::Node::init()) return false;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

void CircularProgress::setOptions(const Options& options) {
    options_ = options;
    setContentSize(engine::Size(2 * options.outterRadius, 2 * options.outterRadius));
    createImages();
    // The new parts know nothing of the progress so far, so it is applied again.
    setProgress(progress_);
}

void CircularProgress::setProgress(float progress) {
    progress_ = progress;
    drawCircle();
    drawProgressTime();
}

void CircularProgress::clear() {
    removeAllChildren();
    // The pointers are reset along with the children because the drawing methods test them to see
    // which parts exist.
    ring_ = nullptr;
    track_ = nullptr;
    progressSprite_ = nullptr;
    timer_ = nullptr;
}

void CircularProgress::createImages() {
    clear();
    const float r = options_.outterRadius;
    if (!options_.trackImg.empty()) {
        track_ = spriteFromName(options_.trackImg);
        progressSprite_ = spriteFromName(options_.trackImg);
        // If either sprite is missing, neither is kept and no ring is drawn in their place.
        if (!track_ || !progressSprite_) {
            track_ = progressSprite_ = nullptr;
            return;
        }
        addChild(track_);
        timer_ = engine::ProgressTimer::create(progressSprite_);
        if (timer_) addChild(timer_);
        track_->setColor(toBytes(options_.trackColor));
        progressSprite_->setColor(toBytes(options_.progressColor));
        const float width = track_->getContentSize().width;
        // Fits the image width to the diameter: radius 50 and width 200 give 0.5. A width of 0
        // keeps scale 1 instead of dividing by zero.
        const float s = width > 0 ? 2 * r / width : 1;
        track_->setScale(s);
        progressSprite_->setScale(s);
        track_->setPosition(r, r);
        if (timer_) {
            timer_->setScale(s);
            timer_->setPosition(r, r);
        }
    } else {
        ring_ = engine::DrawNode::create(2);
        if (ring_) addChild(ring_);
    }
}

std::array<engine::Vec2, 4> CircularProgress::segmentCorners(int i) const {
    const double step = 2 * M_PI / kSegments;
    // Each segment spans 7.2 degrees. Starting half a segment before the top puts segment 0 from
    // 93.6 to 86.4 degrees; subtracting the step runs clockwise.
    const double a0 = M_PI / 2 + M_PI / kSegments - i * step;
    const double a1 = a0 - step;
    const engine::Vec2 c(options_.outterRadius, options_.outterRadius);
    const float ri = options_.innerRadius, ro = options_.outterRadius;
    auto at = [&](double a, float radius) {
        return c + engine::Vec2(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))) * radius;
    };
    // This order walks round the outline, so the polygon's edges do not cross.
    return {at(a0, ro), at(a0, ri), at(a1, ri), at(a1, ro)};
}

// The fraction is cut off: 0.5 gives 25 segments, 0.99 gives 49.
int CircularProgress::filledSegments() const { return static_cast<int>(progress_ * kSegments); }

void CircularProgress::drawCircle() {
    if (!ring_) return;
    ring_->clear();
    // The whole track goes first, so the progress segments cover it.
    for (int i = 0; i < kSegments; ++i) ring_->drawSolidPoly(segmentCorners(i).data(), 4, options_.trackColor);
    const int n = filledSegments();
    // The second bound stops progress above 1 at a full ring.
    for (int i = 0; i < n && i < kSegments; ++i) {
        ring_->drawSolidPoly(segmentCorners(i).data(), 4, options_.progressColor);
    }
}

void CircularProgress::drawProgressTime() {
    if (timer_) timer_->setPercentage(progress_ * 100);
}

void CircularProgress::updateDisplayedOpacity(uint8_t parentOpacity) {
    engine::Node::updateDisplayedOpacity(parentOpacity);
    // The sprite was handed to the timer and not added as a child here, so the opacity is passed
    // on by hand, after the base call has updated it.
    if (timer_ && timer_->getSprite()) timer_->getSprite()->updateDisplayedOpacity(getDisplayedOpacity());
}

}  // namespace vantor
