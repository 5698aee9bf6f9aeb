// The first-use scene: each skill button stores its level, records the home screen to come back
// to and opens the tutorial game.
#include "screens/shell/FirstUseScene.h"

#include <gtest/gtest.h>

#include "framework/SceneReplace.h"
#include "framework/SceneStack.h"
#include "model/Settings.h"
#include "tests/screens/shell/DialogTestSupport.h"

namespace {

class FirstUseSceneTest : public shell_dialog_test::DialogTest {
protected:
    ~FirstUseSceneTest() override { vantor::SceneStack::globalStack.popToRoot(); }
};

TEST_F(FirstUseSceneTest, EachButtonStoresItsSkillLevel) {
    const struct {
        const char* id;
        int level;
    } cases[] = {{"btn_beginner", 1}, {"btn_ok", 2}, {"btn_pro", 3}};
    for (const auto& c : cases) {
        vantor::SceneStack::globalStack.popToRoot();
        FirstUseScene* scene = vantor::replaceSceneWithoutAnim<FirstUseScene>();
        ASSERT_NE(scene, nullptr);
        harness.advance(1.0);
        ASSERT_TRUE(tapId(scene, c.id)) << c.id;
        EXPECT_EQ(Settings::getInt("skill", 0), c.level) << c.id;
        EXPECT_NE(vantor::SceneStack::globalStack.top(), nullptr) << c.id;
        harness.advance(1.0);
    }
}

}  // namespace
