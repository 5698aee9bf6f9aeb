// Actions described in data.
#include "framework/Actions.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/NumberLimits.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Ease.h"
#include "engine/scene/Node.h"
#include "framework/AttributeValues.h"
#include "framework/Format.h"
#include "framework/LayoutReader.h"
#include "framework/NodeHelpers.h"

using nlohmann::json;

namespace vantor {

namespace {

// An endless repetition stays a finite-time action, so it can sit inside a sequence or spawn:
// this many runs outlast any session.
constexpr unsigned kEndless = UINT_MAX;

// The fallback covers only an absent key; a key that is present goes through getFloat whatever it
// holds.
float floatOr(const json& e, const std::string& key, float fallback) { return has(e, key) ? getFloat(e, key) : fallback; }

// Maps one element to one action by its type, without ease or repeat, which makeAction adds
// afterwards. An unknown type gives null. Groups come back here through makeActionGroup and
// makeAction, so nesting follows the data.
engine::FiniteTimeAction* build(const json& e, const ActionCallbacks& callbacks, bool& failed) {
    const std::string type = getString(e, "type");
    const float duration = getFloat(e, "duration");
    if (type == "Sequence") return makeActionGroup<engine::Sequence>(e, callbacks);
    if (type == "Spawn") return makeActionGroup<engine::Spawn>(e, callbacks);
    if (type == "Delay") return engine::DelayTime::create(duration);
    if (type == "Place") return engine::Place::create(getVec2(e, "pos"));
    if (type == "Scale") {
        // A uniform value takes precedence over x and y. With only one axis given the other goes
        // to 1, not to the node's present scale: x = 2 alone scales to (2, 1).
        if (has(e, "value")) return engine::ScaleTo::create(duration, getFloat(e, "value"));
        if (has(e, "x") || has(e, "y")) return engine::ScaleTo::create(duration, floatOr(e, "x", 1), floatOr(e, "y", 1));
        return nullptr;
    }
    if (type == "FadeIn") return engine::FadeIn::create(duration);
    if (type == "FadeOut") return engine::FadeOut::create(duration);
    if (type == "FadeTo") {
        int opacity = has(e, "opacity") ? getInt(e, "opacity") : 0;
        // Clamped before the narrowing cast, which would otherwise wrap: 300 becomes 255 here,
        // where the bare cast would give 44.
        return engine::FadeTo::create(duration, static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
    }
    if (type == "TintTo") return engine::TintTo::create(duration, getColor(e, "color").rgb());
    if (type == "MoveTo") return engine::MoveTo::create(duration, getVec2(e, "pos"));
    if (type == "MoveBy") {
        // The alternative offset needs both a visible height above 1500 and the offsetX key; it is
        // read as a whole vector, not as a single x value. In all other cases offset is used.
        bool tall = visibleSize().height > 1500 && has(e, "offsetX");
        return engine::MoveBy::create(duration, getVec2(e, tall ? "offsetX" : "offset"));
    }
    if (type == "RotateBy") return engine::RotateBy::create(duration, getFloat(e, "angle"));
    if (type == "Animate") {
        engine::Animation* animation =
            createAnimation(getString(e, "src"), getInt(e, "start"), getInt(e, "end"), 0.1f);
        animation->setDelayPerUnit(floatOr(e, "delay", 0));
        int loops = getInt(e, "loops");
        // Zero keeps the single loop that createAnimation sets. A negative count turns into a huge
        // unsigned one, so -1 becomes the largest unsigned value.
        if (loops != 0) animation->setLoops(static_cast<unsigned>(loops));
        return engine::Animate::create(animation);
    }
    if (type == "CallFunc") {
        auto it = callbacks.find(getString(e, "func"));
        if (it == callbacks.end()) {
            // A name with no registered callback yields no action at all. The flag belongs to this
            // one element, so inside a group only this child is lost and its siblings still run.
            failed = true;
            return nullptr;
        }
        return engine::CallFunc::create(it->second);
    }
    if (type == "RemoveSelf") return engine::RemoveSelf::create(true);
    return nullptr;
}

// The node an action of a description runs on: the stencil of a clipping node.
engine::Node* actionTarget(engine::Node* node) {
    // Running on the stencil animates the shape that cuts the content while the content itself
    // stays put. A clipping node without a stencil is animated itself.
    if (auto* clip = dynamic_cast<engine::ClippingNode*>(node)) {
        if (clip->getStencil()) return clip->getStencil();
    }
    return node;
}

// The first element of "children", or null when the element has none.
const json* firstChild(const json& e) {
    if (!has(e, "children") || !e["children"].is_array() || e["children"].empty()) return nullptr;
    // The pointer refers into the element passed in, so it is valid only while that JSON value
    // lives unchanged.
    return &e["children"][0];
}

}  // namespace

// Wraps an interval action in the curve named by "ease". Anything else, including null, an action
// that is not an interval or an unknown curve name, comes back unchanged, so a wrong name costs
// the easing but not the action.
engine::FiniteTimeAction* makeActionEase(const json& element, engine::FiniteTimeAction* action) {
    using engine::Ease;
    static const std::map<std::string, Ease> kEases = {
        {"easeIn", Ease::kIn},           {"easeOut", Ease::kOut},           {"easeInOut", Ease::kInOut},
        {"easeInSine", Ease::kSineIn},   {"easeOutSine", Ease::kSineOut},   {"easeInOutSine", Ease::kSineInOut},
        {"easeInQuad", Ease::kQuadIn},   {"easeOutQuad", Ease::kQuadOut},   {"easeInOutQuad", Ease::kQuadInOut},
        {"easeInCubic", Ease::kCubicIn}, {"easeOutCubic", Ease::kCubicOut}, {"easeInOutCubic", Ease::kCubicInOut},
        {"easeInQuart", Ease::kQuartIn}, {"easeOutQuart", Ease::kQuartOut}, {"easeInOutQuart", Ease::kQuartInOut},
        {"easeInQuint", Ease::kQuintIn}, {"easeOutQuint", Ease::kQuintOut}, {"easeInOutQuint", Ease::kQuintInOut},
        {"easeInExpo", Ease::kExpoIn},   {"easeOutExpo", Ease::kExpoOut},   {"easeInOutExpo", Ease::kExpoInOut},
        {"easeInCirc", Ease::kCircIn},   {"easeOutCirc", Ease::kCircOut},   {"easeInOutCirc", Ease::kCircInOut},
        {"easeInBack", Ease::kBackIn},   {"easeOutBack", Ease::kBackOut},   {"easeInOutBack", Ease::kBackInOut},
        {"easeInBounce", Ease::kBounceIn}, {"easeOutBounce", Ease::kBounceOut}, {"easeInOutBounce", Ease::kBounceInOut},
        {"easeInElastic", Ease::kElasticIn}, {"easeOutElastic", Ease::kElasticOut},
        {"easeInOutElastic", Ease::kElasticInOut},
    };
    auto* interval = dynamic_cast<engine::ActionInterval*>(action);
    if (!interval) return action;
    auto it = kEases.find(getString(element, "ease"));
    if (it == kEases.end()) return action;
    // The rate is passed for every curve and defaults to 0.3 when the element has none.
    engine::EaseAction* eased = engine::EaseAction::create(interval, it->second, floatOr(element, "rate", 0.3f));
    return eased ? eased : action;
}

// Builds the action, then applies ease, then repeat. An exception while building gives null; one
// thrown later, while reading the ease or repeat, leaves the action as far as it had got. Inside a
// group each child passes through here separately, so a bad child doesn't stop the others.
engine::FiniteTimeAction* makeAction(const json& element, const ActionCallbacks& callbacks) {
    if (!element.is_object() || !element.contains("type")) return nullptr;
    engine::FiniteTimeAction* action = nullptr;
    try {
        bool failed = false;
        action = build(element, callbacks, failed);
        // Instant actions leave here, so ease and repeat keys on them have no effect.
        if (!action || failed || action->isInstant()) return failed ? nullptr : action;
        // Easing comes before repetition so that every run gets its own curve: easeIn with repeat
        // 3 speeds up three times instead of once across all three runs.
        if (has(element, "ease")) action = makeActionEase(element, action);
        int repeat = has(element, "repeat") ? getInt(element, "repeat") : 0;
        // -1 means endless, and 2 or more is the total number of runs. The remaining values, such
        // as 0, 1 or -2, leave the action to run once.
        if (repeat == -1) action = engine::Repeat::create(action, kEndless);
        else if (repeat >= 2) action = engine::Repeat::create(action, static_cast<unsigned>(repeat));
    } catch (const std::exception&) {
    }
    return action;
}

template <class T>
engine::FiniteTimeAction* makeActionGroup(const json& element, const ActionCallbacks& callbacks) {
    if (!has(element, "children") || !element["children"].is_array()) return nullptr;
    std::vector<engine::FiniteTimeAction*> parts;
    for (const json& child : element["children"]) {
        // Children that yield no action are left out: a sequence of a delay, an unknown type and a
        // fade becomes a delay followed directly by the fade.
        if (engine::FiniteTimeAction* a = makeAction(child, callbacks)) parts.push_back(a);
    }
    // A group with nothing left is null itself, so an enclosing group skips it in the same way.
    if (parts.empty()) return nullptr;
    return T::create(parts);
}

// The template's body is in this source file, so other sources can link only against the
// instantiations listed here; another group type needs its own line.
template engine::FiniteTimeAction* makeActionGroup<engine::Sequence>(const json&, const ActionCallbacks&);
template engine::FiniteTimeAction* makeActionGroup<engine::Spawn>(const json&, const ActionCallbacks&);

void initNodeState(engine::Node* node, const json& element) {
    if (!node) return;
    if (has(element, "scale")) node->setScale(getFloat(element, "scale"));
    // Must follow the uniform scale, which would overwrite it: scale 2 with scaleX 3 ends with 3
    // across and 2 down.
    if (has(element, "scaleX")) node->setScaleX(getFloat(element, "scaleX"));
    if (has(element, "pos")) node->setPosition(getVec2(element, "pos"));
    if (has(element, "opacity")) {
        // Clamped to 0..255 before the cast, so out-of-range data saturates instead of wrapping.
        node->setOpacity(static_cast<uint8_t>(engine::clampToInt(getFloat(element, "opacity"), 0, 255)));
    }
    if (getBool(element, "cascadeOpacity", false)) enableCascadeOpacityRecursively(node);
}

engine::Action* runAction(engine::Node* node, const json& element, const ActionCallbacks& callbacks) {
    if (!node) return nullptr;
    engine::FiniteTimeAction* action = makeAction(element, callbacks);
    if (!action) return nullptr;
    // Only the action is redirected to a stencil; initNodeState works on the node it is given.
    return actionTarget(node)->runAction(action);
}

void runActionWithJson(engine::Node* node, const json& root, const ActionCallbacks& callbacks) {
    if (!node) return;
    // An exception ends the whole description quietly. State already set and actions already
    // started stay in place.
    try {
        const std::string type = getString(root, "type");
        if (type == "Action") {
            initNodeState(node, root);
            // Only the first child is run, so several actions have to be wrapped in a Sequence or
            // Spawn.
            if (const json* first = firstChild(root)) runAction(node, *first, callbacks);
        } else if (type == "ActionSet") {
            initNodeState(node, root);
            if (!has(root, "children") || !root["children"].is_array()) return;
            for (const json& child : root["children"]) {
                engine::Node* target = node;
                // A child without nodeId acts on the node passed in. An id that isn't found skips
                // just that child, and the set goes on.
                if (has(child, "nodeId")) {
                    target = findChildById(node, getString(child, "nodeId"));
                    if (!target) continue;
                }
                // Applied before the check for an action, so a child without one still sets its
                // target's state before the set ends.
                initNodeState(target, child);
                const json* first = firstChild(child);
                if (!first) return;  // a set child without an action ends the set
                runAction(target, *first, callbacks);
            }
        }
    } catch (const std::exception&) {
    }
}

void runActionWithXml(engine::Node* node, const std::string& name, const ActionCallbacks& callbacks) {
    runActionWithXml(node, name, nullptr, callbacks);
}

void runActionWithXml(engine::Node* node, const std::string& name, const json& params, const ActionCallbacks& callbacks) {
    runActionWithJson(node, xmlToJson(name + ".xml", params), callbacks);
}

void runActionWithXml(engine::Node* node, const std::string& name, const json& params) {
    runActionWithXml(node, name, params, ActionCallbacks());
}

// Returns the action without running it or setting any node state. The root element must be an
// action such as Sequence; a root of type Action or ActionSet, which runActionWithJson
// understands, gives null.
engine::FiniteTimeAction* createActionWithXml(const std::string& name, const ActionCallbacks& callbacks) {
    return makeAction(xmlToJson(name + ".xml", nullptr), callbacks);
}

// Collects the frames named by the pattern for start to end, both included, and plays them once by
// default. If end is below start the loop doesn't run and the animation is created from an empty
// list.
engine::Animation* createAnimation(const std::string& pattern, int start, int end, float delay) {
    std::vector<engine::SpriteFrame*> frames;
    // The difference is taken in 64 bits because end - start can overflow an int when start is
    // negative.
    if (end >= start && int64_t(end) - start >= kMaxAnimationFrames) {
        engine::log("createAnimation: frames %d to %d of %s are too many; the first %d are used", start, end,
                    pattern.c_str(), kMaxAnimationFrames);
        // Both ends count, hence the minus one: the shortened range holds exactly
        // kMaxAnimationFrames numbers. The sum can't overflow, as it is no greater than the old
        // end.
        end = start + (kMaxAnimationFrames - 1);
    }
    // A 64-bit counter, so a range ending at the largest int still ends.
    for (int64_t i = start; i <= end; ++i) {
        // Names that are not in a loaded sheet are left out.
        if (engine::SpriteFrame* f =
                engine::SpriteFrameCache::shared().getSpriteFrameByName(format(pattern, static_cast<int>(i)))) {
            frames.push_back(f);
        }
    }
    return engine::Animation::create(frames, delay, 1);
}

// Moves by the offset and back again, so each round ends where it began and the node doesn't
// drift. The duration is for one leg: 0.5 seconds with offset (0, 10) gives 10 up, 10 down, and a
// full round each second.
engine::FiniteTimeAction* flutterAction(float duration, const engine::Vec2& offset) {
    return engine::Repeat::create(engine::Sequence::create({engine::MoveBy::create(duration, offset),
                                                            engine::MoveBy::create(duration, offset * -1)}),
                                  2147483647u);
}

// Swings to one side of the starting rotation and back, not to both sides: an angle of 5 goes from
// 0 to 5 and returns to 0, taking twice the duration. The opposite turns cancel, so repeating adds
// no rotation.
engine::FiniteTimeAction* shakeAction(float duration, float angle) {
    return engine::Repeat::create(engine::Sequence::create({engine::RotateBy::create(duration, angle),
                                                            engine::RotateBy::create(duration, -angle)}),
                                  2147483647u);
}

}  // namespace vantor
