// The failed dialog's buttons, the revive reward and the failure analytics.
#include "screens/game/GameFail.h"

#include "engine/base/Log.h"
#include "framework/FlatButton.h"
#include "framework/InputListeners.h"
#include "framework/NodeHelpers.h"
#include "framework/NodeMaker.h"
#include "framework/Strings.h"
#include "model/Difficulty.h"
#include "model/GameState.h"
#include "model/PuzzleStore.h"
#include "screens/game/GameChooser.h"
#include "screens/game/GameScene.h"
#include "screens/game/WayBack.h"
#include "screens/shell/SkinManager.h"
#include "services/Stats.h"
#include "services/UserBehaviorStore.h"

using nlohmann::json;

namespace {

enum class Kind { kDaily, kEvent, kClassic };

// The date is tested first, so a game with both a date and an event counts as daily. A null game
// counts as classic.
Kind kindOf(const GameState* game) {
    if (game && game->date >= 1) return Kind::kDaily;
    if (game && game->event != 0) return Kind::kEvent;
    return Kind::kClassic;
}

}  // namespace

// Repeats the removal of onExit(), so that the ads manager keeps no pointer to a destroyed dialog.
GameFail::~GameFail() { AdManager::shared()->removeListener(this); }

void GameFail::makeContent() {
    setName(kName);
    // The reference keeps the failed game alive for the saving done by the next button, even if
    // the screen moves on to another game. restart() and the reward ask the running screen
    // instead.
    game_ = getCurrentGame();
    content = makeNodeWithSkin(nullptr, "layout/game_fail.xml");
    if (!content) {
        engine::log("failed dialog: layout/game_fail.xml cannot be built");
        content = engine::Node::create();
    }
    auto* video = vantor::findChildById<vantor::FlatButton>(content, "btn_video");
    auto* again = vantor::findChildById<vantor::FlatButton>(content, "btn_restart");
    auto* next = vantor::findChildById<vantor::FlatButton>(content, "btn_next");
    if (again) again->setCallBack([this] { restart(); });
    if (next) {
        // One button serves three kinds of game, so its text and its action are always set
        // together. A missing button is skipped.
        switch (kindOf(game_.get())) {
        case Kind::kDaily:
            next->setText(vantor::L_STR("Calendar"), 0);
            next->setCallBack([this] { onCalendarClick(); });
            break;
        case Kind::kEvent:
            next->setText(vantor::L_STR("Home"), 0);
            next->setCallBack([this] { onHomeClick(); });
            break;
        case Kind::kClassic:
            next->setText(vantor::L_STR("New Game"), 0);
            next->setCallBack([this] { onNewGameClick(); });
            break;
        }
    }
    // The revival itself, and its record, wait for the video's reward (onRewardReceived).
    if (video) video->setCallBack([] { AdManager::shared()->show(kAdUnitRevive); });
    Stats::onEvent("Ad_revive_show");
}

void GameFail::onEnter() {
    vantor::DialogBase::onEnter();
    AdManager::shared()->addListener(this);
}

void GameFail::onExit() {
    AdManager::shared()->removeListener(this);
    vantor::DialogBase::onExit();
}

// Other keys are let through untouched. Stopping the back key here also keeps it from listeners
// further down the line, such as the screen below.
void GameFail::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    if (!vantor::isBackKey(code)) return;
    if (event) event->stopPropagation();
}

// A dialog that is already closing ignores the reward, so a second one cannot take back another
// mistake. With no game screen running, nothing is recorded and the dialog stays open.
void GameFail::onRewardReceived(kAdUnit unit) {
    if (unit != kAdUnitRevive || isDismissing()) return;
    GameState* game = getCurrentGame();
    if (!game) return;
    game->secondChance();
    UserBehaviorStore::shared()->onAction(UserBehavior::kSecondChance, nullptr);
    dismiss();
}

GameState* GameFail::getCurrentGame() const {
    GameScene* screen = GameScene::getCurrent();
    return screen ? screen->getGame() : nullptr;
}

void GameFail::restart() {
    dismiss();
    if (GameScene* screen = GameScene::getCurrent()) screen->restart();
}

// Uses the game kept by makeContent() and falls back to the running screen's game when none was
// kept; without a game or its puzzle no event is sent. The kind completes the event name, as in
// "Game_fail_daily", and the duration drops its fraction: 95.8 seconds are sent as 95.
void GameFail::logFailEvent() {
    GameState* game = game_ ? game_.get() : getCurrentGame();
    if (!game || !game->puzzle) return;
    const json params = {{"d", ::getName(game->puzzle->difficulty)},
                         {"lifePv", game->lifePv},
                         {"hintPv", game->hintPv},
                         {"duration", static_cast<int>(game->elapsed)}};
    const char* kind = kindOf(game) == Kind::kDaily ? "daily" : kindOf(game) == Kind::kEvent ? "event" : "normal";
    Stats::onEvent(std::string("Game_fail_") + kind, params);
}

void GameFail::onCalendarClick() {
    if (isDismissing()) return;
    // Makes opacity changes of the dialog reach its children, so that the whole dialog can fade
    // and not just its own node.
    vantor::enableCascadeOpacityRecursively(this);
    dismiss();
    // The play record is ended and the game saved before the scene is left, so the stored state is
    // up to date when another screen takes over.
    UserBehaviorStore::shared()->endSudoku();
    // No loss is counted: the failed game stays the day's game in progress, mistakes and all.
    if (game_) PuzzleStore::shared()->saveGame(game_.get());
    popSceneOrHome("trans/fade_in");
    Stats::onEvent("Daily_revive_calender_click");
}

void GameFail::onHomeClick() {
    // No loss is counted: the failed level stays the event's game in progress as it is.
    if (game_) PuzzleStore::shared()->saveGame(game_.get());
    popToRootOrHome();
}

// Unlike the calendar and home buttons, this one records the game as a failure, before the menu
// opens. The dialog stays in place below the menu until the menu reports back.
void GameFail::onNewGameClick() {
    if (isDismissing()) return;
    if (game_) PuzzleStore::shared()->saveFailure(game_.get());
    if (auto* menu = vantor::show<GameChooser>(0.0f)) {
        // The callback owns a reference, so the dialog still exists whenever the menu calls. It
        // ignores the reported number: closing the menu without a choice (1) closes this dialog
        // just as starting a game (0) does.
        engine::RefPtr<GameFail> self(this);
        menu->setCallback([self](int) {
            vantor::enableCascadeOpacityRecursively(self.get());
            self->dismiss();
        });
    }
    Stats::onEvent("Revive_new_game_click");
}
