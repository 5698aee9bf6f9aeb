// The achievement list: a table of the 12 groups, each a title row and rows of three tiles. It is
// page 0 of the Me screen and the body of the achievement dialog. On the Me screen it can point
// once per launch at a reward waiting to be collected (the guide).
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "framework/TableViewDataSource.h"

namespace vantor {
class TableView;
}
class AchievementCell;

class AchievementView : public engine::Node, public vantor::TableViewDataSource {
public:
    // Rows of the table: a section's title and a row of tiles.
    static constexpr float kTitleHeight = 80, kRowHeight = 310;
    static constexpr int kTilesPerRow = 3;
    // The guide's place above everything but the collect animation and the loading overlay.
    static constexpr int kGuideZOrder = 999;

    AchievementView() = default;
    ~AchievementView() override;

    using engine::Node::init;
    // A table of size as the only child, loaded at once, scroll bar off, opacity cascading.
    bool init(const engine::Size& size);

    int numOfSections() override;
    int numOfCellsInSection(int section) override;
    float heightOfCell(int section, int index) override;
    vantor::TableViewCell* cellAtIndex(int section, int index) override;

    // Points at the first tile whose reward waits: scrolls to it, dims the screen around it and
    // lets only its tap through, which claims the reward and ends the guide. Nothing when no
    // reward waits.
    void showGuide();
    // Asks for the guide once the list is on a running screen (the Me screen sets it); it shows
    // at most once per launch and only when a reward waits.
    void setGuideOnEnter(bool on) { guideOnEnter_ = on; }
    void onEnterTransitionDidFinish() override;

    vantor::TableView* getTable() const { return table_; }
    // The guide on screen, or null.
    engine::Node* getGuide() const { return guide_; }
    // Marks the guide as shown or not in this launch (tests simulate a new launch with false; the
    // screens tool draws the list without it with true).
    static void setGuideShown(bool shown);

private:
    vantor::TableView* table_ = nullptr;
    engine::Node* guide_ = nullptr;
    bool guideOnEnter_ = false;
};
