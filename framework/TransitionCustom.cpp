// Scripted scene changes.
#include "framework/TransitionCustom.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "framework/Actions.h"
#include "framework/AttributeValues.h"
#include "framework/LayoutReader.h"

namespace vantor {

using nlohmann::json;

namespace {

bool isEmpty(const json& j) { return j.is_null() || ((j.is_object() || j.is_array()) && j.empty()); }

const json* firstChild(const json& element) {
    if (!element.is_object()) return nullptr;
    auto it = element.find("children");
    if (it == element.end() || !it->is_array() || it->empty()) return nullptr;
    return &(*it)[0];
}

double durationOf(const json* element) {
    if (!element) return 0;
    engine::FiniteTimeAction* action = makeAction(*element, ActionCallbacks());
    if (!action) return 0;
    // makeAction hands out an autoreleased action; only its length is wanted here.
    return action->getDuration();
}

// The length of the longest action an "Action" or "ActionSet" root would run.
double longestAction(const json& root) {
    const std::string type = getString(root, "type");
    if (type == "Action") return durationOf(firstChild(root));
    double longest = 0;
    if (type == "ActionSet" && root.contains("children") && root["children"].is_array()) {
        for (const json& child : root["children"]) longest = std::max(longest, durationOf(firstChild(child)));
    }
    return longest;
}

// Whether the description holds a "CallFunc" element calling "finish".
bool callsFinish(const json& element) {
    if (element.is_object()) {
        if (getString(element, "type") == "CallFunc" && getString(element, "func") == "finish") return true;
        auto it = element.find("children");
        if (it != element.end()) return callsFinish(*it);
    } else if (element.is_array()) {
        for (const json& child : element)
            if (callsFinish(child)) return true;
    }
    return false;
}

}  // namespace

TransitionCustom* TransitionCustom::create(engine::Scene* scene, const std::string& name) {
    auto* t = new TransitionCustom();
    t->scriptName_ = name + ".xml";
    json root = xmlToJson(t->scriptName_, nullptr);
    if (root.is_null()) engine::log("TransitionCustom: cannot read script %s", t->scriptName_.c_str());
    t->readScript(root);
    if (!t->init(0, scene)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

TransitionCustom* TransitionCustom::create(engine::Scene* scene, const std::string& inFile, const std::string& outFile,
                                           bool inSceneOnTop) {
    auto* t = new TransitionCustom();
    t->inSceneOnTop = inSceneOnTop;
    t->inFile = inFile;
    t->outFile = outFile;
    t->scriptName_ = inFile + ".xml";
    if (!t->init(0, scene)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

void TransitionCustom::readScript(const json& root) {
    if (getString(root, "type") == "Transition" && root.contains("children") && root["children"].is_array()) {
        for (const json& child : root["children"]) {
            const std::string type = getString(child, "type");
            if (type == "SceneIn") {
                sceneIn = child;
                sceneIn["type"] = "ActionSet";
            } else if (type == "SceneOut") {
                sceneOut = child;
                sceneOut["type"] = "ActionSet";
            }
        }
    }
    if (has(root, "isInSceneOnTop")) inSceneOnTop = getBool(root, "isInSceneOnTop", false);
}

void TransitionCustom::initScenes() {
    getInScene()->setPosition(-engine::Director::shared().getVisibleSize().width, 0);
}

void TransitionCustom::onEnter() {
    TransitionScene::onEnter();
    inScenePosition_ = getInScene()->getPosition();
    initScenes();

    ActionCallbacks callbacks;
    callbacks["finish"] = finisher_.callback();
    // The action files are read here rather than by runActionWithXml so that their length is known.
    const json in = !isEmpty(sceneIn) ? sceneIn : xmlToJson(inFile + ".xml", nullptr);
    const json out = !isEmpty(sceneOut) ? sceneOut : xmlToJson(outFile + ".xml", nullptr);
    runActionWithJson(getInScene(), in, callbacks);
    if (engine::Scene* outScene = getOutScene()) runActionWithJson(outScene, out, ActionCallbacks());

    armHandover(std::max(longestAction(in), longestAction(out)), callsFinish(in));
}

void TransitionCustom::finish() {
    if (isFinished()) return;
    // A script that is missing, broken or stopped short leaves the scene off screen; once it runs
    // on its own it must be where it would be without the transition.
    getInScene()->setPosition(inScenePosition_);
    TransitionScene::finish();
}

void TransitionCustom::armHandover(double longest, bool hasFinish) {
    if (isFinished()) return;  // the script finished at once
    if (longest <= 0 && !hasFinish) {
        engine::log("TransitionCustom: %s runs nothing on the incoming scene; handing over at once",
                    scriptName_.c_str());
        finish();
        return;
    }
    // One frame after the longest action, so a "finish" at the very end of the script comes first;
    // but never later than kMaxHandoverSeconds, so a script with an endless or absurdly long action
    // cannot hold the screen.
    if (!(longest <= kMaxHandoverSeconds)) {
        engine::log("TransitionCustom: %s runs for %.0f s; handing over after %.0f s at the latest",
                    scriptName_.c_str(), longest, kMaxHandoverSeconds);
        longest = kMaxHandoverSeconds;
    }
    const float delay = static_cast<float>(longest + engine::Director::shared().getAnimationInterval());
    std::string name = scriptName_;
    scheduleOnce(
        [this, name, hasFinish](float) {
            if (isFinished()) return;
            engine::log("TransitionCustom: %s %s; handing over", name.c_str(),
                        hasFinish ? "did not reach its finish call" : "has no finish call");
            finish();
        },
        delay, "vantor.transition.handover");
}

}  // namespace vantor
