// Skeleton data read from a skeleton JSON file and its texture atlas.
//
// The subset read (what our own mascot assets use):
//   "skeleton": optional; "bones": name, parent, x, y, rotation (degrees, counter-clockwise), scaleX,
//   scaleY; "slots": name, bone, attachment, color ("rrggbbaa"); "skins": either the object form
//   {"default": {slot: {name: attachment}}} or the list form [{"name", "attachments"}]; region
//   attachments only (type missing or "region"): path, x, y, rotation, scaleX, scaleY, width, height;
//   "animations": per animation, "bones" timelines "rotate" (angle or value), "translate" and "scale"
//   (x, y), and "slots" timelines "attachment" (name) and "color"; keys have "time" (default 0) and
//   "curve" ("stepped" holds the value, anything else is read as linear).
// The atlas is the usual text format: a page line (the image file), page fields, then regions
// with "rotate", "xy", "size", "orig", "offset" and "index" fields (or the newer "bounds").
// An animation lasts until its last key.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct SkeletonBoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the set-up pose ("" for none)
    Color4B color{255, 255, 255, 255};
};

struct SkeletonRegionAttachment {
    std::string path;  // region name in the atlas
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

struct SkeletonAtlasRegion {
    int page = 0;
    Rect rect;  // pixels in the page, from the top-left corner (unrotated size)
    bool rotated = false;
};

// Keys of one timeline: a time and up to four values (angle; x, y; r, g, b, a).
struct SkeletonKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
    bool stepped = false;
    std::string name;  // attachment keys
};

struct SkeletonTimeline {
    enum class Kind { kRotate, kTranslate, kScale, kAttachment, kColor };
    Kind kind = Kind::kRotate;
    int index = 0;  // bone or slot
    std::vector<SkeletonKey> keys;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<SkeletonTimeline> timelines;
};

class SkeletonData {
public:
    // Null (with a log line) when either file is missing or damaged.
    static std::shared_ptr<SkeletonData> load(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    // Parses already-read texts; atlasDir is prefixed to page file names.
    static std::shared_ptr<SkeletonData> parse(const std::string& json, const std::string& atlas,
                                               const std::string& atlasDir, float scale = 1);

    const SkeletonAnimationData* findAnimation(const std::string& name) const;
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    // The region attachment of the default skin for slot and name, or null.
    const SkeletonRegionAttachment* findAttachment(int slot, const std::string& name) const;
    const SkeletonAtlasRegion* findRegion(const std::string& name) const;

    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots;
    std::vector<SkeletonAnimationData> animations;
    std::map<std::pair<int, std::string>, SkeletonRegionAttachment> attachments;
    std::vector<std::string> pages;  // image files of the atlas pages
    std::vector<Size> pageSizes;
    std::map<std::string, SkeletonAtlasRegion> regions;
};

}  // namespace engine
