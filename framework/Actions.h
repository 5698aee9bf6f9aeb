// Actions described in data: "Action" and "ActionSet" descriptions (from "anim/" files, the scene
// scripts under "trans/" and "Action" elements of layouts) turned into engine actions with eases
// and repeats, and run on a node or on named descendants of it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Action;
class Animation;
class FiniteTimeAction;
class Node;
class Sequence;
class Spawn;
}  // namespace engine

namespace vantor {

// Named callbacks that "CallFunc" elements call by their "func".
using ActionCallbacks = std::map<std::string, std::function<void()>>;

// The action of one action element, or null. Never throws.
engine::FiniteTimeAction* makeAction(const nlohmann::json& element, const ActionCallbacks& callbacks);
// action wrapped in the easing named by the element's "ease"; action itself for another name.
engine::FiniteTimeAction* makeActionEase(const nlohmann::json& element, engine::FiniteTimeAction* action);
// The sequence or spawn of the element's "children"; null when no child gives an action.
template <class T>
engine::FiniteTimeAction* makeActionGroup(const nlohmann::json& element, const ActionCallbacks& callbacks);
// Applies "scale", "scaleX", "pos", "opacity" and "cascadeOpacity" to the node.
void initNodeState(engine::Node* node, const nlohmann::json& element);
// Builds the element's action and runs it on node (on its stencil for a clipping node).
engine::Action* runAction(engine::Node* node, const nlohmann::json& element, const ActionCallbacks& callbacks);
// Runs an "Action" or "ActionSet" root element. Never throws.
void runActionWithJson(engine::Node* node, const nlohmann::json& root, const ActionCallbacks& callbacks);
// Reads name + ".xml" and runs its root element.
void runActionWithXml(engine::Node* node, const std::string& name, const ActionCallbacks& callbacks);
void runActionWithXml(engine::Node* node, const std::string& name, const nlohmann::json& params,
                      const ActionCallbacks& callbacks);
void runActionWithXml(engine::Node* node, const std::string& name, const nlohmann::json& params);
// makeAction of the root element of name + ".xml" (read without parameters).
engine::FiniteTimeAction* createActionWithXml(const std::string& name, const ActionCallbacks& callbacks);

// The most frames one animation takes; a longer range keeps its first frames.
constexpr int kMaxAnimationFrames = 1000;
// A frame animation of the frames format(pattern, i) for i from start to end (at most
// kMaxAnimationFrames of them), delay per frame.
engine::Animation* createAnimation(const std::string& pattern, int start, int end, float delay);
// Endless: move by offset over duration, then back.
engine::FiniteTimeAction* flutterAction(float duration, const engine::Vec2& offset);
// Endless: rotate by angle over duration, then back.
engine::FiniteTimeAction* shakeAction(float duration, float angle);

}  // namespace vantor
