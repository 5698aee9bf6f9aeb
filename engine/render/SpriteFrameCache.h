// Sprite frames by name, added and removed one sprite sheet (".plist" plus its PNG) at a time.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    // The one cache of the process.
    static SpriteFrameCache& shared();

    // Adds every frame of a sheet; the texture is the plist's "textureFileName" (looked up beside
    // the plist first), else the plist's name with ".png". Logs and adds nothing when either
    // cannot be read. Loading the same sheet again changes nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    // Adds the frames of a sheet with a texture given by the caller.
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Removes the frames that a sheet added (names since taken by another sheet stay).
    void removeSpriteFramesFromFile(const std::string& plist);
    // The same, and the texture cache lets go of the sheet's texture, so that it is freed once no
    // sprite shows it any more (a sheet that is not coming back, such as a theme switched away).
    void removeSpriteFramesAndTextureFromFile(const std::string& plist);
    // Whether a sheet's frames are loaded.
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const { return sheets_.count(plist) > 0; }
    // The frame of a name, or null when no loaded sheet has it.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Adds one frame under a name (replacing an older one).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Removes one frame by name.
    void removeSpriteFrameByName(const std::string& name);
    // Removes every frame and sheet.
    void removeSpriteFrames();

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::set<std::string>> sheets_;  // plist -> names it added
};

}  // namespace engine
