// The daily calendar screen.
#include "daily_events/DailyScene.h"

#include <algorithm>
#include <limits>

#include "daily_events/DailyCups.h"
#include "daily_events/DailyDialogs.h"
#include "daily_events/SudokuDayView.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/Actions.h"
#include "framework/AttributeValues.h"
#include "framework/Dates.h"
#include "framework/DialogBase.h"
#include "framework/FlatButton.h"
#include "framework/Format.h"
#include "framework/InputListeners.h"
#include "framework/MonthView.h"
#include "framework/NodeHelpers.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/game/WayBack.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/SkinManager.h"
#include "services/AdManager.h"

namespace {

constexpr const char* kDailyDateKey = "dailyDate";
// The first day with a daily challenge.
constexpr DailyDay kFirstDailyDay{2020, 1, 1};
constexpr const char* kDoneDateKey = "idDailyDoneDate";

// The centre of a node; a node without a size stands in with the visible size.
engine::Vec2 centreOf(engine::Node* node) {
    engine::Size size = node->getContentSize();
    if (size.width <= 0 && size.height <= 0) size = engine::Director::shared().getVisibleSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// A sprite of the frame when the cache has it, else of the file.
engine::Sprite* cupStencil(const std::string& frame, engine::Node* cup) {
    engine::Sprite* stencil = vantor::spriteFromName(frame);
    if (stencil) stencil->setPosition(centreOf(cup));
    return stencil;
}

// A number of the theme (a JSON number, or text holding one); 0 when missing.
double themeNumber(const char* key) {
    const nlohmann::json& theme = SkinManager::shared()->getSkin()->json;
    if (!theme.is_object() || !theme.contains(key)) return 0;
    const nlohmann::json& value = theme[key];
    if (value.is_number()) return value.get<double>();
    return value.is_string() ? vantor::textToFloat(value.get<std::string>()) : 0;
}

// An integer member of a record, or 0.
int64_t recordInt(const vantor::SceneState* state, const char* key) {
    if (!state || !state->values.is_object()) return 0;
    auto it = state->values.find(key);
    if (it == state->values.end() || !it->is_number_integer()) return 0;
    return it->get<int64_t>();
}

// Whether a day can be shown selected: from 1 January 2020 to today.
bool inCalendar(const DailyDay& day) {
    return day.isValid() && day.day <= vantor::daysInMonth(day.year, day.month) &&
           day.number() >= kFirstDailyDay.number() && day.number() <= dailyToday().number();
}

}  // namespace

DailyScene* DailyScene::getCurrent() { return dynamic_cast<DailyScene*>(engine::Director::shared().getRunningScene()); }

// [SECTION] Building

bool DailyScene::init(vantor::SceneState* state) {
    if (!vantor::StatefulScene::init(state)) return false;
    makeNodeWithSkin(this, "layout/daily_scene.xml");
    vantor::registerKeyboardEvents<DailyScene>(this);

    dateLabel_ = vantor::findChildById<engine::Label>(this, "label_date_calendar");
    doneLabel_ = vantor::findChildById<engine::Label>(this, "label_done");
    prevButton_ = vantor::findChildById<vantor::FlatButton>(this, "btn_prev");
    nextButton_ = vantor::findChildById<vantor::FlatButton>(this, "btn_next");
    playButton_ = vantor::findChildById<vantor::FlatButton>(this, "btn_play");
    calendar_ = vantor::findChildById<vantor::CalendarView>(this, "calendar");
    if (calendar_) calendar_->setDelegate(this);

    if (auto* back = vantor::findChildById<vantor::FlatButton>(this, "btn_back")) back->setCallBack([this] { goBack(); });
    if (prevButton_)
        prevButton_->setCallBack([this] {
            if (calendar_) calendar_->scrollToItem(calendar_->getCurrentPageIndex() - 1);
        });
    if (nextButton_)
        nextButton_->setCallBack([this] {
            if (calendar_) calendar_->scrollToItem(calendar_->getCurrentPageIndex() + 1);
        });
    if (playButton_) playButton_->setCallBack([this] { onPlayClick(); });
    fixLayout();

    if (const int64_t done = recordInt(state, kDoneDateKey)) showAnimationWithDone(static_cast<long>(done));
    AdManager::shared()->hideBanner();

    // A record's day is shown when it lies in the calendar; any other record, and none, opens on
    // the current month.
    const int64_t date = recordInt(state, kDailyDateKey);
    const DailyDay day = date ? dailyDayOf(static_cast<time_t>(date)) : DailyDay{};
    if (calendar_) {
        if (state && inCalendar(day)) calendar_->setSelectedDate(day.midnight());
        else calendar_->setCurrentPageIndex(static_cast<int>(calendar_->getItems().size()) - 1);
    }
    // The calendar reports a month only when its page moves; on the first page (January 2020)
    // nothing moves, so the cup, the labels and the arrows are set here for whichever page shows.
    updateCup();
    updateLabelOfDate();
    vantor::enableCascadeOpacityRecursively(this);
    return true;
}

bool DailyScene::init(int year, int month) {
    if (!init(static_cast<vantor::SceneState*>(nullptr))) return false;
    const DailyDay day{year, month, getDefaultDay(year, month)};
    if (calendar_ && inCalendar(day)) calendar_->setSelectedDate(day.midnight());
    updateCup();
    updateLabelOfDate();
    return true;
}

bool DailyScene::init(long date) {
    if (!init(getState())) return false;
    showAnimationWithDone(date);
    return true;
}

vantor::SceneState* DailyScene::getState() {
    vantor::SceneState* state = vantor::makeState<DailyScene>();
    if (calendar_) {
        const DailyDay day = getSelectedDay();
        const time_t t = day.isValid() ? day.midnight() : 0;
        state->values[kDailyDateKey] =
            static_cast<int32_t>(std::clamp<int64_t>(t, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
    return state;
}

void DailyScene::fixLayout() {
    if (calendar_ && playButton_) playButton_->setPositionY(calendar_->getPositionY() - 80);
}

// [SECTION] Engine hooks

void DailyScene::onEnterTransitionDidFinish() {
    vantor::StatefulScene::onEnterTransitionDidFinish();
    if (Settings::getBool(Settings::kFirstDaily, true)) vantor::show<FirstDailyDialog>(0.0f);
    Settings::set(Settings::kFirstDaily, false);
}

void DailyScene::onExitTransitionDidStart() {
    vantor::enableCascadeOpacityRecursively(this);
    if (auto* shine = vantor::findChildById(this, "ptc_shine")) shine->removeFromParent();
    vantor::StatefulScene::onExitTransitionDidStart();
}

// [SECTION] Calendar delegate

// The store's value is made with summer time off, which in a zone whose winter is the shifted time
// falls on the evening before; the calendar takes the real first moment of the day.
time_t DailyScene::getFirstDay() { return kFirstDailyDay.midnight(); }

vantor::DayView* DailyScene::makeDayView(int year, int month, int day) {
    auto* cell = new SudokuDayView();
    if (!cell->init(year, month, day)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

int DailyScene::getDefaultDay(int year, int month) {
    const DailyDay today = dailyToday();
    const int last = (year == today.year && month == today.month) ? today.day : vantor::daysInMonth(year, month);
    PuzzleStore* store = PuzzleStore::shared();
    for (int d = last; d >= 1; --d)
        if (!store->isDailyDone(year, month, d)) return d;
    return 1;
}

void DailyScene::onMonthChanged() {
    updateCup();
    updateLabelOfDate();
}

// [SECTION] Selection

SudokuDayView* DailyScene::getSelectedDayView() {
    return calendar_ ? dynamic_cast<SudokuDayView*>(calendar_->getSelectedDayView()) : nullptr;
}

DailyDay DailyScene::getSelectedDay() {
    SudokuDayView* cell = getSelectedDayView();
    return cell ? cell->getDay() : DailyDay{};
}

void DailyScene::selectDefaultDay() {
    if (calendar_) calendar_->selectDefaultDay();
}

DailyDay DailyScene::getSelectedMonth() {
    DailyDay day = getSelectedDay();
    if (!day.isValid() && calendar_)
        if (vantor::MonthView* page = calendar_->getCenterMonth()) day = {page->getYear(), page->getMonth(), 0};
    return day;
}

// [SECTION] Cup and labels

void DailyScene::updateCup() {
    const DailyDay month = getSelectedMonth();
    if (month.month < 1) return;
    const int count = PuzzleStore::shared()->getMonthDoneCount(month.year, month.month);
    const int days = vantor::daysInMonth(month.year, month.month);
    auto* shine = vantor::findChildById<engine::ParticleSystem>(this, "ptc_shine");
    auto* cup = vantor::findChildById<engine::Sprite>(this, "ic_cup");
    if (count < days) {
        if (shine) shine->stopSystem();
        if (cup) {
            cup->setSpriteFrame(getGreyCup(month.year, month.month));
            cup->removeChildByName("flashlight");
        }
        return;
    }
    if (shine) shine->resetSystem();
    if (!cup) return;
    const std::string gold = getGoldCup(month.year, month.month);
    cup->setSpriteFrame(gold);
    if (auto* light = dynamic_cast<engine::ClippingNode*>(cup->getChildByName("flashlight"))) {
        // The light keeps running; only the shape follows the month's cup.
        light->setStencil(cupStencil(gold, cup));
        return;
    }
    auto* clip = engine::ClippingNode::create(cupStencil(gold, cup));
    if (!clip) return;
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(false);
    clip->setCascadeOpacityEnabled(true);
    clip->setName("flashlight");
    cup->addChild(clip, 1000);
    if (engine::Sprite* flash = vantor::spriteFromName("light_flash.png")) {
        const double share = std::clamp(themeNumber("dailyHighLight"), 0.0, 1.0);
        flash->setOpacity(static_cast<uint8_t>(share * 255));
        flash->setPosition(centreOf(cup));
        clip->addChild(flash);
        vantor::runActionWithXml(flash, "anim/cup_highlight", nlohmann::json::object());
    }
}

void DailyScene::updateLabelOfDate() {
    if (calendar_) {
        const int index = calendar_->getCurrentPageIndex();
        const int pages = static_cast<int>(calendar_->getItems().size());
        if (index < 1) {
            if (nextButton_) nextButton_->setVisible(true);
            if (prevButton_) prevButton_->setVisible(false);
        } else {
            if (prevButton_) prevButton_->setVisible(true);
            if (nextButton_) nextButton_->setVisible(index < pages - 1);
        }
    }
    const DailyDay month = getSelectedMonth();
    if (month.month < 1) return;
    if (dateLabel_) dateLabel_->setString(vantor::format("%s %d", vantor::getAbbrMonthName(month.month), month.year));
    if (doneLabel_)
        doneLabel_->setString(vantor::format("%d/%d", PuzzleStore::shared()->getMonthDoneCount(month.year, month.month),
                                             vantor::daysInMonth(month.year, month.month)));
}

// [SECTION] Play, the month-done dialog and the way back

void DailyScene::onPlayClick() {
    // The day shown selected is played, also when the clock has passed midnight since.
    const DailyDay day = getSelectedDay();
    // A day after today has no challenge yet, even when a record put the selection there.
    if (!inCalendar(day)) return;
    const time_t t = day.midnight();
    PuzzleStore* store = PuzzleStore::shared();
    if (leaving_) return;
    if (!store->isDailyInProgress(t)) {
        // The scene stays touchable while its exit transition runs; a second tap must not start
        // (and count) the game again.
        leaving_ = openGameScene(store->loadDaily(t), "trans/game_enter", true);
        return;
    }
    vantor::show<DailyContinueDialog>(static_cast<long>(t));
}

void DailyScene::showAnimationWithDone(long date) {
    const DailyDay day = dailyDayOf(static_cast<time_t>(date));
    if (!day.isValid()) return;
    if (PuzzleStore::shared()->getMonthDoneCount(day.year, day.month) != vantor::daysInMonth(day.year, day.month)) return;
    // On this scene, also while it is being built and not yet the running one.
    auto* dialog = new MonthDoneDialog();
    if (!dialog->init(0.0f)) {
        delete dialog;
        return;
    }
    dialog->autorelease();
    addChild(dialog, 500);
    dialog->setDateOfCup(day.month);
}

void DailyScene::goBack() {
    // Once is enough: a second press during the transition would pop the record below that one.
    if (leaving_) return;
    leaving_ = popSceneOrHome("trans/fade_in");
}

void DailyScene::onKeyPressed(engine::KeyCode, engine::Event*) {}

void DailyScene::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    if (!vantor::isBackKey(code)) return;
    goBack();
    if (event) event->stopPropagation();
}
