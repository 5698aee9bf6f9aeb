// Reads sprite-sheet plists (format 0 with numbers, 1 to 3 with "{x,y}" strings) into frames.
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/NumberLimits.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Pulls the numbers out of "{{1,2},{3,4}}" or "{1,2}" in order.
int numbers(const std::string& s, float* out, int max) {
    // Returns how many slots were written. Slots that are not reached keep the caller's values, so
    // callers pass zeroed arrays.
    int n = 0;
    const char* p = s.c_str();
    while (*p && n < max) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            out[n++] = std::strtof(p, &end);
            // A lone sign or point is no number and leaves end at p; without the break the same
            // character would be read again until max is reached.
            if (end == p) break;
            p = end;
        } else {
            ++p;
        }
    }
    return n;
}

// A value that is not a string gives an empty rectangle, which the size check in
// addSpriteFramesWithFile then rejects.
Rect rectOf(const nlohmann::json& v) {
    float f[4] = {0, 0, 0, 0};
    if (v.is_string()) numbers(v.get<std::string>(), f, 4);
    return Rect(f[0], f[1], f[2], f[3]);
}

// A value that is not a string gives (0, 0): no offset, or a source size that SpriteFrame::init
// replaces with the rectangle's size.
Vec2 pointOf(const nlohmann::json& v) {
    float f[2] = {0, 0};
    if (v.is_string()) numbers(v.get<std::string>(), f, 2);
    return Vec2(f[0], f[1]);
}

float num(const nlohmann::json& d, const char* key) {
    auto it = d.find(key);
    return it != d.end() && it->is_number() ? clampToFloat(it->get<double>()) : 0.f;
}

bool flag(const nlohmann::json& d, const char* key) {
    auto it = d.find(key);
    return it != d.end() && it->is_boolean() && it->get<bool>();
}

// The slash is kept so that a file name can be appended directly: "ui/board.plist" gives "ui/",
// and a bare name gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

// Finds the texture, then passes it to the other overload, which reads the plist again for its
// frames. Nothing is entered in sheets_ when the texture is missing, so a later call tries again.
void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    nlohmann::json doc = readPlistFile(plist);
    if (!doc.is_object()) return;
    std::string texName;
    if (auto meta = doc.find("metadata"); meta != doc.end() && meta->is_object()) {
        if (auto t = meta->find("textureFileName"); t != meta->end() && t->is_string()) texName = *t;
        if (texName.empty())
            if (auto t = meta->find("realTextureFileName"); t != meta->end() && t->is_string()) texName = *t;
    }
    Texture2D* tex = nullptr;
    if (!texName.empty()) {
        std::string beside = directoryOf(plist) + texName;
        tex = FileUtils::shared().isFileExist(beside) ? TextureCache::shared().addImage(beside)
                                                      : TextureCache::shared().addImage(texName);
    } else {
        std::string png = plist;
        size_t dot = png.rfind('.');
        // Only the part after the last dot is replaced: "ui/board.plist" becomes "ui/board.png".
        png = (dot == std::string::npos ? png : png.substr(0, dot)) + ".png";
        tex = TextureCache::shared().addImage(png);
    }
    if (!tex) {
        log("sprite sheet %s: texture missing", plist.c_str());
        return;
    }
    addSpriteFramesWithFile(plist, tex);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture || isSpriteFramesWithFileLoaded(plist)) return;
    nlohmann::json doc = readPlistFile(plist);
    auto frames = doc.is_object() ? doc.find("frames") : doc.end();
    if (!doc.is_object() || frames == doc.end() || !frames->is_object()) {
        log("sprite sheet %s: no frames", plist.c_str());
        return;
    }
    int format = 0;
    if (auto meta = doc.find("metadata"); meta != doc.end() && meta->is_object())
        format = clampToInt(num(*meta, "format"), -1, 100);
    // The entry is made before any frame is accepted, so a sheet whose frames are all skipped
    // still counts as loaded and is not read again.
    std::set<std::string>& names = sheets_[plist];
    for (auto& [name, d] : frames->items()) {
        if (!d.is_object()) continue;
        Rect rect;
        Vec2 offset;
        Size source;
        bool rotated = false;
        // The keys of each frame decide along with the format number: a format 0 frame without "x"
        // goes on to the string layouts, where "textureRect" selects one set of keys and its
        // absence the other.
        if (format == 0 && d.contains("x")) {
            rect = Rect(num(d, "x"), num(d, "y"), num(d, "width"), num(d, "height"));
            offset = Vec2(num(d, "offsetX"), num(d, "offsetY"));
            // The sign is dropped because SpriteFrame::init would take a negative size as not
            // given.
            source = Size(std::abs(num(d, "originalWidth")), std::abs(num(d, "originalHeight")));
        } else if (d.contains("textureRect")) {
            rect = rectOf(d["textureRect"]);
            rotated = flag(d, "textureRotated");
            offset = pointOf(d.value("spriteOffset", nlohmann::json()));
            Vec2 s = pointOf(d.value("spriteSourceSize", nlohmann::json()));
            source = Size(s.x, s.y);
        } else {
            rect = rectOf(d.value("frame", nlohmann::json()));
            rotated = flag(d, "rotated");
            offset = pointOf(d.value("offset", nlohmann::json()));
            Vec2 s = pointOf(d.value("sourceSize", nlohmann::json()));
            source = Size(s.x, s.y);
        }
        // A frame outside its texture would sample garbage: skip it with a log line.
        float w = rotated ? rect.size.height : rect.size.width, h = rotated ? rect.size.width : rect.size.height;
        // w and h are the sides as stored in the texture. A rotated 60 x 40 picture takes 40
        // across and 60 down, so at x = 100 in a texture 128 wide it reaches 140 and is skipped.
        if (rect.size.width <= 0 || rect.size.height <= 0 || rect.origin.x < 0 || rect.origin.y < 0 ||
            rect.origin.x + w > texture->getPixelsWide() || rect.origin.y + h > texture->getPixelsHigh()) {
            log("sprite sheet %s: frame %s lies outside its texture", plist.c_str(), name.c_str());
            continue;
        }
        SpriteFrame* f = createRef<SpriteFrame>(texture, rect, rotated, offset, source);
        if (!f) continue;
        frames_[name] = f;
        // A name that another sheet added belongs to this sheet now, so removing the other keeps it.
        for (auto& [other, owned] : sheets_)
            if (other != plist) owned.erase(name);
        names.insert(name);
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    for (const std::string& name : it->second) frames_.erase(name);
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesAndTextureFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    // Every frame a sheet adds shares its texture; a frame still held elsewhere keeps it alive.
    RefPtr<Texture2D> texture;
    // The frames are the link from the plist to its texture, so this search must come before they
    // are removed. If no listed name still has a frame, texture stays null and the texture cache
    // is left alone.
    for (const std::string& name : it->second)
        if (auto frame = frames_.find(name); frame != frames_.end() && frame->second) {
            texture = frame->second->getTexture();
            break;
        }
    removeSpriteFramesFromFile(plist);
    if (texture) TextureCache::shared().removeTexture(texture.get());
}

// The cache keeps its own reference to the frame it returns; a caller that stores the frame must
// hold one too, or removing the sheet may free it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

// The name is not entered in sheets_, so a frame under a new name stays until it is removed by
// name or with everything. Under a name that a loaded sheet lists, it goes when that sheet is
// removed.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

// The sheet still counts as loaded afterwards, so adding the same sheet again does not bring the
// frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // Without this the old sheets would still count as loaded and could not be added again.
    sheets_.clear();
}

}  // namespace engine
