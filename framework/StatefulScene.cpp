// Stateful scenes.
#include "framework/StatefulScene.h"

namespace vantor {

bool StatefulScene::init(SceneState* state) {
    (void)state;
    return engine::Scene::init();
}

}  // namespace vantor
