// The home screen: the continue and new buttons, the daily card, the event card with its
// countdown across an event's start and end, and the back key.
#include "screens/shell/HomeScene.h"

#include <gtest/gtest.h>

#include "daily_events/SudokuEvent.h"
#include "engine/render/Label.h"
#include "framework/CircularProgress.h"
#include "framework/Dates.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/Strings.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "screens/shell/BackConfirmDialog.h"
#include "screens/shell/ShellTheme.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

class HomeSceneTest : public shell_test::ShellTest {
protected:
    template <class T = engine::Node>
    T* node(const char* id) {
        return vantor::findChildById<T>(harness.runningScene(), id);
    }
    std::string text(const char* id) {
        auto* label = node<engine::Label>(id);
        return label ? label->getString() : "<none>";
    }
    // Ends all five events, so no event card shows.
    void endEveryEvent() {
        EventStore* events = EventStore::shared();
        for (const auto& event : events->getEvents()) {
            events->announceEvent(event.get());
            events->startEvent(event.get());
            events->expireEvent(event.get());
        }
        ASSERT_EQ(events->getCurrentEvent(), nullptr);
    }
    // Saves a classic game of that difficulty with that much time played.
    void saveClassicGame(Difficulty d, float elapsed) {
        GameState* game = PuzzleStore::shared()->newGame(d);
        game->elapsed = elapsed;
        PuzzleStore::shared()->saveGame(game);
    }
    bool quitDialogShown() {
        for (engine::Node* child : harness.runningScene()->getChildren())
            if (dynamic_cast<BackConfirmDialog*>(child)) return true;
        return false;
    }
};

TEST_F(HomeSceneTest, WithoutASavedGameNewGameTakesTheContinuePlace) {
    openHome();
    auto* continueButton = node<vantor::FlatButton>("btn_continue");
    auto* newButton = node<vantor::FlatButton>("btn_new");
    ASSERT_NE(continueButton, nullptr);
    ASSERT_NE(newButton, nullptr);
    EXPECT_FALSE(continueButton->isVisible());
    EXPECT_EQ(newButton->getPositionY(), continueButton->getPositionY());
    EXPECT_NE(newButton->getNormalBackground(), nullptr);
}

TEST_F(HomeSceneTest, SavedGameShowsItsTimeAndDifficultyOnContinue) {
    saveClassicGame(kMedium, 754.9f);
    openHome();
    EXPECT_TRUE(node("btn_continue")->isVisible());
    EXPECT_EQ(text("label_desc"), "12:34 - " + vantor::L_STR("Medium"));
    // Minutes are not capped at an hour.
    saveClassicGame(kHard, 3725.6f);
    openHome();
    EXPECT_EQ(text("label_desc"), "62:05 - " + vantor::L_STR("Hard"));
}

TEST_F(HomeSceneTest, DailyCardFollowsTodaysChallenge) {
    openHome();
    auto* card = node<vantor::FlatButton>("daily_card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getLabel()->getString(), vantor::L_STR("Play"));
    EXPECT_EQ(text("label_date"), "Jan 01");
    EXPECT_FALSE(node<vantor::FlatButton>("btn_daily_play")->isEnabled());

    // Started today: the card continues it and shows its progress.
    // Held like the game screen holds it: the store lets go of a won game's draft.
    engine::RefPtr<GameState> daily(PuzzleStore::shared()->loadDaily(engine::now()));
    IVec2 open(-1, -1);
    for (int i = 0; i < 81 && open.x < 0; ++i)
        if (daily->puzzle->getNumber(IVec2(i % 9, i / 9)) == 0) open = IVec2(i % 9, i / 9);
    daily->fill(open, daily->puzzle->getAnswer(open));
    PuzzleStore::shared()->saveGame(daily.get());
    openHome();
    EXPECT_EQ(node<vantor::FlatButton>("daily_card")->getLabel()->getString(), vantor::L_STR("Continue"));

    // Solved today: "More", and no progress ring.
    for (int i = 0; i < 81; ++i) daily->fill(IVec2(i % 9, i / 9), daily->puzzle->getAnswer(IVec2(i % 9, i / 9)));
    ASSERT_TRUE(daily->isDone());
    PuzzleStore::shared()->saveWon(daily.get());
    openHome();
    EXPECT_EQ(node<vantor::FlatButton>("daily_card")->getLabel()->getString(), vantor::L_STR("More"));
    EXPECT_FALSE(node("progress")->isVisible());
}

TEST_F(HomeSceneTest, NoCurrentEventHidesTheEventCardAndCentresTheDailyCard) {
    endEveryEvent();
    HomeScene* home = openHome();
    EXPECT_FALSE(node("event_card")->isVisible());
    EXPECT_EQ(node("daily_card")->getPositionX(), home->getContentSize().width / 2);
    // Without an event the countdown tick does not run.
    java->clear();
    harness.advance(1.5);
    EXPECT_EQ(countEvent("Event_show"), 0);
}

TEST_F(HomeSceneTest, EventIsAnnouncedStartedAndExpiredOnTheClock) {
    HomeScene* home = openHome();
    SudokuEvent* event = home->getCurrentEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->id, 1);
    EXPECT_EQ(event->getState(), SudokuEvent::kAnnounced);
    EXPECT_EQ(countEvent("Event_show"), 1);
    EXPECT_TRUE(node("event_card")->isVisible());
    EXPECT_EQ(node("daily_card")->getPositionX(), home->getContentSize().width / 2 - 160);
    EXPECT_EQ(text("event_name"), vantor::L_STR("Breakfast"));
    EXPECT_EQ(text("time_label"), "01:00:00");
    EXPECT_FALSE(node("btn_event_play")->isVisible());
    EXPECT_TRUE(node("time_start")->isVisible());
    EXPECT_EQ(node("time_label")->getPositionY(), 115);

    // The countdown runs with the clock.
    harness.clock().advanceSeconds(1);
    harness.advance(1.0);
    EXPECT_NE(text("time_label"), "01:00:00");
    EXPECT_EQ(text("time_label"), vantor::formatDuration(event->getAnnounceCD()));

    // Past the announce time: the store starts the event and the card shows the running layout.
    harness.clock().advanceSeconds(3600);
    harness.advance(1.0);
    EXPECT_EQ(event->getState(), SudokuEvent::kRunning);
    EXPECT_TRUE(node("btn_event_play")->isVisible());
    EXPECT_FALSE(node("time_start")->isVisible());
    EXPECT_EQ(node("time_label")->getPositionY(), 160);
    EXPECT_EQ(text("time_label"), vantor::formatDuration(event->getDurationCD()));
    // The light theme's running clock is dark blue on the white card.
    EXPECT_EQ(node<engine::Label>("time_label")->getTextColor(), engine::Color4B(19, 41, 77, 255));

    // Past the deadline: the store expires it and the next event is announced on the next visit.
    harness.clock().advanceSeconds(7 * 86400);
    harness.advance(1.0);
    EXPECT_EQ(event->getState(), SudokuEvent::kExpired);
    home = openHome();
    ASSERT_NE(home->getCurrentEvent(), nullptr);
    EXPECT_EQ(home->getCurrentEvent()->id, 2);
    EXPECT_EQ(home->getCurrentEvent()->getState(), SudokuEvent::kAnnounced);
}

TEST_F(HomeSceneTest, EventClockTakesTheThemesColours) {
    // The light card's near-black and dark blue cannot be read on the dark card: each theme
    // names the countdown's colours, for the announced and for the running event.
    for (const auto& [state, key] : {std::pair{SudokuEvent::kAnnounced, "eventCardAnnounceClockColor"},
                                     std::pair{SudokuEvent::kRunning, "eventCardClockColor"}}) {
        for (const char* theme : {"default", "midnight"}) {
            SCOPED_TRACE(std::string(theme) + " " + key);
            SkinManager::shared()->changeSkin(theme);
            HomeScene* home = openHome();
            SudokuEvent* event = home->getCurrentEvent();
            ASSERT_NE(event, nullptr);
            if (state == SudokuEvent::kRunning && event->getState() == SudokuEvent::kAnnounced) {
                EventStore::shared()->startEvent(event);
                home = openHome();
            }
            ASSERT_EQ(home->getCurrentEvent()->getState(), state);
            EXPECT_EQ(node<engine::Label>("time_label")->getTextColor(), shellThemeColor(key));
        }
    }
    EXPECT_NE(shellThemeColor("eventCardClockColor"), engine::Color4B(19, 41, 77, 255));
}

TEST_F(HomeSceneTest, HomeCancelsTheEventNotifications) {
    openHome();
    std::vector<int> ids;
    for (const auto& call : java->callsTo("cancelNotification")) ids.push_back(std::get<int>(call.args[0]));
    EXPECT_EQ(ids, (std::vector<int>{0x10002, 0x20002, 0x30002, 0x40002, 0x50002}));
}

TEST_F(HomeSceneTest, BackKeyOpensTheQuitDialogAndClosesItAgain) {
    openHome();
    harness.pressBack();
    harness.advance(0.5);
    EXPECT_TRUE(quitDialogShown());
    harness.pressBack();
    harness.advance(0.5);
    EXPECT_FALSE(quitDialogShown());
}

TEST_F(HomeSceneTest, RecordRestoresAFreshHomeScreen) {
    HomeScene* home = openHome();
    engine::RefPtr<vantor::SceneState> state(home->getState());
    ASSERT_TRUE(state->values.is_null() || state->values.empty());
    auto* restored = dynamic_cast<HomeScene*>(state->restore());
    EXPECT_NE(restored, nullptr);
}

}  // namespace

namespace {

TEST_F(HomeSceneTest, HomeFromTheGameScreenKeepsOnlyTheFirstRecordOnTheStack) {
    harness.runScene();
    auto& stack = vantor::SceneStack::globalStack;
    vantor::SceneState* first = vantor::makeState<HomeScene>();
    stack.push(first);
    stack.push(vantor::makeState<HomeScene>());
    stack.push(vantor::makeState<HomeScene>());
    ASSERT_NE(HomeScene::openFromGame(), nullptr);
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.top(), first);
    harness.advance(0.6);
    EXPECT_NE(running<HomeScene>(), nullptr);
}

}  // namespace
