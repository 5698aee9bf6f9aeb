// The daily challenge's dialogs.
#include "daily_events/DailyDialogs.h"

#include "daily_events/DailyScene.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "framework/Dates.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/NodeMaker.h"
#include "framework/SceneReplace.h"
#include "model/GameState.h"
#include "model/PuzzleStore.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/SkinManager.h"

namespace {

// The dialog's content from a layout; an empty node when the layout cannot be read, so that the
// dialog still has one.
engine::Node* contentOf(engine::Node* built) { return built ? built : engine::Node::create(); }

void onButton(engine::Node* content, const char* id, std::function<void()> callback) {
    if (auto* button = vantor::findChildById<vantor::FlatButton>(content, id)) button->setCallBack(std::move(callback));
}

}  // namespace

// [SECTION] Continue or restart

bool DailyContinueDialog::init(long date) {
    date_ = date;
    return vantor::DialogBase::init(0.0f);
}

void DailyContinueDialog::makeContent() {
    content = contentOf(makeNodeWithSkin(nullptr, "layout/daily_scene_continue.xml"));
    dismissOnBack = true;
    onButton(content, "btn_close", [this] { dismiss(); });
    onButton(content, "btn_continue", [this] {
        dismiss();
        openGameScene(PuzzleStore::shared()->loadDaily(static_cast<time_t>(date_)), "trans/game_enter", true);
    });
    onButton(content, "btn_restart", [this] {
        dismiss();
        GameState* game = PuzzleStore::shared()->loadDaily(static_cast<time_t>(date_));
        // Back to the givens, with time, mistakes and hints cleared; saved as the day's game.
        if (game) game->reset();
        openGameScene(game, "trans/game_enter", true);
    });
}

// [SECTION] First visit and month done

void FirstDailyDialog::makeContent() {
    content = contentOf(makeNodeWithSkin(nullptr, "layout/daily_scene_first.xml"));
    dismissOnBack = true;
    onButton(content, "btn_close", [this] { dismiss(); });
}

void MonthDoneDialog::makeContent() {
    content = contentOf(makeNodeWithSkin(nullptr, "layout/daily_scene_dialog.xml"));
    dismissOnBack = true;
    onButton(content, "btn_close", [this] { dismiss(); });
}

void MonthDoneDialog::setDateOfCup(int month) {
    if (auto* label = vantor::findChildById<engine::Label>(content, "label_date")) label->setString(vantor::getMonthName(month));
}

// [SECTION] Lead to the calendar

void DailyLeadDialog::makeContent() {
    content = contentOf(vantor::makeNodeWithXml(nullptr, "layout/daily_lead_dialog.xml", static_cast<const nlohmann::json*>(nullptr)));
    onButton(content, "btn_play", [this] {
        pushRunningSceneState();
        vantor::replaceSceneWithAnim<DailyScene>("trans/fade_in");
        dismiss();
    });
    onButton(content, "btn_cancel", [this] { dismiss(); });
}
