// The Me screen.
#include "screens/shell/MeScene.h"

#include <algorithm>

#include "daily_events/EventStore.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "framework/FlatButton.h"
#include "framework/InputListeners.h"
#include "framework/NodeHelpers.h"
#include "model/PuzzleStore.h"
#include "model/StatData.h"
#include "screens/shell/BackConfirmDialog.h"
#include "screens/shell/NavigationController.h"
#include "screens/shell/ShellLinks.h"
#include "screens/shell/ShellTheme.h"
#include "services/AdManager.h"
#include "services/Sounds.h"

namespace {

// The first n children of node that are buttons, by position in the child list (null for others).
vantor::FlatButton* buttonChild(engine::Node* node, size_t i) {
    // Null covers a missing parent, too few children and a child of another type, so callers test
    // the result instead of the layout.
    if (!node || i >= node->getChildren().size()) return nullptr;
    return dynamic_cast<vantor::FlatButton*>(node->getChildren()[i]);
}

}  // namespace

MeScene::~MeScene() = default;

// The order matters: the layout comes first because the lookups by id search it, the page index is
// settled before a tab is marked, and main_view gets its size before updateView builds a page to
// that size.
bool MeScene::init(vantor::SceneState* state) {
    if (!vantor::StatefulScene::init(state)) return false;
    buildShellLayout(this, "layout/me_scene.xml");
    vantor::registerKeyboardEvents<MeScene>(this);
    bindHeaderData();

    engine::Node* tabs = vantor::findChildById(this, "btn_tab");
    // Relies on the first three children of "btn_tab" being the page buttons in page order. They
    // are fetched before the highlight joins the same child list, as it could shift the positions.
    vantor::FlatButton* pageTabs[kPageCount] = {buttonChild(tabs, 0), buttonChild(tabs, 1), buttonChild(tabs, 2)};
    // Page 1 loses its tab but stays reachable through init(int) or a record that names it.
    if (pageTabs[1]) pageTabs[1]->setVisible(false);
    if (pageTabs[0]) pageTabs[0]->setPositionX(170);
    if (pageTabs[2]) pageTabs[2]->setPositionX(490);
    for (int i = 0; i < kPageCount; ++i) {
        vantor::FlatButton* tab = pageTabs[i];
        if (!tab) continue;
        tab->addClickEventListener([this, tab, i](engine::Ref*) {
            Sounds::playEffect(Sounds::kEffectClick, false);
            onClickPageTab(tab, i);
        });
    }
    if (tabs && engine::SpriteFrameCache::shared().getSpriteFrameByName("common/tab_blue.png")) {
        tabHighlight_ = engine::Scale9Sprite::createWithSpriteFrameName("common/tab_blue.png", engine::Rect(35, 30, 2, 2));
        // The negative z-order draws the highlight behind the tab buttons, so their text stays
        // readable.
        if (tabHighlight_) tabs->addChild(tabHighlight_, -1);
    }

    auto* navigation = vantor::findChildById<NavigationController>(this, "navigation");
    if (navigation) navigation->setCurrentIndex(2);
    mainView_ = vantor::findChildById(this, "main_view");
    if (mainView_) {
        auto* card = vantor::findChildById(this, "bg_me_card");
        float h = card ? card->getContentSize().height : 0;
        float b = navigation ? navigation->getNavigationSize().height : 0;
        float w = engine::Director::shared().getVisibleSize().width;
        // A card 1000 high and a bar 110 high leave 800 for the pages. Without a card the sum is
        // negative, and the lower bound makes the height 0.
        mainView_->setContentSize(engine::Size(w, std::max(0.0f, h - b - 90)));
        mainView_->setPosition(0, b - 10);
    }

    // The type is checked before the value is read. A record without a usable "pageIndex" leaves
    // the member as it was, which is 0 in a new scene.
    if (state && state->values.is_object() && state->values.contains("pageIndex") &&
        state->values["pageIndex"].is_number_integer()) {
        pageIndex_ = state->values["pageIndex"].get<int>();
    } else if (!state) {
        pageIndex_ = 0;
    }
    // A record from elsewhere may name a page that does not exist.
    pageIndex_ = std::clamp(pageIndex_, 0, kPageCount - 1);

    vantor::FlatButton* tab = pageTabs[pageIndex_];
    if (tab) {
        tab->setTextColor(shellThemeColor("txtBtnBlue"));
        sizeTab(tab);
        // Placed at once here, while a later tap slides it.
        if (tabHighlight_) tabHighlight_->setPosition(tab->getPosition());
    }
    // Remembered so that a tap on the tab already shown is ignored. It may be null when the layout
    // lacks the button; the page is shown all the same.
    currentTab_ = tab;
    updateView(pageIndex_);
    AdManager::shared()->hideBanner();
    // Comes after updateView so that the first page's nodes are already in the tree and fade with
    // the scene.
    vantor::enableCascadeOpacityRecursively(this);
    return true;
}

bool MeScene::init(int eventId) {
    // Set before getState, which copies it into the record that the other init reads back; that is
    // how the screen comes to open on page 1.
    pageIndex_ = 1;
    eventId_ = eventId;
    vantor::SceneState* state = getState();
    if (!init(state)) return false;
    if (auto& focus = shellLinks().focusEndedEvent) focus(getPage(1), eventId);
    // Read by onEnterTransitionDidFinish, which holds the done dialog back until the entry
    // transition is over.
    showEventDone_ = true;
    return true;
}

vantor::SceneState* MeScene::getState() {
    vantor::SceneState* state = vantor::makeState<MeScene>();
    state->values["pageIndex"] = pageIndex_;
    return state;
}

void MeScene::bindHeaderData() {
    engine::Node* header = vantor::findChildById(this, "statistics");
    // The position of a header button is also its Difficulty value, so the layout must keep the
    // buttons in that order.
    for (int i = 0; i < 4; ++i) {
        vantor::FlatButton* button = buttonChild(header, static_cast<size_t>(i));
        if (!button) continue;
        StatData* stats = PuzzleStore::shared()->getStats(static_cast<Difficulty>(i));
        if (auto* label = vantor::findChildById<engine::Label>(button, "label"))
            label->setString(std::to_string(stats ? stats->won : 0));
        if (auto* arrow = vantor::findChildById(button, "arrow")) arrow->setVisible(false);
        button->setCallBack([i] { openStatistics(i); });
    }
}

void MeScene::sizeTab(vantor::FlatButton* tab) {
    // The text width plus 40, but at least 190: a text of 120 gives 160 and is raised to 190, one
    // of 200 gives 240.
    float w = tab->getInstinctSize().width + 40;
    if (w <= 190) w = 190;
    // Taking the highlight's own height gives the button and the highlight behind it the same
    // size.
    float h = tabHighlight_ ? tabHighlight_->getContentSize().height : tab->getContentSize().height;
    tab->setContentSize(engine::Size(w, h));
    if (tabHighlight_) tabHighlight_->setContentSize(engine::Size(w, h));
}

void MeScene::onClickPageTab(vantor::FlatButton* tab, int index) {
    if (tab == currentTab_) return;
    if (currentTab_) currentTab_->setTextColor(shellThemeColor("txtPrimary"));
    tab->setTextColor(shellThemeColor("txtBtnBlue"));
    sizeTab(tab);
    if (tabHighlight_) {
        // Ends a slide still running from an earlier tap, so two moves do not pull the highlight
        // to different tabs.
        tabHighlight_->stopAllActions();
        tabHighlight_->runAction(engine::MoveTo::create(0.08f, tab->getPosition()));
    }
    currentTab_ = tab;
    pageIndex_ = index;
    updateView(index);
}

void MeScene::hideAllPages() {
    for (auto& [index, page] : pages_) page->setVisible(false);
}

engine::Node* MeScene::getPage(int index) const {
    auto it = pages_.find(index);
    return it == pages_.end() ? nullptr : it->second;
}

void MeScene::updateView(int index) {
    // Hiding comes first, so an index outside the range, or a page that cannot be built, leaves
    // the area empty.
    hideAllPages();
    if (engine::Node* page = getPage(index)) {
        page->setVisible(true);
        return;
    }
    if (index < 0 || index >= kPageCount || !mainView_) return;
    engine::Size size = mainView_->getContentSize();
    engine::Node* page = makeMePage(index, size);
    // A failed page is not stored, so the next call for this index tries to build it again.
    if (!page) return;
    mainView_->addChild(page);
    page->setContentSize(size);
    page->setVisible(true);
    // The map merely points at the page, which lives as a child of mainView_. Code that removes a
    // page there must erase its entry here too.
    pages_[index] = page;
}

void MeScene::onEnter() { vantor::StatefulScene::onEnter(); }

void MeScene::onEnterTransitionDidFinish() {
    vantor::StatefulScene::onEnterTransitionDidFinish();
    if (!showEventDone_) return;
    if (auto& done = shellLinks().showEventDone)
        if (SudokuEvent* event = EventStore::shared()->getEventById(eventId_)) done(event, getPage(1));
}

void MeScene::onExit() { vantor::StatefulScene::onExit(); }

void MeScene::onKeyPressed(engine::KeyCode, engine::Event*) {}

void MeScene::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    if (!vantor::isBackKey(code)) return;
    BackConfirmDialog::open();
    // Keeps listeners further along from acting on the same back key press.
    if (event) event->stopPropagation();
}
