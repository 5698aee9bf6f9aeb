// The theme chooser: the tick on the stored theme, a choice that stores and loads the theme, sends
// "Mode_click" and rebuilds the running screen from its own record.
#include "screens/shell/ChooseThemeDialog.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "framework/SceneReplace.h"
#include "model/Settings.h"
#include "screens/shell/HomeScene.h"
#include "tests/screens/shell/DialogTestSupport.h"

namespace {

// Opens the theme chooser over the running scene, finds its items by theme name, and checks ticks,
// stored settings, the loaded skin and the scene after a choice. A tap changes the setting, the
// skin and the ticks at once, while the rebuilt screen is looked for only after time has advanced.
class ChooseThemeDialogTest : public shell_dialog_test::DialogTest {
protected:
    ChooseThemeDialog* open() {
        ChooseThemeDialog* dialog = vantor::show<ChooseThemeDialog>(0.0f);
        harness.advance(0.5);
        return dialog;
    }
    static SkinItem* item(ChooseThemeDialog* d, const std::string& name) {
        // Each item's node id is its theme name, and the result is null when the dialog has no
        // such item.
        return vantor::findChildById<SkinItem>(d->content, name);
    }
};

TEST_F(ChooseThemeDialogTest, TickSitsOnTheStoredThemeOnly) {
    Settings::set("skin_name", std::string("midnight"));
    ChooseThemeDialog* dialog = open();
    ASSERT_NE(item(dialog, "midnight"), nullptr);
    ASSERT_NE(item(dialog, "default"), nullptr);
    // Both items sit on one row at height 316, 243 units apart.
    EXPECT_EQ(item(dialog, "midnight")->getPosition(), engine::Vec2(498, 316));
    EXPECT_EQ(item(dialog, "default")->getPosition(), engine::Vec2(255, 316));
    EXPECT_TRUE(item(dialog, "midnight")->isChecked());
    ASSERT_NE(item(dialog, "midnight")->getTick(), nullptr);
    EXPECT_TRUE(item(dialog, "midnight")->getTick()->isVisible());
    EXPECT_FALSE(item(dialog, "default")->isChecked());
    // An item that was not chosen has no tick node at all, so the test expects null and not a
    // hidden tick.
    EXPECT_EQ(item(dialog, "default")->getTick(), nullptr);
}

TEST_F(ChooseThemeDialogTest, ChoiceStoresLoadsRebuildsTheRunningScreenAndSendsModeClick) {
    Settings::set("skin_name", std::string("default"));
    // The fixture's plain scene gives way to a home screen, so the rebuilt scene has a definite
    // type to be compared with.
    vantor::replaceSceneWithoutAnim<HomeScene>();
    harness.advance(0.1);
    engine::Scene* before = harness.runningScene();
    ASSERT_NE(dynamic_cast<HomeScene*>(before), nullptr);
    ChooseThemeDialog* dialog = open();
    SkinItem* dark = item(dialog, "midnight");
    ASSERT_NE(dark, nullptr);
    ASSERT_TRUE(tapNode(dark));
    // These checks come before the next advance because the dialog and its items belong to the
    // scene that is about to be replaced.
    EXPECT_EQ(Settings::getString("skin_name"), "midnight");
    EXPECT_EQ(SkinManager::shared()->getSkinName(), "midnight");
    EXPECT_TRUE(dark->isChecked());
    EXPECT_FALSE(item(dialog, "default")->isChecked());
    harness.advance(0.5);
    // A different pointer with the same type shows that the screen was built anew. The old pointer
    // is only compared here, never followed.
    EXPECT_NE(harness.runningScene(), before);
    EXPECT_NE(dynamic_cast<HomeScene*>(harness.runningScene()), nullptr);
    EXPECT_FALSE(side->callsTo("onEvent").empty());
}

TEST_F(ChooseThemeDialogTest, TouchOutsideAndBackKeyClose) {
    open();
    harness.tap(engine::Vec2(20, 20));
    harness.advance(0.5);
    EXPECT_TRUE(onScreen<ChooseThemeDialog>().empty());
    // The outside touch closed the first dialog, so the back key needs one of its own.
    open();
    harness.pressBack();
    harness.advance(0.5);
    EXPECT_TRUE(onScreen<ChooseThemeDialog>().empty());
}

}  // namespace
