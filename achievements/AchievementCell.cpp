// The achievement tile.
#include "achievements/AchievementCell.h"

#include "achievements/AchvHelper.h"
#include "achievements/AchvProgress.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/NodeHelpers.h"
#include "model/CoinManager.h"
#include "model/Settings.h"
#include "screens/shell/NightMaskHelper.h"
#include "screens/shell/ShellTheme.h"
#include "services/AdManagerHooks.h"

namespace {

constexpr const char* kNightMask = "achv/ad_mask_night.png";
constexpr int kDialogZOrder = 500;

bool isMidnight() { return Settings::getString(Settings::kSkinName) == "midnight"; }

}  // namespace

engine::Node* achvTargetScene() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    return scene;
}

bool AchievementCell::init() {
    if (!engine::ui::Widget::init()) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    if (!buildShellLayout(this, "layout/achv_item.xml")) engine::log("AchievementCell: layout/achv_item.xml could not be built");
    icon_ = vantor::findChildById<engine::Sprite>(this, "ic_achv");
    desc_ = vantor::findChildById<engine::Label>(this, "achv_desc");
    progress_ = vantor::findChildById<AchvProgress>(this, "progress");
    diamond_ = vantor::findChildById(this, "icon_diamond");
    redPoint_ = vantor::findChildById(this, "red_point");

    setTouchEnabled(true);
    setCascadeOpacityEnabled(true);
    addClickEventListener([this](engine::Ref*) {
        // A copy runs, so the handler may replace itself.
        if (std::function<void()> handler = tapHandler_) handler();
        else claimReward();
    });
    // Until an item with a waiting reward is bound the tile shows no markers and takes no tap.
    showReward(false);
    return true;
}

bool AchievementCell::offersReward() const { return item_.isAchieved() && !item_.isClaimed(); }

void AchievementCell::showReward(bool waiting) {
    if (diamond_) diamond_->setVisible(waiting);
    if (redPoint_) redPoint_->setVisible(waiting);
    setTouchEnabled(waiting);
}

void AchievementCell::bindData(const CareerAchvItem& item) {
    item_ = item;
    if (icon_) {
        if (engine::SpriteFrame* frame = item.getIcon()) icon_->setSpriteFrame(frame);
        // The helper adds the mask once per icon, so a recycled tile keeps a single one.
        if (isMidnight()) NightMaskHelper::makeMaskWithNode(icon_, kNightMask);
    }
    if (desc_) {
        desc_->setString(item.getDesc());
        desc_->setTextColor(shellThemeColor("txtPrimary"));
        if (desc_->getLabelType() == engine::Label::LabelType::TTF) desc_->setLineSpacing(-2);
    }
    if (progress_) progress_->setProgress(item.getAchievedCount(), item.getGoal());
    showReward(offersReward());
}

void AchievementCell::claimReward() {
    if (!item_.isAchieved() || item_.isClaimed()) return;
    AchvHelper::shared()->claimAchviement(item_);
    showReward(false);
    // The claim is saved before the dialog credits the diamonds; when no dialog can be shown the
    // diamonds are credited here, so a claimed reward is never lost.
    const int reward = item_.getReward();
    engine::Node* scene = achvTargetScene();
    auto& makeDialog = adManagerHooks().createRewardDialog;
    engine::Node* dialog = scene && makeDialog ? makeDialog(reward) : nullptr;
    if (!dialog) {
        engine::log("AchievementCell: no reward dialog, %d diamonds credited at once", reward);
        CoinManager::shared()->add(reward);
        return;
    }
    scene->addChild(dialog, kDialogZOrder);
}

void AchievementCell::onPressStateChangedToNormal() { setOpacity(255); }

void AchievementCell::onPressStateChangedToPressed() { setOpacity(102); }
