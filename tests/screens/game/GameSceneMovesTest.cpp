// Selecting cells, entering digits and notes, the eraser and the pencil on the game screen, driven
// by taps on cells and on the pad, and a whole game played to its last cell.
#include "tests/screens/game/GameSceneTestSupport.h"

#include "framework/AttributeValues.h"
#include "model/StatData.h"
#include "screens/shell/SkinManager.h"

namespace game_test {
namespace {

// Plays an easy classic game through simulated taps and checks what each move leaves in the game,
// on the screen, in the drafts file, and in the sound, event and action recorders. SetUp opens the
// screen and then empties the event and sound records, so the tests count from zero. Recorded
// actions are not emptied there, which is why tests look at the newest action or compare counts.
// Expected digits come from the puzzle's own answers, so no test depends on a particular level.
class MovesTest : public GameSceneTest {
protected:
    void SetUp() override {
        // The base class resets the shared stores, so it has to run before the game is created
        // from them.
        GameSceneTest::SetUp();
        game = newGame(kEasy);
        ASSERT_NE(open(game.get()), nullptr);
        settle();
        // This empties the whole platform call record, so vibrations() restarts at zero along with
        // the events.
        clearEvents();
        clearSounds();
    }
    int value(IVec2 c) const { return game->cells[cellIndex(c)]; }
    // With nothing played the result is an empty string, so a comparison fails normally instead of
    // calling back() on an empty vector.
    std::string lastSound() {
        auto s = sounds();
        return s.empty() ? "" : s.back();
    }
    // Gives a null json when the drafts file cannot be read or has no "classic" entry. Reading
    // goes through draftsFile(), which first waits for pending writes, so a save made by the
    // preceding tap is already on disk.
    json savedClassic() {
        json drafts = draftsFile();
        return drafts.is_object() ? drafts["classic"] : json();
    }
    engine::RefPtr<GameState> game;
};

TEST_F(MovesTest, TouchSelectsTheCellAndRecordsIt) {
    const IVec2 c = openCells(game.get()).front();
    tapCell(c);
    EXPECT_EQ(game->getSelectedCell(), c);
    auto recorded = actions();
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back().first, UserBehavior::kSelectCell);
    EXPECT_EQ(recorded.back().second, json({{"pos", {c.x, c.y}}}));
    // The same cell again is recorded again.
    tapCell(c);
    // recorded is a copy made before the second tap, so exactly one more action is expected even
    // though the selection did not change.
    EXPECT_EQ(actions().size(), recorded.size() + 1);
}

TEST_F(MovesTest, TouchesOutsideTheBoardChangeNothing) {
    const IVec2 before = game->getSelectedCell();
    const auto recorded = actions().size();
    // The first tap stays at the height of this cell but 5 units past its left edge; the second
    // stays in its column but 200 units below its origin.
    const engine::Vec2 origin = Metrics::shared()->getCellOrigin(IVec2(0, 8));
    harness.tap({origin.x - 5, origin.y + 40});    // left of the board
    harness.tap({origin.x + 40, origin.y - 200});  // between the board and the pad
    EXPECT_EQ(game->getSelectedCell(), before);
    EXPECT_EQ(actions().size(), recorded);
}

TEST_F(MovesTest, CorrectDigitIsShownSavedRecordedAndSoundsOnce) {
    const IVec2 c = openCells(game.get()).front();
    const int answer = game->puzzle->getAnswer(c);
    enter(c, answer);
    EXPECT_EQ(value(c), answer);
    EXPECT_EQ(game->mistakes, 0);
    EXPECT_EQ(text("label_mistake"), "Mistakes: 0/3");
    EXPECT_EQ(vibrations(), 0);
    // One sound for the entry: the fill, or the row sound when it completed a section.
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_TRUE(lastSound() == "sfx/fill.mp3" || lastSound() == "sfx/fill_row.mp3") << lastSound();
    json saved = savedClassic();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["fill"][cellIndex(c)], answer);
    auto recorded = actions();
    ASSERT_FALSE(recorded.empty());
    // Entering a digit takes two taps and the cell tap is recorded first as a selection, so the
    // digit is the newest action.
    EXPECT_EQ(recorded.back().first, UserBehavior::kNumber);
    EXPECT_EQ(recorded.back().second, json({{"number", answer}}));
}

TEST_F(MovesTest, WrongDigitCountsAMistakeVibratesAndIsSaved) {
    IVec2 c;
    int wrong = 0;
    // The digit differs from the answer but is accepted by canFill, so the entry is tested as a
    // plain mistake and not as a clash.
    ASSERT_TRUE(wrongDigitWithoutClash(game.get(), c, wrong));
    enter(c, wrong);
    EXPECT_EQ(game->mistakes, 1);
    EXPECT_EQ(game->lifePv, 1);
    EXPECT_EQ(text("label_mistake"), "Mistakes: 1/3");
    EXPECT_EQ(vibrations(), 1);
    EXPECT_EQ(lastSound(), "sfx/Soduku_wrong.mp3");
    EXPECT_EQ(savedClassic()["mistakes"], 1);
}

TEST_F(MovesTest, GivenCellOrSameDigitOnlyVibratesAndClicks) {
    IVec2 given;
    // The loop has no break, so it ends with the last given cell of the board.
    for (int i = 0; i < kCellCount; ++i)
        if (game->puzzle->numbers[i] != 0) given = cellAt(i);
    const auto before = game->cells;
    // Picks another digit that is still within 1 to 9: a given 4 is tried with 5, and a 9 with 1.
    enter(given, game->puzzle->getNumber(given) % 9 + 1);
    EXPECT_EQ(game->cells, before);
    EXPECT_EQ(vibrations(), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sfx/click.mp3"});
}

TEST_F(MovesTest, ThirdMistakeEndsTheGameAndStopsTheClock) {
    IVec2 c;
    int wrong = 0;
    ASSERT_TRUE(wrongDigitWithoutClash(game.get(), c, wrong));
    // Starting from two mistakes lets a single wrong entry reach the limit of three.
    game->mistakes = 2;
    enter(c, wrong);
    EXPECT_TRUE(game->isFailure());
    EXPECT_EQ(lastSound(), "sfx/fail.mp3");
    // Read after the failure, so the exact float comparison holds only if no later frame adds
    // time.
    const float elapsed = game->elapsed;
    harness.advance(3);
    EXPECT_EQ(game->elapsed, elapsed);
    // A failed game is not kept as the game in progress.
    EXPECT_EQ(PuzzleStore::shared()->loadDraftGame(), nullptr);
}

TEST_F(MovesTest, NotesModeTogglesNotesAndTheRecord) {
    const IVec2 c = openCells(game.get()).front();
    ASSERT_TRUE(tapNode("btn_pencil"));
    EXPECT_TRUE(current()->isNotesOn());
    EXPECT_TRUE(node("lebel_pencil")->isVisible());
    EXPECT_EQ(lastSound(), "sfx/note_on.mp3");
    EXPECT_EQ(actions().back().first, UserBehavior::kNotesSwitch);
    EXPECT_EQ(events().back(), "Notes_click");

    // With notes on, a digit toggles: 3 then 7 leaves {3, 7}, and a second 3 leaves {7}. The
    // cell's value stays 0 throughout, because notes do not fill it.
    enter(c, 3);
    enter(c, 7);
    EXPECT_EQ(game->getNotes(c), DigitSet({3, 7}));
    EXPECT_EQ(value(c), 0);
    EXPECT_EQ(lastSound(), "sfx/fill_note.mp3");
    // Searches the dumped notes for a 3, so the check does not depend on how the notes are
    // arranged in the file.
    EXPECT_EQ(savedClassic()["notes"].dump().find("3") != std::string::npos, true);
    enter(c, 3);
    EXPECT_EQ(game->getNotes(c), DigitSet({7}));
    // The saved scene state mirrors the mode as 1 or 0, so it is checked after both switches.
    EXPECT_EQ(current()->getState()->values["isNodeOn"], 1);

    ASSERT_TRUE(tapNode("btn_pencil"));
    EXPECT_FALSE(current()->isNotesOn());
    EXPECT_FALSE(node("lebel_pencil")->isVisible());
    EXPECT_EQ(current()->getState()->values["isNodeOn"], 0);
}

TEST_F(MovesTest, NoteOnAFilledCellOnlyClicks) {
    const IVec2 c = openCells(game.get()).front();
    // The cell must be filled before the pencil is switched on; afterwards the same taps would
    // write a note.
    enter(c, game->puzzle->getAnswer(c));
    ASSERT_TRUE(tapNode("btn_pencil"));
    // Drops the sounds of the fill and of the pencil, so the exact list below holds just the
    // rejected note's click.
    clearSounds();
    enter(c, game->puzzle->getAnswer(c) % 9 + 1);
    EXPECT_TRUE(game->getNotes(c).empty());
    EXPECT_EQ(sounds(), std::vector<std::string>{"sfx/click.mp3"});
}

TEST_F(MovesTest, EraserClearsTheSelectedCellAndSaves) {
    IVec2 c;
    int wrong = 0;
    ASSERT_TRUE(wrongDigitWithoutClash(game.get(), c, wrong));
    enter(c, wrong);
    // A wrong digit stays on the board, which gives the eraser something to remove.
    ASSERT_EQ(value(c), wrong);
    clearEvents();
    ASSERT_TRUE(tapNode("btn_eraser"));
    EXPECT_EQ(value(c), 0);
    EXPECT_EQ(lastSound(), "sfx/erase.mp3");
    EXPECT_EQ(events(), std::vector<std::string>{"Eraser_click"});
    EXPECT_EQ(actions().back().first, UserBehavior::kErase);
    // An erased cell is saved as 0, the same value an unfilled cell has in memory.
    EXPECT_EQ(savedClassic()["fill"][cellIndex(c)], 0);
    // The mistake stays counted.
    EXPECT_EQ(game->mistakes, 1);
}

TEST_F(MovesTest, HeldEraserIconGrowsAndSettlesBack) {
    auto* icon = node("ic_eraser");
    ASSERT_NE(icon, nullptr);
    auto* button = node("btn_eraser");
    const engine::Size size = button->getContentSize();
    const engine::Vec2 p = button->convertToWorldSpace({size.width / 2, size.height / 2});
    // Press and release are sent separately so the icon can be measured while held: 110 high after
    // 0.2 seconds, then back to 100 by 100 within 0.2 seconds of the release.
    harness.touchBegan(p);
    harness.advance(0.2);
    EXPECT_FLOAT_EQ(icon->getContentSize().height, 110);
    harness.touchEnded(p);
    harness.advance(0.2);
    EXPECT_FLOAT_EQ(icon->getContentSize().width, 100);
    EXPECT_FLOAT_EQ(icon->getContentSize().height, 100);
}

TEST_F(MovesTest, NoSelectionMakesPadAndEraserDoNothing) {
    // These coordinates lie off the board, which stands for having no cell selected.
    game->setSelectedCell(IVec2(-9, -9));
    const auto before = game->cells;
    tapNode("btn_number_5");
    tapNode("btn_eraser");
    EXPECT_EQ(game->cells, before);
    EXPECT_EQ(game->mistakes, 0);
}

TEST_F(MovesTest, DigitWhoseNineCellsAreFilledLeavesThePad) {
    // Place every missing copy of the first digit that has any missing.
    int digit = 0;
    // The break after the first pass means only the first open cell's answer is used.
    for (IVec2 c : openCells(game.get())) {
        digit = game->puzzle->getAnswer(c);
        break;
    }
    // openCells reads the starting puzzle, so the list still covers the whole board while cells
    // are being filled. The isDone() check stops the taps if these entries happen to win the game.
    for (IVec2 c : openCells(game.get()))
        if (game->puzzle->getAnswer(c) == digit && !game->isDone()) {
            enter(c, digit);
        }
    // usedNum is indexed from zero, so digit 1 is counted in slot 0.
    ASSERT_EQ(game->usedNum[digit - 1], 9);
    if (!game->isDone()) {
        EXPECT_FALSE(node("btn_number_" + std::to_string(digit))->isVisible());
    }
}

TEST_F(MovesTest, HalfFilledEventFiresOnceAtHalfTheOpenCells) {
    const auto open = openCells(game.get());
    // Rounds up for odd counts: 45 open cells give 45 - 22 = 23 entries, after which 22 are empty;
    // 40 give 20.
    const size_t half = open.size() - open.size() / 2;  // entries after which E0 / 2 cells are empty
    // Goes up to two entries past the halfway point to show that the event is not sent again.
    for (size_t i = 0; i < open.size() && i < half + 2; ++i) {
        enter(open[i], game->puzzle->getAnswer(open[i]));
        const auto sent = events();
        const int fired = static_cast<int>(std::count(sent.begin(), sent.end(), "Game_fill_half_normal"));
        // Events are not cleared inside the loop, so the count is cumulative: 0 before entry
        // number half, then 1 from there on.
        EXPECT_EQ(fired, i + 1 >= half ? 1 : 0) << "after entry " << i + 1;
    }
    EXPECT_TRUE(game->fillHalf);
    json params = paramsOf("Game_fill_half_normal");
    EXPECT_EQ(params["d"], "Easy");
    EXPECT_EQ(params["lifePv"], 0);
    EXPECT_EQ(params["hintPv"], 0);
}

TEST_F(MovesTest, LastCellOfASectionColoursTheOtherDigitsAsUnusable) {
    // Fill a row but one cell, then select that cell.
    int row = -1;
    // Takes the first row with at least two open cells, one to leave empty and at least one to
    // fill.
    for (int y = 0; y < 9 && row < 0; ++y) {
        int empty = 0;
        for (int x = 0; x < 9; ++x) empty += game->puzzle->getNumber(IVec2(x, y)) == 0;
        if (empty >= 2) row = y;
    }
    ASSERT_GE(row, 0);
    IVec2 last(-1, -1);
    for (int x = 0; x < 9; ++x) {
        const IVec2 c(x, row);
        if (game->puzzle->getNumber(c) != 0) continue;
        // The first open cell is held back and the others are filled. With gaps at x = 1, 4 and 6,
        // last becomes x = 1 while 4 and 6 are entered.
        if (last.x < 0) { last = c; continue; }
        enter(c, game->puzzle->getAnswer(c));
    }
    // Each entry moved the selection to its own cell, so the remaining one must be selected again
    // before the pad colours are read.
    tapCell(last);
    ASSERT_TRUE(game->isLastCellInSection(last));
    const json& theme = SkinManager::shared()->getSkin()->json;
    const int answer = game->puzzle->getAnswer(last);
    for (int d = 1; d <= 9; ++d) {
        auto* button = nodeAs<vantor::FlatButton>("btn_number_" + std::to_string(d));
        // A digit with all nine copies placed has left the pad, so hidden buttons are skipped.
        if (!button || !button->isVisible() || !button->getLabel()) continue;
        // Only the digit that fits keeps the normal colour; the other eight are expected in the
        // second theme colour.
        const engine::Color4B want = vantor::getColor(theme, d == answer ? "gameNumberColorNormal" : "gameNumberOnlyColor");
        const engine::Color4B shown = button->getLabel()->getTextColor();
        EXPECT_EQ(shown.r, want.r) << "digit " << d;
        EXPECT_EQ(shown.g, want.g) << "digit " << d;
        EXPECT_EQ(shown.b, want.b) << "digit " << d;
    }
}

TEST_F(MovesTest, AWholeEasyGamePlayedToItsLastCellIsWon) {
    const auto open = openCells(game.get());
    // Only answers are entered, so a digit's button is still on the pad for each of its remaining
    // cells.
    for (IVec2 c : open) enter(c, game->puzzle->getAnswer(c));
    EXPECT_TRUE(game->isDone());
    EXPECT_TRUE(current()->isWon());
    EXPECT_EQ(lastSound(), "sfx/win.mp3");
    // Exactly one win is expected because SetUp reloads the store for this test.
    EXPECT_EQ(PuzzleStore::shared()->getStats(kEasy)->won, 1);
    EXPECT_EQ(PuzzleStore::shared()->loadDraftGame(), nullptr);
    json finish = paramsOf("Game_finish_normal");
    EXPECT_EQ(finish["d"], "Easy");
    EXPECT_EQ(finish["lifePv"], 0);
    // The clock stopped and pausing a finished game does nothing.
    const float elapsed = game->elapsed;
    harness.advance(2);
    EXPECT_EQ(game->elapsed, elapsed);
    // A pause that took effect would add the overlay as a child of the scene, so its absence shows
    // the call was ignored.
    current()->pauseGame();
    EXPECT_EQ(current()->getChildByName(GameScene::kPauseOverlayName), nullptr);
    // Every entry was recorded before the session closed.
    EXPECT_EQ(UserBehaviorStore::shared()->getPack(), nullptr);
}

}  // namespace
}  // namespace game_test
