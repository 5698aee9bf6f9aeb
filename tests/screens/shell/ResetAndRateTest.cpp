// The statistics reset confirmation (its message through the checked formatter, cancel and
// reset) and the rating prompt (its rule at the threshold, its "shown" mark, its buttons).
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/KeyValueStore.h"
#include "engine/render/Label.h"
#include "framework/Strings.h"
#include "model/Settings.h"
#include "model/StatData.h"
#include "screens/shell/RateUs.h"
#include "screens/shell/ResetConfirmDialog.h"
#include "tests/screens/shell/DialogTestSupport.h"

namespace {

// Exercises two dialogs that depend on stored state: the confirmation that clears statistics, and
// the rating prompt that is due after enough solved puzzles. The reset tests write their own
// language files, load them and then build the dialog, in that order, because the message is made
// from the loaded strings. The rating tests set the solved count and the configured rate, then ask
// isReady() or tap the dialog's buttons. Both read results from PuzzleStore, Settings or the
// recorded Java calls.
class ResetConfirmTest : public shell_dialog_test::DialogTest {
protected:
    // The language key goes first, so that the reload no longer picks the language a test had
    // chosen.
    ~ResetConfirmTest() override {
        engine::KeyValueStore::shared().deleteValueForKey("lang");
        vantor::loadStrings();
    }
    void strings(const std::string& code, const std::string& json) {
        assets.writeText("i18n/" + code + ".json", json);
    }
    std::string message(int type) {
        ResetConfirmDialog* dialog = vantor::show<ResetConfirmDialog>(type);
        EXPECT_NE(dialog, nullptr);
        auto* label = dialog ? vantor::findChildById<engine::Label>(dialog->content, "label_message") : nullptr;
        std::string text = label ? label->getString() : "<none>";
        if (dialog) dialog->removeFromParent();
        return text;
    }
};

TEST_F(ResetConfirmTest, MessageNamesTheDifficultyOrTheDailyChallenges) {
    strings("en", R"({"RESET_STATIST_CONFIRM_1": "Reset %s statistics?", "RESET_STATIST_CONFIRM_2": "Reset daily statistics?",
                     "Hard": "Hard", "Easy": "Easy"})");
    vantor::loadStrings();
    EXPECT_EQ(message(2), "Reset Hard statistics?");
    EXPECT_EQ(message(0), "Reset Easy statistics?");
    // Type 4 is the daily challenges and takes the second string, which has no %s to fill.
    EXPECT_EQ(message(4), "Reset daily statistics?");
}

TEST_F(ResetConfirmTest, MessageGrowsDownFromUnderTheTitleAndStaysAboveTheButtons) {
    // A message of two or three lines once grew up over the title, from a place set while it
    // was still empty.
    for (const char* text : {"Reset %s statistics?",
                             "Reset all statistics of %s games? This cannot be undone, so think twice before you do.",
                             "Reset all statistics of %s games? This cannot be undone, so think twice before you do it: "
                             "every count and every time goes."}) {
        SCOPED_TRACE(text);
        strings("en", std::string(R"({"Hard": "Hard", "RESET_STATIST_CONFIRM_1": ")") + text + "\"}");
        vantor::loadStrings();
        ResetConfirmDialog* dialog = vantor::show<ResetConfirmDialog>(2);
        ASSERT_NE(dialog, nullptr);
        harness.advance(0.5);
        // Turns a node's own box into world coordinates, so that the message, title and buttons
        // can be compared whatever their parents, anchors or scale.
        auto rectOf = [](engine::Node* n) { return n->getNodeToWorldTransform().apply(engine::Rect(engine::Vec2(), n->getContentSize())); };
        auto* message = vantor::findChildById<engine::Label>(dialog->content, "label_message");
        ASSERT_NE(message, nullptr);
        engine::Label* title = nullptr;
        // The title is told from the message only by being another label directly under the
        // content. If there were several, the last would be taken.
        for (engine::Node* child : dialog->content->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label != message) title = label;
        ASSERT_NE(title, nullptr);
        const engine::Rect m = rectOf(message), t = rectOf(title);
        // Y grows upwards, so the message's top edge must lie at least 10 below the title's bottom
        // edge. The loop below asks for the same gap between the message's bottom and the top of
        // both buttons.
        EXPECT_LE(m.getMaxY(), t.getMinY() - 10);
        for (const char* id : {"btn_cancel", "btn_reset"}) EXPECT_GE(m.getMinY(), rectOf(vantor::findChildById(dialog->content, id)).getMaxY() + 10) << id;
        dialog->removeFromParent();
    }
}

TEST_F(ResetConfirmTest, TranslationThatDoesNotFitFallsBackToEnglish) {
    strings("en", R"({"RESET_STATIST_CONFIRM_1": "Reset %s statistics?", "Hard": "Hard"})");
    // The extra %d does not match the single text argument, so this translation cannot be used for
    // formatting. Only the sentence falls back to English; the difficulty's name still comes from
    // the French file, which gives the mixed text expected below.
    strings("fr", R"({"RESET_STATIST_CONFIRM_1": "Effacer %d %s ?", "Hard": "Difficile"})");
    engine::KeyValueStore::shared().setIntegerForKey("lang", 2);
    vantor::loadStrings();
    EXPECT_EQ(message(2), "Reset Difficile statistics?");
    // With a matching placeholder the French sentence is used, which shows that the fallback came
    // from the format and not from the language setting.
    strings("fr", R"({"RESET_STATIST_CONFIRM_1": "Effacer les statistiques %s ?", "Hard": "Difficile"})");
    vantor::loadStrings();
    EXPECT_EQ(message(2), "Effacer les statistiques Difficile ?");
}

TEST_F(ResetConfirmTest, CancelAndBackKeyLeaveTheStatisticsUntouched) {
    PuzzleStore::shared()->getStats(kMedium)->won = 4;
    // Each way of closing gets a freshly shown dialog, and the count must still be 4 after both.
    for (bool byBack : {false, true}) {
        ResetConfirmDialog* dialog = vantor::show<ResetConfirmDialog>(1);
        harness.advance(0.5);
        if (byBack)
            harness.pressBack();
        else
            ASSERT_TRUE(tapId(dialog->content, "btn_cancel"));
        harness.advance(0.5);
        EXPECT_TRUE(onScreen<ResetConfirmDialog>().empty());
        EXPECT_EQ(PuzzleStore::shared()->getStats(kMedium)->won, 4);
    }
}

TEST_F(ResetConfirmTest, ResetKeepsTheCalendarAndOtherDifficulties) {
    PuzzleStore::shared()->getStats(kEasy)->won = 3;
    DailyStats* daily = PuzzleStore::shared()->getDailyStats();
    daily->won = 2;
    // A solved day in the calendar, filed by day number. It must outlive the reset, while the won
    // count goes to 0.
    daily->times[737800] = 300;
    ResetConfirmDialog* dialog = vantor::show<ResetConfirmDialog>(4);
    harness.advance(0.5);
    ASSERT_TRUE(tapId(dialog->content, "btn_reset"));
    harness.advance(0.5);
    // The statistics are fetched again instead of read through "daily", so the check does not
    // depend on the reset keeping the same object.
    EXPECT_EQ(PuzzleStore::shared()->getDailyStats()->won, 0);
    EXPECT_EQ(PuzzleStore::shared()->getDailyStats()->times.count(737800), 1u);
    EXPECT_EQ(PuzzleStore::shared()->getStats(kEasy)->won, 3);
}

// Sets up the two inputs of the rating rule, the number of solved puzzles and the rate from the
// remote configuration, which comes through a Java call.
class RateUsTest : public shell_dialog_test::DialogTest {
protected:
    // Sets the Easy count outright and does not add to it, so a later call can also lower the
    // number.
    void solved(int n) {
        PuzzleStore::shared()->getStats(kEasy)->won = n;
    }
    // Names the int32_t alternative of the value explicitly, leaving no choice to implicit
    // conversion.
    void configRate(int value) { side->setResult("getIntConfig", engine::JavaValue(std::in_place_type<int32_t>, value)); }
};

TEST_F(RateUsTest, DueFromTheConfiguredNumberOfSolvedPuzzles) {
    struct Case {
        int rate, solved;
        bool ready;
    };
    // The threshold itself counts: 5 solved at a rate of 5 is due, 4 is not. The first case is due
    // and later ones are again, so asking alone does not use the prompt up.
    const Case cases[] = {{5, 5, true}, {5, 4, false}, {1, 1, true}, {1, 0, false}, {20, 19, false}, {20, 21, true}};
    for (const Case& c : cases) {
        configRate(c.rate);
        solved(c.solved);
        EXPECT_EQ(RateUs::isReady(), c.ready) << c.rate << " " << c.solved;
    }
}

TEST_F(RateUsTest, WithoutAConfiguredRateFiveSolvedPuzzlesAreNeeded) {
    side->setMissing("getIntConfig");
    solved(1);
    EXPECT_FALSE(RateUs::isReady());
    solved(4);
    EXPECT_FALSE(RateUs::isReady());
    solved(5);
    EXPECT_TRUE(RateUs::isReady());
    // A negative rate is treated like a missing one and not as already reached: 5 solved is due,
    // while 4 is still not.
    configRate(-3);
    EXPECT_TRUE(RateUs::isReady());
    solved(4);
    EXPECT_FALSE(RateUs::isReady());
}

TEST_F(RateUsTest, OnceBuiltItIsNeverDueAgainWhicheverWayItCloses) {
    configRate(1);
    solved(3);
    ASSERT_TRUE(RateUs::isReady());
    RateUs* dialog = vantor::show<RateUs>(0.0f);
    ASSERT_NE(dialog, nullptr);
    // The mark is set by building the dialog, before any button is tapped, so closing it in any
    // way counts as shown.
    EXPECT_TRUE(Settings::getBool("rateUs", false));
    harness.advance(0.5);
    ASSERT_TRUE(tapId(dialog->content, "btn_cancel"));
    harness.advance(0.5);
    EXPECT_TRUE(onScreen<RateUs>().empty());
    // The solved count is still 3 against a rate of 1, so only the stored mark can make this
    // false.
    EXPECT_FALSE(RateUs::isReady());
    EXPECT_TRUE(side->callsTo("rateApp").empty());
}

TEST_F(RateUsTest, YesOpensTheStoreRatingPage) {
    // Shown without asking isReady() first; the rule is the caller's to check, and the dialog
    // opens regardless.
    RateUs* dialog = vantor::show<RateUs>(0.0f);
    harness.advance(0.5);
    ASSERT_TRUE(tapId(dialog->content, "btn_yes"));
    harness.advance(0.5);
    EXPECT_EQ(side->callsTo("rateApp").size(), 1u);
    EXPECT_TRUE(onScreen<RateUs>().empty());
}

}  // namespace
