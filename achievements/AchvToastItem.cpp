// A row of the achievement toast.
#include "achievements/AchvToastItem.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "model/Settings.h"
#include "screens/shell/NightMaskHelper.h"
#include "screens/shell/ShellTheme.h"

namespace {

// Builds one toast row from an achievement: a scaled icon at the left and its description beside
// it, both centred vertically. init copies the item and turns on touch and opacity cascading,
// which the two press callbacks rely on to fade the row's children along with it.
constexpr float kIconWidth = 78, kIconLeft = 28, kTextLeft = 153, kTextWidth = 450;

}  // namespace

bool AchvToastItem::init(const CareerAchvItem& item) {
    if (!engine::ui::Widget::init()) return false;
    item_ = item;
    setContentSize(engine::Size(kWidth, kHeight));

    icon_ = vantor::spriteFromName(item.getColorIcon());
    if (icon_) {
        const float w = icon_->getContentSize().width;
        // A picture 156 wide gets scale 0.5, and its height follows; the width test avoids
        // dividing by zero.
        if (w > 0) icon_->setScale(kIconWidth / w);
        icon_->setAnchorPoint(engine::Vec2(0, 0.5f));
        icon_->setPosition(kIconLeft, kHeight / 2);
        addChild(icon_);
    }
    desc_ = vantor::makeLabel(this, item.getDesc(), 30, shellThemeColor("txtPrimary"));
    if (desc_) {
        // Height 0 leaves the text free to wrap into more lines within 450 points.
        desc_->setDimensions(kTextWidth, 0);
        desc_->setAnchorPoint(engine::Vec2(0, 0.5f));
        desc_->setPosition(kTextLeft, kHeight / 2);
    }
    if (icon_ && Settings::getString(Settings::kSkinName) == "midnight") {
        NightMaskHelper::makeMaskWithNode(icon_, "achv/ad_mask_night.png");
        // Lets the mask on the icon fade with the row.
        icon_->setCascadeOpacityEnabled(true);
    }
    setCascadeOpacityEnabled(true);
    setTouchEnabled(true);
    return true;
}

void AchvToastItem::onPressStateChangedToNormal() { setOpacity(255); }

// 102 of 255 is 40 percent opacity.
void AchvToastItem::onPressStateChangedToPressed() { setOpacity(102); }
