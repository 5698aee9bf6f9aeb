// Check box parts and toggling.
#include "engine/ui/CheckBox.h"

namespace engine::ui {

// Builds a check box from two sprites and flips its state on a click. The cross sprite's
// visibility follows selected_ through setSelected, which does not call the listener; only a click
// does.
CheckBox* CheckBox::create(const std::string& background, const std::string& cross) {
    return createRef<CheckBox>(background, cross);
}

bool CheckBox::init(const std::string& background, const std::string& cross) {
    if (!Widget::init()) return false;
    background_ = Sprite::createWithSpriteFrameName(background);
    cross_ = Sprite::createWithSpriteFrameName(cross);
    // Both sprites are checked before either is added, so a failed init leaves no half-built box.
    if (!background_ || !cross_) return false;
    setContentSize(background_->getContentSize());
    Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    background_->setPosition(centre);
    cross_->setPosition(centre);
    addChild(background_);
    addChild(cross_, 1);
    cross_->setVisible(false);
    setCascadeOpacityEnabled(true);
    setTouchEnabled(true);
    return true;
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    if (cross_) cross_->setVisible(selected);
}

void CheckBox::onTouchEnded(Touch* touch, Event* event) {
    bool click = isHighlighted() && isEnabled();
    // The listener may remove the box from its parent, so this reference keeps it alive for the
    // base call below. The state is flipped before the listener runs, so isSelected already agrees
    // with the event.
    RefPtr<CheckBox> keep(this);
    if (click) {
        setSelected(!selected_);
        if (checkCallback_) checkCallback_(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
    Widget::onTouchEnded(touch, event);
}

}  // namespace engine::ui
