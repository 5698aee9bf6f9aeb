// One row of the achievement toast: the achievement's coloured icon and its description.
#pragma once

#include "achievements/CareerAchvItem.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class AchvToastItem : public engine::ui::Widget {
public:
    static constexpr float kWidth = 720, kHeight = 90;

    using engine::ui::Widget::init;
    // A 720 x 90 row for the item, taking touches.
    bool init(const CareerAchvItem& item);

    const CareerAchvItem& getItem() const { return item_; }
    engine::Sprite* getIcon() const { return icon_; }
    engine::Label* getDesc() const { return desc_; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    CareerAchvItem item_{0};
    engine::Sprite* icon_ = nullptr;
    engine::Label* desc_ = nullptr;
};
