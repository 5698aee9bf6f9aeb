// A single-line text input: a fixed-size box with a thin dark grey outline around the engine's
// edit box; it is also the edit box's delegate.
#pragma once

#include <string>

#include "engine/render/DrawNode.h"
#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"

namespace engine {
class DrawNode;
}

namespace vantor {

class TextField : public engine::Node, public engine::ui::EditBoxDelegate {
public:
    using engine::Node::init;
    bool init(const engine::Size& size, float fontSize);
    void setInputMode(engine::ui::EditBox::InputMode mode);
    void setInputFlag(engine::ui::EditBox::InputFlag flag);
    void setString(const std::string& text);
    std::string getString() const;

    engine::ui::EditBox* getEditBox() const { return editBox_; }
    engine::DrawNode* getOutline() const { return outline_; }
    // The whole-point font size handed to the edit box.
    int getFontSize() const { return fontSize_; }

    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEndWithAction(engine::ui::EditBox* editBox, EditBoxEndAction action) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

private:
    engine::ui::EditBox* editBox_ = nullptr;  // a child
    engine::DrawNode* outline_ = nullptr;     // a child
    int fontSize_ = 0;
};

}  // namespace vantor
