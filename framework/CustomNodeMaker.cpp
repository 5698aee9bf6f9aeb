// The application's layout kinds.
#include "framework/CustomNodeMaker.h"

#include <map>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/AttributeValues.h"
#include "framework/NodeHelpers.h"

namespace vantor {

namespace {

// Keeps one process-wide table from type name to factory, which registration fills and
// makeCustomNode consults for each element. It is a function-local static, so it exists before
// first use even when another file registers during static initialisation. makeNode deals with
// "Single" itself and leaves every other type to the base builder.
std::map<std::string, CustomNodeFactory>& kinds() {
    static std::map<std::string, CustomNodeFactory> registered;
    return registered;
}

}  // namespace

void registerCustomNodeKind(const std::string& type, CustomNodeFactory factory) {
    if (factory) kinds()[type] = std::move(factory);
    else kinds().erase(type);
}

bool isCustomNodeKindRegistered(const std::string& type) { return kinds().count(type) > 0; }

engine::Node* CustomNodeMaker::makeNode(engine::Node* parent, const nlohmann::json& description) {
    if (getString(description, "type") != "Single") return NodeMaker::makeNode(parent, description);
    engine::Node* scene = engine::Director::shared().getRunningScene();
    if (engine::Node* existing = findChildById(scene, getString(description, "id"))) {
        resetParent(existing, parent);
        return existing;
    }
    // The description is const, so a copy is retyped; its id and other attributes carry over to
    // the new Container.
    nlohmann::json container = description;
    container["type"] = "Container";
    return NodeMaker::makeNode(parent, container);
}

engine::Node* CustomNodeMaker::makeCustomNode(const nlohmann::json& description) {
    auto it = kinds().find(getString(description, "type"));
    if (it == kinds().end()) return nullptr;
    return it->second(description);
}

}  // namespace vantor
