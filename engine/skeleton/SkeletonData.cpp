// Reading skeleton JSON and atlas files.
#include "engine/skeleton/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/NumberLimits.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonText.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Turns a skeleton JSON text and an atlas text into one SkeletonData, or null when the JSON root,
// the bones or the atlas pages are missing. The parts are read in a fixed order: bones, slots,
// skins, animations, then the atlas. Each step turns names into indexes through findBone and
// findSlot, so the list it looks in must be filled already. Positions and sizes from the JSON are
// multiplied by scale while reading, whereas atlas rectangles stay in page pixels. Entries of the
// wrong type or with unknown names are mostly skipped or given defaults, so one odd entry does not
// fail the load.
constexpr float kMaxKeyTime = 3600;

// A key that is missing or not a JSON number gives the fallback, so "x": "5" counts as absent. The
// value is read as a double and brought into float range before it is narrowed.
float num(const json& o, const char* key, float fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? clampToFloat(it->get<double>()) : fallback;
}

std::string str(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads two hex digits per channel: "ff8000" gives 255, 128, 0 with alpha left at 255, and
// "ff800080" also sets alpha to 128. Fewer than six characters give opaque white, which also
// covers the empty string that str returns for a missing field.
Color4B parseColor(const std::string& hex) {
    Color4B c{255, 255, 255, 255};
    if (hex.size() < 6) return c;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)); };
    c.r = byte(0);
    c.g = byte(2);
    c.b = byte(4);
    if (hex.size() >= 8) c.a = byte(6);
    return c;
}

SkeletonKey readKey(const json& k) {
    SkeletonKey key;
    // A key lies on the animation's time line, which an hour outlasts by far.
    key.time = std::clamp(num(k, "time", 0), 0.0f, kMaxKeyTime);
    // The curve may also be an array or a number, so its type is checked before the comparison.
    // Anything but the string "stepped" leaves the key linear.
    auto curve = k.find("curve");
    key.stepped = curve != k.end() && curve->is_string() && *curve == "stepped";
    return key;
}

// Needs data.slots to be filled, because attachments are stored under the slot's index and not its
// name. Entries for unknown slots are dropped.
void readSkin(SkeletonData& data, const json& skin, float scale) {
    if (!skin.is_object()) return;
    for (auto& [slotName, entries] : skin.items()) {
        const int slot = data.findSlot(slotName);
        if (slot < 0 || !entries.is_object()) continue;
        for (auto& [name, a] : entries.items()) {
            if (!a.is_object()) continue;
            const std::string type = str(a, "type");
            if (!type.empty() && type != "region") continue;
            SkeletonRegionAttachment r;
            // The atlas region name comes from "path", then "name", then the entry's own key. The
            // map below still uses the entry's key, since that is the name slots and attachment
            // keys refer to.
            r.path = str(a, "path");
            if (r.path.empty()) r.path = str(a, "name");
            if (r.path.empty()) r.path = name;
            r.x = num(a, "x", 0) * scale;
            r.y = num(a, "y", 0) * scale;
            // Rotation and the scale factors are not lengths, so the load scale is left out of
            // them.
            r.rotation = num(a, "rotation", 0);
            r.scaleX = num(a, "scaleX", 1);
            r.scaleY = num(a, "scaleY", 1);
            r.width = num(a, "width", 0) * scale;
            r.height = num(a, "height", 0) * scale;
            data.attachments[{slot, name}] = r;
        }
    }
}

// Needs bones and slots to be read first. The animation is stored even when no timeline in it
// could be used; it then has duration 0 but findAnimation still finds it.
void readAnimation(SkeletonData& data, const std::string& name, const json& anim, float scale) {
    SkeletonAnimationData out;
    out.name = name;
    // Duration is the latest key time over bone and slot timelines together: a rotation ending at
    // 0.8 and a color ending at 1.2 give 1.2. Timelines of skipped kinds do not lengthen it.
    auto bump = [&](const SkeletonKey& k) { out.duration = std::max(out.duration, k.time); };
    if (auto bones = anim.find("bones"); bones != anim.end() && bones->is_object()) {
        for (auto& [boneName, timelines] : bones->items()) {
            const int bone = data.findBone(boneName);
            if (bone < 0 || !timelines.is_object()) continue;
            for (auto& [kindName, keys] : timelines.items()) {
                SkeletonTimeline tl;
                tl.index = bone;
                // The kind is settled before any key is read, because it decides which fields the
                // keys have and what their defaults are.
                if (kindName == "rotate") tl.kind = SkeletonTimeline::Kind::kRotate;
                else if (kindName == "translate") tl.kind = SkeletonTimeline::Kind::kTranslate;
                else if (kindName == "scale") tl.kind = SkeletonTimeline::Kind::kScale;
                else continue;
                if (!keys.is_array()) continue;
                for (const json& k : keys) {
                    if (!k.is_object()) continue;
                    SkeletonKey key = readKey(k);
                    if (tl.kind == SkeletonTimeline::Kind::kRotate) {
                        key.v[0] = k.contains("angle") ? num(k, "angle", 0) : num(k, "value", 0);
                    } else {
                        // A missing scale axis must default to 1, since 0 would collapse the bone,
                        // while a missing translation means no shift. Only translations are
                        // lengths and take the load scale: x 10 at scale 0.5 is stored as 5.
                        const float d = tl.kind == SkeletonTimeline::Kind::kScale ? 1 : 0;
                        const float s = tl.kind == SkeletonTimeline::Kind::kTranslate ? scale : 1;
                        key.v[0] = num(k, "x", d) * s;
                        key.v[1] = num(k, "y", d) * s;
                    }
                    bump(key);
                    tl.keys.push_back(std::move(key));
                }
                // Timelines without keys are left out, so each stored one has at least a first key
                // to read.
                if (!tl.keys.empty()) out.timelines.push_back(std::move(tl));
            }
        }
    }
    if (auto slots = anim.find("slots"); slots != anim.end() && slots->is_object()) {
        for (auto& [slotName, timelines] : slots->items()) {
            const int slot = data.findSlot(slotName);
            if (slot < 0 || !timelines.is_object()) continue;
            for (auto& [kindName, keys] : timelines.items()) {
                SkeletonTimeline tl;
                tl.index = slot;
                if (kindName == "attachment") tl.kind = SkeletonTimeline::Kind::kAttachment;
                else if (kindName == "color" || kindName == "rgba") tl.kind = SkeletonTimeline::Kind::kColor;
                else continue;
                if (!keys.is_array()) continue;
                for (const json& k : keys) {
                    if (!k.is_object()) continue;
                    SkeletonKey key = readKey(k);
                    if (tl.kind == SkeletonTimeline::Kind::kAttachment) {
                        key.name = str(k, "name");
                        // A name cannot be blended between two keys, so it holds until the next
                        // one whatever the curve says. A null or missing name is stored as an
                        // empty string, the same value a slot uses for no attachment.
                        key.stepped = true;
                    } else {
                        const Color4B c = parseColor(k.contains("color") ? str(k, "color") : str(k, "rgba"));
                        // Channels are kept as floats from 0 to 255, not as fractions.
                        key.v[0] = c.r;
                        key.v[1] = c.g;
                        key.v[2] = c.b;
                        key.v[3] = c.a;
                    }
                    bump(key);
                    tl.keys.push_back(std::move(key));
                }
                if (!tl.keys.empty()) out.timelines.push_back(std::move(tl));
            }
        }
    }
    data.animations.push_back(std::move(out));
}

// Walks the lines with two pieces of state: whether the next bare line names a page, and which
// region is open. A line with a colon is a field of the open region, or of the latest page when no
// region is open. Returns false if no page line was found.
bool parseAtlas(SkeletonData& data, const std::string& text, const std::string& dir) {
    // Carriage returns are trimmed too, because getline splits at the line feed only and would
    // leave them on files with Windows line ends.
    auto trim = [](const std::string& s) {
        const auto b = s.find_first_not_of(" \t\r");
        const auto e = s.find_last_not_of(" \t\r");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    // Returns how many numbers were found, at most four, so that callers can reject short lists.
    // "2, 4" fills two entries and returns 2; strtof skips the space.
    auto numbers = [](const std::string& v, float out[4]) {
        std::istringstream vs(v);
        std::string part;
        int n = 0;
        while (n < 4 && std::getline(vs, part, ',')) out[n++] = std::strtof(part.c_str(), nullptr);
        return n;
    };
    std::istringstream in(text);
    std::string line, region;
    bool expectPage = true;  // the first bare line of the file and after each blank line names a page
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        if (t.empty()) {
            expectPage = true;
            // Closes the region, so that fields after the blank line are not written into the last
            // region of the page before.
            region.clear();
            continue;
        }
        const auto colon = t.find(':');
        if (colon == std::string::npos) {
            if (expectPage) {
                data.pages.push_back(dir + t);
                // Grows in step with pages, so that one index serves both lists. The size field,
                // if there is one, fills this entry later.
                data.pageSizes.emplace_back();
                expectPage = false;
                region.clear();
            } else if (!data.pages.empty()) {
                region = t;
                // The region belongs to the latest page, and the check above keeps the index from
                // becoming -1. A repeated name replaces the earlier region.
                data.regions[region] = SkeletonAtlasRegion{static_cast<int>(data.pages.size()) - 1, {}, false};
            }
            continue;
        }
        expectPage = false;
        const std::string key = trim(t.substr(0, colon));
        const std::string value = trim(t.substr(colon + 1));
        float v[4] = {0, 0, 0, 0};
        if (region.empty()) {
            if (key == "size" && !data.pageSizes.empty() && numbers(value, v) >= 2) data.pageSizes.back() = {v[0], v[1]};
            continue;
        }
        // Fields not named here are ignored. The lines "xy: 2, 4" and "size: 30, 20" give the same
        // rectangle as "bounds: 2,4,30,20".
        SkeletonAtlasRegion& r = data.regions[region];
        if (key == "rotate") r.rotated = value == "true" || value == "90";
        else if (key == "xy" && numbers(value, v) >= 2) r.rect.origin = {v[0], v[1]};
        else if (key == "size" && numbers(value, v) >= 2) r.rect.size = {v[0], v[1]};
        else if (key == "bounds" && numbers(value, v) >= 4) r.rect = {v[0], v[1], v[2], v[3]};
    }
    return !data.pages.empty();
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::load(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    auto& files = FileUtils::shared();
    const std::string jsonText = files.getStringFromFile(jsonFile);
    const std::string atlasText = files.getStringFromFile(atlasFile);
    if (jsonText.empty() || atlasText.empty()) {
        logTag("skeleton", "cannot read %s or %s", jsonFile.c_str(), atlasFile.c_str());
        return nullptr;
    }
    // Page files are looked for beside the atlas. The slash is kept because parse simply joins the
    // strings: "ui/hero.atlas" gives "ui/", and a name without a slash gives no prefix.
    const auto slash = atlasFile.find_last_of('/');
    return parse(jsonText, atlasText, slash == std::string::npos ? "" : atlasFile.substr(0, slash + 1), scale);
}

std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& jsonText, const std::string& atlasText,
                                                  const std::string& atlasDir, float scale) {
    auto data = std::make_shared<SkeletonData>();
    json root = parseJsonText(jsonText);
    if (!root.is_object()) {
        logTag("skeleton", "skeleton file is not valid JSON");
        return nullptr;
    }
    if (auto bones = root.find("bones"); bones != root.end() && bones->is_array()) {
        for (const json& b : *bones) {
            if (!b.is_object()) continue;
            SkeletonBoneData bone;
            bone.name = str(b, "name");
            const std::string parent = str(b, "parent");
            // Only bones already read can be found, so a parent must come before its children in
            // the file. A parent index is therefore smaller than the bone's own, which rules out
            // cycles; a name not found yet gives -1, as for a root.
            bone.parent = parent.empty() ? -1 : data->findBone(parent);
            bone.x = num(b, "x", 0) * scale;
            bone.y = num(b, "y", 0) * scale;
            bone.rotation = num(b, "rotation", 0);
            bone.scaleX = num(b, "scaleX", 1);
            bone.scaleY = num(b, "scaleY", 1);
            data->bones.push_back(std::move(bone));
        }
    }
    if (data->bones.empty()) {
        logTag("skeleton", "skeleton file has no bones");
        return nullptr;
    }
    if (auto slots = root.find("slots"); slots != root.end() && slots->is_array()) {
        for (const json& s : *slots) {
            if (!s.is_object()) continue;
            SkeletonSlotData slot;
            slot.name = str(s, "name");
            // An unknown bone name falls back to bone 0, which exists because an empty bone list
            // has already been refused.
            slot.bone = std::max(0, data->findBone(str(s, "bone")));
            slot.attachment = str(s, "attachment");
            if (s.contains("color")) slot.color = parseColor(str(s, "color"));
            data->slots.push_back(std::move(slot));
        }
    }
    // Only the default skin is read, from either form. In the list form "attachments" is checked
    // first, since indexing a const JSON object with a missing key is undefined.
    if (auto skins = root.find("skins"); skins != root.end()) {
        if (skins->is_object()) {
            if (auto def = skins->find("default"); def != skins->end()) readSkin(*data, *def, scale);
        } else if (skins->is_array()) {
            for (const json& skin : *skins)
                if (skin.is_object() && str(skin, "name") == "default" && skin.contains("attachments"))
                    readSkin(*data, skin["attachments"], scale);
        }
    }
    // The JSON library keeps object members sorted by key, so animations are stored in name order
    // and not in file order.
    if (auto anims = root.find("animations"); anims != root.end() && anims->is_object())
        for (auto& [name, anim] : anims->items())
            if (anim.is_object()) readAnimation(*data, name, anim, scale);
    if (!parseAtlas(*data, atlasText, atlasDir)) {
        logTag("skeleton", "atlas has no pages");
        return nullptr;
    }
    return data;
}

// The pointer refers into the animations vector, so it lasts only while this object lives and that
// vector is unchanged.
const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Searches in order and returns the first match, so with duplicate names the earlier bone wins.
// The -1 for no match doubles as the "no parent" value in parse.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const SkeletonRegionAttachment* SkeletonData::findAttachment(int slot, const std::string& name) const {
    auto it = attachments.find({slot, name});
    return it == attachments.end() ? nullptr : &it->second;
}

const SkeletonAtlasRegion* SkeletonData::findRegion(const std::string& name) const {
    auto it = regions.find(name);
    return it == regions.end() ? nullptr : &it->second;
}

}  // namespace engine
