// The achievement progress bar.
#include "achievements/AchvProgress.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/Format.h"
#include "framework/Labels.h"
#include "screens/shell/SkinManager.h"

namespace {

constexpr const char* kTrackFrame = "achv/process_bar_bg.png";

}  // namespace

bool AchvProgress::init(int count, int total, const engine::Size& size) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const Skin* skin = SkinManager::shared()->getSkin();

    if (engine::SpriteFrameCache::shared().getSpriteFrameByName(kTrackFrame)) {
        track_ = engine::Scale9Sprite::createWithSpriteFrameName(kTrackFrame, engine::Rect(8, 9, 2, 2));
    } else {
        engine::log("AchvProgress: no sprite frame %s, the bar has no track", kTrackFrame);
    }
    if (track_) {
        track_->setContentSize(size);
        track_->setPosition(size.width / 2, size.height / 2);
        addChild(track_);
    }

    fill_ = engine::LayerColor::create(skin ? skin->achievementProgressBg : engine::Color4B(0, 0, 0, 0), size.width,
                                       size.height);
    if (fill_) {
        // The scale's pivot is the left end, so a share below 1 shortens the bar from the right.
        fill_->setAnchorPoint(engine::Vec2(0, 0.5f));
        fill_->setPosition(0, 0);
        addChild(fill_);
    }

    label_ = vantor::makeLabel(this, "", 14, engine::Color4B(255, 255, 255, 255));
    if (label_) {
        if (skin) label_->setTextColor(skin->achievementProgressTxt);
        label_->setPosition(size.width / 2, size.height / 2 + 1);
    }
    setProgress(count, total);
    return true;
}

void AchvProgress::setProgress(int count, int total) {
    const int shown = std::min(count, total);
    if (label_) label_->setString(vantor::format("%d/%d", shown, total));
    // Every goal is at least 1; a total of 0 (a bad layout attribute) shows an empty bar rather
    // than dividing by zero.
    const float share = total > 0 ? static_cast<float>(shown) / static_cast<float>(total) : 0.0f;
    if (fill_) fill_->setScaleX(std::clamp(share, 0.0f, 1.0f));
}
