// The statistics dialog's row.
#include "screens/shell/StatisticsListItem.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "framework/AttributeValues.h"
#include "framework/Dates.h"
#include "framework/Format.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "screens/shell/SkinManager.h"

bool StatisticsListItem::init(const std::string& icon, const std::string& title) {
    if (!engine::ui::Widget::init()) return false;
    // The row takes its size before its layout is built: the layout's root sizes and places
    // itself in its parent's area, which for a parent of no size is the whole screen (the row's
    // content then sat half a screen above the row).
    setContentSize(engine::Size(vantor::visibleSize().width, 200));
    engine::Node* root = makeNodeWithSkin(this, "layout/statistics_item.xml");
    if (!root) engine::log("StatisticsListItem: layout/statistics_item.xml could not be built");
    if (auto* sprite = vantor::findChildById<engine::Sprite>(this, "icon")) {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(icon))
            sprite->setSpriteFrame(frame);
        else
            engine::log("StatisticsListItem: no sprite frame %s", icon.c_str());
    }
    if (auto* label = vantor::findChildById<engine::Label>(this, "title")) label->setString(title);
    value_ = vantor::findChildById<engine::Label>(this, "value");
    return true;
}

void StatisticsListItem::showValue(const std::string& text) {
    if (value_) value_->setString(text);
}

void StatisticsListItem::setIntValue(int n) { showValue(std::to_string(n)); }

void StatisticsListItem::setPercent(float fraction) {
    showValue(vantor::to_string("%.0f", fraction * 100));
    if (percent_) return;
    const nlohmann::json& theme = SkinManager::shared()->getSkin()->json;
    percent_ = vantor::makeLabel(this, "%", 26, vantor::getColor(theme, "txtPrimary"));
    if (!percent_) return;
    const engine::Size row = vantor::Align(percent_).getParentSize();
    percent_->setPosition(engine::Vec2(row.width - 70, row.height - 74));
}

void StatisticsListItem::setTimeValue(float seconds) {
    if (seconds <= 0) {
        showValue("-- : --");
        return;
    }
    showValue(vantor::formatDuration(static_cast<int>(seconds)));
}
