// A node that plays skeletal animations: named animations on numbered (sparse) tracks, with looping,
// mix times between two animations and a completion listener. Time advances with the node's frame
// update (under the global time scale); without a renderer nothing is drawn but completions still fire.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonAnimation : public Node {
public:
    // What a track plays, as the completion listener sees it.
    struct TrackEntry {
        int trackIndex = 0;
        std::string animationName;
        bool loop = false;
        float trackTime = 0;  // seconds since the animation was set
        float duration = 0;   // one play-through
    };
    using CompleteListener = std::function<void(const TrackEntry& entry)>;

    // From a skeleton JSON file and its atlas; null (with a log line) when either cannot be read.
    static SkeletonAnimation* createWithFiles(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1);
    static SkeletonAnimation* createWithData(std::shared_ptr<SkeletonData> data);
    bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);
    bool initWithData(std::shared_ptr<SkeletonData> data);
    bool init() override { return false; }  // a skeleton needs its data

    // Plays name on the track, replacing what it played (mixing from it when a mix time is set).
    // An unknown name is logged and changes nothing; returns whether the animation exists.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Stops what the track plays.
    void clearTrack(int track);
    void clearTracks();
    // The entry a track plays, or null.
    const TrackEntry* getCurrent(int track) const;

    // Seconds over which a change from one animation to the other blends.
    void setMix(const std::string& from, const std::string& to, float duration);
    float getMix(const std::string& from, const std::string& to) const;
    void setDefaultMix(float duration) { defaultMix_ = duration; }
    // Whether the track is still blending in from its previous animation.
    bool isMixing(int track) const;

    // Called for every completion (each loop of a looping animation, the end of one that does not
    // loop); one listener per skeleton, replaceable, cleared with null.
    void setCompleteListener(CompleteListener listener) { listener_ = std::move(listener); }
    // A speed factor of this skeleton alone.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    const SkeletonData& getData() const { return *data_; }
    // Where a bone's origin is in node space in the current pose ((0, 0) for an unknown bone).
    Vec2 getBonePosition(const std::string& bone);
    // The attachment a slot shows in the current pose ("" for none or an unknown slot).
    std::string getSlotAttachment(const std::string& slot);

    void update(float dt) override;
    void draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t flags) override;

private:
    struct Track {
        const SkeletonAnimationData* animation = nullptr;
        TrackEntry entry;
        const SkeletonAnimationData* previous = nullptr;
        float previousTime = 0;
        bool previousLoop = false;
        float mixTime = 0, mixDuration = 0;
    };
    struct BonePose {
        float x, y, rotation, scaleX, scaleY;
        float a, b, c, d, wx, wy;  // world (skeleton-space) matrix
    };
    struct SlotPose {
        std::string attachment;
        Color4B color;
    };
    void computePose();
    void applyAnimation(const SkeletonAnimationData& anim, float time, bool loop, float alpha);

    std::shared_ptr<SkeletonData> data_;
    std::map<int, Track> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    float defaultMix_ = 0;
    float timeScale_ = 1;
    CompleteListener listener_;
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
    std::vector<TrackEntry> completed_;  // reused each frame
};

}  // namespace engine
