// Rows of widgets in a table.
#include "framework/TableViewRow.h"

#include "engine/scene/Director.h"

namespace vantor {

bool TableViewRow::init(const std::vector<engine::ui::Widget*>& widgets) {
    if (!TableViewCell::init()) return false;
    for (auto* w : widgets) {
        if (!w) continue;
        addChild(w);
        widgets_.push_back(w);
    }
    layoutDirty_ = true;
    return true;
}

void TableViewRow::setMargin(const engine::Margin& margin) {
    margin_ = margin;
    layoutDirty_ = true;
}

const engine::Size& TableViewRow::getContentSize() const {
    if (layoutDirty_) layout();
    return TableViewCell::getContentSize();
}

void TableViewRow::updateLayoutIfDirty() {
    if (layoutDirty_) layout();
}

void TableViewRow::layout() const {
    layoutDirty_ = false;
    if (widgets_.empty()) return;
    // Laying out changes the row's own size and its children's places, which the size query
    // promises to bring up to date; hence the const_cast on this one lazily laid-out node.
    auto* self = const_cast<TableViewRow*>(this);
    const engine::Size first = widgets_[0]->getContentSize();
    const float w = first.width, h = first.height;
    const engine::Node* parent = getParent();
    const float W = parent ? parent->getContentSize().width * parent->getScaleX()
                           : engine::Director::shared().getVisibleSize().width;
    self->setContentSize(engine::Size(W, h + margin_.bottom + margin_.top));
    const size_t n = widgets_.size();
    const float gap = n > 1 ? (W - margin_.left - margin_.right - static_cast<float>(n) * w) / static_cast<float>(n - 1) : 0;
    for (size_t i = 0; i < n; ++i) {
        const float fi = static_cast<float>(i);
        widgets_[i]->setPosition(margin_.left + (fi + 0.5f) * w + fi * gap, margin_.bottom + h / 2);
    }
}

}  // namespace vantor
