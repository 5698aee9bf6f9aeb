// A theme chosen in the theme chooser over the game screen or the Me screen: the screen is built
// again in the new theme and shows the same game: cells, notes, mistakes, clock and selection on
// the game screen; the page, the header and the saved game on the Me screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/AchievementView.h"
#include "engine/render/Label.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "model/GameState.h"
#include "screens/game/CellSprite.h"
#include "screens/game/GameScene.h"
#include "screens/shell/ChooseThemeDialog.h"
#include "screens/shell/MeScene.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

// What a game screen holds and shows, compared before and after its rebuild.
struct GameSnapshot {
    nlohmann::json record;                  // the game's record without its clock
    std::vector<std::string> cells;         // per cell: the digit shown, or the notes shown
    std::vector<int> highlights;            // per cell: its highlight style
    std::string mistakes, difficulty;       // the labels over the board
    float elapsed = 0;

    bool operator==(const GameSnapshot& o) const {
        return record == o.record && cells == o.cells && highlights == o.highlights && mistakes == o.mistakes &&
               difficulty == o.difficulty;
    }
};

class ThemeSwitchTest : public shell_test::ShellTest {
protected:
    // The text of a label under the running scene ("" when there is none).
    std::string text(const std::string& id) {
        auto* label = vantor::findChildById<engine::Label>(engine::Director::shared().getRunningScene(), id);
        return label ? label->getString() : std::string();
    }

    // The Me screen's won counts, Easy to Expert.
    std::vector<std::string> wonCounts() {
        std::vector<std::string> out;
        engine::Node* row = vantor::findChildById(engine::Director::shared().getRunningScene(), "statistics");
        if (!row) return out;
        for (engine::Node* button : row->getChildren())
            if (auto* label = vantor::findChildById<engine::Label>(button, "label")) out.push_back(label->getString());
        return out;
    }

    GameSnapshot snapshot(GameScene* screen) {
        GameSnapshot s;
        GameState* game = screen->getGame();
        s.record = *game;
        s.record.erase("elapsed");
        s.elapsed = game->elapsed;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                CellSprite* cell = screen->getCell(IVec2(x, y));
                std::string shown = "?";
                if (cell) {
                    engine::Label* digit = cell->getDigitLabel();
                    if (digit && digit->isVisible() && !digit->getString().empty()) {
                        shown = digit->getString();
                    } else {
                        shown = "notes:";
                        for (int d = 1; d <= 9; ++d)
                            if (engine::Label* note = cell->getNoteLabel(d); note && note->isVisible()) shown += std::to_string(d);
                    }
                }
                s.cells.push_back(shown);
                s.highlights.push_back(cell ? int(cell->getHighlightStyle()) : -1);
            }
        s.mistakes = text("label_mistake");
        s.difficulty = text("label_difficulty");
        return s;
    }

    // Opens the theme chooser over the running screen and picks the theme.
    void choose(const std::string& theme) {
        ChooseThemeDialog* dialog = vantor::show<ChooseThemeDialog>(0.0f);
        ASSERT_NE(dialog, nullptr);
        harness.advance(0.5);
        ASSERT_TRUE(tapNode(vantor::findChildById(dialog->content, theme)));
        harness.advance(1.5);
    }
};

TEST_F(ThemeSwitchTest, GameScreenIsRebuiltInTheNewThemeWithTheSameGame) {
    engine::RefPtr<GameState> game(PuzzleStore::shared()->newGame(kEasy));
    ASSERT_NE(game.get(), nullptr);
    harness.runScene(vantor::createScene<GameScene>(game.get(), false));
    harness.advance(1.0);
    GameScene* screen = GameScene::getCurrent();
    ASSERT_NE(screen, nullptr);

    // A played board: a right digit, a wrong one (a mistake), notes, and a selected cell.
    std::vector<IVec2> open;
    for (int i = 0; i < 81; ++i)
        if (game->cells[i] == 0) open.push_back(IVec2(i % 9, i / 9));
    ASSERT_GE(open.size(), 4u);
    screen->fillNumber(open[0], game->puzzle->getAnswer(open[0]));
    const int answer = game->puzzle->getAnswer(open[1]);
    screen->fillNumber(open[1], answer % 9 + 1);
    screen->fillNote(open[2], 1);
    screen->fillNote(open[2], 5);
    ASSERT_TRUE(tapNode(screen->getCell(open[3])));
    // Long enough for the toast of the first-number achievement to leave the top of the screen.
    harness.advance(4.0);
    ASSERT_EQ(game->mistakes, 1);
    ASSERT_EQ(game->getSelectedCell(), open[3]);

    const GameSnapshot before = snapshot(screen);
    const engine::Color4B lightCell = SkinManager::shared()->getSkin()->cellTxtColorFix;
    ASSERT_TRUE(tapNode(vantor::findChildById(screen, "btn_theme")));
    harness.advance(0.5);
    std::vector<ChooseThemeDialog*> dialogs;
    for (engine::Node* child : screen->getChildren())
        if (auto* d = dynamic_cast<ChooseThemeDialog*>(child)) dialogs.push_back(d);
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_TRUE(tapNode(vantor::findChildById(dialogs[0]->content, "midnight")));
    harness.advance(1.5);

    GameScene* rebuilt = GameScene::getCurrent();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, screen);
    EXPECT_EQ(rebuilt->getGame(), game.get());
    EXPECT_EQ(SkinManager::shared()->getSkinName(), "midnight");
    EXPECT_NE(SkinManager::shared()->getSkin()->cellTxtColorFix, lightCell);
    const GameSnapshot after = snapshot(rebuilt);
    EXPECT_EQ(after.record, before.record);
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(after.highlights, before.highlights);
    EXPECT_EQ(after.mistakes, before.mistakes);
    EXPECT_EQ(after.difficulty, before.difficulty);
    // The clock went on through the switch and did not jump.
    EXPECT_GE(after.elapsed, before.elapsed);
    EXPECT_LE(after.elapsed, before.elapsed + 2.5f);
    EXPECT_EQ(countEvent("Mode_click"), 1);

    // And back to the light theme, the same again.
    choose("default");
    GameScene* light = GameScene::getCurrent();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(SkinManager::shared()->getSkinName(), "default");
    EXPECT_TRUE(snapshot(light) == before);
}

TEST_F(ThemeSwitchTest, MeScreenIsRebuiltOnTheSamePageWithTheSameHeaderAndSavedGame) {
    engine::RefPtr<GameState> game(PuzzleStore::shared()->newGame(kMedium));
    ASSERT_NE(game.get(), nullptr);
    std::vector<IVec2> open;
    for (int i = 0; i < 81; ++i)
        if (game->cells[i] == 0) open.push_back(IVec2(i % 9, i / 9));
    game->fill(open[0], game->puzzle->getAnswer(open[0]));
    game->fillNote(open[1], 3);
    game->setSelectedCell(open[2]);
    game->elapsed = 321;
    PuzzleStore::shared()->saveGame(game.get());
    PuzzleStore::shared()->getStats(kHard)->won = 4;
    shell_test::settleWrites();
    const nlohmann::json savedBefore = *PuzzleStore::shared()->loadDraftGame();

    // The guide to the waiting rewards would hold the screen; it is not what this test is about.
    AchievementView::setGuideShown(true);
    MeScene* me = vantor::createScene<MeScene>();
    ASSERT_NE(me, nullptr);
    harness.runScene(me);
    harness.advance(0.5);
    // The Cups tab, the third of the page tabs.
    std::vector<engine::Node*> tabs;
    for (engine::Node* child : vantor::findChildById(me, "btn_tab")->getChildren())
        if (dynamic_cast<vantor::FlatButton*>(child)) tabs.push_back(child);
    ASSERT_EQ(tabs.size(), 3u);
    ASSERT_TRUE(tapNode(tabs[2]));
    harness.advance(0.5);
    ASSERT_EQ(me->getPageIndex(), 2);
    const std::vector<std::string> header = wonCounts();
    ASSERT_EQ(header.size(), 4u);
    EXPECT_EQ(header[2], "4");

    choose("midnight");
    MeScene* rebuilt = running<MeScene>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, me);
    EXPECT_EQ(SkinManager::shared()->getSkinName(), "midnight");
    EXPECT_EQ(rebuilt->getPageIndex(), 2);
    EXPECT_EQ(wonCounts(), header);
    shell_test::settleWrites();
    GameState* saved = PuzzleStore::shared()->loadDraftGame();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(nlohmann::json(*saved), savedBefore);
    EXPECT_EQ(countEvent("Mode_click"), 1);
}

}  // namespace
