// The application's layout builder: the framework's kinds plus the application's own ("Single"
// here; the tab bar, the hint-credit counter and the achievement progress bar come with the
// screens that own them).
#pragma once

#include "framework/NodeMaker.h"

namespace vantor {

class CustomNodeMaker : public NodeMaker {
public:
    // "Single": the running scene's node of that "id" moved under parent as it is, else a Container.
    engine::Node* makeNode(engine::Node* parent, const nlohmann::json& description) override;
    // The application's kinds; null for every other type.
    engine::Node* makeCustomNode(const nlohmann::json& description) override;
};

}  // namespace vantor
