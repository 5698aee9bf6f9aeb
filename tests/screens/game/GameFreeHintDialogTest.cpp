// The free-hint offer: its rule at the boundaries (8 and 9 credits, 7,200 and 7,201 s), opening
// when a game screen has entered, the video's reward closing it and other rewards not, and the
// time it stores whatever closed it. Also the two spare game dialogs.
#include <gtest/gtest.h>

#include "framework/SceneStack.h"
#include "framework/SceneState.h"
#include "framework/StatefulScene.h"
#include "screens/game/GameFreeHintDialog.h"
#include "screens/game/GameScene.h"
#include "screens/game/GameSpareDialogs.h"
#include "screens/shell/HomeScene.h"
#include "tests/screens/game/CreditsTestSupport.h"

namespace {

using credits_test::CreditsTest;

// Time zero for the offer tests, in seconds. Tests place the clock at an offset from it, so
// kLaunch + 7201 is 7,201 s after the first launch. The largest sum used, 1,700,090,000, still
// fits a 32-bit int, so the casts to int below lose nothing.
constexpr int64_t kLaunch = 1'700'000'000;

class FreeHintTest : public CreditsTest {
protected:
    // Meets the offer's conditions except the time: a loaded video, 3 credits, and no earlier
    // offer noted. The clock is left alone, so a test that depends on the wait must call at()
    // itself.
    void SetUp() override {
        CreditsTest::SetUp();
        java->setResult("isAdReady", true);
        Settings::set(Settings::kFirstLaunchTime, int(kLaunch));
        Settings::set(Settings::kFreeHintTime, 0);
        setCredits(3);
    }
    // The clock counts milliseconds, so at(kLaunch + 7201) sets 1,700,007,201,000. That product
    // needs the 64-bit parameter.
    void at(int64_t seconds) { harness.clock().setMillis(seconds * 1000); }
    // Returns null when the screen could not be created. The half second lets the screen finish
    // entering, which is the moment an offer would open.
    GameScene* openGame(GameState* game) {
        GameScene* screen = vantor::createScene<GameScene>(game, false);
        if (screen) harness.runScene(screen);
        harness.advance(0.5);
        return screen;
    }
};

TEST_F(FreeHintTest, ReadyOnlyAfterMoreThanTwoHoursWithFewCreditsAndTheVideoLoaded) {
    struct Case {
        int credits;
        int64_t sinceLaunch;
        bool videoLoaded;
        bool ready;
    };
    // The rows cross one boundary at a time from the passing {8, 7201, true}: one credit more, one
    // second less, or no video makes the answer false. The rows with 0 credits show that having
    // none does not shorten the wait.
    const Case cases[] = {
        {8, 7201, true, true},   {9, 7201, true, false}, {8, 7200, true, false},
        {0, 7200, true, false},  {0, 7201, true, true},  {8, 90000, false, false},
        {120, 90000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.credits << " credits, " << c.sinceLaunch << " s, video " << c.videoLoaded);
        // All three inputs are set again for each row, so no row leans on the one before. The
        // offer time stays 0 from SetUp, so the wait counts from the first launch.
        setCredits(c.credits);
        java->setResult("isAdReady", c.videoLoaded);
        at(kLaunch + c.sinceLaunch);
        EXPECT_EQ(GameFreeHintDialog::isReady(), c.ready);
    }
}

TEST_F(FreeHintTest, OfferClosedStartsTheWaitAgainEvenAcrossLaunches) {
    at(kLaunch + 20000);
    ASSERT_TRUE(GameFreeHintDialog::isReady());
    auto* offer = vantor::show<GameFreeHintDialog>(0.0f);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(countEvent("Ad_hint3_dialog_show"), 1);
    harness.advance(0.3);
    const int64_t closed = kLaunch + 20000 + 0;
    ASSERT_TRUE(tapId(offer->content, "btn_skip"));
    harness.advance(0.5);
    EXPECT_TRUE(onScene<GameFreeHintDialog>().empty());
    // The clock may have run on while the dialog opened and closed, so the stored time is checked
    // as a range of 2 s and then used as the base of the next wait.
    const int stored = Settings::getInt(Settings::kFreeHintTime, 0);
    EXPECT_GE(stored, closed);
    EXPECT_LE(stored, closed + 2);
    // The wait must live in the stored settings and not in memory. After the restart it follows
    // the same strict rule, now counted from the stored time: 7,200 s is too early, 7,201 s is
    // enough.
    restartProcess();
    at(stored + 7200);
    EXPECT_FALSE(GameFreeHintDialog::isReady());
    at(stored + 7201);
    EXPECT_TRUE(GameFreeHintDialog::isReady());
}

TEST_F(FreeHintTest, NeitherTheBackKeyNorATouchOutsideClosesTheOffer) {
    auto* offer = vantor::show<GameFreeHintDialog>(0.0f);
    ASSERT_NE(offer, nullptr);
    harness.advance(0.3);
    harness.pressBack();
    harness.tap({10, 10});
    harness.advance(0.5);
    EXPECT_EQ(onScene<GameFreeHintDialog>().size(), 1u);
}

TEST_F(FreeHintTest, VideoRewardClosesTheOfferOtherRewardsAndFailuresDoNot) {
    // Starts at 2 so that the reward's three credits give exactly 5 below. Any credit added by the
    // failed video or by the other unit would spoil that sum.
    setCredits(2);
    auto* offer = vantor::show<GameFreeHintDialog>(0.0f);
    harness.advance(0.3);
    ASSERT_TRUE(tapId(offer->content, "btn_video"));
    EXPECT_EQ(adsShown(), std::vector<int>{5});
    // The video cannot be played: the offer waits.
    videoFailed();
    harness.advance(0.5);
    EXPECT_EQ(onScene<GameFreeHintDialog>().size(), 1u);
    // A reward of another unit (a revival) leaves it open.
    AdManager::shared()->unit = kAdUnitRevive;
    // Calls the listeners directly, so the dialog hears of a reward without a video being played.
    AdManager::shared()->notifyListeners();
    harness.advance(0.5);
    EXPECT_EQ(onScene<GameFreeHintDialog>().size(), 1u);
    // Watched: the ads manager adds the three credits and the offer closes.
    ASSERT_TRUE(tapId(offer->content, "btn_video"));
    // This follows a second tap on the same button, so the earlier failure must have left the
    // offer usable.
    videoWatched();
    EXPECT_EQ(CoinManager::shared()->getCount(), 5);
    harness.advance(0.5);
    EXPECT_TRUE(onScene<GameFreeHintDialog>().empty());
    // The manager outlives the dialog, so closing has to take the dialog's entry out of the list,
    // or a later reward would be reported to a dialog that is gone.
    EXPECT_TRUE(AdManager::shared()->listeners.empty());
}

TEST_F(FreeHintTest, GameScreenOffersItWhenEnteredButNotInTheTutorial) {
    at(kLaunch + 7201);
    // Nothing here calls show(): the screen itself has to open the offer, which is due at 7,201 s
    // with 3 credits.
    openGame(PuzzleStore::shared()->newGame(kMedium));
    EXPECT_EQ(onScene<GameFreeHintDialog>().size(), 1u);
    // Leaving the screen with the offer open takes it off the stage, which stores the time.
    at(kLaunch + 7300);
    harness.runScene();
    harness.advance(0.2);
    EXPECT_EQ(Settings::getInt(Settings::kFreeHintTime, 0), int(kLaunch + 7300));
    // The tutorial game never offers it.
    at(kLaunch + 90000);
    // Proves that the offer is due (82,700 s after the last one), so its absence below comes from
    // the tutorial and not from an unmet condition.
    ASSERT_TRUE(GameFreeHintDialog::isReady());
    openGame(PuzzleStore::shared()->newTutorialGame());
    EXPECT_TRUE(onScene<GameFreeHintDialog>().empty());
    // Nor does a game entered too soon after the last offer.
    Settings::set(Settings::kFreeHintTime, int(kLaunch + 90000));
    openGame(PuzzleStore::shared()->newGame(kEasy));
    EXPECT_TRUE(onScene<GameFreeHintDialog>().empty());
}

class SpareDialogTest : public CreditsTest {};

TEST_F(SpareDialogTest, BackDialogNamesTheScreenBelowTheGame) {
    // The stack is shared by the whole process, so entries of an earlier test would otherwise
    // decide the label.
    vantor::SceneStack::globalStack.clear();
    auto* home = vantor::show<GameBackDialog>(0.0f);
    ASSERT_NE(home, nullptr);
    auto* label = vantor::findChildById<vantor::FlatButton>(home->content, "btn_back")->getLabel();
    EXPECT_EQ(label->getString(), vantor::L_STR("Home"));
    home->removeFromParent();
    vantor::SceneState* calendar = vantor::makeState<HomeScene>();
    // The state pushed is a HomeScene too, but it carries a daily date, and the button then has to
    // read Calendar instead of Home.
    calendar->values["dailyDate"] = 1735689600;
    vantor::SceneStack::globalStack.push(calendar);
    auto* daily = vantor::show<GameBackDialog>(0.0f);
    label = vantor::findChildById<vantor::FlatButton>(daily->content, "btn_back")->getLabel();
    EXPECT_EQ(label->getString(), vantor::L_STR("Calendar"));
}

TEST_F(SpareDialogTest, BackWithAnEmptyStackGoesHome) {
    // With nothing to return to, the back button must fall through to the home screen. The 1.5 s
    // after the tap cover the change of scene.
    vantor::SceneStack::globalStack.clear();
    auto* dialog = vantor::show<GameBackDialog>(0.0f);
    harness.advance(0.3);
    ASSERT_TRUE(tapId(dialog->content, "btn_back"));
    harness.advance(1.5);
    EXPECT_NE(running<HomeScene>(), nullptr);
}

TEST_F(SpareDialogTest, RestartStartsTheNotedGameAfresh) {
    GameState* game = PuzzleStore::shared()->newGame(kEasy);
    GameScene* screen = vantor::createScene<GameScene>(game, false);
    harness.runScene(screen);
    harness.advance(0.5);
    // A value other than zero, so that the reset after the tap can be seen.
    game->elapsed = 80;
    auto* dialog = vantor::show<GameBackDialog>(0.0f);
    ASSERT_EQ(dialog->getGameScene(), screen);
    harness.advance(0.3);
    ASSERT_TRUE(tapId(dialog->content, "btn_restart"));
    // Checked before the clock moves: the tap itself resets the game, and the new screen follows
    // later.
    EXPECT_EQ(game->elapsed, 0.0f);
    harness.advance(1.5);
    GameScene* now = GameScene::getCurrent();
    ASSERT_NE(now, nullptr);
    // Restarting replaces the screen but keeps the game object, so pointers to the game stay good
    // while pointers to the old screen do not.
    EXPECT_NE(now, screen);
    EXPECT_EQ(now->getGame(), game);
}

TEST_F(SpareDialogTest, LifeNoteClosesByItsButtonOrTheBackKey) {
    // Each way of closing gets its own note. The first must be gone before the second opens, or
    // the final check would find it.
    for (bool byBack : {false, true}) {
        auto* note = vantor::show<GameLifeIntro>(0.0f);
        ASSERT_NE(note, nullptr);
        harness.advance(0.3);
        if (byBack)
            harness.pressBack();
        else
            ASSERT_TRUE(tapId(note->content, "btn_ok"));
        harness.advance(0.5);
        EXPECT_TRUE(onScene<GameLifeIntro>().empty());
    }
}

}  // namespace
