// Skeleton tracks, mixing, completions, pose and drawing of region attachments.
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Plays keyframed skeleton animations and draws them as textured quads. The frame update only
// advances the track clocks and reports completions; the pose is rebuilt from the setup values
// whenever drawing or a query needs it. For that, each track's timelines are laid over bones_ and
// slots_, which share their indices with the bone and slot lists in the data, and the local bone
// values are then turned into skeleton-space matrices. Initialization must have succeeded first,
// since the other methods dereference data_.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180;

// The key pair around time and the fraction between them.
template <class Fn>
void sample(const std::vector<SkeletonKey>& keys, float time, Fn&& apply) {
    // Before the first key nothing is applied, so the value from the setup pose or a lower track
    // stays.
    if (keys.empty() || time < keys.front().time) return;
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    // After the last key, or on a stepped key, the value is held: the same key goes in twice with
    // fraction 0.
    if (i + 1 >= keys.size() || keys[i].stepped) {
        apply(keys[i], keys[i], 0.0f);
        return;
    }
    const float span = keys[i + 1].time - keys[i].time;
    // With keys at 1 s and 3 s, time 1.5 gives (1.5 - 1) / 2 = 0.25. The span test avoids a
    // division by zero.
    apply(keys[i], keys[i + 1], span > 0 ? (time - keys[i].time) / span : 1.0f);
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Turns the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so t =
// 0.5 gives 360 rather than swinging back through 180. The result is not wrapped into 0..360.
float lerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * t;
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithFiles(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    return createRef<SkeletonAnimation>(skeletonFile, atlasFile, scale);
}

// The node joins the autorelease pool only once initialization has succeeded; a failed one is
// still owned here and is deleted directly.
SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<SkeletonData> data) {
    auto* node = new SkeletonAnimation();
    if (node->initWithData(std::move(data))) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SkeletonAnimation::init(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    return initWithData(SkeletonData::load(skeletonFile, atlasFile, scale));
}

bool SkeletonAnimation::initWithData(std::shared_ptr<SkeletonData> data) {
    if (!data || !Node::init()) return false;
    data_ = std::move(data);
    // The atlas pages are read and decoded now: the frame that first shows the skeleton then only
    // uploads them (the splash's mascot is ready before the host has GL for its first frame).
    for (const std::string& page : data_->pages)
        if (Texture2D* texture = TextureCache::shared().addImage(page)) texture->pixels();
    // One pose per bone and slot of the data, so that a data index is valid in these arrays too.
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    scheduleUpdate();
    return true;
}

// The name is looked up before tracks_ is touched, so an unknown one does not even create an empty
// track. Setting the animation that already plays restarts it from time 0.
bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimationData* anim = data_->findAnimation(name);
    if (!anim) {
        logTag("skeleton", "no animation named \"%s\"", name.c_str());
        return false;
    }
    Track& t = tracks_[track];
    if (t.animation) {
        const float mix = getMix(t.animation->name, name);
        // The outgoing animation keeps its own clock and loop flag so that it goes on moving while
        // it fades. Only one is remembered: a change in the middle of a mix drops the older one at
        // once.
        if (mix > 0) {
            t.previous = t.animation;
            t.previousTime = t.entry.trackTime;
            t.previousLoop = t.entry.loop;
            t.mixTime = 0;
            t.mixDuration = mix;
        } else {
            t.previous = nullptr;
            t.mixDuration = 0;
        }
    }
    t.animation = anim;
    t.entry = TrackEntry{track, name, loop, 0, anim->duration};
    return true;
}

void SkeletonAnimation::clearTrack(int track) { tracks_.erase(track); }
void SkeletonAnimation::clearTracks() { tracks_.clear(); }

const SkeletonAnimation::TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : &it->second.entry;
}

void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
    // The pair is ordered: a mix from one animation to another says nothing about the way back,
    // which uses the default mix until it is set too.
    mixes_[{from, to}] = std::max(0.0f, duration);
}

float SkeletonAnimation::getMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix_ : it->second;
}

bool SkeletonAnimation::isMixing(int track) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() && it->second.previous != nullptr;
}

void SkeletonAnimation::update(float rawDt) {
    const float dt = rawDt * timeScale_;
    // Without a listener the entries stay here until the next update, which drops them.
    completed_.clear();
    for (auto& [index, t] : tracks_) {
        if (!t.animation) continue;
        if (t.previous) {
            t.previousTime += dt;
            t.mixTime += dt;
            // The mix is over, so the new animation is applied alone from now on.
            if (t.mixTime >= t.mixDuration) t.previous = nullptr;
        }
        const float before = t.entry.trackTime;
        const float after = before + dt;
        t.entry.trackTime = after;
        const float d = t.entry.duration;
        if (t.entry.loop) {
            // A looping animation without length completes once per update; dividing by its
            // duration below is not possible.
            if (d <= 0) {
                completed_.push_back(t.entry);
            } else {
                // One completion for every end of a loop passed in this frame.
                const long loops = static_cast<long>(std::floor((after + 1e-6f) / d)) - static_cast<long>(std::floor((before + 1e-6f) / d));
                // With a duration of 1 s, going from 0.9 to 2.1 gives 2 - 0 = 2 completions. The
                // cap of 100 bounds the work when a huge step meets a very short loop. Every copy
                // carries the track time after the step.
                for (long i = 0; i < loops && i < 100; ++i) completed_.push_back(t.entry);
            }
        } else if (before < d - 1e-6f ? after + 1e-6f >= d : before == 0 && d <= 0) {
            // Reached when this step crosses the end: with a duration of 1 s, a step from 0.9 to
            // 1.1 completes, and the next one, starting at 1.1, does not. An animation of zero
            // length completes in the update that starts at time 0.
            completed_.push_back(t.entry);
        }
    }
    if (!listener_ || completed_.empty()) return;
    // The listener may set animations, clear tracks or replace itself; it works on copies.
    RefPtr<Node> hold(this);
    std::vector<TrackEntry> done;
    // The entries move to a local list, so a nested update() that clears completed_ cannot disturb
    // this loop.
    done.swap(completed_);
    for (const TrackEntry& e : done) {
        if (!listener_) break;
        // Calling a copy keeps the running closure alive if the listener replaces or clears
        // itself; the check above then stops the remaining calls after a clear.
        auto listener = listener_;
        listener(e);
    }
    done.clear();
    // Hands the emptied vector back so that its capacity serves the next frame.
    completed_.swap(done);
}

// Lays one animation over the current local pose. An alpha of 1 replaces the values it animates,
// and a smaller one moves them only part of the way. What has no timeline is left alone.
void SkeletonAnimation::applyAnimation(const SkeletonAnimationData& anim, float time, bool loop, float alpha) {
    // A loop of 2 s at track time 5 is sampled at 1 s; an animation that does not loop holds its
    // end pose.
    if (loop && anim.duration > 0) time = std::fmod(time, anim.duration);
    else time = std::min(time, anim.duration);
    for (const SkeletonTimeline& tl : anim.timelines) {
        switch (tl.kind) {
            case SkeletonTimeline::Kind::kRotate:
                sample(tl.keys, time, [&](const SkeletonKey& a, const SkeletonKey& b, float f) {
                    BonePose& p = bones_[static_cast<size_t>(tl.index)];
                    // Rotation keys are offsets from the setup angle: a setup of 30 with a key of
                    // 15 aims at 45.
                    const float target = data_->bones[static_cast<size_t>(tl.index)].rotation + lerpAngle(a.v[0], b.v[0], f);
                    p.rotation = lerpAngle(p.rotation, target, alpha);
                });
                break;
            case SkeletonTimeline::Kind::kTranslate:
                sample(tl.keys, time, [&](const SkeletonKey& a, const SkeletonKey& b, float f) {
                    BonePose& p = bones_[static_cast<size_t>(tl.index)];
                    const auto& setup = data_->bones[static_cast<size_t>(tl.index)];
                    p.x = lerp(p.x, setup.x + lerp(a.v[0], b.v[0], f), alpha);
                    p.y = lerp(p.y, setup.y + lerp(a.v[1], b.v[1], f), alpha);
                });
                break;
            case SkeletonTimeline::Kind::kScale:
                sample(tl.keys, time, [&](const SkeletonKey& a, const SkeletonKey& b, float f) {
                    BonePose& p = bones_[static_cast<size_t>(tl.index)];
                    const auto& setup = data_->bones[static_cast<size_t>(tl.index)];
                    // Scale keys multiply the setup scale, whereas translation keys are added to
                    // the setup position: setup 2 with key 1.5 gives 3.
                    p.scaleX = lerp(p.scaleX, setup.scaleX * lerp(a.v[0], b.v[0], f), alpha);
                    p.scaleY = lerp(p.scaleY, setup.scaleY * lerp(a.v[1], b.v[1], f), alpha);
                });
                break;
            case SkeletonTimeline::Kind::kAttachment:
                // Names cannot be blended, so an incoming animation takes over the attachment
                // halfway through its mix.
                if (alpha >= 0.5f)
                    sample(tl.keys, time, [&](const SkeletonKey& a, const SkeletonKey&, float) {
                        slots_[static_cast<size_t>(tl.index)].attachment = a.name;
                    });
                break;
            case SkeletonTimeline::Kind::kColor:
                sample(tl.keys, time, [&](const SkeletonKey& a, const SkeletonKey& b, float f) {
                    Color4B& c = slots_[static_cast<size_t>(tl.index)].color;
                    // Color keys replace the setup color rather than multiply it. The blend is
                    // rounded and clamped to 0..255 before it is narrowed to a byte.
                    auto ch = [&](uint8_t now, int i) {
                        return static_cast<uint8_t>(std::clamp(std::lround(lerp(now, lerp(a.v[i], b.v[i], f), alpha)), 0L, 255L));
                    };
                    c = Color4B(ch(c.r, 0), ch(c.g, 1), ch(c.b, 2), ch(c.a, 3));
                });
                break;
        }
    }
}

// Starts from the setup pose on each call, so nothing piles up from earlier frames and a track
// that was cleared leaves no trace. Tracks must be applied before the matrices are built, because
// the matrices read the final local values.
void SkeletonAnimation::computePose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const auto& b = data_->bones[i];
        bones_[i] = BonePose{b.x, b.y, b.rotation, b.scaleX, b.scaleY, 1, 0, 0, 1, 0, 0};
    }
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i] = SlotPose{data_->slots[i].attachment, data_->slots[i].color};
    // Lower tracks first; a higher track overrides what it animates.
    for (const auto& [index, t] : tracks_) {
        if (!t.animation) continue;
        if (t.previous) {
            // The outgoing animation goes on in full, then the new one is blended over it: 0.05 s
            // into a mix of 0.2 s its alpha is 0.25.
            applyAnimation(*t.previous, t.previousTime, t.previousLoop, 1);
            applyAnimation(*t.animation, t.entry.trackTime, t.entry.loop, t.mixDuration > 0 ? t.mixTime / t.mixDuration : 1);
        } else {
            applyAnimation(*t.animation, t.entry.trackTime, t.entry.loop, 1);
        }
    }
    for (size_t i = 0; i < bones_.size(); ++i) {
        BonePose& p = bones_[i];
        const float r = p.rotation * kDegToRad;
        const float la = std::cos(r) * p.scaleX, lb = -std::sin(r) * p.scaleY;
        const float lc = std::sin(r) * p.scaleX, ld = std::cos(r) * p.scaleY;
        const int parent = data_->bones[i].parent;
        // One pass in index order works only if a parent's matrix is ready before its children's.
        // A bone with no parent, or one whose parent does not come earlier in the list, is placed
        // as a root.
        if (parent < 0 || static_cast<size_t>(parent) >= i) {
            p.a = la; p.b = lb; p.c = lc; p.d = ld; p.wx = p.x; p.wy = p.y;
            continue;
        }
        const BonePose& q = bones_[static_cast<size_t>(parent)];
        // Parent matrix times local matrix. For a parent at (10, 0) turned by 90 degrees, a child
        // at local (5, 0) lands at (10, 5).
        p.a = q.a * la + q.b * lc;
        p.b = q.a * lb + q.b * ld;
        p.c = q.c * la + q.d * lc;
        p.d = q.c * lb + q.d * ld;
        p.wx = q.a * p.x + q.b * p.y + q.wx;
        p.wy = q.c * p.x + q.d * p.y + q.wy;
    }
}

// Recomputes the pose first, so the answer reflects a setAnimation() or update() made since the
// last draw.
Vec2 SkeletonAnimation::getBonePosition(const std::string& bone) {
    const int i = data_->findBone(bone);
    if (i < 0) return {};
    computePose();
    return {bones_[static_cast<size_t>(i)].wx, bones_[static_cast<size_t>(i)].wy};
}

std::string SkeletonAnimation::getSlotAttachment(const std::string& slot) {
    const int i = data_->findSlot(slot);
    if (i < 0) return "";
    computePose();
    return slots_[static_cast<size_t>(i)].attachment;
}

void SkeletonAnimation::draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t) {
    if (!renderer) return;
    computePose();
    const Color3B tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    // Slots are drawn in index order, so later ones cover earlier ones. A slot whose attachment,
    // region, page or texture cannot be found is skipped and the others still draw.
    for (size_t s = 0; s < slots_.size(); ++s) {
        const SlotPose& slot = slots_[s];
        if (slot.attachment.empty()) continue;
        const SkeletonRegionAttachment* att = data_->findAttachment(static_cast<int>(s), slot.attachment);
        if (!att) continue;
        const SkeletonAtlasRegion* region = data_->findRegion(att->path);
        if (!region || region->page < 0 || static_cast<size_t>(region->page) >= data_->pages.size()) continue;
        Texture2D* texture = TextureCache::shared().addImage(data_->pages[static_cast<size_t>(region->page)]);
        if (!texture) continue;
        Size page = data_->pageSizes[static_cast<size_t>(region->page)];
        // When the data gives no usable page size, the texture's own size is used to normalize the
        // texture coordinates.
        if (page.width <= 0 || page.height <= 0) page = texture->getContentSize();

        // Corners in the bone's space: scaled, turned and moved by the attachment's own offsets.
        const BonePose& bone = bones_[static_cast<size_t>(data_->slots[s].bone)];
        const float r = att->rotation * kDegToRad, cr = std::cos(r), sr = std::sin(r);
        // Half extents, since the picture is centered on the attachment's origin. The corner order
        // below has to match that of uv.
        const float hw = att->width * att->scaleX / 2, hh = att->height * att->scaleY / 2;
        const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
        const Rect& rc = region->rect;
        // Texture corners for bottom-left, bottom-right, top-left, top-right of the picture.
        Vec2 uv[4];
        // A rotated region lies turned by 90 degrees on its page while its rect keeps the upright
        // size: a picture 30 wide and 10 high covers 10 across and 30 down. Width and height
        // therefore swap axes here.
        if (region->rotated) {
            uv[0] = {rc.origin.x, rc.origin.y};
            uv[1] = {rc.origin.x, rc.origin.y + rc.size.width};
            uv[2] = {rc.origin.x + rc.size.height, rc.origin.y};
            uv[3] = {rc.origin.x + rc.size.height, rc.origin.y + rc.size.width};
        } else {
            uv[0] = {rc.origin.x, rc.origin.y + rc.size.height};
            uv[1] = {rc.origin.x + rc.size.width, rc.origin.y + rc.size.height};
            uv[2] = {rc.origin.x, rc.origin.y};
            uv[3] = {rc.origin.x + rc.size.width, rc.origin.y};
        }
        // Slot color times the node's displayed color, in integers: 200 * 128 / 255 gives 100.
        // Opacity is combined with the slot's alpha in the same way.
        const Color3B color(static_cast<uint8_t>(slot.color.r * tint.r / 255), static_cast<uint8_t>(slot.color.g * tint.g / 255),
                            static_cast<uint8_t>(slot.color.b * tint.b / 255));
        const uint8_t alpha = static_cast<uint8_t>(slot.color.a * opacity / 255);
        Vertex quad[4];
        for (int k = 0; k < 4; ++k) {
            // Each corner goes from attachment to bone, then to skeleton space, then to the world
            // through the node's transform; the order cannot be changed.
            const float ax = local[k].x * cr - local[k].y * sr + att->x;
            const float ay = local[k].x * sr + local[k].y * cr + att->y;
            const Vec2 skel(bone.a * ax + bone.b * ay + bone.wx, bone.c * ax + bone.d * ay + bone.wy);
            const Vec2 world = nodeToWorld.apply(skel);
            quad[k].x = world.x;
            quad[k].y = world.y;
            quad[k].u = uv[k].x / page.width;
            quad[k].v = uv[k].y / page.height;
            setVertexColor(quad[k], color, alpha);
        }
        renderer->drawQuad(texture, quad);
    }
}

}  // namespace engine
