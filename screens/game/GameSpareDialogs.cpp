// The game screen's back dialog and life note.
#include "screens/game/GameSpareDialogs.h"

#include "engine/base/Log.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneStack.h"
#include "framework/SceneState.h"
#include "framework/Strings.h"
#include "screens/game/GameScene.h"
#include "screens/game/WayBack.h"
#include "screens/shell/SkinManager.h"

namespace {

// The layout, or an empty node (with a log line) when it cannot be built.
engine::Node* buildContent(const std::string& file, const char* who) {
    // Returning an empty node keeps content non-null: the lookups by id then find nothing, the
    // buttons are skipped and the dialog can still be shown.
    engine::Node* node = makeNodeWithSkin(nullptr, file);
    if (node) return node;
    engine::log("%s: %s could not be built", who, file.c_str());
    return engine::Node::create();
}

// Whether the record on top of the scene stack is the calendar's (a non-zero "dailyDate").
bool calendarBelow() {
    vantor::SceneState* top = vantor::SceneStack::globalStack.top();
    if (!top || !top->values.is_object()) return false;
    // The number check must precede get<double>(), which throws on a JSON value of another type
    // such as a string.
    const auto it = top->values.find("dailyDate");
    return it != top->values.end() && it->is_number() && it->get<double>() != 0;
}

}  // namespace

GameBackDialog::~GameBackDialog() = default;

void GameBackDialog::makeContent() {
    // The reference is counted, so the screen object stays alive as long as the dialog holds it.
    game_ = GameScene::getCurrent();
    content = buildContent("layout/game_back_dialog.xml", "GameBackDialog");
    dismissOnBack = true;
    if (auto* close = vantor::findChildById<vantor::FlatButton>(content, "btn_close"))
        close->setCallBack([this] { dismiss(); });
    if (auto* restart = vantor::findChildById<vantor::FlatButton>(content, "btn_restart"))
        restart->setCallBack([this] {
            dismiss();
            GameScene* game = getGameScene();
            // The screen may have left the stage since the dialog was built, in which case there
            // is nothing to restart.
            if (game && game->isRunning()) game->restart();
        });
    if (auto* back = vantor::findChildById<vantor::FlatButton>(content, "btn_back")) {
        // Only the label is settled now; where the button leads is decided by popSceneOrHome() at
        // the moment of the click.
        back->setText(vantor::L_STR(calendarBelow() ? "Calendar" : "Home"));
        back->setCallBack([this] {
            dismiss();
            popSceneOrHome("trans/fade_in");
        });
    }
}

// Purely informative: it reads no game state, and both ways out just dismiss it.
void GameLifeIntro::makeContent() {
    content = buildContent("layout/life_intro_dialog.xml", "GameLifeIntro");
    dismissOnBack = true;
    if (auto* ok = vantor::findChildById<vantor::FlatButton>(content, "btn_ok")) ok->setCallBack([this] { dismiss(); });
}
