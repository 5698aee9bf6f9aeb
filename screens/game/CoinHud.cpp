// The diamond counter and the shop it opens.
#include "screens/game/CoinHud.h"

#include <algorithm>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/DialogBase.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "screens/shell/ShellTheme.h"
#include "screens/shell/ShopDialog.h"
#include "services/Stats.h"

namespace {

// Not owned: set by onEnter and cleared by onExit or the destructor, so it does not outlive its
// counter.
CoinHud* gCurrent = nullptr;

// The scene a node is in, or null while it is in none.
engine::Scene* sceneOf(engine::Node* node) {
    for (engine::Node* n = node; n; n = n->getParent())
        if (auto* scene = dynamic_cast<engine::Scene*>(n)) return scene;
    return nullptr;
}

}  // namespace

// The list keeps a plain pointer, so the destructor has to take it out again, or a later credit
// change would call a destroyed counter.
CoinHud::CoinHud() { CoinManager::shared()->listeners.push_back(this); }

CoinHud::~CoinHud() {
    if (gCurrent == this) gCurrent = nullptr;
    auto& list = CoinManager::shared()->listeners;
    // With two base classes the listener part can have a different address from the node, so the
    // search uses the same pointer type that the list holds.
    auto it = std::find(list.begin(), list.end(), static_cast<CoinListener*>(this));
    if (it != list.end()) list.erase(it);
}

CoinHud* CoinHud::getCurrent() { return gCurrent; }

bool CoinHud::init() {
    if (!engine::Node::init()) return false;
    setContentSize({kWidth, kHeight});
    setAnchorPoint({0.5f, 0.5f});
    button_ = vantor::make<vantor::FlatButton>(this, std::string("game/icon_diamond_with_plus.png"));
    if (!button_) return false;
    button_->setBackground("game/btn_status_fill.png", engine::Rect(40, 35, 2, 2));
    button_->setContentSize({kWidth, kHeight});
    button_->setAnchorPoint({0.5f, 0.5f});
    button_->setPosition(kWidth / 2, kHeight / 2);
    button_->setText(std::to_string(getShownCount()), 30);
    button_->enableBold();
    button_->setTextAlign(vantor::FlatButton::kHorizontal);
    button_->setTextColor(shellThemeColor("gameTextColorCoin"));
    button_->setTextMargin(8);
    button_->setCallBack([this] { openShop(); });
    return true;
}

void CoinHud::onEnter() {
    engine::Node::onEnter();
    gCurrent = this;
}

void CoinHud::onExit() {
    // Another counter may have entered before this one leaves; the test keeps that newer one
    // current.
    if (gCurrent == this) gCurrent = nullptr;
    engine::Node::onExit();
}

void CoinHud::onCoinChanged() {
    if (button_) button_->setText(std::to_string(getShownCount()));
}

void CoinHud::setTouchEnabled(bool enabled) {
    if (button_) button_->setTouchEnabled(enabled);
}

engine::Vec2 CoinHud::getSparkPosition() {
    return button_ ? convertToWorldSpace(button_->getPosition()) : convertToWorldSpace({kWidth / 2, kHeight / 2});
}

void CoinHud::showSpark() {
    if (!button_) return;
    if (auto* spark = engine::ParticleSystem::create("particle/hud_spark.plist")) {
        spark->setAutoRemoveOnFinish(true);
        spark->setPosition(button_->getPosition());
        addChild(spark, 1);
    }
    // Diamonds may land in quick succession; each landing restarts the bounce from full size.
    button_->stopAllActions();
    button_->setScale(1);
    button_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 1.1f),
                                                 engine::ScaleTo::create(0.1f, 1.0f)}));
}

void CoinHud::setOnTop(bool onTop) {
    if (onTop) {
        engine::Scene* scene = sceneOf(this);
        engine::Node* parent = getParent();
        // A second lift must not record the scene as the home parent, so a counter already lifted,
        // or already directly in its scene, is left alone.
        if (!scene || !parent || parent == scene || liftedFrom_) return;
        liftedFrom_ = parent;
        liftedZOrder_ = getLocalZOrder();
        vantor::resetParent(this, scene);
        setLocalZOrder(kOnTopZOrder);
        return;
    }
    if (!liftedFrom_) return;
    // Taken out before the checks below, so the counter no longer counts as lifted even when it is
    // not moved back. The local reference keeps the old parent alive during the move.
    engine::RefPtr<engine::Node> home = std::move(liftedFrom_);
    // Only a parent still on the stage takes the counter back: while a scene is torn down the
    // nodes are leaving one by one and nothing is moved between them.
    if (!home->isRunning() || !isRunning() || !getParent() || !getParent()->isRunning()) return;
    vantor::resetParent(this, home.get());
    setLocalZOrder(liftedZOrder_);
}

void CoinHud::closeShopDialog() { shopDialog_.reset(); }

void CoinHud::holdCredits(int n) {
    // If the store has just gone from 10 to 13, holding 3 keeps the text at 10, and landing 1 then
    // shows 11. A negative n counts as 0.
    creditsInFlight_ += std::max(0, n);
    onCoinChanged();
}

void CoinHud::landCredits(int n) {
    // Landing more than was held stops at zero, so the text cannot rise above the stored count.
    creditsInFlight_ = std::max(0, creditsInFlight_ - std::max(0, n));
    onCoinChanged();
}

// Spending while diamonds are in flight can leave fewer stored than held: 2 stored with 3 held
// shows 0, not -1.
int CoinHud::getShownCount() const { return std::max(0, CoinManager::shared()->getCount() - creditsInFlight_); }

void CoinHud::openShop() {
    ShopDialog* shop = vantor::show<ShopDialog>(0.0f);
    if (!shop) return;
    // This reference keeps the dialog alive until closeShopDialog drops it.
    shopDialog_ = shop;
    Stats::onEvent("Shop_diamond_click");
}
