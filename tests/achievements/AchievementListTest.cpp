// The achievement list: its sections, rows and heights, every tile against its item while the
// whole list scrolls (recycled tiles included) in both themes, the reward claim and the guide.
#include "achievements/AchievementView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "achievements/AchievementCell.h"
#include "achievements/AchvProgress.h"
#include "achievements/NewAchvToast.h"
#include "achievements/SectionTitle.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "framework/Format.h"
#include "framework/NodeHelpers.h"
#include "framework/TableView.h"
#include "framework/TableViewRow.h"
#include "model/StatData.h"
#include "services/AdManagerHooks.h"
#include "screens/shell/MeScene.h"
#include "tests/model/RecordsTestSupport.h"
#include "tests/screens/shell/ShellTestSupport.h"

using nlohmann::json;

namespace {

// Counts the descendants of node named name.
int countNamed(engine::Node* node, const std::string& name) {
    int n = 0;
    for (engine::Node* child : node->getChildren()) n += (child->getName() == name) + countNamed(child, name);
    return n;
}

class AchievementListTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        AchievementView::setGuideShown(false);
        NewAchvToast::resetForTesting();
        scene = harness.runScene();
    }
    void TearDown() override {
        NewAchvToast::resetForTesting();
        ShellTest::TearDown();
        // The catalogue's own tests in this program expect an empty frame cache.
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("res/common.plist");
    }

    // A store in a known state: 4 Easy wins (the 3-wins item reached, the 5-wins item at 4/5), 12
    // applied hints (the 1-, 5- and 10-hints items reached, 20 at 12/20), a best Easy time of 9
    // minutes (the 10-minute Speeder item reached), the 3-wins Easy item already claimed.
    void knownStore() {
        StatData* easy = PuzzleStore::shared()->getStats(kEasy);
        easy->won = 4;
        easy->best = 540;
        for (int i = 0; i < 12; ++i) PuzzleStore::shared()->addHintUsedCount();
        AchvHelper::shared()->claimAchviement(CareerAchvItem(1000));
    }
    AchievementView* makeView(float height = 900) {
        AchievementView* view = vantor::make<AchievementView>(scene, engine::Size(750, height));
        harness.stepFrame();
        return view;
    }
    // Each shown cell against what it shows; returns the flat indices of the shown tile rows.
    std::set<int> checkShown(AchievementView* view, bool midnight) {
        std::set<int> rows;
        vantor::TableView* table = view->getTable();
        for (const auto& [k, cell] : table->getVisibleCells()) {
            const auto path = table->getLayout().indexPath(k);
            SCOPED_TRACE(vantor::format("section %d row %d", path.section, path.index));
            if (path.index == 0) {
                auto* title = dynamic_cast<SectionTitle*>(cell);
                if (!title) {
                    ADD_FAILURE() << "row 0 is not a title";
                    continue;
                }
                EXPECT_EQ(title->getLabel()->getString(), getAchvGroupName(CareerAchvGroup(path.section)));
                EXPECT_EQ(title->getLine()->isVisible(), path.section != 0);
                continue;
            }
            auto* row = dynamic_cast<vantor::TableViewRow*>(cell);
            if (!row) {
                ADD_FAILURE() << "a tile row is not a row";
                continue;
            }
            rows.insert(k);
            const auto& items = AchvHelper::shared()->getItems(CareerAchvGroup(path.section));
            EXPECT_EQ(row->getWidgets().size(), 3u);
            for (size_t i = 0; i < row->getWidgets().size(); ++i) {
                auto* tile = dynamic_cast<AchievementCell*>(row->getWidgets()[i]);
                if (!tile) {
                    ADD_FAILURE() << "a row holds something other than a tile";
                    continue;
                }
                const CareerAchvItem& item = items[static_cast<size_t>(3 * (path.index - 1)) + i];
                SCOPED_TRACE(item.getType());
                EXPECT_EQ(tile->getItem(), item);
                EXPECT_EQ(tile->getIcon()->getSpriteFrame(), item.getIcon());
                EXPECT_EQ(tile->getIcon()->getSpriteFrame(),
                          engine::SpriteFrameCache::shared().getSpriteFrameByName(
                              item.isAchieved() ? item.getColorIcon() : item.getGreyIcon()));
                EXPECT_EQ(tile->getDesc()->getString(), item.getDesc());
                const int shown = std::min(item.getAchievedCount(), item.getGoal());
                EXPECT_EQ(tile->getProgress()->getLabel()->getString(), vantor::format("%d/%d", shown, item.getGoal()));
                EXPECT_FLOAT_EQ(tile->getProgress()->getFill()->getScaleX(), float(shown) / float(item.getGoal()));
                const bool waiting = item.isAchieved() && !item.isClaimed();
                EXPECT_EQ(tile->getDiamondMarker()->isVisible(), waiting);
                EXPECT_EQ(tile->getRedPoint()->isVisible(), waiting);
                EXPECT_EQ(tile->isTouchEnabled(), waiting);
                EXPECT_EQ(countNamed(tile->getIcon(), "_mask"), midnight ? 1 : 0);
            }
        }
        return rows;
    }
    // Scrolls from the top to the bottom and back in steps, checking every shown cell at each
    // step; returns how many distinct tile rows were seen.
    size_t scrollWholeList(AchievementView* view, bool midnight) {
        vantor::TableView* table = view->getTable();
        const float view_h = table->getContentSize().height;
        const float top = view_h - table->getLayout().contentHeight();
        std::set<int> seen;
        for (int pass = 0; pass < 2; ++pass) {
            for (float y = top; y <= 0.5f; y += 173) {
                table->jumpToPosition(engine::Vec2(0, pass == 0 ? y : top - y));
                for (int k : checkShown(view, midnight)) seen.insert(k);
            }
        }
        table->jumpToPosition(engine::Vec2(0, 0));
        for (int k : checkShown(view, midnight)) seen.insert(k);
        return seen.size();
    }
    json achvFile() { return records_test::readFile(harness.writablePath() + "achv"); }
    // Collects the reward dialog on screen, when there is one, and lets the diamonds land.
    void collectReward() {
        // The dialog pops in first.
        harness.advance(0.5);
        if (engine::Node* collect = vantor::findChildById(scene, "btn_collect")) tapNode(collect);
        harness.advance(1.5);
    }

    engine::Scene* scene = nullptr;
};

TEST_F(AchievementListTest, TwelveSectionsWithTheirRowsAndHeights) {
    AchievementView* view = makeView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->numOfSections(), 12);
    const std::vector<int> rows = {4, 3, 3, 3, 3, 3, 2, 4, 9, 5, 3, 3};
    int total = 0;
    for (int s = 0; s < 12; ++s) {
        EXPECT_EQ(view->numOfCellsInSection(s), rows[size_t(s)]) << s;
        EXPECT_EQ(view->heightOfCell(s, 0), 80);
        for (int r = 1; r < rows[size_t(s)]; ++r) EXPECT_EQ(view->heightOfCell(s, r), 310);
        total += rows[size_t(s)];
    }
    EXPECT_EQ(total, 45);
    vantor::TableView* table = view->getTable();
    EXPECT_EQ(table->getLayout().total(), 45);
    EXPECT_EQ(table->getLayout().contentHeight(), 12 * 80 + 33 * 310);
    EXPECT_EQ(table->getContentSize(), engine::Size(750, 900));
    EXPECT_FALSE(table->isScrollBarEnabled());
    // The top of the list is on screen at first: the first title and its rows.
    EXPECT_TRUE(table->getVisibleCells().count(0));
    EXPECT_NE(dynamic_cast<SectionTitle*>(table->getVisibleCells().at(0)), nullptr);
}

TEST_F(AchievementListTest, EveryTileShowsItsItemWhileTheListScrollsInBothThemes) {
    knownStore();
    for (const char* theme : {"default", "midnight"}) {
        SCOPED_TRACE(theme);
        SkinManager::shared()->load(theme);
        Settings::set(Settings::kSkinName, std::string(theme));
        AchievementView* view = makeView(700);
        const size_t seen = scrollWholeList(view, std::string(theme) == "midnight");
        EXPECT_EQ(seen, 33u);
        // Rows left the view and came back: fewer rows were made than the list holds.
        vantor::TableView* table = view->getTable();
        EXPECT_GT(table->getPoolSize(), 0u);
        EXPECT_LT(table->getVisibleCells().size() + table->getPoolSize(), 45u);
        view->removeFromParent();
    }
}

TEST_F(AchievementListTest, KnownItemsShowTheirProgressAndMarkers) {
    knownStore();
    AchievementView* view = makeView();
    vantor::TableView* table = view->getTable();
    auto tileOf = [&](int section, int position) {
        auto* row = dynamic_cast<vantor::TableViewRow*>(table->getCell(section, position / 3 + 1));
        return row ? dynamic_cast<AchievementCell*>(row->getWidgets()[size_t(position % 3)]) : nullptr;
    };
    struct Case {
        int section, position;
        const char* label;
        float fill;
        bool coloured, waiting;
    };
    const Case cases[] = {
        {1, 0, "3/3", 1.0f, true, false},    // 3 Easy wins: reached and claimed
        {1, 1, "4/5", 0.8f, false, false},   // 5 Easy wins: 4 of 5
        {5, 2, "10/10", 1.0f, true, true},   // 10 hints after 12
        {5, 3, "12/20", 0.6f, false, false}, // 20 hints
        {7, 0, "1/1", 1.0f, true, true},     // Easy in 10 minutes with a best of 9
        {7, 1, "0/1", 0.0f, false, false},   // Easy in 5 minutes
        {0, 0, "1/1", 1.0f, true, true},     // first number: a puzzle was solved
    };
    for (const Case& c : cases) {
        table->jumpToItem(c.section, c.position / 3 + 1);
        AchievementCell* tile = tileOf(c.section, c.position);
        ASSERT_NE(tile, nullptr);
        SCOPED_TRACE(tile->getItem().getType());
        EXPECT_EQ(tile->getProgress()->getLabel()->getString(), c.label);
        EXPECT_FLOAT_EQ(tile->getProgress()->getFill()->getScaleX(), c.fill);
        EXPECT_EQ(tile->getIcon()->getSpriteFrame(),
                  engine::SpriteFrameCache::shared().getSpriteFrameByName(
                      c.coloured ? tile->getItem().getColorIcon() : tile->getItem().getGreyIcon()));
        EXPECT_EQ(tile->getDiamondMarker()->isVisible(), c.waiting);
        EXPECT_EQ(tile->isTouchEnabled(), c.waiting);
    }
}

TEST_F(AchievementListTest, ProgressBarShowsAtMostItsTotal) {
    AchvProgress* bar = vantor::make<AchvProgress>(scene, 5, 3, engine::Size(180, 26));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getLabel()->getString(), "3/3");
    EXPECT_FLOAT_EQ(bar->getFill()->getScaleX(), 1.0f);
    EXPECT_EQ(bar->getContentSize(), engine::Size(180, 26));
    EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    bar->setProgress(7, 10);
    EXPECT_EQ(bar->getLabel()->getString(), "7/10");
    EXPECT_FLOAT_EQ(bar->getFill()->getScaleX(), 0.7f);
    // The fill shrinks toward its left end.
    EXPECT_FLOAT_EQ(bar->getFill()->getBoundingBox().getMinX(), 0.0f);
    EXPECT_NEAR(bar->getFill()->getBoundingBox().getMaxX(), 126.0f, 0.01f);
    // A total of 0 (a bad layout attribute) is an empty bar, not a division by zero.
    bar->setProgress(0, 0);
    EXPECT_EQ(bar->getLabel()->getString(), "0/0");
    EXPECT_FLOAT_EQ(bar->getFill()->getScaleX(), 0.0f);
}

TEST_F(AchievementListTest, LayoutKindProgressReadsItsAttributes) {
    engine::Node* tile = vantor::make<AchievementCell>(scene);
    ASSERT_NE(tile, nullptr);
    auto* bar = vantor::findChildById<AchvProgress>(tile, "progress");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getLabel()->getString(), "0/1");
    EXPECT_EQ(tile->getContentSize(), engine::Size(237, 310));
    // A new tile shows no markers and takes no tap.
    EXPECT_FALSE(vantor::findChildById(tile, "icon_diamond")->isVisible());
    EXPECT_FALSE(vantor::findChildById(tile, "red_point")->isVisible());
}

TEST_F(AchievementListTest, TappingAReachedTileClaimsItsRewardOnce) {
    PuzzleStore::shared()->getStats(kEasy)->won = 3;
    AchievementView* view = makeView();
    vantor::TableView* table = view->getTable();
    table->jumpToItem(1, 1);
    auto* row = dynamic_cast<vantor::TableViewRow*>(table->getCell(1, 1));
    ASSERT_NE(row, nullptr);
    auto* tile = dynamic_cast<AchievementCell*>(row->getWidgets()[0]);
    ASSERT_EQ(tile->getItem().getType(), 1000);
    ASSERT_TRUE(tile->offersReward());
    const int before = CoinManager::shared()->getCount();

    ASSERT_TRUE(tapNode(tile));
    EXPECT_EQ(countEvent("Achievement_reward_get"), 1);
    EXPECT_TRUE(tile->getItem().isClaimed());
    EXPECT_EQ(achvFile(), json::parse("[[1000,2]]"));
    EXPECT_FALSE(tile->getDiamondMarker()->isVisible());
    EXPECT_FALSE(tile->getRedPoint()->isVisible());
    // The reward dialog credits the 2 diamonds of the item once it is collected.
    collectReward();
    EXPECT_EQ(CoinManager::shared()->getCount(), before + 2);

    // A second tap claims nothing more.
    tapNode(tile);
    harness.advance(1.0);
    EXPECT_EQ(countEvent("Achievement_reward_get"), 1);
    EXPECT_EQ(CoinManager::shared()->getCount(), before + 2);
    // Bound again (scrolled away and back), the claimed tile still offers nothing.
    table->jumpToItem(11, 1);
    table->jumpToItem(1, 1);
    row = dynamic_cast<vantor::TableViewRow*>(table->getCell(1, 1));
    EXPECT_FALSE(dynamic_cast<AchievementCell*>(row->getWidgets()[0])->offersReward());
}

TEST_F(AchievementListTest, UnreachedTileTakesNoTap) {
    AchievementView* view = makeView();
    auto* row = dynamic_cast<vantor::TableViewRow*>(view->getTable()->getCell(1, 1));
    auto* tile = dynamic_cast<AchievementCell*>(row->getWidgets()[0]);
    ASSERT_FALSE(tile->getItem().isAchieved());
    tapNode(tile);
    tile->claimReward();
    harness.advance(1.0);
    EXPECT_EQ(countEvent("Achievement_reward_get"), 0);
    EXPECT_FALSE(std::filesystem::exists(harness.writablePath() + "achv"));
}

}  // namespace

namespace {

// The claim is saved before the reward dialog credits the diamonds: when no dialog can be made,
// the diamonds are credited at once instead of being lost.
TEST_F(AchievementListTest, AClaimWithoutARewardDialogCreditsAtOnce) {
    auto saved = adManagerHooks().createRewardDialog;
    adManagerHooks().createRewardDialog = nullptr;
    PuzzleStore::shared()->getStats(kEasy)->won = 3;
    AchievementView* view = makeView();
    auto* row = dynamic_cast<vantor::TableViewRow*>(view->getTable()->getCell(1, 1));
    auto* tile = dynamic_cast<AchievementCell*>(row->getWidgets()[0]);
    const int before = CoinManager::shared()->getCount();
    tile->claimReward();
    EXPECT_TRUE(tile->getItem().isClaimed());
    EXPECT_EQ(CoinManager::shared()->getCount(), before + 2);
    EXPECT_TRUE(logs.contains("no reward dialog"));
    adManagerHooks().createRewardDialog = saved;
}

}  // namespace
