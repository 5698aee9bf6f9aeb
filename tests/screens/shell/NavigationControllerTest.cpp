// The tab bar: the tabs' looks, the scenes each tab opens, the scene stack left alone, and the
// claimed-achievement listener.
#include "screens/shell/NavigationController.h"

#include <gtest/gtest.h>

#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneReplace.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/MeScene.h"
#include "screens/shell/ShellTheme.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

class NavigationControllerTest : public shell_test::ShellTest {
protected:
    vantor::FlatButton* tab(engine::Node* root, const char* id) {
        return vantor::findChildById<vantor::FlatButton>(root, id);
    }
    NavigationController* bar() {
        return vantor::findChildById<NavigationController>(harness.runningScene(), "navigation");
    }
};

TEST_F(NavigationControllerTest, SelectingATabRepaintsTheOldAndTheNewTab) {
    NavigationController* nav = vantor::create<NavigationController>();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->getCurrentIndex(), 0);
    EXPECT_GT(nav->getNavigationSize().height, 0);
    // Index 0 is the layout's own look: nothing changes.
    nav->setCurrentIndex(0);
    EXPECT_EQ(tab(nav, "btn_home")->getIconName(), "navigation/nav_home_fill.png");

    nav->setCurrentIndex(2);
    EXPECT_EQ(tab(nav, "btn_home")->getIconName(), "navigation/nav_home_line.png");
    EXPECT_EQ(tab(nav, "btn_home")->getLabel()->getTextColor(), shellThemeColor("txtSecondary"));
    EXPECT_EQ(tab(nav, "btn_me")->getIconName(), "navigation/nav_me_fill.png");
    EXPECT_EQ(tab(nav, "btn_me")->getLabel()->getTextColor(), shellThemeColor("txtBlue"));
    nav->setCurrentIndex(2);
    EXPECT_EQ(tab(nav, "btn_me")->getIconName(), "navigation/nav_me_fill.png");
    EXPECT_EQ(nav->getCurrentIndex(), 2);
}

TEST_F(NavigationControllerTest, TabsReplaceTheSceneAtOnceAndLeaveTheSceneStack) {
    vantor::SceneStack::globalStack.push(vantor::makeState<HomeScene>());
    harness.runScene(vantor::createScene<HomeScene>());
    harness.stepFrame();
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->getCurrentIndex(), 0);

    // The selected tab does nothing.
    tapNode(tab(bar(), "btn_home"));
    harness.stepFrame();
    EXPECT_NE(running<HomeScene>(), nullptr);

    // Me: a new Me screen at once, with its event.
    java->clear();
    ASSERT_TRUE(tapNode(tab(bar(), "btn_me")));
    harness.stepFrame();
    ASSERT_NE(running<MeScene>(), nullptr);
    EXPECT_EQ(countEvent("Statistics_me_click"), 1);
    EXPECT_EQ(bar()->getCurrentIndex(), 2);
    tapNode(tab(bar(), "btn_me"));
    harness.stepFrame();
    EXPECT_EQ(countEvent("Statistics_me_click"), 1);

    // Home again from the Me screen.
    ASSERT_TRUE(tapNode(tab(bar(), "btn_home")));
    harness.stepFrame();
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(vantor::SceneStack::globalStack.size(), 1u);
}

TEST_F(NavigationControllerTest, DailyTabUsesTheCalendarLinkWithoutATransition) {
    std::vector<std::string> opened;
    shellLinks().openDailyCalendar = [&opened](const std::string& transition) { opened.push_back(transition); };
    harness.runScene(vantor::createScene<HomeScene>());
    harness.stepFrame();
    ASSERT_TRUE(tapNode(tab(bar(), "btn_daily")));
    EXPECT_EQ(opened, std::vector<std::string>{""});
}

TEST_F(NavigationControllerTest, BarThatNeverEnteredTheStageLeavesNoListenerBehind) {
    struct Counter : AchvListener {
        void onClaimedAchvReceived() override { ++calls; }
        int calls = 0;
    } counter;
    AchvHelper::shared()->registerClaimedListener(&counter);
    {
        // Built and dropped without ever being on the stage.
        engine::RefPtr<NavigationController> nav(vantor::create<NavigationController>());
        ASSERT_NE(nav.get(), nullptr);
        engine::ReleasePool::shared().drain();
    }
    // A dispatch after the bar is gone must not reach a dead listener.
    AchvHelper::shared()->dispatchListener();
    EXPECT_EQ(counter.calls, 1);
    AchvHelper::shared()->unregisterClaimedListener(&counter);
}

}  // namespace
