// Fuzzes action files: the XML reader, the action builder and a few frames of the actions on a
// staged node.
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/Actions.h"
#include "framework/LayoutReader.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    nlohmann::json root = vantor::xmlTextToJson(fuzz::text(data, size), nullptr);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    engine::Node* node = engine::Node::create();
    node->setName("n");
    scene->addChild(node);
    vantor::ActionCallbacks callbacks;
    callbacks["finish"] = [] {};
    vantor::runActionWithJson(node, root, callbacks);
    if (engine::FiniteTimeAction* a = vantor::makeAction(root, callbacks)) node->runAction(a);
    fuzz::stepFrames(4);
    engine::Director::shared().reset();
    fuzz::settle();
    return 0;
}
