// The Me screen: games won per difficulty (each opening the statistics dialog), page tabs over
// pages built on first use (achievements, ended events, monthly cups), and the tab bar.
#pragma once

#include <map>

#include "engine/input/Event.h"
#include "framework/StatefulScene.h"

namespace engine {
class Scale9Sprite;
}
namespace vantor {
class FlatButton;
}

class MeScene : public vantor::StatefulScene {
public:
    // The pages: 0 achievements, 1 ended events (its tab hidden), 2 monthly cups.
    static constexpr int kPageCount = 3;

    MeScene() = default;
    ~MeScene() override;

    void onEnter() override;
    // Opens the done dialog of the event given to init(int), when there is one.
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    using vantor::StatefulScene::init;
    // Builds the screen on the record's "pageIndex" (0 without a record or key; clamped to the
    // pages that exist). False only when the scene cannot be made.
    bool init(vantor::SceneState* state) override;
    // Opens on page 1 scrolled to the event, whose done dialog shows after the entry transition.
    bool init(int eventId);
    // A record with "pageIndex".
    vantor::SceneState* getState() override;
    void onKeyPressed(engine::KeyCode code, engine::Event* event);
    // The back key opens the quit dialog.
    void onKeyReleased(engine::KeyCode code, engine::Event* event);

    // The won counts of the four difficulties in the header.
    void bindHeaderData();
    // Shows page index, building it on first use.
    void updateView(int index);
    // Selects a page tab and its page.
    void onClickPageTab(vantor::FlatButton* tab, int index);
    // Hides every page built so far.
    void hideAllPages();

    int getPageIndex() const { return pageIndex_; }
    // The page built for index, or null.
    engine::Node* getPage(int index) const;
    engine::Scale9Sprite* getTabHighlight() const { return tabHighlight_; }

private:
    void sizeTab(vantor::FlatButton* tab);

    engine::Node* mainView_ = nullptr;
    std::map<int, engine::Node*> pages_;
    engine::Scale9Sprite* tabHighlight_ = nullptr;
    vantor::FlatButton* currentTab_ = nullptr;
    int pageIndex_ = 0;
    bool showEventDone_ = false;
    int eventId_ = 0;
};
