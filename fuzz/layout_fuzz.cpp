// Fuzzes layouts: the XML reader into a description and the node maker over it, then a few frames
// so the actions a layout starts run too.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/LayoutReader.h"
#include "framework/NodeMaker.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    auto [xml, params] = fuzz::splitParts(fuzz::text(data, size));
    nlohmann::json p = nlohmann::json::object();
    if (!params.empty()) p["p"] = params;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    vantor::makeNodeWithJson(scene, vantor::xmlTextToJson(xml, p));
    fuzz::stepFrames(3);
    engine::Director::shared().reset();
    fuzz::settle();
    return 0;
}
