// The achievement list and its one-time guide.
#include "achievements/AchievementView.h"

#include <algorithm>
#include <vector>

#include "achievements/AchievementCell.h"
#include "achievements/AchvHelper.h"
#include "achievements/SectionTitle.h"
#include "engine/base/Log.h"
#include "framework/AttributeValues.h"
#include "framework/NodeHelpers.h"
#include "framework/ShallowTouches.h"
#include "framework/TableView.h"
#include "framework/TableViewRow.h"
#include "model/Settings.h"
#include "screens/shell/ShellTheme.h"

namespace {

// Set when the guide has been shown in this run of the app.
bool guideShown = false;

// The offset of the hand from the tile's centre, and of the tip text below the hand.
const engine::Vec2 kHandOffset(132, -82);
constexpr float kTipsBelowHand = 180;

std::vector<CareerAchvItem>& groupItems(int section) {
    return AchvHelper::shared()->getItems(static_cast<CareerAchvGroup>(section));
}

}  // namespace

AchievementView::~AchievementView() {
    // The table may outlive this node for a frame in the release pool; it must not call back.
    if (table_) table_->setDataSource(nullptr);
}

bool AchievementView::init(const engine::Size& size) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    table_ = vantor::makePageTable(this, size);
    if (!table_) return false;
    table_->setDataSource(this);
    vantor::enableCascadeOpacityRecursively(this);
    return true;
}

void AchievementView::setGuideShown(bool shown) { guideShown = shown; }

int AchievementView::numOfSections() { return kAchvGroupCount; }

int AchievementView::numOfCellsInSection(int section) {
    const int n = static_cast<int>(groupItems(section).size());
    return (n + kTilesPerRow - 1) / kTilesPerRow + 1;
}

float AchievementView::heightOfCell(int, int index) { return index == 0 ? kTitleHeight : kRowHeight; }

vantor::TableViewCell* AchievementView::cellAtIndex(int section, int index) {
    if (index == 0) {
        SectionTitle* title = table_->dequeueCell<SectionTitle>();
        if (!title) title = vantor::create<SectionTitle>();
        if (title) title->bindGroup(static_cast<CareerAchvGroup>(section));
        return title;
    }
    vantor::TableViewRow* row = table_->dequeueCell<vantor::TableViewRow>();
    if (!row) {
        std::vector<engine::ui::Widget*> tiles;
        for (int i = 0; i < kTilesPerRow; ++i)
            if (auto* tile = vantor::create<AchievementCell>()) tiles.push_back(tile);
        row = vantor::create<vantor::TableViewRow>(tiles);
        if (!row) return nullptr;
        row->setMargin(engine::Margin{10, 0, 10, 0});
    }
    const std::vector<CareerAchvItem>& items = groupItems(section);
    const std::vector<engine::ui::Widget*>& tiles = row->getWidgets();
    for (size_t i = 0; i < tiles.size(); ++i) {
        auto* tile = dynamic_cast<AchievementCell*>(tiles[i]);
        const size_t at = static_cast<size_t>(kTilesPerRow * (index - 1)) + i;
        if (!tile) continue;
        // Every group fills its rows; a short last row would leave its spare tiles hidden.
        tile->setVisible(at < items.size());
        if (at < items.size()) tile->bindData(items[at]);
    }
    return row;
}

void AchievementView::onEnterTransitionDidFinish() {
    engine::Node::onEnterTransitionDidFinish();
    if (!guideOnEnter_ || guideShown) return;
    // Not inside the scene's own enter walk: the guide is added to the scene's children.
    scheduleOnce([this](float) {
        if (!guideShown && AchvHelper::shared()->hasUnclaimedAchv()) showGuide();
    }, 0, "guide");
}

void AchievementView::showGuide() {
    if (guide_) return;
    // The first group, then the first item in it, whose reward waits.
    int group = -1, position = -1;
    for (int g = 0; g < kAchvGroupCount && group < 0; ++g) {
        const std::vector<CareerAchvItem>& items = groupItems(g);
        for (size_t k = 0; k < items.size(); ++k) {
            if (items[k].isAchieved() && !items[k].isClaimed()) {
                group = g;
                position = static_cast<int>(k);
                break;
            }
        }
    }
    if (group < 0) return;

    const int rowIndex = position / kTilesPerRow + 1;
    table_->jumpToItem(group, rowIndex);
    auto* row = dynamic_cast<vantor::TableViewRow*>(table_->getCell(group, rowIndex));
    if (!row || static_cast<size_t>(position % kTilesPerRow) >= row->getWidgets().size()) return;
    auto* tile = dynamic_cast<AchievementCell*>(row->getWidgets()[static_cast<size_t>(position % kTilesPerRow)]);
    engine::Node* scene = achvTargetScene();
    if (!tile || !scene) return;

    engine::Node* guide = buildShellLayout(nullptr, "layout/achv_guide.xml");
    if (!guide) {
        engine::log("AchievementView: layout/achv_guide.xml could not be built");
        return;
    }
    vantor::make<vantor::ShallowTouches>(guide);
    // The row places its tiles when it is first drawn; the tile must have its place before it
    // moves, and the row must not move it again while the guide holds it.
    row->updateLayoutIfDirty();
    scene->addChild(guide, kGuideZOrder);
    guide_ = guide;
    guideShown = true;

    vantor::resetParent(tile, guide);
    tile->setTapHandler([this, tile, row] {
        tile->claimReward();
        vantor::resetParent(tile, row);
        tile->setTapHandler(nullptr);
        if (engine::Node* done = guide_) {
            guide_ = nullptr;
            // Inside the tile's touch handling: the guide leaves the scene now and is freed with
            // the frame's release pool.
            done->retain();
            done->autorelease();
            done->removeFromParent();
        }
    });

    if (engine::Node* hand = vantor::findChildById(guide, "icon_hand")) {
        hand->setLocalZOrder(10);
        hand->setPosition(tile->getPosition() + kHandOffset);
        if (engine::Node* tips = vantor::findChildById(guide, "tips")) {
            // Below the hand, moved sideways only as far as keeps the whole text on screen.
            const float half = tips->getContentSize().width * tips->getScaleX() / 2;
            const float screen = vantor::visibleSize().width;
            const float x = half * 2 < screen ? std::clamp(hand->getPositionX(), half, screen - half) : screen / 2;
            tips->setPosition(x, hand->getPositionY() - kTipsBelowHand);
        }
    }
    Settings::set(Settings::kFirstAchv, false);
}
