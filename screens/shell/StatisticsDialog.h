// The statistics dialog: five tabs (the four difficulties and the daily challenges) over eight
// rows of one record, with a button that resets the shown record after a confirmation. It
// slides up from the bottom of the screen.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/DialogBase.h"
#include "model/Difficulty.h"

namespace engine {
class Scale9Sprite;
namespace ui { class ListView; class Widget; }
}  // namespace engine
struct StatData;
class StatisticsListItem;
class TabItem;

class StatisticsDialog : public vantor::DialogBase {
public:
    // 0 to 3 a difficulty, 4 the daily challenges; also the tags of the five tabs.
    using Type = int;
    static constexpr Type kDailyType = 4;

    StatisticsDialog() = default;
    ~StatisticsDialog() override;
    using vantor::DialogBase::init;
    // Opens on the tab of type. A type outside 0 to 4 is refused with a log line.
    bool init(Type type);
    // Builds the content: close button, tab strip, slider, statistics list.
    void makeContent() override;
    // Builds the list: three section titles, the eight rows and the reset button.
    void initStatisticsList();
    // A tab titled with the difficulty's display name; null when it cannot be made.
    TabItem* createTabItem(Difficulty difficulty);
    // A section-title row of the list.
    engine::ui::Widget* createSectionItem(const std::string& title);
    // Selects tab (at index in the strip) and shows its record; the selected tab does nothing.
    void onTabSelected(TabItem* tab, int index);
    // The record of the selected tab (the daily statistics above 3); the opening type's record
    // before any tab is selected.
    StatData* getSelectedStatData();
    // Writes the eight row values of the record.
    void updateStatisticsList(StatData& stats);
    void onEnter() override;
    // Content rises from the bottom while the dim fades in.
    void showEnterAnimation(float delay) override;
    // The whole dialog slides down and removes itself.
    void showExitAnimation() override;

    TabItem* getSelectedTab() const { return selectedTab_; }
    engine::ui::ListView* getTabStrip() const { return tabStrip_; }
    engine::ui::ListView* getStatisticsList() const { return list_; }
    engine::Scale9Sprite* getSlider() const { return slider_; }
    // Row 0 games started … row 7 best win streak.
    StatisticsListItem* getRow(int i) const { return i >= 0 && i < 8 ? rows_[i] : nullptr; }

private:
    // The record of a tab's tag: the daily statistics above 3, else the difficulty's.
    static StatData* statsOfTag(int tag);
    // The rows again from the selected tab's record, after the reset confirmation closed.
    void refreshAfterReset();

    engine::ui::ListView* list_ = nullptr;
    engine::ui::ListView* tabStrip_ = nullptr;
    engine::Scale9Sprite* slider_ = nullptr;
    TabItem* selectedTab_ = nullptr;
    Type type_ = 0;
    std::array<StatisticsListItem*, 8> rows_{};
    // Cleared when the dialog is destroyed, so a callback that outlives it does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
