// One player's journey through the whole game on the real app delegate and the game's assets:
// every step is a tap on what is on screen or the back key, and every stop checks what the player
// sees and what the game kept on disk.
#include "tests/journey/JourneyPlayer.h"

#include <algorithm>

#include "achievements/AchvHelper.h"
#include "engine/base/LiveObjects.h"
#include "framework/Dates.h"
#include "tests/model/RecordsTestSupport.h"

#include "model/CoinManager.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/game/GameGuide.h"
#include "screens/game/GameScene.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/MeScene.h"
#include "screens/shell/SkinManager.h"
#include "screens/shell/SplashScene.h"
#include "daily_events/DailyScene.h"
#include "daily_events/EventScene.h"
#include "daily_events/EventStore.h"
#include "daily_events/SudokuDayView.h"
#include "daily_events/SudokuEvent.h"
#include "screens/game/GameWin.h"
#include "framework/Format.h"
#include "framework/Strings.h"

namespace journey {
namespace {

TEST_F(JourneyTest, FromTheFirstLaunchThroughEveryScreenToASecondLaunch) {
    // Games won at each difficulty, as the game screens showed them.
    int won[4] = {};

    // First launch: the splash, then the tutorial game, led by the mascot's finger.
    launch();
    ASSERT_NE(waitFor<SplashScene>(0.1), nullptr);
    ASSERT_NE(waitFor<GameScene>(6), nullptr);
    ASSERT_TRUE(game()->getGame()->tutorial);
    for (int i = 0; i < 300 && !game()->getGuide(); ++i) harness.stepFrame();
    ASSERT_NE(game()->getGuide(), nullptr);
    const int digits[3] = {5, 2, 8};
    for (int step = 0; step <= GameGuide::kLastStep && game()->getGuide(); ++step) {
        SCOPED_TRACE(step);
        harness.advance(1.4);
        GameGuide* guide = game()->getGuide();
        ASSERT_EQ(guide->getStep(), step);
        if (step == 0 || step == GameGuide::kLastStep) harness.tap({375, 700});
        else if (step % 2 == 1) harness.tap(guide->getFingerTarget());
        else tap("btn_number_" + std::to_string(digits[step / 2 - 1]));
        harness.advance(0.6);
    }
    ASSERT_EQ(game()->getGuide(), nullptr);

    // The rest of the tutorial game by hand: won; Next opens the menu; home from the game.
    ++won[game()->getGame()->puzzle->difficulty];
    playToTheEnd();
    harness.advance(3);
    EXPECT_EQ(textOf("label_done"), vantor::L_STR("GAME_DONE_TITLE_NOMIS"));
    ASSERT_NE(startNewGame("btn_next", "btn_easy"), nullptr);
    tap("btn_back");
    ASSERT_NE(waitFor<HomeScene>(2), nullptr);
    closeEventTips();

    // A new Medium game from home's new-game menu.
    ASSERT_NE(startNewGame("btn_new", "btn_medium"), nullptr);
    EXPECT_EQ(textOf("label_difficulty"), "Medium");
    EXPECT_EQ(textOf("label_mistake"), "Mistakes: 0/3");

    // A hint walkthrough applied: one credit, one cell filled.
    const int creditsBefore = CoinManager::shared()->getCount();
    const int filledBefore = game()->getGame()->getFillCount();
    tap("btn_hint");
    harness.advance(1);
    ASSERT_TRUE(game()->isHintShowing());
    // Next on every page; the last page's button applies the hint.
    for (int page = 0; page < 10 && game()->isHintShowing(); ++page) {
        tap("btn_next");
        harness.advance(0.6);
    }
    EXPECT_FALSE(game()->isHintShowing());
    EXPECT_EQ(CoinManager::shared()->getCount(), creditsBefore - 1);
    EXPECT_EQ(textOf("label_hint_time"), std::to_string(creditsBefore - 1));
    EXPECT_GT(game()->getGame()->getFillCount(), filledBefore);

    // Three wrong digits: the failed dialog; a revive by the video takes one mistake back.
    for (int i = 0; i < 3; ++i) {
        const IVec2 cell = firstOpenCell();
        enter(cell, game()->getGame()->puzzle->getAnswer(cell) % 9 + 1);
        harness.advance(0.5);
        if (i < 2) tap("btn_eraser");
    }
    harness.advance(1);
    EXPECT_EQ(textOf("label_mistake"), "Mistakes: 3/3");
    tap("btn_video");
    watchTheVideo();
    harness.advance(1);
    EXPECT_EQ(find("btn_video"), nullptr);
    EXPECT_EQ(textOf("label_mistake"), "Mistakes: 2/3");

    // The rest of the board: the won dialog, one Medium win kept.
    tap("btn_eraser");
    ++won[game()->getGame()->puzzle->difficulty];
    playToTheEnd();
    harness.advance(3);
    EXPECT_EQ(textOf("label_done"), vantor::L_STR("GAME_DONE_TITLE"));
    EXPECT_EQ(textOf("label_difficulty"), "Medium");
    EXPECT_EQ(PuzzleStore::shared()->getStats(kMedium)->won, 1);

    // Next: the new-game menu, and its daily challenge opens the calendar on today.
    tap("btn_next");
    harness.advance(1);
    tap("btn_daily");
    ASSERT_NE(waitFor<DailyScene>(3), nullptr);
    harness.advance(1);
    closeDialog("btn_close");
    const DailyDay today = DailyScene::getCurrent()->getSelectedDay();
    EXPECT_FALSE(PuzzleStore::shared()->isDailyDone(today.year, today.month, today.day));

    // Today's daily game won: back on the calendar, the day is done and shows its coin.
    tap("btn_play");
    ASSERT_NE(waitFor<GameScene>(3), nullptr);
    harness.advance(1);
    EXPECT_GT(game()->getGame()->date, 0);
    ++won[game()->getGame()->puzzle->difficulty];
    playToTheEnd();
    harness.advance(3);
    tap("btn_next");
    ASSERT_NE(waitFor<DailyScene>(4), nullptr);
    harness.advance(3);
    EXPECT_TRUE(PuzzleStore::shared()->isDailyDone(today.year, today.month, today.day));
    SudokuDayView* day = DailyScene::getCurrent()->getSelectedDayView();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->getDay().day, today.day);
    ASSERT_NE(day->getCoin(), nullptr);
    EXPECT_TRUE(day->getCoin()->isVisible());

    // Back leads to the screen the calendar was opened from, and on home.
    tap("btn_back");
    harness.advance(1);
    if (waitFor<GameScene>(1)) {
        harness.advance(0.5);
        tap("btn_back");
    }
    // Home; an hour later the first event runs; its screen, a level won.
    ASSERT_NE(waitFor<HomeScene>(2), nullptr);
    closeEventTips();
    harness.clock().advanceSeconds(3700);
    harness.advance(1.5);
    // The started event's card opens itself; its Play opens the event screen.
    tap("btn_play");
    EventScene* eventScreen = waitFor<EventScene>(2);
    ASSERT_NE(eventScreen, nullptr);
    harness.advance(1);
    SudokuEvent* event = eventScreen->getEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getFinishCount(), 0);
    tap("btn_continue");
    ASSERT_NE(waitFor<GameScene>(3), nullptr);
    harness.advance(1);
    EXPECT_EQ(textOf("label_difficulty"), vantor::L_STR("Event"));
    ++won[game()->getGame()->puzzle->difficulty];
    playToTheEnd();
    harness.advance(3);
    EXPECT_EQ(event->getFinishCount(), 1);
    // The fifth puzzle solved: the rating prompt, declined.
    ASSERT_NE(find("btn_yes"), nullptr);
    tap("btn_cancel");
    harness.advance(1);
    // Next: the new-game menu; an Easy game, then home, and the event screen shows the level won.
    ASSERT_NE(startNewGame("btn_next", "btn_easy"), nullptr);
    EXPECT_EQ(textOf("label_difficulty"), "Easy");
    enter(firstOpenCell(), game()->getGame()->puzzle->getAnswer(firstOpenCell()));
    tap("btn_back");
    ASSERT_NE(waitFor<HomeScene>(2), nullptr);
    closeEventTips();
    tap("btn_event_play");
    ASSERT_NE(waitFor<EventScene>(2), nullptr);
    harness.advance(1);
    EXPECT_EQ(textOf("label_level_num"), "1/" + std::to_string(event->getLevelCount()));
    tap("btn_back");
    ASSERT_NE(waitFor<HomeScene>(2), nullptr);
    closeEventTips();

    // Me through the tab bar: the achievement list's guide points at a reward waiting on its tile;
    // a tap on the tile's diamond, Collect in the reward dialog: the credits rise by what it showed
    // and the claim is saved.
    tap("btn_me");
    ASSERT_NE(waitFor<MeScene>(2), nullptr);
    waitOutAchievementToast();
    harness.advance(1);
    ASSERT_NE(find("icon_hand"), nullptr) << "no guide points at a waiting reward";
    EXPECT_EQ(textOf("tips"), vantor::L_STR("Tap to collect your diamonds"));
    const int creditsBeforeClaim = CoinManager::shared()->getCount();
    const int reward = collectGuidedReward();
    EXPECT_GT(reward, 0);
    EXPECT_EQ(CoinManager::shared()->getCount(), creditsBeforeClaim + reward);
    EXPECT_EQ(find("icon_hand"), nullptr);
    shell_test::settleWrites();
    std::vector<int> claimed;
    for (const auto& pair : records_test::readFile(harness.writablePath() + "achv"))
        if (pair.is_array() && pair.size() == 2 && pair[1] == kAchvClaimed) claimed.push_back(pair[0].get<int>());
    ASSERT_EQ(claimed.size(), 1u) << "the file \"achv\" holds one claimed achievement";
    const CareerAchvItem claimedItem(claimed[0]);
    EXPECT_EQ(claimedItem.getReward(), reward);

    // The Cups tab: this month's cup shows today's daily solved; the month opens its calendar.
    tapText(vantor::L_STR("Cups"));
    harness.advance(1);
    engine::Node* monthName = findText(vantor::getMonthName(today.month));
    ASSERT_NE(monthName, nullptr);
    const std::string solved = vantor::format("1/%d", vantor::daysInMonth(today.year, today.month));
    const std::vector<std::string> cupTexts = textsIn(monthName->getParent());
    EXPECT_NE(std::find(cupTexts.begin(), cupTexts.end(), solved), cupTexts.end()) << "this month's cup";
    tapAt(monthName);
    ASSERT_NE(waitFor<DailyScene>(2), nullptr);
    harness.advance(1);
    EXPECT_EQ(textOf("label_done"), solved);
    // The calendar's back takes the scene stack's top record, which under the tabs is the splash's
    // own: the splash again, then the game in progress.
    tap("btn_back");
    ASSERT_NE(waitFor<SplashScene>(1), nullptr);
    ASSERT_NE(waitFor<GameScene>(6), nullptr);
    harness.advance(1);
    EXPECT_EQ(textOf("label_difficulty"), "Easy");
    tap("btn_back");
    ASSERT_NE(waitFor<HomeScene>(2), nullptr);
    closeEventTips();

    // Statistics from the Me screen's won counts: the header and the dialog's Games Won row show
    // the games won at Medium (the Medium game, and the daily and event games at that level), and
    // the dialog's Easy tab the Easy ones.
    tap("btn_me");
    ASSERT_NE(waitFor<MeScene>(2), nullptr);
    harness.advance(1);
    EXPECT_EQ(PuzzleStore::shared()->getStats(kMedium)->won, won[kMedium]);
    EXPECT_EQ(PuzzleStore::shared()->getStats(kEasy)->won, won[kEasy]);
    // The count on a header button or the value of a statistics row: the other text beside the
    // title.
    auto beside = [this](const std::string& title) -> std::string {
        engine::Node* label = findText(title);
        if (!label) return "";
        for (const std::string& text : textsIn(label->getParent()))
            if (text != title) return text;
        return "";
    };
    EXPECT_EQ(beside("Medium"), std::to_string(won[kMedium]));
    EXPECT_EQ(beside("Easy"), std::to_string(won[kEasy]));
    tapText("Medium");
    harness.advance(1);
    ASSERT_NE(find("btn_close"), nullptr) << "no statistics dialog";
    EXPECT_EQ(beside(vantor::L_STR("Games Won")), std::to_string(won[kMedium]));
    tapText("Easy");
    harness.advance(1);
    EXPECT_EQ(beside(vantor::L_STR("Games Won")), std::to_string(won[kEasy]));
    tap("btn_close");
    harness.advance(1);
    EXPECT_EQ(find("btn_close"), nullptr);
    tap("btn_home");
    ASSERT_NE(waitFor<HomeScene>(2), nullptr);
    closeEventTips();

    // Settings from home: sound off.
    tap("btn_setting");
    harness.advance(1);
    tap("btn_sound");
    harness.advance(0.5);
    EXPECT_FALSE(Settings::getBool(Settings::kSoundOn, true));
    tap("btn_close");
    harness.advance(1);

    // Continue the Easy game; the theme chooser from it: midnight, the game screen rebuilt on it.
    tap("btn_continue");
    ASSERT_NE(waitFor<GameScene>(3), nullptr);
    harness.advance(1);
    EXPECT_EQ(textOf("label_difficulty"), "Easy");
    const std::vector<int> cells = game()->getGame()->cells;
    tap("btn_theme");
    harness.advance(1);
    tap("midnight");
    harness.advance(1);
    EXPECT_EQ(SkinManager::shared()->getSkinName(), "midnight");
    ASSERT_NE(waitFor<GameScene>(2), nullptr);
    EXPECT_EQ(game()->getGame()->cells, cells);
    // The chooser closes itself with the rebuild.
    EXPECT_EQ(find("midnight"), nullptr);

    // Quit from the back key's dialog, and launch again: the same screen, game and theme.
    harness.advance(5);
    const float elapsed = game()->getGame()->elapsed;
    const int mediumWins = PuzzleStore::shared()->getStats(kMedium)->won;
    const int credits = CoinManager::shared()->getCount();
    const int eventId = event->id;
    harness.pressBack();
    harness.advance(0.5);
    tap("btn_leave");
    harness.stepFrame();
    EXPECT_TRUE(engine::Director::shared().hasEnded());
    relaunch();
    ASSERT_NE(waitFor<GameScene>(6), nullptr);
    EXPECT_EQ(game()->getGame()->cells, cells);
    EXPECT_NEAR(game()->getGame()->elapsed, elapsed, 1.01);
    const int shown = static_cast<int>(game()->getGame()->elapsed);
    EXPECT_EQ(textOf("label_time"), vantor::format("%02d:%02d", shown / 60, shown % 60));
    EXPECT_EQ(SkinManager::shared()->getSkinName(), "midnight");
    EXPECT_FALSE(Settings::getBool(Settings::kSoundOn, true));
    EXPECT_EQ(PuzzleStore::shared()->getStats(kMedium)->won, mediumWins);
    EXPECT_EQ(CoinManager::shared()->getCount(), credits);
    EXPECT_EQ(textOf("label_hint_time"), std::to_string(credits));
    EXPECT_TRUE(AchvHelper::shared()->isClaimed(claimedItem));
    EXPECT_EQ(EventStore::shared()->getEventById(eventId)->getFinishCount(), 1);
    EXPECT_TRUE(PuzzleStore::shared()->isDailyDone(today.year, today.month, today.day));

    // Ten more round trips through the screens leave no node, texture or listener behind.
    roundTrip();
    if (HasFatalFailure()) return;
    const int64_t nodes = engine::liveNodeCount(), textures = engine::liveTextureCount();
    const size_t listeners = liveListenerCount();
    for (int i = 0; i < 9 && !HasFatalFailure(); ++i) roundTrip();
    EXPECT_EQ(engine::liveNodeCount(), nodes);
    EXPECT_EQ(engine::liveTextureCount(), textures);
    EXPECT_EQ(liveListenerCount(), listeners);
    RecordProperty("live_nodes", std::to_string(nodes));
    RecordProperty("live_textures", std::to_string(textures));
    RecordProperty("live_listeners", std::to_string(listeners));
    RecordProperty("resident_kib", std::to_string(residentKiB()));
    RecordProperty("heap_in_use_kib", std::to_string(heapInUseKiB()));
}

}  // namespace
}  // namespace journey
