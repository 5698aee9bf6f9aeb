// A skeletal animation in a plain node, with named animations on tracks and an endless random
// play: a random animation from a list, a pause, another random animation, and so on.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine { class SkeletonAnimation; }

namespace vantor {

class SpineAnimation : public engine::Node {
public:
    using engine::Node::init;
    // Creates the skeleton from the skeleton data file and the atlas at scale 1; false when either
    // cannot be read.
    bool init(const std::string& skeletonFile, const std::string& atlasFile);
    // Plays name on track, looping when asked.
    void setAnimation(int track, const std::string& name, bool loop);
    // Plays a random name of names on track now and, after every completion on that track, again
    // after a pause of whole seconds. Nothing plays for an empty list.
    void randomAnimation(int track, const std::vector<std::string>& names, int minInterval, int maxInterval);
    // The longest pause, in seconds, a random play waits; longer intervals are held to it.
    static constexpr int kMaxInterval = 3600;
    // The pause after a completion for a random value r: maxInterval + r mod (minInterval -
    // maxInterval), or maxInterval when the two are equal (both held to 0..kMaxInterval first).
    static int randomPause(int minInterval, int maxInterval, int r);

    engine::SkeletonAnimation* skeleton = nullptr;
};

}  // namespace vantor
