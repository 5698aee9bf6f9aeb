// The daily calendar's day cell.
#include "daily_events/SudokuDayView.h"

#include <string>

#include "daily_events/DailyScene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "framework/AttributeValues.h"
#include "framework/CircularProgress.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "model/GameState.h"
#include "model/PuzzleStore.h"
#include "screens/shell/SkinManager.h"
#include "services/Sounds.h"

namespace {

// Draws one calendar day as a number with up to three pictures: a ring for a game in progress, a
// coin for a solved day and a focus mark for the selected one. The ring is made hidden during
// init, while the coin and the focus mark are made when first needed and then kept. updateContent
// picks ring and coin from the puzzle store, and setSelected changes only the focus mark and the
// number's colour. showDoneAnimation works on a coin that updateContent has already made.
constexpr float kCellSize = 80;

// Reads the current skin on each call, so a colour fetched after a skin change is the new one.
engine::Color4B themeColor(const char* key) { return vantor::getColor(SkinManager::shared()->getSkin()->json, key); }

// The cell's centre; a cell without a size stands in with the visible size, like the framework.
engine::Vec2 centreOf(engine::Node* node) {
    engine::Size size = node->getContentSize();
    if (size.width <= 0 && size.height <= 0) size = engine::Director::shared().getVisibleSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

}  // namespace

bool SudokuDayView::init(int year, int month, int day) {
    if (!vantor::DayView::init(year, month, day)) return false;
    // The ring has to exist before updateContent decides whether to show it.
    initProgress();
    updateContent();
    return true;
}

void SudokuDayView::makeContent(int, int, int day) {
    setContentSize(engine::Size(kCellSize, kCellSize));
    numberLabel_ = vantor::makeLabel(this, std::to_string(day), 32, getTextColor());
    if (numberLabel_) numberLabel_->setPosition(kCellSize / 2, kCellSize / 2);
}

void SudokuDayView::initProgress() {
    progress_ = vantor::make<vantor::CircularProgress>(nullptr);
    if (!progress_) return;
    const Skin* skin = SkinManager::shared()->getSkin();
    vantor::CircularProgress::Options options;
    options.innerRadius = 34;
    // An outer radius of 39 makes the ring 78 wide, one unit inside the 80-wide cell on each side.
    options.outterRadius = 39;
    options.trackColor = skin->dailyCirTrackColor;
    options.progressColor = skin->dailyCirProgressColor;
    options.trackImg = "calendar_circle_white.png";
    progress_->setOptions(options);
    progress_->setPosition(centreOf(this));
    progress_->setVisible(false);
    // The negative order puts the ring behind the day's number.
    addChild(progress_, -1);
}

void SudokuDayView::updateContent() {
    PuzzleStore* store = PuzzleStore::shared();
    const DailyDay day = getDay();
    const time_t t = day.midnight();
    // The saved game is loaded only when the ring is really shown, not for each day.
    auto showRing = [&] {
        if (!progress_) return;
        progress_->setProgress(store->loadDaily(t)->getProgress());
        progress_->setVisible(true);
    };
    // A solved day gets its coin whether or not it can be selected; the ring of an unsolved day
    // below also needs the day to be selectable.
    if (store->isDailyDone(day.year, day.month, day.day)) {
        if (!coin_) {
            coin_ = vantor::spriteFromName("calendar/calendar_coin.png");
            if (coin_) {
                coin_->setPosition(centreOf(this));
                addChild(coin_);
            }
        }
        // A solved day played again and left unfinished shows both.
        if (store->isDailyInProgress(t)) showRing();
        else if (progress_) progress_->setVisible(false);
        return;
    }
    if (isSelectable() && store->isDailyInProgress(t)) showRing();
    else if (progress_) progress_->setVisible(false);
}

engine::Color4B SudokuDayView::getTextColor() { return themeColor(isSelectable() ? "txtPrimary" : "txtTertiary"); }

void SudokuDayView::setSelected(bool on) {
    if (!on) {
        if (selectionImage_) selectionImage_->setVisible(false);
        // Goes back to the colour that fits the day, which differs between selectable and other
        // days.
        if (numberLabel_) numberLabel_->setTextColor(getTextColor());
        return;
    }
    if (!selectionImage_) {
        selectionImage_ = vantor::spriteFromName("calendar_focus_white.png");
        if (selectionImage_) {
            const engine::Color4B tint = themeColor("dailyCirFocusColor");
            // The picture is tinted with the skin's colour; the colour's alpha is dropped here.
            selectionImage_->setColor(engine::Color3B(tint.r, tint.g, tint.b));
            selectionImage_->setPosition(centreOf(this));
            addChild(selectionImage_, -1);
        }
    }
    if (selectionImage_) selectionImage_->setVisible(true);
    if (numberLabel_) numberLabel_->setTextColor(themeColor("dailyCirFocusTxtColor"));
}

void SudokuDayView::showDoneAnimation() {
    if (!coin_) return;
    // Stops a run still under way, so that a repeated call starts again from an invisible coin.
    coin_->stopAllActions();
    coin_->setOpacity(0);
    // The coin starts to appear after 1.1 seconds together with its sound, and the calendar moves
    // to its default day at about 1.4 seconds (1.1 + 0.1 + 0.2).
    coin_->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.1f),
        engine::CallFunc::create([] { Sounds::playEffect(Sounds::kEffectDailyCoin, false); }),
        engine::FadeIn::create(0.1f),
        engine::DelayTime::create(0.2f),
        engine::CallFunc::create([] {
            // The calendar is looked up when the step runs, not when the animation starts, so the
            // step does nothing if there is no current calendar by then.
            if (DailyScene* calendar = DailyScene::getCurrent()) calendar->selectDefaultDay();
        }),
    }));
}
