// The text field.
#include "framework/TextField.h"

#include "engine/base/Log.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Scale9Sprite.h"

namespace vantor {

// Builds the outline and then the edit box inside it. A missing edit box is only logged and the
// field still initialises, so the setters do nothing and getString returns an empty string in that
// case, just as they do before init has run.
bool TextField::init(const engine::Size& size, float fontSize) {
    if (!Node::init()) return false;
    const engine::Color4B grey(51, 51, 51, 255);
    outline_ = engine::DrawNode::create(2);
    outline_->drawRect(engine::Vec2(0, 0), engine::Vec2(size.width, size.height), engine::Color4F(grey));
    addChild(outline_);
    // The box is 16 narrower and 8 lower than the field and centred in it: a 200 by 40 field gets
    // a 184 by 32 box at (100, 20).
    editBox_ = engine::ui::EditBox::create(engine::Size(size.width - 16, size.height - 8), engine::Scale9Sprite::create());
    if (editBox_) {
        editBox_->setFontColor(grey);
        // The cast drops the fraction, so 24.9 becomes 24; without an edit box fontSize_ stays 0.
        fontSize_ = static_cast<int>(fontSize);
        editBox_->setFontSize(fontSize_);
        editBox_->setPosition(size.width / 2, size.height / 2);
        addChild(editBox_);
        editBox_->setDelegate(this);
    } else {
        engine::log("TextField: the edit box could not be created");
    }
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

void TextField::setInputMode(engine::ui::EditBox::InputMode mode) {
    if (editBox_) editBox_->setInputMode(mode);
}

void TextField::setInputFlag(engine::ui::EditBox::InputFlag flag) {
    if (editBox_) editBox_->setInputFlag(flag);
}

void TextField::setString(const std::string& text) {
    if (editBox_) editBox_->setText(text);
}

std::string TextField::getString() const { return editBox_ ? editBox_->getText() : std::string(); }

void TextField::editBoxEditingDidBegin(engine::ui::EditBox*) { engine::log("editBoxEditingDidBegin"); }

void TextField::editBoxEditingDidEndWithAction(engine::ui::EditBox*, EditBoxEndAction) {}

void TextField::editBoxReturn(engine::ui::EditBox*) {}

}  // namespace vantor
