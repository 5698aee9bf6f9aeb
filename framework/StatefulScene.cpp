// Stateful scenes.
#include "framework/StatefulScene.h"

#include "framework/NodeMaker.h"

namespace vantor {

// Supplies the base initialisation, which succeeds or fails with the engine scene alone, and
// layout loading by name.
bool StatefulScene::init(SceneState* state) {
    (void)state;
    return engine::Scene::init();
}

void StatefulScene::setContent(const std::string& name) {
    makeNodeWithXml(this, "layout/" + name + ".xml", nullptr);
}

}  // namespace vantor
