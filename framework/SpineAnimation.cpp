// The skeletal animation node.
#include "framework/SpineAnimation.h"

#include <algorithm>
#include <cstdlib>

#include "engine/skeleton/SkeletonAnimation.h"

namespace vantor {

namespace {

// What one random play needs after each completion; a copy lives in the listener and in each
// pending replay.
struct RandomPlay {
    int track = 0;
    int minInterval = 0;
    int maxInterval = 0;
    SpineAnimation* node = nullptr;
    std::vector<std::string> names;

    void playOne() const {
        const std::string& name = names[static_cast<size_t>(std::rand()) % names.size()];
        node->setAnimation(track, name, false);
    }
};

}  // namespace

bool SpineAnimation::init(const std::string& skeletonFile, const std::string& atlasFile) {
    if (!engine::Node::init()) return false;
    skeleton = engine::SkeletonAnimation::createWithFiles(skeletonFile, atlasFile, 1.0f);
    if (!skeleton) return false;
    addChild(skeleton);
    return true;
}

void SpineAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (skeleton) skeleton->setAnimation(track, name, loop);
}

int SpineAnimation::randomPause(int minInterval, int maxInterval, int r) {
    // The bounds come from layouts: held to 0..kMaxInterval seconds, so the arithmetic below
    // cannot overflow.
    minInterval = std::clamp(minInterval, 0, kMaxInterval);
    maxInterval = std::clamp(maxInterval, 0, kMaxInterval);
    // Equal bounds would divide by zero; the one pause left is maxInterval.
    if (minInterval == maxInterval) return maxInterval;
    return maxInterval + r % (minInterval - maxInterval);
}

void SpineAnimation::randomAnimation(int track, const std::vector<std::string>& names, int minInterval,
                                     int maxInterval) {
    if (!skeleton || names.empty()) return;
    RandomPlay play{track, minInterval, maxInterval, this, names};
    play.playOne();
    skeleton->setCompleteListener([play](const engine::SkeletonAnimation::TrackEntry& entry) {
        if (entry.trackIndex != play.track) return;
        const int pause = randomPause(play.minInterval, play.maxInterval, std::rand());
        play.node->scheduleOnce([play](float) { play.playOne(); }, static_cast<float>(pause), "random_play");
    });
}

}  // namespace vantor
