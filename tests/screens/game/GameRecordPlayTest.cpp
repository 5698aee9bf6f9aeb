// The replay of a recorded game: a recording made by playing in the test plays back to the same
// board, in a sandbox that leaves the writable directory, the analytics, the ads, the recorder and
// the player's game alone; damaged recordings; the rhythm, pause and fast forward with the time
// scale given back; the toasts of hints, waits, failures and second chances.
#include "tests/screens/game/GameSceneTestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/SceneState.h"
#include "framework/Toast.h"
#include "model/PlaybackSandbox.h"
#include "screens/game/GameRecordPlay.h"

namespace game_test {
namespace {

class GameRecordPlayTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        assets.writeSheet("skin/fx_replay.plist", {{"tutorial/finger_ani_1.png", 200, 160},
                                                    {"game/icon_pause.png", 48, 48},
                                                    {"statistics/icon_streak_best.png", 64, 64},
                                                    {"toast_bg.png", 40, 40}});
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("skin/fx_replay.plist");
    }
    void TearDown() override {
        engine::Director::shared().setTimeScale(1);
        GameSceneTest::TearDown();
    }

    // Every file of the writable directory with its bytes, once the background writes landed.
    std::map<std::string, std::string> writableFiles() {
        engine::AsyncWriter::shared().waitIdle();
        engine::MainThreadQueue::shared().drain();
        std::map<std::string, std::string> out;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(harness.writablePath())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            out[entry.path().string()] = bytes.str();
        }
        return out;
    }

    // Starts a replay of the record over the running scene, as an opener would: the running
    // screen's record is pushed so that the replay returns to it.
    GameRecordPlay* startReplay(const json& record) {
        if (auto* stateful = dynamic_cast<vantor::StatefulScene*>(engine::Director::shared().getRunningScene()))
            vantor::SceneStack::globalStack.push(stateful->getState());
        GameRecordPlay* replay = vantor::createScene<GameRecordPlay>(record);
        if (!replay) return nullptr;
        harness.runScene(replay);
        harness.stepFrame();
        return replay;
    }
    GameRecordPlay* replay() const { return dynamic_cast<GameRecordPlay*>(engine::Director::shared().getRunningScene()); }

    // Steps frames for seconds of test time, collecting the texts of the toasts that appear.
    void advanceWatchingToasts(double seconds) {
        const long n = std::lround(seconds * 60);
        for (long i = 0; i < n; ++i) {
            harness.stepFrame();
            collectToasts();
        }
    }
    void collectToasts() {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene) return;
        for (engine::Node* child : scene->getChildren()) {
            auto* toast = dynamic_cast<vantor::Toast*>(child);
            if (!toast || seen_.count(toast)) continue;
            seen_.insert(toast);
            toast->retain();
            kept_.push_back(engine::RefPtr<vantor::Toast>::adopt(toast));
            std::function<engine::Label*(engine::Node*)> find = [&find](engine::Node* n) -> engine::Label* {
                for (engine::Node* c : n->getChildren()) {
                    if (auto* l = dynamic_cast<engine::Label*>(c)) return l;
                    if (engine::Label* l = find(c)) return l;
                }
                return nullptr;
            };
            if (engine::Label* label = find(toast)) toasts.push_back(label->getString());
        }
    }
    // Runs the replay until it has handed back to the screen below (or the time is up).
    void runToTheEnd(double limit = 120) {
        for (int i = 0; i < int(limit * 60) && replay(); ++i) {
            harness.stepFrame();
            collectToasts();
        }
        harness.advance(0.5);
    }
    // Runs the replay until its last action was applied and its end is pending.
    void runUntilEnding(double limit = 120) {
        for (int i = 0; i < int(limit * 60) && replay() && !replay()->isEnding(); ++i) {
            harness.stepFrame();
            collectToasts();
        }
    }
    int logCount(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logs.lines()) n += line.find(part) != std::string::npos;
        return n;
    }

    // A record of the game with these actions, each after ms milliseconds.
    static json recordOf(GameState* game, std::vector<json> actions, int ms = 500) {
        json list = json::array();
        for (json& a : actions) {
            if (a.is_object() && !a.contains("duration")) a["duration"] = ms;
            list.push_back(a);
        }
        return {{"state", *game}, {"startTime", 1767225600}, {"userBehavior", list}};
    }
    static json act(int action, json params = nullptr) { return {{"action", action}, {"params", params}}; }

    std::vector<std::string> toasts;
    std::set<vantor::Toast*> seen_;
    std::vector<engine::RefPtr<vantor::Toast>> kept_;
};

// [SECTION] A recording made by playing

TEST_F(GameRecordPlayTest, ARecordingMadeByPlayingReplaysToTheSameBoardAndTouchesNothingOfThePlayers) {
    // The player plays a Medium game with the recorder on: entries, a wrong digit erased, notes.
    engine::RefPtr<GameState> played = newGame(kMedium);
    GameScene* screen = open(played.get());
    ASSERT_NE(screen, nullptr);
    harness.advance(1.0);
    const std::vector<IVec2> empty = openCells(played.get());
    ASSERT_GE(empty.size(), 10u);
    for (size_t i = 0; i < 6; ++i) {
        enter(empty[i], played->puzzle->getAnswer(empty[i]));
        harness.advance(0.4);
    }
    IVec2 wrongCell;
    int wrong = 0;
    ASSERT_TRUE(wrongDigitWithoutClash(played.get(), wrongCell, wrong));
    enter(wrongCell, wrong);
    harness.advance(0.3);
    ASSERT_TRUE(tapNode("btn_eraser"));
    harness.advance(0.3);
    ASSERT_TRUE(tapNode("btn_pencil"));
    tapCell(empty[7]);
    for (int d : played->getCandidates(empty[7])) {
        tapNode("btn_number_" + std::to_string(d));
        harness.advance(0.2);
        break;
    }
    ASSERT_TRUE(tapNode("btn_pencil"));
    enter(empty[8], played->puzzle->getAnswer(empty[8]));
    harness.advance(0.3);
    ASSERT_NE(UserBehaviorStore::shared()->getPack(), nullptr);
    const json record = *UserBehaviorStore::shared()->getPack();
    ASSERT_GE(record["userBehavior"].size(), 15u);
    const std::vector<int> expectedCells = played->cells;
    const auto expectedNotes = played->notes;
    const int expectedMistakes = played->mistakes;
    // The player's own game in progress is another one, kept in the store.
    PuzzleStore::shared()->saveGame(played.get());
    const json draftsBefore = draftsFile();

    GameRecordPlay* r = startReplay(record);
    ASSERT_NE(r, nullptr);
    // The player's session was closed as the replay began; from here on nothing is written.
    const auto filesAtStart = writableFiles();
    clearEvents();
    const size_t javaCallsBefore = side->calls().size();
    EXPECT_TRUE(PlaybackSandbox::isOn());
    EXPECT_TRUE(UserBehaviorStore::shared()->replaying);
    EXPECT_EQ(UserBehaviorStore::shared()->getPack(), nullptr);
    GameState* replayed = r->getGame();
    EXPECT_NE(replayed, played.get());
    EXPECT_EQ(replayed->cells, json(record["state"]).get<GameState>().cells);

    runUntilEnding();
    ASSERT_EQ(replay(), r);
    EXPECT_EQ(r->getNext(), r->getActions().size());
    EXPECT_EQ(replayed->cells, expectedCells);
    EXPECT_EQ(replayed->notes, expectedNotes);
    EXPECT_EQ(replayed->mistakes, expectedMistakes);
    // Up to the moment it hands back: no analytics, no ad, no recording, no file.
    harness.advance(1.9);
    ASSERT_EQ(replay(), r);
    EXPECT_EQ(UserBehaviorStore::shared()->getPack(), nullptr);
    EXPECT_TRUE(events().empty());
    for (size_t i = javaCallsBefore; i < side->calls().size(); ++i) {
        const std::string& method = side->calls()[i].method;
        EXPECT_NE(method, "onEvent");
        EXPECT_NE(method, "onAdjustEvent");
        EXPECT_NE(method, "showAd");
        EXPECT_NE(method, "showBannerAd");
    }
    EXPECT_EQ(writableFiles(), filesAtStart);

    runToTheEnd();
    // Back on the player's screen with the player's game; nothing of the replay was kept.
    GameScene* back = current();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(dynamic_cast<GameRecordPlay*>(back), nullptr);
    EXPECT_EQ(back->getGame(), played.get());
    EXPECT_FALSE(PlaybackSandbox::isOn());
    EXPECT_FALSE(UserBehaviorStore::shared()->replaying);
    EXPECT_EQ(engine::Director::shared().getTimeScale(), 1);
    EXPECT_EQ(writableFiles(), filesAtStart);
    EXPECT_EQ(draftsFile(), draftsBefore);
    // The player's screen records again.
    EXPECT_NE(UserBehaviorStore::shared()->getPack(), nullptr);
}

TEST_F(GameRecordPlayTest, AWinOrALossInAReplayRecordsNothingAndOpensNoDialog) {
    struct Case {
        const char* name;
        bool win;
    };
    for (Case c : {Case{"win", true}, Case{"loss", false}}) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        engine::RefPtr<GameState> game = newGame(kEasy);
        std::vector<json> actions;
        const std::vector<IVec2> empty = openCells(game.get());
        if (c.win) {
            for (IVec2 cell : empty) {
                actions.push_back(act(0, {{"pos", cell}}));
                actions.push_back(act(4, {{"number", game->puzzle->getAnswer(cell)}}));
            }
        } else {
            // Three wrong digits in three cells, then the second chance.
            for (int i = 0; i < 3; ++i) {
                actions.push_back(act(0, {{"pos", empty[i]}}));
                actions.push_back(act(4, {{"number", game->puzzle->getAnswer(empty[i]) % 9 + 1}}));
            }
            actions.push_back(act(5));
        }
        const StatData statsBefore = *PuzzleStore::shared()->getStats(kEasy);
        engine::RefPtr<GameState> mine = newGame(kMedium);
        ASSERT_NE(open(mine.get()), nullptr);
        GameRecordPlay* r = startReplay(recordOf(game.get(), actions, 100));
        ASSERT_NE(r, nullptr);
        const auto filesAtStart = writableFiles();
        clearEvents();
        runUntilEnding();
        ASSERT_EQ(replay(), r);
        if (c.win) {
            EXPECT_TRUE(r->getGame()->isDone());
            EXPECT_TRUE(r->isWon());
        } else {
            EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "User failure game"), 1);
            EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "User chose second chance"), 1);
            EXPECT_EQ(r->getGame()->mistakes, 2);
            EXPECT_EQ(vantor::findChildById(r, "label_mistake") ? text("label_mistake") : "", "Mistakes: 2/3");
        }
        // No dialog of the game screen's over the replay: only its own nodes and toasts.
        for (engine::Node* child : r->getChildren()) EXPECT_NE(child->getLocalZOrder(), 500);
        EXPECT_TRUE(events().empty());
        EXPECT_EQ(PuzzleStore::shared()->getStats(kEasy)->won, statsBefore.won);
        EXPECT_EQ(PuzzleStore::shared()->getStats(kEasy)->start, statsBefore.start);
        runToTheEnd();
        EXPECT_EQ(writableFiles(), filesAtStart);
        ASSERT_NE(current(), nullptr);
        EXPECT_EQ(current()->getGame(), mine.get());
    }
}

// [SECTION] Damaged recordings

TEST_F(GameRecordPlayTest, ADamagedRecordingPlaysWhatIsValidSkipsTheRestWithALogLineAndEnds) {
    engine::RefPtr<GameState> game = newGame(kEasy);
    const std::vector<IVec2> empty = openCells(game.get());
    const IVec2 a = empty[0], b = empty[1];
    const int da = game->puzzle->getAnswer(a), db = game->puzzle->getAnswer(b);
    std::vector<json> actions = {
        act(0, {{"pos", {9, 0}}}),                // off the board
        act(0, {{"pos", {-1, 3}}}),               // off the board
        act(0, {{"pos", "middle"}}),              // not a cell
        act(0, {{"pos", {2}}}),                   // half a cell
        act(0),                                   // no position at all
        act(0, {{"pos", a}}),                     // valid
        act(4, {{"number", 0}}),                  // below 1
        act(4, {{"number", 10}}),                 // above 9
        act(4, {{"number", "5"}}),                // not a number
        act(4, {{"number", 2.5}}),                // not a whole number
        act(4),                                   // no number
        act(4, {{"number", da}}),                 // valid
        act(1, {{"Ad", false}, {"pos", {4, 12}}, {"number", 3}}),  // hint off the board
        act(1, {{"Ad", false}, {"pos", b}, {"number", 11}}),       // hint of no digit
        json("not an action"),                    // not an object
        json::array({1, 2}),                      // not an object
        act(0, {{"pos", b}}),                     // valid
        {{"action", 4}},                          // cut short: no parameters
        act(4, {{"number", db}}),                 // valid
    };
    GameRecordPlay* r = startReplay(recordOf(game.get(), actions, 200));
    ASSERT_NE(r, nullptr);
    runUntilEnding();
    ASSERT_EQ(replay(), r);
    EXPECT_EQ(r->getGame()->cells[cellIndex(a)], da);
    EXPECT_EQ(r->getGame()->cells[cellIndex(b)], db);
    EXPECT_EQ(r->getGame()->mistakes, 0);
    // Every entry but the four valid ones was skipped, each with its line.
    EXPECT_EQ(logCount("skipped"), static_cast<int>(actions.size()) - 4);
    EXPECT_EQ(logCount("no cell on the board under \"pos\""), 8);
    EXPECT_EQ(logCount("no digit 1 to 9 under \"number\""), 7);
    runToTheEnd();
    EXPECT_EQ(replay(), nullptr);
}

TEST_F(GameRecordPlayTest, ANumberWithoutItsPadButtonIsSkipped) {
    engine::RefPtr<GameState> game = newGame(kEasy);
    const IVec2 cell = openCells(game.get())[0];
    const int digit = 9;
    GameRecordPlay* r = startReplay(recordOf(game.get(), {act(0, {{"pos", cell}}), act(4, {{"number", digit}})}));
    ASSERT_NE(r, nullptr);
    // A pad that lost its last button.
    engine::Node* pad = r->getNumberPad();
    ASSERT_NE(pad, nullptr);
    pad->removeChild(pad->getChildren().back());
    runUntilEnding();
    EXPECT_EQ(r->getGame()->cells[cellIndex(cell)], 0);
    EXPECT_EQ(r->getGame()->mistakes, 0);
    EXPECT_EQ(logCount("the number pad has no button for " + std::to_string(digit)), 1);
}

TEST_F(GameRecordPlayTest, AnActionOfUnknownKindEndsTheReplayTwoSecondsLaterWhileTheNextOnesGoOn) {
    engine::RefPtr<GameState> game = newGame(kEasy);
    const std::vector<IVec2> empty = openCells(game.get());
    std::vector<json> actions = {act(0, {{"pos", empty[0]}}), act(9, {{"x", 1}}), act(0, {{"pos", empty[1]}}),
                                 act(0, {{"pos", empty[2]}}), act(0, {{"pos", empty[3]}})};
    actions[2]["duration"] = 500;
    actions[3]["duration"] = 1000;
    actions[4]["duration"] = 3000;
    GameRecordPlay* r = startReplay(recordOf(game.get(), actions, 500));
    ASSERT_NE(r, nullptr);
    runUntilEnding();
    // The end is pending from the unknown action on; the next action is already under way.
    EXPECT_EQ(r->getNext(), 3u);
    EXPECT_EQ(logCount("unknown kind 9"), 1);
    harness.advance(1.7);
    // The actions within the 2 s still played; the one 3 s later did not.
    EXPECT_EQ(r->getGame()->getSelectedCell(), empty[2]);
    runToTheEnd();
    EXPECT_EQ(replay(), nullptr);
}

TEST_F(GameRecordPlayTest, RecordsWithoutAGameOrWithoutActions) {
    // No game: nothing to play, with a log line.
    EXPECT_EQ(vantor::createScene<GameRecordPlay>(json{{"userBehavior", json::array()}}), nullptr);
    EXPECT_EQ(vantor::createScene<GameRecordPlay>(json("cut")), nullptr);
    EXPECT_EQ(logCount("the record holds no game"), 2);
    EXPECT_FALSE(PlaybackSandbox::isOn());
    EXPECT_FALSE(UserBehaviorStore::shared()->replaying);

    // No actions: the finger shows, 1.6 s pass, and 2.0 s later the replay hands back.
    engine::RefPtr<GameState> game = newGame(kEasy);
    harness.runScene();
    GameRecordPlay* r = startReplay(json{{"state", *game}});
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->getFinger(), nullptr);
    harness.advance(1.55);
    EXPECT_FALSE(r->isEnding());
    harness.advance(0.1);
    EXPECT_TRUE(r->isEnding());
    harness.advance(1.9);
    EXPECT_EQ(replay(), r);
    harness.advance(0.2);
    EXPECT_NE(replay(), r);
}

// [SECTION] Rhythm, pause and fast forward

TEST_F(GameRecordPlayTest, TheWaitBetweenActionsIsTheRecordedOneDividedByTheSpeed) {
    struct Case {
        int presses;  // of fast forward before the first action
        float speed;
    };
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 4}}) {
        SCOPED_TRACE(c.speed);
        engine::RefPtr<GameState> game = newGame(kEasy);
        game->setSelectedCell(IVec2(-9, -9));
        const std::vector<IVec2> empty = openCells(game.get());
        harness.runScene();
        GameRecordPlay* r = startReplay(
            recordOf(game.get(), {act(0, {{"pos", empty[0]}}), act(0, {{"pos", empty[1]}}), act(0, {{"pos", empty[2]}})}, 4000));
        ASSERT_NE(r, nullptr);
        for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(tapNode("btn_replay_forward"));
        EXPECT_FLOAT_EQ(r->getSpeed(), c.speed);
        EXPECT_FLOAT_EQ(engine::Director::shared().getTimeScale(), c.speed);
        // 1.6 s before the first, 4 s recorded before each action, in test-clock time / speed.
        auto timeOf = [&](IVec2 cell) {
            double t = 0;
            while (!(r->getGame()->getSelectedCell() == cell) && t < 60) {
                harness.stepFrame();
                t += 1.0 / 60;
            }
            return t;
        };
        const double first = timeOf(empty[0]);
        const double second = timeOf(empty[1]);
        EXPECT_NEAR(first, (1.6 + 4.0) / c.speed, 0.05);
        EXPECT_NEAR(second, 4.0 / c.speed, 0.05);
        runToTheEnd();
        EXPECT_EQ(engine::Director::shared().getTimeScale(), 1);
    }
}

TEST_F(GameRecordPlayTest, PauseStopsTheReplayAndFastForwardDoublesUpToFour) {
    engine::RefPtr<GameState> game = newGame(kEasy);
    const std::vector<IVec2> empty = openCells(game.get());
    GameRecordPlay* r = startReplay(recordOf(game.get(), {act(0, {{"pos", empty[0]}}), act(0, {{"pos", empty[1]}})}, 1000));
    ASSERT_NE(r, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tapNode("btn_replay_forward"));
        collectToasts();
    }
    EXPECT_EQ(toasts, (std::vector<std::string>{"2.0X", "4.0X", "4.0X"}));
    EXPECT_FLOAT_EQ(engine::Director::shared().getTimeScale(), 4);
    // Pause during fast forward stops everything.
    ASSERT_TRUE(tapNode("btn_replay_pause"));
    EXPECT_FLOAT_EQ(engine::Director::shared().getTimeScale(), 0);
    EXPECT_FLOAT_EQ(r->getSpeed(), 1);
    harness.advance(10);
    EXPECT_EQ(r->getNext(), 0u);
    // Pause again: play on at speed 1.
    toasts.clear();
    ASSERT_TRUE(tapNode("btn_replay_pause"));
    advanceWatchingToasts(0.1);
    EXPECT_EQ(toasts, std::vector<std::string>{"Play"});
    EXPECT_FLOAT_EQ(engine::Director::shared().getTimeScale(), 1);
    // Leaving the replay in any way gives the time scale 1 back.
    ASSERT_TRUE(tapNode("btn_replay_forward"));
    EXPECT_FLOAT_EQ(engine::Director::shared().getTimeScale(), 2);
    harness.runScene();
    harness.stepFrame();
    EXPECT_FLOAT_EQ(engine::Director::shared().getTimeScale(), 1);
    EXPECT_FALSE(UserBehaviorStore::shared()->replaying);
}

TEST_F(GameRecordPlayTest, ALongRecordedPauseIsToastedAddedToTheClockAndCutToThreeSeconds) {
    engine::RefPtr<GameState> game = newGame(kEasy);
    game->elapsed = 10;
    const IVec2 cell = openCells(game.get())[0];
    GameRecordPlay* r = startReplay(recordOf(game.get(), {act(0, {{"pos", cell}})}, 12500));
    ASSERT_NE(r, nullptr);
    advanceWatchingToasts(1.65);
    EXPECT_EQ(toasts, std::vector<std::string>{"User waitting for 12.5 seconds"});
    EXPECT_NEAR(r->getGame()->elapsed, 10 + 1 + 9.5, 0.01);
    harness.advance(2.9);
    EXPECT_FALSE(r->getGame()->getSelectedCell() == cell);
    harness.advance(0.2);
    EXPECT_EQ(r->getGame()->getSelectedCell(), cell);
}

// [SECTION] What each action does

TEST_F(GameRecordPlayTest, HintsNotesErasingAndTheFingerOnEachTarget) {
    engine::RefPtr<GameState> game = newGame(kEasy);
    const std::vector<IVec2> empty = openCells(game.get());
    const IVec2 a = empty[0], b = empty[1];
    GameRecordPlay* r = startReplay(recordOf(game.get(), {
                                                             act(1, {{"Ad", true}}),
                                                             act(1, {{"Ad", false}, {"pos", a}, {"fillNotes", false}, {"number", game->puzzle->getAnswer(a)}}),
                                                             act(1, {{"Ad", false}, {"fillNotes", true}, {"pos", a}, {"number", 0}}),
                                                             act(0, {{"pos", b}}),
                                                             act(4, {{"number", game->puzzle->getAnswer(b) % 9 + 1}}),
                                                             act(3),
                                                             act(2),
                                                         },
                                                         1500));
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->getFinger(), nullptr);
    // The finger ends each move on the action's control.
    auto fingerOn = [&](engine::Vec2 point) {
        const engine::Vec2 at = r->getFinger()->getPosition() - engine::Vec2(GameRecordPlay::kFingerDx, GameRecordPlay::kFingerDy);
        return at.distance(point) < 1;
    };
    auto centre = [&](const std::string& id) {
        engine::Node* n = node(id);
        return n->convertToWorldSpace({n->getContentSize().width / 2, n->getContentSize().height / 2});
    };
    advanceWatchingToasts(1.6 + 1.5 - 0.05);
    EXPECT_TRUE(fingerOn(centre("btn_hint")));
    advanceWatchingToasts(0.1);
    EXPECT_EQ(toasts, std::vector<std::string>{"User are watching ads"});
    advanceWatchingToasts(1.5);
    EXPECT_EQ(r->getGame()->cells[cellIndex(a)], game->puzzle->getAnswer(a));
    advanceWatchingToasts(1.5);
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "User useing hint"), 2);
    // Every empty cell got its candidates as notes.
    for (IVec2 c : empty)
        if (r->getGame()->cells[cellIndex(c)] == 0) {
            EXPECT_TRUE(r->getGame()->isNotesFilled(c));
        }
    advanceWatchingToasts(1.5);
    EXPECT_EQ(r->getGame()->getSelectedCell(), b);
    EXPECT_TRUE(fingerOn(Metrics::shared()->getCellCenter(b)));
    advanceWatchingToasts(1.5);
    EXPECT_TRUE(fingerOn(centre("btn_number_" + std::to_string(game->puzzle->getAnswer(b) % 9 + 1))));
    EXPECT_EQ(r->getGame()->mistakes, 1);
    advanceWatchingToasts(1.5);
    EXPECT_TRUE(fingerOn(centre("btn_eraser")));
    EXPECT_EQ(r->getGame()->cells[cellIndex(b)], 0);
    advanceWatchingToasts(1.5);
    EXPECT_TRUE(fingerOn(centre("btn_pencil")));
    EXPECT_TRUE(r->isNotesOn());
}

TEST_F(GameRecordPlayTest, ThePlayersTouchesAndBackKeyDoNothingDuringTheReplay) {
    engine::RefPtr<GameState> game = newGame(kEasy);
    const IVec2 cell = openCells(game.get())[0];
    GameRecordPlay* r = startReplay(recordOf(game.get(), {act(0, {{"pos", cell}})}, 20000));
    ASSERT_NE(r, nullptr);
    const IVec2 before = r->getGame()->getSelectedCell();
    tapCell({0, 8});
    ASSERT_TRUE(tapNode("btn_number_3"));
    harness.pressBack();
    harness.advance(0.5);
    EXPECT_EQ(replay(), r);
    EXPECT_EQ(r->getGame()->getSelectedCell(), before);
    EXPECT_EQ(r->getChildByName(GameScene::kPauseOverlayName), nullptr);
}

TEST_F(GameRecordPlayTest, OptCellReadsATwoElementArrayElseTheCornerCell) {
    EXPECT_EQ(GameRecordPlay::optCell(json{{"pos", {3, 5}}}, "pos"), IVec2(3, 5));
    EXPECT_EQ(GameRecordPlay::optCell(json{{"pos", {3}}}, "pos"), IVec2(0, 0));
    EXPECT_EQ(GameRecordPlay::optCell(json{{"p", {3, 5}}}, "pos"), IVec2(0, 0));
    EXPECT_EQ(GameRecordPlay::optCell(json::array({3, 5}), "pos"), IVec2(0, 0));
    EXPECT_EQ(GameRecordPlay::optCell(json{{"pos", "3,5"}}, "pos"), IVec2(0, 0));
}

}  // namespace
}  // namespace game_test
