// The statistics dialog: tabs, rows, the sliding highlight and the reset with its refresh.
#include "screens/shell/StatisticsDialog.h"

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "framework/AttributeValues.h"
#include "framework/FlatButton.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "framework/Strings.h"
#include "model/PuzzleStore.h"
#include "services/BannerSpace.h"
#include "services/Sounds.h"
#include "screens/shell/BottomSheet.h"
#include "screens/shell/MeScene.h"
#include "screens/shell/ResetConfirmDialog.h"
#include "screens/shell/SkinManager.h"
#include "screens/shell/StatisticsListItem.h"
#include "screens/shell/TabItem.h"

namespace {

// Builds the statistics dialog's content and keeps its rows in step with the selected tab.
// makeContent creates the tab strip, the list, the highlight and the tabs; onEnter then schedules
// the selection of the opening tab. A tab's tag is the key to its record: onTabSelected,
// getSelectedStatData and the reset button all go from tag to record, and updateStatisticsList
// writes that record into rows_. After a reset is confirmed or cancelled, the rows are read again
// from the store.
const nlohmann::json& theme() { return SkinManager::shared()->getSkin()->json; }

engine::Color3B rgbOf(const engine::Color4B& c) { return engine::Color3B(c.r, c.g, c.b); }

// Title key and icon frame of each row, in row order.
struct RowSpec {
    const char* title;
    const char* icon;
};
// The order is fixed in two other places: initStatisticsList splits the rows 4, 2 and 2 under its
// section titles, and updateStatisticsList writes each value by row index.
constexpr RowSpec kRows[8] = {
    {"Games Started", "statistics/icon_game_started.png"},
    {"Games Won", "statistics/icon_game_won.png"},
    {"Win Rate", "statistics/icon_game_win_rate.png"},
    {"Win with No Mistakes", "statistics/icon_game_win_rate_cross.png"},
    {"Best Time", "statistics/icon_time_best.png"},
    {"Average Time", "statistics/icon_time_average.png"},
    {"Current Win Streak", "statistics/icon_streak_current.png"},
    {"Best Win Streak", "statistics/icon_streak_best.png"},
};

}  // namespace

StatisticsDialog::~StatisticsDialog() { *alive_ = false; }

bool StatisticsDialog::init(Type type) {
    if (type < 0 || type > kDailyType) {
        engine::log("StatisticsDialog: type %d is not a difficulty (0-3) or the daily challenges (4)", type);
        return false;
    }
    type_ = type;
    return vantor::DialogBase::init(0);
}

StatData* StatisticsDialog::statsOfTag(int tag) {
    PuzzleStore* store = PuzzleStore::shared();
    if (tag > 3) return store->getDailyStats();
    return store->getStats(Difficulty(tag));
}

StatData* StatisticsDialog::getSelectedStatData() { return statsOfTag(selectedTab_ ? selectedTab_->getTag() : type_); }

void StatisticsDialog::makeContent() {
    content = makeNodeWithSkin(nullptr, "layout/statistics_dialog.xml");
    if (!content) {
        engine::log("StatisticsDialog: layout/statistics_dialog.xml could not be built");
        // An empty node stands in, so the strip and the list still have a parent: the lookups by
        // id find nothing and both attach to content itself.
        content = engine::Node::create();
    }
    dismissOnBack = true;
    if (auto* close = vantor::findChildById<vantor::FlatButton>(content, "btn_close"))
        close->setCallBack([this] { dismiss(); });

    tabStrip_ = engine::ui::ListView::create();
    tabStrip_->setAnchorPoint(engine::Vec2(0, 0));
    tabStrip_->setContentSize(engine::Size(vantor::visibleSize().width, 100));
    tabStrip_->setBounceEnabled(false);
    tabStrip_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    tabStrip_->setScrollBarEnabled(false);
    tabStrip_->setPadding(30, 0, 30, 0);
    if (engine::Node* container = vantor::findChildById(content, "tab_container"))
        container->addChild(tabStrip_);
    else
        content->addChild(tabStrip_);

    initStatisticsList();

    if (engine::SpriteFrameCache::shared().getSpriteFrameByName("tab_white.png"))
        slider_ = engine::Scale9Sprite::createWithSpriteFrameName("tab_white.png", engine::Rect(35, 30, 2, 2));
    if (slider_) {
        // The highlight lives in the strip beside the tabs because onTabSelected moves it to a
        // tab's own position, which needs the same coordinate space.
        tabStrip_->addChild(slider_);
        slider_->setColor(rgbOf(vantor::getColor(theme(), "statistSlideBgColor")));
    } else {
        engine::log("StatisticsDialog: no sprite frame tab_white.png, the tabs have no highlight");
    }

    for (int index = 0; index <= kDailyType; ++index) {
        TabItem* tab = index < kDailyType ? createTabItem(Difficulty(index)) : vantor::create<TabItem>(vantor::L_STR("Daily Challenge"));
        if (!tab) continue;
        // The tag, not the place in the strip, identifies the record, so it stays right even when
        // an earlier tab could not be made and was skipped.
        tab->setTag(index);
        tab->setTouchEnabled(true);
        tab->addClickEventListener([this, tab, index](engine::Ref*) {
            Sounds::playEffect(Sounds::EffectType(0), false);
            onTabSelected(tab, index);
        });
        tabStrip_->pushBackCustomItem(tab);
    }
}

TabItem* StatisticsDialog::createTabItem(Difficulty difficulty) { return vantor::create<TabItem>(::getName(difficulty)); }

engine::ui::Widget* StatisticsDialog::createSectionItem(const std::string& title) {
    auto* item = engine::ui::Widget::create();
    item->setContentSize(engine::Size(100, 80));
    if (engine::Label* label = vantor::makeLabel(item, title, 40, vantor::getColor(theme(), "txtPrimary"))) {
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(engine::Vec2(42, 40));
    }
    return item;
}

void StatisticsDialog::initStatisticsList() {
    list_ = engine::ui::ListView::create();
    list_->setAnchorPoint(engine::Vec2(0, 0));
    const engine::Size size = content->getContentSize();
    // 240 units of the content's height are kept out of the list; a height of 1500 gives 1260, and
    // anything under 240 gives 0 rather than a negative size.
    list_->setContentSize(engine::Size(size.width, std::max(0.0f, size.height - 240)));
    list_->setBounceEnabled(true);
    list_->setScrollBarEnabled(false);
    // Padding below the last item lets the reset button scroll clear of the safe area's edge and
    // of a banner at the bottom; a banner on top adds nothing here.
    const float bottom = vantor::getSafeAreaRect().getMinY() + (isBannerOnTop() ? 0 : getBannerAdHeight());
    list_->setPadding(0, 10, 0, bottom);
    if (engine::Node* container = vantor::findChildById(content, "list_container"))
        container->addChild(list_);
    else
        content->addChild(list_);

    // Items are created in display order, so the calls below must stay between their section
    // titles. An entry of rows_ may be null, which updateStatisticsList checks.
    auto row = [this](int i) { rows_[i] = vantor::make<StatisticsListItem>(list_, kRows[i].icon, vantor::L_STR(kRows[i].title)); };
    list_->pushBackCustomItem(createSectionItem("Games"));
    for (int i = 0; i < 4; ++i) row(i);
    list_->pushBackCustomItem(createSectionItem(vantor::L_STR("Time")));
    for (int i = 4; i < 6; ++i) row(i);
    list_->pushBackCustomItem(createSectionItem("Streaks"));
    for (int i = 6; i < 8; ++i) row(i);

    if (auto* reset = vantor::make<vantor::FlatButton>(list_)) {
        reset->setText(vantor::L_STR("Reset Statistics"), 36);
        reset->setTextColor(vantor::getColor(theme(), "statistResetTxtColor"));
        reset->setContentSize(engine::Size(vantor::visibleSize().width, 110));
        reset->enableBold();
        reset->setName("btn_reset");
        reset->setCallBack([this] {
            // Read at the tap, not when the button is built: a dialog opened on type 1 and
            // switched to the daily tab passes 4.
            const int tag = selectedTab_ ? selectedTab_->getTag() : type_;
            ResetConfirmDialog* confirm = vantor::show<ResetConfirmDialog>(tag);
            if (!confirm) return;
            // The confirmation may close after this dialog is gone. The weak pointer is tested
            // before this is used, so the callback then does nothing.
            std::weak_ptr<bool> alive = alive_;
            confirm->setOnExitCallback([this, alive] {
                auto flag = alive.lock();
                if (flag && *flag) refreshAfterReset();
            });
        });
    }
}

void StatisticsDialog::refreshAfterReset() {
    if (StatData* stats = getSelectedStatData()) {
        // updateStatisticsList takes a non-const reference; passing a copy keeps the stored record
        // out of its reach.
        StatData copy = *stats;
        updateStatisticsList(copy);
    }
    // The header is bound again only when the running scene is a MeScene; over another scene the
    // cast gives null.
    if (auto* me = dynamic_cast<MeScene*>(engine::Director::shared().getRunningScene())) me->bindHeaderData();
}

void StatisticsDialog::onTabSelected(TabItem* tab, int index) {
    // Returning early for the selected tab also avoids jumping its list back to the top.
    if (!tab || tab == selectedTab_) return;
    if (selectedTab_) selectedTab_->setSelected(false);
    tab->setSelected(true);
    selectedTab_ = tab;
    if (StatData* stats = statsOfTag(tab->getTag())) {
        StatData copy = *stats;
        updateStatisticsList(copy);
    }
    // Tab positions and the list's height are known once the strips are laid out.
    tabStrip_->doLayout();
    // Tabs 0 and 1 bring the first item into view and tabs 3 and 4 the last; the middle tab, 2,
    // leaves the strip where it is.
    if (index < 2)
        tabStrip_->scrollToItem(0, engine::Vec2(0.5f, 0.5f), engine::Vec2(0.5f, 0.5f));
    else if (index > 2)
        tabStrip_->scrollToItem(4, engine::Vec2(0.5f, 0.5f), engine::Vec2(0.5f, 0.5f));
    if (list_) {
        list_->doLayout();
        list_->jumpToTop();
    }
    if (slider_) {
        // A position refers to the anchor point, so the highlight takes the tab's anchor and size
        // before it slides to the tab's position.
        slider_->setAnchorPoint(tab->getAnchorPoint());
        slider_->setContentSize(tab->getContentSize());
        slider_->runAction(engine::MoveTo::create(0.08f, tab->getPosition()));
    }
}

void StatisticsDialog::updateStatisticsList(StatData& s) {
    // The zeros at 2, 4 and 5 only hold places and are not shown; those rows are a percentage and
    // two times, written separately below.
    const int values[8] = {s.start, s.won, 0, s.nomistake, 0, 0, s.current, s.longest};
    for (int i : {0, 1, 3, 6, 7})
        if (rows_[i]) rows_[i]->setIntValue(values[i]);
    // No started games shows 0 instead of dividing by zero; 3 won of 4 started gives 0.75, shown
    // as 75.
    if (rows_[2]) rows_[2]->setPercent(s.start == 0 ? 0.0f : float(s.won) / float(s.start));
    if (rows_[4]) rows_[4]->setTimeValue(s.best);
    if (rows_[5]) rows_[5]->setTimeValue(s.avg);
}

void StatisticsDialog::onEnter() {
    vantor::DialogBase::onEnter();
    // The selection runs from the scheduler, not inside onEnter. It looks for the tab by tag, so a
    // missing tab is logged instead of another being selected.
    scheduleOnce(
        [this](float) {
            if (!tabStrip_) return;
            for (engine::ui::Widget* item : tabStrip_->getItems())
                if (auto* tab = dynamic_cast<TabItem*>(item); tab && tab->getTag() == type_) {
                    onTabSelected(tab, type_);
                    // onTabSelected returns early when this tab is already the selected one, for
                    // instance on a second onEnter; this call colours the title in that case too.
                    tab->setSelected(true);
                    return;
                }
            engine::log("StatisticsDialog: no tab for type %d", type_);
        },
        0, "move_slider");
}

void StatisticsDialog::showEnterAnimation(float delay) { bottom_sheet::enter(this, delay); }

void StatisticsDialog::showExitAnimation() { bottom_sheet::exit(this); }
