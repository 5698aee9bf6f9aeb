// The reward flight into the diamond counter.
#include "screens/game/CollectionAnimation.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/AttributeValues.h"
#include "framework/NodeHelpers.h"
#include "model/CoinManager.h"
#include "screens/shell/SkinManager.h"
#include "services/BannerSpace.h"
#include "services/Sounds.h"

namespace {

// The running scene, or the scene being entered while a transition runs.
engine::Scene* targetScene() {
    // While a transition runs, the running scene is the transition itself, so its incoming scene
    // is taken instead. With no scene at all the cast of a null pointer gives null, and the
    // function returns null.
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    return scene;
}

// Whether node and its parent are both on the running stage; while a scene is torn down its
// nodes leave one by one, and none of them is moved or removed then.
bool onLiveStage(engine::Node* node) {
    return node && node->isRunning() && node->getParent() && node->getParent()->isRunning();
}

}  // namespace

CollectionAnimation::~CollectionAnimation() = default;

// Takes its counter before it makes the diamonds, because they need the counter's spark position
// as their target. Besides an unusable texture, init() also fails when no counter is on stage and
// none can be made. Both failures return before holdCredits(), so no counter is left showing too
// little.
bool CollectionAnimation::init(int n) {
    const std::string png = SkinManager::shared()->getSkin()->getPngFile();
    engine::Texture2D* texture = png.empty() ? nullptr : engine::TextureCache::shared().addImage(png);
    if (!initWithTexture(texture, kCapacity)) {
        engine::log("CollectionAnimation: the theme's sheet texture \"%s\" cannot be read", png.c_str());
        return false;
    }
    credits_ = n;
    // A counter already on stage is borrowed: lifted and closed to touches here, and given back by
    // finish() or, when the flight is cut short, by onExit().
    if (CoinHud* current = CoinHud::getCurrent()) {
        counter_ = current;
        current->setOnTop(true);
        current->setTouchEnabled(false);
        temporary_ = false;
    } else {
        engine::Scene* scene = targetScene();
        // The temporary counter is a child of the scene, not of this batch, so removing the batch
        // does not remove it; finish() and onExit() do that themselves.
        CoinHud* made = scene ? vantor::make<CoinHud>(scene) : nullptr;
        if (!made) {
            engine::log("CollectionAnimation: no counter to fly to");
            return false;
        }
        counter_ = made;
        const engine::Rect& safe = vantor::getSafeAreaRect();
        // Measured down from the top of the safe area, and further down by the banner's height
        // when the banner is at the top. With a safe top of 1280 and a banner of 100, the counter
        // sits at 1280 - 64 - 100 = 1116.
        float top = safe.getMaxY() - kTemporaryTop;
        if (isBannerOnTop()) top -= getBannerAdHeight();
        made->setPosition(engine::Director::shared().getVisibleSize().width / 2, top);
        made->setTouchEnabled(false);
        made->setLocalZOrder(CoinHud::kOnTopZOrder);
        temporary_ = true;
    }
    // The credits are in the store by now, so they are held back from the counter's text until the
    // landing. Each hold needs exactly one landCredits() of the same amount, made by land() or by
    // onExit(); landed_ keeps the two from both doing it.
    counter_->holdCredits(n);
    createCoins();
    showAnimation(n, temporary_);
    return true;
}

void CollectionAnimation::createCoins() {
    if (!counter_) return;
    // Read once, before the loop: the diamonds fly to where the spark is now and do not follow a
    // counter that moves later.
    const engine::Vec2 target = counter_->getSparkPosition();
    const engine::Size visible = engine::Director::shared().getVisibleSize();
    const engine::Vec2 centre = engine::Director::shared().getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    for (int i = 0; i < kDiamondCount; ++i) {
        engine::Sprite* diamond = vantor::spriteFromName("shop/pic_diamond_1.png");
        if (!diamond) {
            engine::log("CollectionAnimation: shop/pic_diamond_1.png is missing");
            return;
        }
        addChild(diamond);
        // The burst spreads up to 200 to either side of the centre and up to 100 above or below
        // it.
        const int dx = engine::randomInt(-200, 200);
        const int dy = engine::randomInt(-100, 100);
        diamond->setPosition(centre + engine::Vec2(float(dx), float(dy)));
        diamond->setScale(0);
        diamond->setRotation(float(engine::randomInt(0, 60)));
        diamond->setVisible(false);
        const float r1 = float(engine::randomReal());
        const float r2 = float(engine::randomReal());
        // One diamond takes 0.1 + 0.1 + (0.1 to 0.2) + 0.3 seconds, so 0.6 to 0.7 in all, and
        // grows to a scale between 0.4 and 0.9. The batch removes itself after 0.7 s (kLandDelay +
        // kAfterLanding), so longer delays here would be cut off unless those constants grow too.
        diamond->runAction(engine::Sequence::create({
            engine::DelayTime::create(0.1f),
            engine::Show::create(),
            engine::ScaleTo::create(0.1f, 0.4f + 0.5f * r1),
            engine::DelayTime::create(0.1f + 0.1f * r2),
            engine::MoveTo::create(0.3f, target),
            engine::RemoveSelf::create(),
        }));
    }
}

// The callbacks hold a plain this, which works because the actions run on this node itself. By the
// time RemoveSelf triggers onExit(), finish() has set finished_, so the cleanup there is skipped.
void CollectionAnimation::showAnimation(int, bool) {
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kLandDelay),
        engine::CallFunc::create([this] { land(); }),
        engine::DelayTime::create(kAfterLanding),
        engine::CallFunc::create([this] { finish(); }),
        engine::RemoveSelf::create(),
    }));
}

void CollectionAnimation::land() {
    if (landed_ || !counter_) return;
    landed_ = true;
    counter_->showSpark();
    counter_->landCredits(credits_);
    Sounds::playEffect(Sounds::kEffectDiamond, false);
}

void CollectionAnimation::finish() {
    if (finished_ || !counter_) return;
    finished_ = true;
    // finished_ is already set here, so onExit() does not handle the counter a second time, even
    // when the stage check below returns early.
    CoinHud* counter = counter_.get();
    if (temporary_) {
        if (!onLiveStage(counter)) return;
        // Opacity has to cascade to the counter's children, or the fade would not reach its icon
        // and text. The counter runs the fade itself, because this batch is removed right after
        // finish() and the fade lasts 0.5 s longer.
        vantor::enableCascadeOpacityRecursively(counter);
        counter->runAction(engine::Sequence::create({engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
        return;
    }
    counter->setOnTop(false);
    counter->setTouchEnabled(true);
}

// Does its work only when the flight ends before finish() has run. The held credits are released
// first, without spark or sound, and the counter node is touched only if it is still on a running
// stage.
void CollectionAnimation::onExit() {
    engine::SpriteBatchNode::onExit();
    if (!counter_ || finished_) return;
    // Cut short: the credits are stored already, so the counter just shows them all.
    if (!landed_) {
        landed_ = true;
        counter_->landCredits(credits_);
    }
    finished_ = true;
    if (!onLiveStage(counter_.get())) return;
    if (temporary_) {
        counter_->removeFromParent();
        return;
    }
    counter_->setOnTop(false);
    counter_->setTouchEnabled(true);
}

CollectionAnimation* showCollectAnimation(int n) {
    // Stored before the flight: a scene change while the diamonds fly cannot lose them.
    CoinManager::shared()->add(n);
    engine::Scene* scene = targetScene();
    if (!scene) return nullptr;
    CollectionAnimation* animation = vantor::make<CollectionAnimation>(scene, n);
    // At 1000 the diamonds fly above a reward dialog, which callers add at 500.
    if (animation) animation->setLocalZOrder(CollectionAnimation::kZOrder);
    return animation;
}
