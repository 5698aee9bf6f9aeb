// The achievement toast and the queue of announcements behind it.
#include "achievements/NewAchvToast.h"

#include <deque>

#include "achievements/AchievementCell.h"
#include "achievements/AchievementDialog.h"
#include "achievements/AchvToastItem.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/ListView.h"
#include "framework/AttributeValues.h"
#include "framework/NodeHelpers.h"
#include "framework/ShallowTouches.h"
#include "screens/game/GameScene.h"
#include "services/Stats.h"

namespace {

// Shows one toast at a time and queues the rest. show() either presents the items or appends them
// to waiting; present() builds the panel, adds it to the scene and starts its entry and its timed
// exit. When the toast leaves the scene, onExit calls leave(), which clears current and schedules
// the next announcement, so the queue moves on through that path. A tap on a row pauses a running
// game, opens the dialog and fades the toast out early.
constexpr const char* kBackground = "achv/bar_bg.png";
constexpr float kDrop = 100, kSlide = 0.3f, kDropDelay = 0.5f, kTopGap = 20;
constexpr int kDialogZOrder = 500;

// A plain pointer that owns nothing: set once the toast is in the scene, cleared by leave(), the
// destructor or resetForTesting().
NewAchvToast* current = nullptr;
std::deque<std::vector<CareerAchvItem>> waiting;
// The scheduler key of the next announcement (its target is this variable's address).
constexpr const char* kNextKey = "achvToastNext";
int nextTarget = 0;

// Resumes a game that the toast paused, as the player's tap on the pause overlay would.
void resumePausedGame(GameScene* game) {
    if (!game || game != GameScene::getCurrent() || !game->isRunning()) return;
    auto* overlay = dynamic_cast<vantor::ShallowTouches*>(game->getChildByName(GameScene::kPauseOverlayName));
    if (!overlay || !overlay->tapCallback) return;
    // The copy keeps the callable alive while it runs, even if the call removes the overlay that
    // holds the original.
    std::function<void()> tap = overlay->tapCallback;
    tap();
}

}  // namespace

NewAchvToast::~NewAchvToast() {
    // leave() has already done this for a toast that left its scene; this keeps current from
    // dangling otherwise.
    if (current == this) current = nullptr;
}

void NewAchvToast::show(const std::vector<CareerAchvItem>& items) {
    if (items.empty()) return;
    // The queue counts too: between one toast leaving and the next frame, current is null while
    // older announcements still wait, and a new one must not overtake them.
    if (current || !waiting.empty()) {
        waiting.push_back(items);
        return;
    }
    if (!present(items)) engine::log("NewAchvToast: no scene to announce %zu achievements on", items.size());
}

NewAchvToast* NewAchvToast::getCurrent() { return current; }

size_t NewAchvToast::pendingCount() { return waiting.size(); }

void NewAchvToast::resetForTesting() {
    // A toast on screen stays in the scene; with current cleared, its later leave() does nothing.
    current = nullptr;
    waiting.clear();
    engine::Director::shared().getScheduler()->unschedule(kNextKey, &nextTarget);
}

bool NewAchvToast::present(const std::vector<CareerAchvItem>& items) {
    engine::Node* scene = achvTargetScene();
    if (!scene) return false;
    NewAchvToast* toast = vantor::create<NewAchvToast>(items);
    if (!toast) return false;
    scene->addChild(toast, kZOrder);
    current = toast;
    const engine::Rect safe = vantor::getSafeAreaRect();
    const float h = toast->getContentSize().height;
    // A one-row toast is 150 high, so with the safe area's top at 1334 its y is 1334 - 20 - 75 =
    // 1239.
    toast->showEnterAnimation(engine::Vec2(safe.getMidX(), safe.getMaxY() - kTopGap - h / 2));
    toast->autoDismiss();
    return true;
}

void NewAchvToast::scheduleNext() {
    if (waiting.empty()) return;
    // leave() runs inside the removal of the old toast, so adding the next one is left to the
    // scheduler.
    engine::Director::shared().getScheduler()->scheduleOnce(
        [](float) {
            if (current || waiting.empty()) return;
            std::vector<CareerAchvItem> items = std::move(waiting.front());
            waiting.pop_front();
            if (!present(items)) {
                engine::log("NewAchvToast: no scene to announce %zu achievements on", items.size());
                scheduleNext();
            }
        },
        &nextTarget, 0, false, kNextKey);
}

bool NewAchvToast::init(const std::vector<CareerAchvItem>& items) {
    if (!engine::SpriteFrameCache::shared().getSpriteFrameByName(kBackground)) {
        engine::log("NewAchvToast: no sprite frame %s", kBackground);
        return false;
    }
    if (!initWithSpriteFrameName(kBackground, engine::Rect(30, 30, 5, 8))) return false;
    const size_t n = items.size();
    // Up to three rows show whole; more show three and a half, the rest scroll.
    const float listHeight = n <= 3 ? static_cast<float>(n) * kRowHeight : 3.5f * kRowHeight;
    // Two rows give a list of 180 and a panel of 240; five give 315 and 375. The extra 60 is 30
    // below the list and 30 above it.
    setContentSize(engine::Size(kWidth, listHeight + 60));

    list_ = engine::ui::ListView::create();
    list_->setAnchorPoint(engine::Vec2(0, 0));
    list_->setContentSize(engine::Size(AchvToastItem::kWidth, listHeight));
    list_->setPosition(7, 30);
    list_->setScrollBarEnabled(false);
    addChild(list_);
    for (const CareerAchvItem& item : items) {
        AchvToastItem* row = vantor::make<AchvToastItem>(list_, item);
        if (!row) continue;
        // The item is captured by value because items refers to the caller's list, which can be
        // gone when the tap comes.
        row->addClickEventListener([this, item](engine::Ref*) {
            showAchvDialog(item);
            Stats::onEvent("Achievement_popup_click");
        });
    }

    if (engine::Sprite* arrow = vantor::spriteFromName("achv/arrow.png")) {
        addChild(arrow);
        arrow->setPositionY(getContentSize().height / 2);
        vantor::Align(arrow).rightMargin(32);
    }
    setLocalZOrder(kZOrder);
    Stats::onEvent("Achievement_popup_show");
    return true;
}

void NewAchvToast::showEnterAnimation(const engine::Vec2& position) {
    setPosition(position);
    setCascadeOpacityEnabled(true);
    setOpacity(0);
    // The zero-length move lifts the toast by 100 at once; after 0.5 s it slides back in 0.3 s,
    // reaching position 0.8 s from the start.
    runAction(engine::Sequence::create({engine::MoveBy::create(0, engine::Vec2(0, kDrop)),
                                        engine::DelayTime::create(kDropDelay),
                                        engine::Spawn::create({engine::MoveBy::create(kSlide, engine::Vec2(0, -kDrop)),
                                                               engine::FadeIn::create(kSlide)})}));
}

void NewAchvToast::autoDismiss() {
    // Runs alongside the entry, so the toast rests from 0.8 s to 3.5 s and is removed at about 3.8
    // s.
    runAction(engine::Sequence::create({engine::DelayTime::create(kShowSeconds),
                                        engine::Spawn::create({engine::MoveBy::create(kSlide, engine::Vec2(0, kDrop)),
                                                               engine::FadeOut::create(kSlide)}),
                                        engine::RemoveSelf::create(true)}));
}

void NewAchvToast::showAchvDialog(const CareerAchvItem& item) {
    // Stops a second tap during the fade-out from opening another dialog.
    if (dialogOpened_) return;
    dialogOpened_ = true;

    GameScene* game = GameScene::getCurrent();
    // Only a game this toast paused is resumed when the list closes.
    const bool pausedHere = game && !game->getChildByName(GameScene::kPauseOverlayName);
    if (game) game->pauseGame();
    // The overlay's presence after the call is the proof that pauseGame() did pause.
    const bool resumes = pausedHere && game->getChildByName(GameScene::kPauseOverlayName);

    if (engine::Node* scene = achvTargetScene()) {
        AchievementDialog* dialog = vantor::create<AchievementDialog>(item);
        if (dialog) {
            scene->addChild(dialog, kDialogZOrder);
            // Not inside the dialog's removal from the scene: the overlay is a child of the same scene.
            if (resumes)
                dialog->setOnExitCallback([game] {
                    game->scheduleOnce([game](float) { resumePausedGame(game); }, 0, "achvDialogClosed");
                });
        }
    }
    // Cancels the pending autoDismiss and an unfinished entry, which would otherwise move and fade
    // the toast against the sequence below.
    stopAllActions();
    runAction(engine::Sequence::create({engine::FadeOut::create(kSlide), engine::RemoveSelf::create(true)}));
}

void NewAchvToast::onExit() {
    engine::Scale9Sprite::onExit();
    leave();
}

void NewAchvToast::leave() {
    if (current != this) return;
    current = nullptr;
    scheduleNext();
}
