// The tile of one achievement in the achievement list: its icon (coloured once reached), its
// description and progress bar, and while its reward waits the diamond and red-dot markers and a
// tap that claims the reward.
#pragma once

#include <functional>

#include "achievements/CareerAchvItem.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class AchvProgress;

class AchievementCell : public engine::ui::Widget {
public:
    // Every tile's size.
    static constexpr float kWidth = 237, kHeight = 310;

    using engine::ui::Widget::init;
    // Builds "layout/achv_item.xml" into a 237 x 310 tile, markers hidden, no item bound.
    bool init() override;
    // Shows the item: icon, night mask in the midnight theme, description, progress, and the
    // markers and tap while its reward is waiting.
    void bindData(const CareerAchvItem& item);
    // Claims a reached, unclaimed item's reward and opens the reward dialog that credits it;
    // anything else does nothing.
    void claimReward();
    // Replaces what a tap does (empty: claimReward); the guide uses it while it holds the tile.
    void setTapHandler(std::function<void()> handler) { tapHandler_ = std::move(handler); }

    const CareerAchvItem& getItem() const { return item_; }
    // Whether the tile offers its reward (markers shown, taps taken).
    bool offersReward() const;
    engine::Sprite* getIcon() const { return icon_; }
    engine::Label* getDesc() const { return desc_; }
    AchvProgress* getProgress() const { return progress_; }
    engine::Node* getDiamondMarker() const { return diamond_; }
    engine::Node* getRedPoint() const { return redPoint_; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    void showReward(bool waiting);

    CareerAchvItem item_{0};
    engine::Sprite* icon_ = nullptr;
    engine::Label* desc_ = nullptr;
    AchvProgress* progress_ = nullptr;
    engine::Node* diamond_ = nullptr;
    engine::Node* redPoint_ = nullptr;
    std::function<void()> tapHandler_;
};

// The running scene, or the scene being entered while a transition runs; null when none.
engine::Node* achvTargetScene();
