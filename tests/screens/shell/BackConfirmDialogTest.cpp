// The quit dialog: stay, close, the back key, a touch outside, and leave.
#include "screens/shell/BackConfirmDialog.h"

#include <gtest/gtest.h>

#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

// Opens the quit dialog over a running scene, acts on it by button, back key or outside touch, and
// checks whether it is still a child of that scene and whether the director has ended. The
// half-second advances let the dialog finish opening or closing before the next check.
class BackConfirmDialogTest : public shell_test::ShellTest {
protected:
    BackConfirmDialog* openDialog() {
        // A scene that already runs is kept, so one test can open the dialog several times in a
        // row.
        if (!harness.runningScene()) harness.runScene();
        BackConfirmDialog* dialog = BackConfirmDialog::open();
        harness.advance(0.5);
        return dialog;
    }
    bool dialogOnScreen() {
        // Searched by type and not through the pointer from openDialog, which may be stale once
        // the dialog has closed.
        for (engine::Node* child : harness.runningScene()->getChildren())
            if (dynamic_cast<BackConfirmDialog*>(child)) return true;
        return false;
    }
};

TEST_F(BackConfirmDialogTest, HasItsThreeButtonsAndOpensAtZOrder500) {
    BackConfirmDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 500);
    for (const char* id : {"btn_close", "btn_leave", "btn_cancel"})
        EXPECT_NE(vantor::findChildById<vantor::FlatButton>(dialog->content, id), nullptr) << id;
}

TEST_F(BackConfirmDialogTest, CloseAndCancelDismissWithoutQuitting) {
    for (const char* id : {"btn_close", "btn_cancel"}) {
        BackConfirmDialog* dialog = openDialog();
        ASSERT_TRUE(tapNode(vantor::findChildById(dialog->content, id))) << id;
        harness.advance(0.5);
        EXPECT_FALSE(dialogOnScreen()) << id;
        EXPECT_FALSE(engine::Director::shared().hasEnded());
    }
}

TEST_F(BackConfirmDialogTest, BackKeyClosesButATouchOutsideDoesNot) {
    openDialog();
    harness.tap(engine::Vec2(20, 20));
    harness.advance(0.5);
    EXPECT_TRUE(dialogOnScreen());
    harness.pressBack();
    harness.advance(0.5);
    EXPECT_FALSE(dialogOnScreen());
}

TEST_F(BackConfirmDialogTest, LeaveRunsTheQuitSequence) {
    // No delegate is launched here, so the session that the quit will measure is started by hand.
    LaunchRecords::onLaunch(engine::now());
    BackConfirmDialog* dialog = openDialog();
    harness.clock().advanceSeconds(40);
    ASSERT_TRUE(tapNode(vantor::findChildById(dialog->content, "btn_leave")));
    // A lower bound, since openDialog also advances the harness within the session.
    EXPECT_GE(Settings::getInt(LaunchRecords::kSessionDuration, 0), 40);
    // As with any quit, the director ends only when a frame is stepped.
    harness.stepFrame();
    EXPECT_TRUE(engine::Director::shared().hasEnded());
}

}  // namespace
