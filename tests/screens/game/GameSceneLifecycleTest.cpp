// The game screen's building, title by kind of game, clock, pause overlay, scene-stack record and
// restore, back action and key, theme rebuild and restart.
#include "tests/screens/game/GameSceneTestSupport.h"

#include <ctime>

#include "framework/Format.h"
#include "framework/SceneState.h"
#include "model/DayNumber.h"
#include "model/Settings.h"
#include "engine/render/LayerColor.h"
#include "engine/render/SpriteBatchNode.h"
#include "screens/shell/BackConfirmDialog.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/SkinManager.h"
#include "services/AdManager.h"

namespace game_test {
namespace {

using Lifecycle = GameSceneTest;

TEST_F(Lifecycle, ANewClassicGameOpensWithItsBoardLabelsAndEnterEvent) {
    engine::RefPtr<GameState> game = newGame(kMedium);
    GameScene* screen = open(game.get());
    ASSERT_NE(screen, nullptr);
    // The opened screen must also register itself as the current one, since getCurrent is a static
    // lookup and not tied to the scene returned by open.
    EXPECT_EQ(GameScene::getCurrent(), screen);
    EXPECT_EQ(screen->getCells().size(), 81u);
    EXPECT_NE(node("grid_container"), nullptr);
    EXPECT_EQ(node("grid_container")->getParent(), screen->getContent());
    // The grid lies at 21 so that its lines stay above a highlighted cell, which rises to 20 in
    // the same parent. Changing either number alone can let a highlight cover the grid.
    EXPECT_EQ(node("grid_container")->getLocalZOrder(), 21);
    for (int i = 0; i < kCellCount; ++i)
        EXPECT_EQ(screen->getCells()[i]->getPosition(), Metrics::shared()->getCellCenter(cellAt(i)));
    EXPECT_EQ(text("label_difficulty"), "Medium");
    EXPECT_EQ(text("label_mistake"), "Mistakes: 0/3");
    EXPECT_EQ(text("label_time"), "00:00");
    EXPECT_TRUE(node("btn_new")->isVisible());
    EXPECT_TRUE(node("btn_back")->isVisible());
    EXPECT_EQ(events(), std::vector<std::string>{"Game_enter_normal"});
    // The whole object is compared, so a classic game must send the difficulty and nothing else;
    // an "event" key would fail here.
    EXPECT_EQ(paramsOf("Game_enter_normal"), json({{"d", "Medium"}}));
    EXPECT_TRUE(AdManager::shared()->isBannerShowing());
    ASSERT_NE(UserBehaviorStore::shared()->getPack(), nullptr);
    // The clock ticks once a second.
    harness.advance(3.05);
    // The extra 0.05 s past the third second leaves room for frame rounding, so the third tick has
    // landed and the fourth has not.
    EXPECT_EQ(text("label_time"), "00:03");
}

// One row per kind of game. A date other than 0 makes it a daily game, an event id other than 0 an
// event game, and both 0 a classic one. The started flag decides between the "enter" and "resume"
// event names.
struct KindCase {
    const char* name;
    int64_t date;
    int event;
    bool started;
    const char* eventName;
    bool newShown, backShown;
};

TEST_F(Lifecycle, TitleButtonsAndEntryEventFollowTheKindOfGame) {
    // The day is 40 whole days of 86400 s after the first daily day, so it falls inside the daily
    // range whatever today's date is.
    const time_t day = PuzzleStore::getDailyFirstDay() + 40 * 86400;
    const KindCase cases[] = {
        {"classic", 0, 0, false, "Game_enter_normal", true, true},
        {"classic resumed", 0, 0, true, "Game_resume_normal", true, true},
        {"daily", static_cast<int64_t>(day), 0, false, "Game_enter_daily", false, true},
        {"event", 0, 3, true, "Game_resume_event", true, true},
    };
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.name);
        clearEvents();
        engine::RefPtr<GameState> game = newGame(kHard);
        game->date = k.date;
        game->event = k.event;
        // One digit on the board is enough to make the game count as resumed. The digit is not
        // checked against the answer, because only its presence matters here.
        if (k.started) game->cells[cellIndex(openCells(game.get()).front())] = 1;
        ASSERT_NE(open(game.get()), nullptr);
        ASSERT_FALSE(events().empty());
        // Only the last event is looked at: from the second row on, the new screen replaces that
        // of the row before, and anything reported in passing must not upset the check.
        EXPECT_EQ(events().back(), k.eventName);
        json params = paramsOf(k.eventName);
        EXPECT_EQ(params["d"], "Hard");
        EXPECT_EQ(params.contains("event"), k.event != 0);
        EXPECT_EQ(node("btn_new")->isVisible(), k.newShown);
        EXPECT_EQ(node("btn_back")->isVisible(), k.backShown);
        // The date is tested before the event id, and the difficulty shows only when both are 0.
        // The "d" parameter stays "Hard" in each case, even when the title says something else.
        if (k.date) EXPECT_EQ(text("label_difficulty"), game->getDateName());
        else if (k.event) EXPECT_EQ(text("label_difficulty"), "Event");
        else EXPECT_EQ(text("label_difficulty"), "Hard");
    }
}

TEST_F(Lifecycle, TheTimeLabelShowsMinutesBeyondAnHour) {
    engine::RefPtr<GameState> game = newGame();
    // 3725.6 s is cut to 3725, which is 62 * 60 + 5, hence "62:05". The fraction is dropped, not
    // rounded up, and the minutes do not wrap into hours at 60.
    game->elapsed = 3725.6f;
    ASSERT_NE(open(game.get()), nullptr);
    EXPECT_EQ(text("label_time"), "62:05");
}

TEST_F(Lifecycle, PauseHidesTheCellsStopsTheClockAndResumeRestoresEverything) {
    engine::RefPtr<GameState> game = newGame();
    GameScene* screen = open(game.get());
    settle();
    // The original parents are noted before the pause, because the overlay takes these four
    // buttons over and resuming has to hand each one back to its own parent.
    std::vector<std::pair<std::string, engine::Node*>> parents;
    for (const char* id : {"btn_new", "btn_statis", "btn_theme", "btn_set"}) parents.push_back({id, node(id)->getParent()});
    const engine::Vec2 newAt = node("btn_new")->convertToWorldSpace({0, 0});

    ASSERT_TRUE(tapNode("btn_pause"));
    engine::Node* overlay = screen->getChildByName(GameScene::kPauseOverlayName);
    ASSERT_NE(overlay, nullptr);
    // 499 keeps the overlay above the board but just below 500, the order at which the game
    // screen's dialogs sit, so a dialog can still open over a paused game.
    EXPECT_EQ(overlay->getLocalZOrder(), 499);
    for (CellSprite* cell : screen->getCells()) EXPECT_FALSE(cell->isVisible());
    for (auto& [id, parent] : parents) EXPECT_EQ(node(id)->getParent(), overlay) << id;
    // Moving a button to another parent changes what its local position means, so the place is
    // compared in world coordinates: the button must not jump on the screen.
    EXPECT_EQ(node("btn_new")->convertToWorldSpace({0, 0}), newAt);
    const float elapsed = game->elapsed;
    harness.advance(2.5);
    EXPECT_EQ(game->elapsed, elapsed);
    // Pausing twice changes nothing.
    screen->pauseGame();
    EXPECT_EQ(screen->getChildByName(GameScene::kPauseOverlayName), overlay);

    // A tap anywhere on the overlay resumes; each button returns to the parent it came from.
    harness.tap({375, 700});
    harness.stepFrame();
    EXPECT_EQ(screen->getChildByName(GameScene::kPauseOverlayName), nullptr);
    for (CellSprite* cell : screen->getCells()) EXPECT_TRUE(cell->isVisible());
    for (auto& [id, parent] : parents) EXPECT_EQ(node(id)->getParent(), parent) << id;
    EXPECT_NE(parents[0].second, screen->getContent());  // the top bar, not "content"
    harness.advance(2.05);
    // The clock adds whole seconds, so 2.05 s after resuming gives exactly two ticks. The 2.5 s
    // spent paused must not be caught up.
    EXPECT_EQ(game->elapsed, elapsed + 2);
}

TEST_F(Lifecycle, TheRecordCarriesTheGameAndNotesModeAndRestoresBoth) {
    engine::RefPtr<GameState> game = newGame(kHard);
    GameScene* screen = open(game.get());
    settle();
    screen->toggleNotes();
    engine::RefPtr<vantor::SceneState> state = screen->getState();
    EXPECT_EQ(state->objects.get<GameState>("state"), game.get());
    // Notes mode travels in the record as the number 1 under "isNodeOn". The key is spelled this
    // way on both the saving and the restoring side, so it cannot be renamed in one place only.
    EXPECT_EQ(state->values["isNodeOn"], 1);

    clearEvents();
    auto* restored = dynamic_cast<GameScene*>(state->restore());
    ASSERT_NE(restored, nullptr);
    harness.runScene(restored);
    EXPECT_TRUE(restored->isRestored());
    EXPECT_EQ(restored->getGame(), game.get());
    EXPECT_TRUE(restored->isNotesOn());
    ASSERT_NE(vantor::findChildById(restored, "ic_pencil"), nullptr);
    // The taller pencil icon is the visible sign of notes mode. Checking it as well as isNotesOn
    // catches a restore that sets the flag without updating the button.
    EXPECT_FLOAT_EQ(vantor::findChildById(restored, "ic_pencil")->getContentSize().height, 110);
    // A restored screen reports no entry.
    EXPECT_TRUE(events().empty());
}

TEST_F(Lifecycle, RestoringAFinishedOrFailedGameStartsANewOneOfTheSameDifficulty) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "failed");
        engine::RefPtr<GameState> game = newGame(kExpert);
        if (won) {
            // A board equal to its answers counts as finished, while three mistakes, the limit in
            // "Mistakes: 0/3", count as failed. Neither may be reopened as it is.
            for (int i = 0; i < kCellCount; ++i) game->cells[i] = game->puzzle->answers[i];
        } else {
            game->mistakes = 3;
        }
        // The record is put together by hand, so no screen has to be opened on a game that is
        // already over.
        engine::RefPtr<vantor::SceneState> state = vantor::makeState<GameScene>();
        state->objects.insert("state", game.get());
        auto* restored = dynamic_cast<GameScene*>(state->restore());
        ASSERT_NE(restored, nullptr);
        EXPECT_NE(restored->getGame(), game.get());
        EXPECT_EQ(restored->getGame()->puzzle->difficulty, kExpert);
        EXPECT_TRUE(restored->getGame()->isNew());
    }
}

TEST_F(Lifecycle, ARecordWithoutAGameStartsANewGameOfTheCurrentLevel) {
    // Level 2 in the settings stands for kHard, which differs from the kEasy that newGame uses by
    // default, so a restore that ignored the setting would show up.
    Settings::set(Settings::kUsetCurrentLevel, 2);
    engine::RefPtr<vantor::SceneState> state = vantor::makeState<GameScene>();
    state->values["isNodeOn"] = 1;
    auto* restored = dynamic_cast<GameScene*>(state->restore());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->getGame()->puzzle->difficulty, kHard);
    EXPECT_TRUE(logs.contains("record without a game"));
}

TEST_F(Lifecycle, LeavingSavesPausingAndRestoringFromTheStackGivesTheSameGame) {
    engine::RefPtr<GameState> game = newGame();
    GameScene* screen = open(game.get());
    settle();
    const IVec2 c = openCells(game.get()).front();
    enter(c, game->puzzle->getAnswer(c));
    tapNode("btn_pencil");
    harness.advance(5);
    screen->pauseGame();
    // The snapshot is taken after the pause, when the clock has stopped. Taken earlier, "elapsed"
    // could differ by a tick from what is saved and restored below.
    const json before = *game;

    vantor::SceneStack::globalStack.push(screen->getState());
    harness.runScene(engine::Scene::create());  // another screen replaces the game
    harness.stepFrame();
    // The test does not save the game itself, so a draft found here was written by the screen on
    // its way out.
    ASSERT_NE(PuzzleStore::shared()->loadDraftGame(), nullptr);
    EXPECT_EQ(json(*PuzzleStore::shared()->loadDraftGame())["fill"], before["fill"]);

    engine::RefPtr<vantor::SceneState> top = vantor::SceneStack::globalStack.pop();
    auto* restored = dynamic_cast<GameScene*>(top->restore());
    ASSERT_NE(restored, nullptr);
    harness.runScene(restored);
    harness.stepFrame();
    const json after = *restored->getGame();
    // These fields are compared one by one through their JSON form, as the game may come back as
    // another object with equal contents.
    for (const char* key : {"fill", "notes", "mistakes", "elapsed", "selectedIndex", "puzzle"})
        EXPECT_EQ(after[key], before[key]) << key;
    EXPECT_TRUE(restored->isNotesOn());
    // The label shows whole seconds, so the fraction is cut in the same way before formatting:
    // 65.9 would read "01:05".
    const int shown = static_cast<int>(before["elapsed"].get<double>());
    EXPECT_EQ(text("label_time"), vantor::format("%02d:%02d", shown / 60, shown % 60));
}

TEST_F(Lifecycle, BackKeyOnAPausedClassicGameSavesReportsTheCancelAndAsksToQuit) {
    engine::RefPtr<GameState> game = newGame();
    GameScene* screen = open(game.get());
    settle();
    harness.advance(2);
    // Paused first: the overlay lets the back key through to the screen.
    ASSERT_TRUE(tapNode("btn_pause"));
    // Cleared after the pause, so that the exact comparison below sees only what the back key
    // reports.
    clearEvents();
    harness.pressBack();
    EXPECT_NE(screen->getChildByName(GameScene::kPauseOverlayName), nullptr);
    EXPECT_EQ(events(), std::vector<std::string>{"Game_cancel_normal"});
    json params = paramsOf("Game_cancel_normal");
    EXPECT_EQ(params["d"], "Easy");
    EXPECT_EQ(params["duration"], static_cast<int>(game->elapsed));
    EXPECT_GE(params["duration"], 2);
    EXPECT_EQ(current(), screen);
    int prompts = 0;
    for (engine::Node* child : screen->getChildren()) prompts += dynamic_cast<BackConfirmDialog*>(child) != nullptr;
    EXPECT_EQ(prompts, 1);
    // The two values can be compared for equality because the paused clock adds nothing between
    // the save and this check.
    EXPECT_EQ(json(*PuzzleStore::shared()->loadDraftGame())["elapsed"], json(*game)["elapsed"]);
}

TEST_F(Lifecycle, BackOnADailyGameReturnsToTheRecordedScreen) {
    engine::RefPtr<GameState> opener = newGame(kMedium);
    GameScene* first = open(opener.get());
    vantor::SceneStack::globalStack.push(first->getState());

    engine::RefPtr<GameState> daily = newGame(kEasy);
    // A date makes the game a daily one, and for that kind back leaves the screen instead of
    // asking to quit as a classic game does.
    daily->date = static_cast<int64_t>(PuzzleStore::getDailyFirstDay() + 86400);
    open(daily.get());
    settle();
    clearEvents();
    ASSERT_TRUE(tapNode("btn_back"));
    EXPECT_EQ(events(), std::vector<std::string>{"Game_cancel_daily"});
    settle(1.5);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->getGame(), opener.get());
    // The daily game's recording was closed; the one open now is the restored screen's.
    ASSERT_NE(UserBehaviorStore::shared()->getPack(), nullptr);
    // Puzzles are compared by pointer: the open recording must belong to the opener's own puzzle,
    // not to one that merely looks the same.
    EXPECT_EQ(UserBehaviorStore::shared()->getPack()->state.puzzle.get(), opener->puzzle.get());
    EXPECT_TRUE(vantor::SceneStack::globalStack.empty());
}

TEST_F(Lifecycle, BackOnADailyGameWithNothingRecordedOpensTheHomeScreen) {
    engine::RefPtr<GameState> daily = newGame(kEasy);
    daily->date = static_cast<int64_t>(PuzzleStore::getDailyFirstDay() + 86400);
    open(daily.get());
    settle();
    // This is the precondition of the case: with a record left on the stack, back would restore
    // that screen instead of falling back to the home screen.
    ASSERT_TRUE(vantor::SceneStack::globalStack.empty());
    harness.pressBack();
    settle(1.5);
    EXPECT_NE(dynamic_cast<HomeScene*>(engine::Director::shared().getRunningScene()), nullptr);
    EXPECT_TRUE(logs.contains("nothing to go back to"));
}

TEST_F(Lifecycle, ThemeRebuildKeepsTheGameButNotNotesMode) {
    engine::RefPtr<GameState> game = newGame();
    GameScene* screen = open(game.get());
    settle();
    harness.advance(4);
    screen->toggleNotes();
    clearEvents();
    screen->restartBySkin();
    settle(1.5);
    GameScene* rebuilt = current();
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_NE(rebuilt, screen);
    EXPECT_EQ(rebuilt->getGame(), game.get());
    EXPECT_FALSE(rebuilt->isNotesOn());
    EXPECT_GE(game->elapsed, 4.0f);
    // The game has run for 4 s but holds no digit, so the rebuilt screen reports an entry and not
    // a resume. It does report, unlike a screen restored from a record.
    EXPECT_EQ(events().front(), "Game_enter_normal");
}

TEST_F(Lifecycle, RestartCountsTheUnfinishedGameAsLostAndOpensItAfresh) {
    engine::RefPtr<GameState> game = newGame();
    GameScene* screen = open(game.get());
    settle();
    const IVec2 c = openCells(game.get()).front();
    enter(c, game->puzzle->getAnswer(c));
    harness.advance(3);
    // Both numbers are copied before restart, which resets the clock of this same game object and
    // raises the start count in the stats.
    const int played = static_cast<int>(game->elapsed);
    const int started = PuzzleStore::shared()->getStats(kEasy)->start;
    clearEvents();
    screen->restart();
    EXPECT_EQ(events().front(), "Game_fail_normal");
    EXPECT_EQ(paramsOf("Game_fail_normal")["duration"], played);
    EXPECT_EQ(PuzzleStore::shared()->getStats(kEasy)->start, started + 1);
    settle(1.5);
    ASSERT_NE(current(), nullptr);
    EXPECT_NE(current(), screen);
    // The game is emptied in place and opened on a new screen, so pointers to it stay valid but
    // its earlier progress is gone.
    EXPECT_EQ(current()->getGame(), game.get());
    EXPECT_TRUE(game->isNew());
    // About 1.5 s have passed since the restart, so at most one tick is expected. The 3 s played
    // before would push the value over 2.
    EXPECT_EQ(game->elapsed < 2.0f, true);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

TEST_F(Lifecycle, CellsSitInThePlainContentNodeAndAHighlightOnlyRaisesThem) {
    engine::RefPtr<GameState> game = newGame();
    GameScene* screen = open(game.get());
    settle();
    engine::Node* content = screen->getContent();
    // "content" also holds a colour layer and the grid's draw node, so it is no sprite batch.
    EXPECT_EQ(dynamic_cast<engine::SpriteBatchNode*>(content), nullptr);
    EXPECT_NE(dynamic_cast<engine::LayerColor*>(node("pause_bg")), nullptr);
    CellSprite* cell = screen->getCell(IVec2(2, 3));
    ASSERT_EQ(cell->getParent(), content);
    cell->setHighlightStyle(CellSprite::kHighlightGreen);
    EXPECT_EQ(cell->getParent(), content);
    EXPECT_EQ(cell->getLocalZOrder(), 20);
    cell->setHighlightStyle(CellSprite::kHighlightNone);
    EXPECT_EQ(cell->getParent(), content);
    EXPECT_EQ(cell->getLocalZOrder(), 0);

    // A cell kept in a sprite batch on the running game screen rises into "content" and goes back.
    auto* batch = engine::SpriteBatchNode::createWithTexture(cell->getTexture(), 4);
    content->addChild(batch);
    // The batch was created with a cell's own texture, since a sprite batch can only draw children
    // that share its texture.
    CellSprite* batched = vantor::make<CellSprite>(batch, SkinManager::shared()->getSkin());
    ASSERT_NE(batched, nullptr);
    batched->setHighlightStyle(CellSprite::kHighlightNormal);
    EXPECT_EQ(batched->getParent(), content);
    batched->setHighlightStyle(CellSprite::kHighlightNone);
    // Clearing the highlight must return the cell to the parent it rose from. The plain cell above
    // cannot show this, as its parent is "content" all along.
    EXPECT_EQ(batched->getParent(), batch);
}

TEST_F(Lifecycle, AMissingLayoutFailsTheScreenWithALogLine) {
    // The layout is cut off in the middle of a tag, so it yields no nodes. Creating the scene must
    // then give null rather than a half-built screen.
    assets.writeText("layout/game_scene.xml", "<Container><Label");
    engine::RefPtr<GameState> game = newGame();
    EXPECT_EQ(vantor::createScene<GameScene>(game.get(), false), nullptr);
    EXPECT_TRUE(logs.contains("has no node \"content\""));
}

}  // namespace
}  // namespace game_test
