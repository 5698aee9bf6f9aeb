// The application's layout builder: the framework's kinds, "Single", and the kinds that the
// screens register at start-up ("NavigationController", "CoinHud", "Progress"), so that the
// framework builds them without knowing their classes.
#pragma once

#include <functional>
#include <string>

#include "framework/NodeHelpers.h"
#include "framework/NodeMaker.h"

namespace vantor {

// Builds the node of one layout element of a registered kind: an autoreleased node without
// parent, or null when it cannot be made. The builder adds it, builds its children and applies
// the common attributes.
using CustomNodeFactory = std::function<engine::Node*(const nlohmann::json& description)>;

// Makes type a layout kind built by factory (replacing an earlier factory of that type); an empty
// factory removes the kind.
void registerCustomNodeKind(const std::string& type, CustomNodeFactory factory);
// Whether a factory is registered for type.
bool isCustomNodeKindRegistered(const std::string& type);

// The factory of a kind whose node is a T made with T::init() and no attributes.
template <class T>
CustomNodeFactory plainNodeFactory() {
    return [](const nlohmann::json&) -> engine::Node* { return create<T>(); };
}

class CustomNodeMaker : public NodeMaker {
public:
    // "Single": the running scene's node of that "id" moved under parent as it is, else a Container.
    engine::Node* makeNode(engine::Node* parent, const nlohmann::json& description) override;
    // The node of a registered kind; null for every other type or when its factory yields none.
    engine::Node* makeCustomNode(const nlohmann::json& description) override;
};

}  // namespace vantor
