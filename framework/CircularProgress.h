// A ring that fills clockwise from the top: a track image with a radial progress timer of the same
// image over it, or a drawn ring of 50 segments.
#pragma once

#include <array>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class DrawNode;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace vantor {

class CircularProgress : public engine::Node {
public:
    struct Options {
        float innerRadius = 0;
        float outterRadius = 0;
        engine::Color4F trackColor{0, 0, 0, 0};
        engine::Color4F progressColor{0, 0, 0, 0};
        std::string trackImg;
    };
    static constexpr int kSegments = 50;

    // Anchors the node at its middle.
    bool init() override;
    // Takes the options, sizes the node 2 x outterRadius square, rebuilds the parts and shows the progress.
    void setOptions(const Options& options);
    // A fraction from 0 (empty) to 1 (full).
    void setProgress(float progress);
    float getProgress() const { return progress_; }
    const Options& getOptions() const { return options_; }

    // Removes every child and builds the track sprite and timer, or the drawing node.
    void createImages();
    // Redraws the ring (nothing without the drawing node).
    void drawCircle();
    // Sets the timer's percentage (nothing without a timer).
    void drawProgressTime();
    // Removes every child and forgets the parts; options and progress stay.
    void clear();
    // Segments drawn in the progress colour for the current progress.
    int filledSegments() const;
    // The four corners of ring segment i (0 is centred on the top; they run clockwise).
    std::array<engine::Vec2, 4> segmentCorners(int i) const;

    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    engine::DrawNode* getRing() const { return ring_; }
    engine::Sprite* getTrackSprite() const { return track_; }
    engine::ProgressTimer* getTimer() const { return timer_; }

private:
    Options options_;
    float progress_ = 0;
    engine::DrawNode* ring_ = nullptr;
    engine::Sprite* track_ = nullptr;
    engine::Sprite* progressSprite_ = nullptr;
    engine::ProgressTimer* timer_ = nullptr;
};

}  // namespace vantor
