// Scene states.
#include "framework/SceneState.h"

namespace vantor {

// Creates counted states and rebuilds scenes by handing the state to its factory.
SceneState* SceneState::create() { return engine::createRef<SceneState>(); }

SceneState::~SceneState() = default;

engine::Scene* SceneState::restore() { return factory(this); }

}  // namespace vantor
