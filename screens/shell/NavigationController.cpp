// The tab bar.
#include "screens/shell/NavigationController.h"

#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneReplace.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/MeScene.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/ShellLinks.h"
#include "screens/shell/ShellTheme.h"
#include "services/Stats.h"

namespace {

// Builds the bar from its layout, ties each button to a scene change and paints the selected tab.
// A table entry joins a button's id to its two pictures, and its position in the table is the tab
// index used by onTab and setCurrentIndex. A tap does not repaint this bar: it replaces the scene,
// and the new screen selects its own tab, as MeScene does with index 2.
struct Tab {
    const char* button;
    const char* selected;
    const char* unselected;
};

// The order must match the cases in onTab: home 0, daily 1, me 2.
constexpr Tab kTabs[3] = {
    {"btn_home", "navigation/nav_home_fill.png", "navigation/nav_home_line.png"},
    {"btn_daily", "navigation/nav_daily_fill.png", "navigation/nav_daily_line.png"},
    {"btn_me", "navigation/nav_me_fill.png", "navigation/nav_me_line.png"},
};

}  // namespace

NavigationController::~NavigationController() { AchvHelper::shared()->unregisterClaimedListener(this); }

bool NavigationController::init() {
    if (!engine::Node::init()) return false;
    content_ = buildShellLayout(this, "layout/navigation_controller.xml");
    // The bar is as big as its content, so layouts can align it like any node.
    if (content_) setContentSize(content_->getContentSize());
    for (int i = 0; i < 3; ++i)
        if (auto* button = vantor::findChildById<vantor::FlatButton>(content_, kTabs[i].button))
            button->setCallBack([this, i] { onTab(i); });
    AchvHelper::shared()->registerClaimedListener(this);
    return true;
}

void NavigationController::onEnter() { engine::Node::onEnter(); }

void NavigationController::onExit() {
    engine::Node::onExit();
    // The destructor unregisters again, so the helper meets a second call for a bar that has been
    // on the stage.
    AchvHelper::shared()->unregisterClaimedListener(this);
}

void NavigationController::onTab(int index) {
    if (index == currentIndex_) return;
    switch (index) {
        case 0:
            vantor::replaceSceneWithoutAnim<HomeScene>();
            break;
        case 1:
            openDailyCalendar("");
            break;
        case 2:
            vantor::replaceSceneWithoutAnim<MeScene>();
            Stats::onEvent("Statistics_me_click");
            break;
    }
}

void NavigationController::setCurrentIndex(int index) {
    // A new bar starts at index 0, so selecting 0 on it paints nothing and the home tab keeps its
    // look from the layout.
    if (index == currentIndex_) return;
    auto paint = [this](int i, bool selected) {
        // An index outside 0 to 2 has no button to paint but is still stored: -1 turns the old tab
        // grey and leaves none selected.
        if (i < 0 || i > 2) return;
        auto* button = vantor::findChildById<vantor::FlatButton>(this, kTabs[i].button);
        if (!button) return;
        engine::Color4B color = shellThemeColor(selected ? "txtBlue" : "txtSecondary");
        button->setIcon(selected ? kTabs[i].selected : kTabs[i].unselected, "");
        button->setIconColor(color);
        button->setTextColor(color);
    };
    // Going from 0 to 2 gives "btn_home" its line picture and "btn_me" its filled one. The old
    // index is needed here, so it is overwritten last.
    paint(currentIndex_, false);
    paint(index, true);
    currentIndex_ = index;
}

engine::Size NavigationController::getNavigationSize() const {
    return content_ ? content_->getContentSize() : engine::Size();
}

void NavigationController::onClaimedAchvReceived() {}

void NavigationController::updateAchvRedPoint() {}
