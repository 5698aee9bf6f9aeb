// The application's layout kinds.
#include "framework/CustomNodeMaker.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/AttributeValues.h"
#include "framework/NodeHelpers.h"

namespace vantor {

engine::Node* CustomNodeMaker::makeNode(engine::Node* parent, const nlohmann::json& description) {
    if (getString(description, "type") != "Single") return NodeMaker::makeNode(parent, description);
    engine::Node* scene = engine::Director::shared().getRunningScene();
    if (engine::Node* existing = findChildById(scene, getString(description, "id"))) {
        resetParent(existing, parent);
        return existing;
    }
    nlohmann::json container = description;
    container["type"] = "Container";
    return NodeMaker::makeNode(parent, container);
}

engine::Node* CustomNodeMaker::makeCustomNode(const nlohmann::json& description) {
    // "NavigationController", "CoinHud" and "Progress" are the screens' node kinds.
    (void)description;
    return nullptr;
}

}  // namespace vantor
