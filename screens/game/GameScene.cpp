// The game screen's building from a game, its scene-stack record, its hooks, the clock, pausing,
// the back action, the theme rebuild and the restart.
//
// Index of this file:
// [SECTION] Building
// [SECTION] Scene stack
// [SECTION] Engine hooks and keys
// [SECTION] Clock and pause
// [SECTION] Back, restart and theme
#include "screens/game/GameScene.h"

#include <algorithm>

#include "achievements/AchvHelper.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "framework/AttributeValues.h"
#include "framework/DialogBase.h"
#include "framework/FlatButton.h"
#include "framework/Format.h"
#include "framework/InputListeners.h"
#include "framework/NodeHelpers.h"
#include "framework/NodeMaker.h"
#include "framework/SceneReplace.h"
#include "framework/SceneStack.h"
#include "framework/ShallowTouches.h"
#include "framework/Strings.h"
#include "model/Difficulty.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/game/CellSprite.h"
#include "screens/game/GameChooser.h"
#include "screens/game/GameFail.h"
#include "screens/game/Metrics.h"
#include "screens/game/WayBack.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/SkinManager.h"
#include "services/AdManager.h"
#include "services/Stats.h"
#include "services/UserBehaviorStore.h"

using nlohmann::json;

namespace {

// Grid line widths when the theme does not give them.
constexpr float kDefaultThinWeight = 2;
constexpr float kDefaultBoldWeight = 4;
constexpr float kDefaultBorderWeight = 4;

// The fallback serves a theme that is no object, lacks the key or holds something other than a
// number there; a width written as the string "3" counts as absent.
float themeNumber(const json& theme, const char* key, float fallback) {
    if (theme.is_object() && theme.contains(key) && theme[key].is_number()) return theme[key].get<float>();
    return fallback;
}

// The callers here test the result before using it, so a layout that lacks an id loses that
// control and not the whole screen; "content" is the exception, and init fails without it.
template <class T = engine::Node>
T* find(engine::Node* root, const char* id) {
    return vantor::findChildById<T>(root, id);
}

}  // namespace

// The coin manager's list holds plain pointers, so an entry that outlived the screen would dangle.
// onExit removes the entry as well; when it is already gone, std::remove returns end() and the
// erase does nothing.
GameScene::~GameScene() {
    auto& list = CoinManager::shared()->listeners;
    list.erase(std::remove(list.begin(), list.end(), static_cast<CoinListener*>(this)), list.end());
}

// dynamic_cast turns both a null running scene and a scene of another class into null, so callers
// have one case to test.
GameScene* GameScene::getCurrent() {
    return dynamic_cast<GameScene*>(engine::Director::shared().getRunningScene());
}

// [SECTION] Building

bool GameScene::init(GameState* game, bool forTheme) {
    // Later code reads game_->puzzle without testing it, which makes this the one check the rest
    // of the screen relies on.
    if (!game || !game->puzzle) return false;
    // The cast selects the overload that takes a scene state. The qualified name matters too: an
    // unqualified call would dispatch to GameScene's own override, which calls back into this
    // function.
    if (!vantor::StatefulScene::init(static_cast<vantor::SceneState*>(nullptr))) return false;
    game_ = game;
    skin_ = SkinManager::shared()->getSkin();
    vantor::makeNodeWithXml(this, "layout/game_scene.xml", skin_->json);
    content_ = find(this, "content");
    if (!content_) {
        engine::log("game screen: layout/game_scene.xml has no node \"content\"");
        return false;
    }
    vantor::registerKeyboardEvents(this);

    // The lookups come before the building steps because those use the results: fixLayout measures
    // from numbers_, and wireButtons attaches its callbacks to these pointers.
    mistakeLabel_ = find<engine::Label>(content_, "label_mistake");
    timeLabel_ = find<engine::Label>(content_, "label_time");
    pencilBtn_ = find<vantor::FlatButton>(content_, "btn_pencil");
    hintBtn_ = find<vantor::FlatButton>(content_, "btn_hint");
    newBtn_ = find<vantor::FlatButton>(content_, "btn_new");
    backBtn_ = find<vantor::FlatButton>(content_, "btn_back");
    statisBtn_ = find<vantor::FlatButton>(content_, "btn_statis");
    themeBtn_ = find<vantor::FlatButton>(content_, "btn_theme");
    setBtn_ = find<vantor::FlatButton>(content_, "btn_set");
    numbers_ = find(content_, "btn_numbers");

    fixLayout();
    drawGrids();
    createCells();
    // createCells stops at the first cell it cannot make, so a short list means failure. The check
    // stands before the update calls, which redraw the cells, and getCell also refuses to index an
    // incomplete list.
    if (cells_.size() != kCellCount) {
        engine::log("game screen: the board's cells cannot be made");
        return false;
    }
    updateCells();
    updateLife();
    updateNumbers();
    updateHintBtn();
    if (!forTheme) showCellEnterAnim();

    // restored_ is set by the scene-stack init before it calls this one, so a screen re-created
    // from its record neither reports an enter or resume event nor hides its board for the
    // tutorial.
    if (!restored_) {
        if (isTutorialStart()) {
            for (CellSprite* cell : cells_) cell->setOpacity(0);
            hideOperatingUI();
        }
        json params = {{"d", ::getName(game_->puzzle->difficulty)}};
        // The event is sent for games without a date, in step with kindSuffix, where a date
        // outranks an event.
        if (game_->date == 0 && game_->event != 0) params["event"] = game_->event;
        Stats::onEvent((game_->isNew() ? "Game_enter_" : "Game_resume_") + kindSuffix(), params);
    }
    showTitle();
    wireButtons();
    startTimer();
    // A step of 0 leaves the elapsed time alone but fills the time label now; the scheduled tick
    // would first do so a second later.
    update(0);

    if (game_->tutorial) {
        AdManager::shared()->hideBanner();
    } else {
        AdManager::shared()->showBanner();
        AdManager::shared()->show(kAdUnitEnterGame);
    }
    if (!forTheme) UserBehaviorStore::shared()->beginSudoku(*game_);
    vantor::enableCascadeOpacityRecursively(this);
    return true;
}

// Places the groups around the board, which is 9 rows of 80, or 720 high. If the top-left cell's
// origin has y 900, top is 980, bottom 260 and rowEdge 900. The tutorial's pad must be moved
// before padTop is read from its position, or the controls would be placed for the old spot.
void GameScene::fixLayout() {
    Metrics* metrics = Metrics::shared();
    // The lower-left corner of the top-left cell gives the board's left edge and its top.
    const engine::Vec2 topLeft = metrics->getCellOrigin(IVec2(0, 0));
    const float left = topLeft.x, top = topLeft.y + 80;
    const float bottom = top - 720;
    const float rowEdge = top - 80;
    const float height = engine::Director::shared().getVisibleSize().height;

    if (auto* pauseBg = find(content_, "pause_bg")) pauseBg->setPosition(left, bottom);
    // Halfway between rowEdge and the top of the visible area: with rowEdge 900 and height 1280
    // this gives 1090.
    if (auto* hud = find(content_, "info_hud")) hud->setPositionY(rowEdge + (height - rowEdge) * 0.5f);
    if (auto* info = find(content_, "info_container")) info->setPositionY(rowEdge + 92);
    if (numbers_ && game_->tutorial) numbers_->setPositionY(vantor::getSafeAreaRect().origin.y + 138);

    float padTop;
    if (numbers_) {
        padTop = numbers_->getPositionY() + numbers_->getAnchorPoint().y * numbers_->getContentSize().height;
    } else {
        const engine::Rect& safe = vantor::getSafeAreaRect();
        padTop = safe.origin.y + safe.size.height;
    }
    if (auto* controls = find(content_, "btn_container")) controls->setPositionY((padTop + 110 + bottom) * 0.5f);
}

// Draws thin lines first and the box and border lines second, so the heavier ones cover the thin
// ones they coincide with. The weights are full line widths and are halved for drawSegment, so a
// weight of 4 is passed as 2.
void GameScene::drawGrids() {
    const json& theme = skin_->json;
    auto* grid = engine::DrawNode::create(2);
    grid->setName("grid_container");
    content_->addChild(grid, 21);

    const engine::Vec2 topLeft = Metrics::shared()->getCellOrigin(IVec2(0, 0));
    const float left = topLeft.x, top = topLeft.y + 80;
    // Mirrors the left margin, which assumes a board centred in the visible width: with left 24
    // and width 768, right is 744 and the board is 720 wide.
    const float right = engine::Director::shared().getVisibleSize().width - left;
    const float thin = themeNumber(theme, "gridThinWeight", kDefaultThinWeight);
    const float bold = themeNumber(theme, "gridBoldWeight", kDefaultBoldWeight);
    const float border = themeNumber(theme, "gridBorderWeight", kDefaultBorderWeight);
    const engine::Color4F thinColor(vantor::getColor(theme, "gridThinColor"));
    const engine::Color4F boldColor(vantor::getColor(theme, "gridBoldColor"));
    const engine::Color4F borderColor(vantor::getColor(theme, "gridBorderColor"));

    for (int i = 1; i <= 8; ++i)
        grid->drawSegment({left, top - 80.0f * i}, {right, top - 80.0f * i}, thin / 2, thinColor);
    for (int j = 1; j <= 8; ++j)
        grid->drawSegment({left + 80.0f * j, top}, {left + 80.0f * j, top - 720}, thin / 2, thinColor);
    // Visits 0, 3, 6 and 9: the first and last take the border's width and colour, 3 and 6 the
    // bold ones over the thin lines already there.
    for (int i = 0; i <= 9; i += 3) {
        const bool edge = i == 0 || i == 9;
        grid->drawSegment({left + 1, top - 80.0f * i}, {right - 1, top - 80.0f * i}, (edge ? border : bold) / 2,
                          edge ? borderColor : boldColor);
    }
    for (int j = 0; j <= 9; j += 3) {
        const bool edge = j == 0 || j == 9;
        grid->drawSegment({left + 80.0f * j, top - 1}, {left + 80.0f * j, top - 720 + 1}, (edge ? border : bold) / 2,
                          edge ? borderColor : boldColor);
    }
}

// Fills cells_ row by row, so the cell at x 2, y 1 gets index 11. getCell looks cells up through
// cellIndex and showCellEnterAnim derives the row from the index, so changing the loop order would
// break both.
void GameScene::createCells() {
    Metrics* metrics = Metrics::shared();
    cells_.clear();
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            CellSprite* cell = vantor::make<CellSprite>(content_, skin_);
            if (!cell) return;
            cell->setPosition(metrics->getCellCenter(IVec2(x, y)));
            cells_.push_back(cell);
            // A number of 0 means the puzzle gives no digit here, and the cell is left without a
            // fixed one.
            if (int given = game_->puzzle->getNumber(IVec2(x, y))) cell->setFix(given);
        }
    }
}

void GameScene::showCellEnterAnim() {
    // The integer division i / 9 is the row, so the nine cells of a row share one value: 0.5 for
    // the top row, rising by 0.05 a row to 0.9 for the bottom one.
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) cells_[i]->showInitAnimation(0.5f + 0.05f * (i / 9));
}

// Asked twice: init hides the board and controls on it, and onEnterTransitionDidFinish starts the
// tutorial on it. The update(0) in init adds nothing to elapsed, so it does not change the answer.
bool GameScene::isTutorialStart() const { return game_->tutorial && game_->isNew() && !(game_->elapsed > 0); }

// The order decides for a game that has both a date and an event: it is "daily". The result
// becomes part of the event names, so changing a word here renames the reported events.
std::string GameScene::kindSuffix() const {
    if (game_->date > 0) return "daily";
    if (game_->event != 0) return "event";
    return "normal";
}

json GameScene::flowParams() const {
    return {{"d", ::getName(game_->puzzle->difficulty)},
            {"lifePv", game_->lifePv},
            {"hintPv", game_->hintPv},
            {"duration", static_cast<int>(game_->elapsed)}};
}

// Tests the date before the event, as kindSuffix does. The event branch sets just the title and
// leaves the new and back buttons as the layout made them.
void GameScene::showTitle() {
    auto* title = find<engine::Label>(content_, "label_difficulty");
    if (game_->date > 0) {
        if (title) title->setString(game_->getDateName());
        if (newBtn_) newBtn_->setVisible(false);
        if (backBtn_) backBtn_->setVisible(true);
    } else if (game_->event != 0) {
        if (title) title->setString(vantor::L_STR("Event"));
    } else {
        if (title) title->setString(::getName(game_->puzzle->difficulty));
        if (newBtn_) newBtn_->setVisible(true);
        // The back button stays: it is the way from a classic game to the home screen.
        if (backBtn_) backBtn_->setVisible(true);
    }
}

// pauseGame does not save, so the handlers for a new game and for the theme save first. The new,
// statistics, theme and settings buttons move onto the pause overlay and keep these callbacks
// there; pressed while paused, their pauseGame call returns at once and the dialog still opens.
void GameScene::wireButtons() {
    if (setBtn_) setBtn_->setCallBack([this] {
            pauseGame();
            openSettings();
        });
    if (auto* pause = find<vantor::FlatButton>(content_, "btn_pause")) pause->setCallBack([this] { pauseGame(); });
    if (newBtn_) newBtn_->setCallBack([this] {
            PuzzleStore::shared()->saveGame(game_.get());
            pauseGame();
            if (auto* menu = vantor::show<GameChooser>(0.0f)) (void)menu;
        });
    if (backBtn_) backBtn_->setCallBack([this] { onClickBackButton(); });
    if (statisBtn_) statisBtn_->setCallBack([this] {
            pauseGame();
            openStatistics();
        });
    if (themeBtn_) themeBtn_->setCallBack([this] {
            PuzzleStore::shared()->saveGame(game_.get());
            pauseGame();
            openThemeChooser();
        });
    if (hintBtn_) hintBtn_->setCallBack([this] { onHintClick(); });

    const engine::Color4B clear(255, 255, 255, 0);
    if (auto* eraser = find<vantor::FlatButton>(content_, "btn_eraser")) {
        eraser->setBackgroundColor(clear, clear);
        eraser->addTouchEventListener([this](engine::Ref* s, engine::ui::Widget::TouchEventType t) { onEraserTouch(s, t); });
    }
    if (pencilBtn_) {
        pencilBtn_->setBackgroundColor(clear, clear);
        pencilBtn_->addTouchEventListener([this](engine::Ref* s, engine::ui::Widget::TouchEventType t) { onPencilTouch(s, t); });
    }
    if (auto* badge = find(content_, "lebel_pencil")) badge->setVisible(false);

    if (!numbers_) return;
    const auto& pad = numbers_->getChildren();
    // The digit comes from the child's position, not from its label: child 0 is 1 and child 8 is
    // 9. A child that is no FlatButton is skipped but still uses up its digit, so the pad's child
    // order in the layout must stay.
    for (int i = 0; i < 9 && i < static_cast<int>(pad.size()); ++i) {
        auto* button = dynamic_cast<vantor::FlatButton*>(pad[i]);
        if (!button) continue;
        const int digit = i + 1;
        // The entry plays its own sound, so the pad does not add the button click.
        button->addClickEventListener([this, digit](engine::Ref*) {
            // The entry is applied first and reported second. fillCell returns nothing, so the
            // press is reported whatever came of it.
            fillCell(digit);
            UserBehaviorStore::shared()->onAction(UserBehavior::kNumber, {{"number", digit}});
        });
    }
}

void GameScene::showOperatingUI() {
    for (const char* id : {"info_hud", "info_container", "btn_container"}) {
        if (auto* group = find(content_, id)) {
            // FadeIn raises the opacity over 0.3 s, so the group is set to 0 first; otherwise it
            // would appear at full strength at once.
            group->setVisible(true);
            group->setOpacity(0);
            group->runAction(engine::FadeIn::create(0.3f));
        }
    }
}

void GameScene::hideOperatingUI() {
    for (const char* id : {"info_hud", "info_container", "btn_container"})
        if (auto* group = find(content_, id)) group->setVisible(false);
}

CellSprite* GameScene::getCell(IVec2 cell) {
    // The size test covers a board that is still being built or could not be completed, where the
    // index might lie past the end.
    if (!isOnBoard(cell) || cells_.size() != kCellCount) return nullptr;
    return cells_[cellIndex(cell)];
}

// The button's selected state is the one place the mode is kept; without a pencil button notes
// count as off.
bool GameScene::isNotesOn() const { return pencilBtn_ && pencilBtn_->isSelected(); }

// [SECTION] Scene stack

GameState* GameScene::gameToRestore(GameState* recorded) {
    if (!recorded || !recorded->puzzle) {
        // A record without a game cannot be shown again; a new game of the last chosen level
        // takes its place.
        engine::log("game screen: record without a game, starting a new one");
        // The clamp keeps a stored level inside the four values cast to Difficulty below: 7
        // becomes 3 and -1 becomes 0.
        int level = std::clamp(Settings::getInt(Settings::kUsetCurrentLevel, 0), 0, 3);
        return PuzzleStore::shared()->newGame(static_cast<Difficulty>(level));
    }
    if (recorded->isDone() || recorded->isFailure()) return PuzzleStore::shared()->newGame(recorded->puzzle->difficulty);
    return recorded;
}

bool GameScene::init(vantor::SceneState* state) {
    // A missing state and a state without a game both arrive as null, and gameToRestore replaces
    // them. If it too has nothing to give, the init below returns false on the null game.
    GameState* game = gameToRestore(state ? state->objects.get<GameState>("state") : nullptr);
    // Must be set before the next call, because that init reads it to decide whether to report the
    // game as entered.
    restored_ = true;
    if (!init(game, false)) return false;
    // Runs after the build because pencilBtn_ is found there. json::value throws on anything but
    // an object, hence the is_object test before it; a record without the key counts as notes off.
    if (state && state->values.is_object() && state->values.value("isNodeOn", 0) == 1 && pencilBtn_) {
        if (auto* icon = find(pencilBtn_, "ic_pencil")) icon->setContentSize({icon->getContentSize().width, 110});
        toggleNotes();
    }
    return true;
}

vantor::SceneState* GameScene::getState() {
    vantor::SceneState* state = vantor::makeState<GameScene>();
    state->objects.insert("state", game_.get());
    // The key and the values 1 and 0 are what the scene-stack init reads back, so both places must
    // change together.
    state->values["isNodeOn"] = isNotesOn() ? 1 : 0;
    return state;
}

// [SECTION] Engine hooks and keys

void GameScene::onEnter() {
    vantor::StatefulScene::onEnter();
    // Both exit hooks set this flag; a screen that returns to the stage has to clear it before
    // dialogs ask isLeavingStage.
    leavingStage_ = false;
    auto& list = CoinManager::shared()->listeners;
    // The search keeps a screen that is already listed from being added again, which would make it
    // hear each coin change twice.
    if (std::find(list.begin(), list.end(), static_cast<CoinListener*>(this)) == list.end()) list.push_back(this);
    // A new touch listener is made at each enter and dropped again in onExit, so repeated visits
    // do not pile up listeners.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::shared().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
}

void GameScene::onEnterTransitionDidFinish() {
    vantor::StatefulScene::onEnterTransitionDidFinish();
    // A failed game that was left without counting the loss comes back to its failed dialog.
    if (game_->isFailure() && !game_->isDone() && !game_->failureRecorded) {
        // The search by name prevents a second failed dialog over one that is still open when the
        // screen enters again. The return keeps the free-hint offer from opening on top of it.
        if (!vantor::findChildById<GameFail>(this, GameFail::kName)) showGameFailure();
        return;
    }
    if (isTutorialStart()) startTutorial();
    else if (!game_->tutorial) offerFreeHint();
}

void GameScene::onExit() {
    leavingStage_ = true;
    // Finished and failed games are left out, so leaving the screen does not store them again as
    // the game in progress.
    if (!game_->isDone() && !game_->isFailure()) PuzzleStore::shared()->saveGame(game_.get());
    engine::Director::shared().getEventDispatcher()->removeEventListenersForTarget(this);
    auto& list = CoinManager::shared()->listeners;
    list.erase(std::remove(list.begin(), list.end(), static_cast<CoinListener*>(this)), list.end());
    vantor::StatefulScene::onExit();
}

void GameScene::onExitTransitionDidStart() {
    leavingStage_ = true;
    if (won_) {
        for (const char* id : {"ptc_highlight", "ptc_cup_round"})
            if (auto* particles = find(this, id)) particles->removeFromParent();
    }
    vantor::StatefulScene::onExitTransitionDidStart();
    // Stops the clock as soon as the transition starts, along with whatever else is scheduled on
    // this node, so the time spent fading out is not added to the game.
    unscheduleAllCallbacks();
}

void GameScene::onKeyPressed(engine::KeyCode, engine::Event*) {}

void GameScene::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    // Other keys return before stopPropagation and so stay available to other listeners.
    if (!vantor::isBackKey(code)) return;
    vantor::enableCascadeOpacityRecursively(this);
    onClickBackCallBack();
    // The press has been used up; stopping it keeps listeners further along from acting on the
    // same back key.
    if (event) event->stopPropagation();
}

// [SECTION] Clock and pause

void GameScene::startTimer() {
    // pauseGame removes this schedule and resumeGame sets it again through here. Time is added on
    // a tick alone, so the part of a second between the last tick and a pause is not counted.
    schedule([this](float dt) { update(dt); }, 1.0f, "update");
}

void GameScene::update(float dt) {
    // Elapsed time keeps its fraction while the label shows whole seconds: 75.9 reads 01:15.
    // Minutes do not roll over into hours, so 3725 s reads 62:05.
    game_->elapsed += dt;
    const int t = static_cast<int>(game_->elapsed);
    if (timeLabel_) timeLabel_->setString(vantor::format("%02d:%02d", t / 60, t % 60));
}

void GameScene::saveState() { PuzzleStore::shared()->saveGame(game_.get()); }

void GameScene::pauseGame() {
    // The overlay itself marks the paused state, found by its name, so several handlers can ask
    // for a pause without stacking overlays.
    if (getChildByName(kPauseOverlayName) || game_->isDone() || game_->isFailure()) return;
    unscheduleAllCallbacks();
    for (CellSprite* cell : cells_) cell->setVisible(false);

    auto* overlay = vantor::make<vantor::ShallowTouches>(nullptr);
    if (!overlay) return;
    overlay->setName(kPauseOverlayName);
    overlay->setCascadeOpacityEnabled(true);
    overlay->swallowBackKey = false;
    addChild(overlay, 499);
    if (auto* icon = vantor::spriteFromName("game/btn_pause.png")) {
        icon->setPosition(content_->convertToWorldSpace(Metrics::shared()->getCellCenter(IVec2(4, 4))));
        overlay->addChild(icon);
    }
    pausedButtons_.clear();
    // These buttons are lifted onto the overlay to stay usable while the game is paused. The
    // parent is noted before the move, because afterwards getParent would return the overlay.
    // Buttons that are missing or detached are skipped.
    for (vantor::FlatButton* button : {newBtn_, statisBtn_, themeBtn_, setBtn_}) {
        if (!button || !button->getParent()) continue;
        pausedButtons_.push_back({button, button->getParent()});
        vantor::resetParent(button, overlay);
    }
    overlay->tapCallback = [this, overlay] {
        // Comes before the overlay is removed, since it moves the borrowed buttons back; the other
        // way round they would leave the scene together with the overlay.
        resumeGame();
        // The overlay is inside its own touch handler: it leaves the scene now and is freed
        // with the frame's release pool.
        overlay->retain();
        overlay->autorelease();
        overlay->removeFromParent();
    };
}

// Leaves the overlay's removal to the caller. Until it is gone, pauseGame still finds it by name
// and does nothing.
void GameScene::resumeGame() {
    for (CellSprite* cell : cells_) cell->setVisible(true);
    // Each button goes back under the node it was taken from.
    for (auto& [button, parent] : pausedButtons_) vantor::resetParent(button, parent);
    pausedButtons_.clear();
    startTimer();
}

// [SECTION] Back, restart and theme

void GameScene::onClickBackCallBack() {
    PuzzleStore::shared()->saveGame(game_.get());
    // Does nothing if the game is paused or over already, so the back key also works from the
    // pause overlay.
    pauseGame();
    const json params = flowParams();
    if (game_->date > 0) {
        Stats::onEvent("Game_cancel_daily", params);
        // The daily branch really leaves the game, so it closes the recording; the other branch
        // just opens a prompt, after which the game may go on.
        UserBehaviorStore::shared()->endSudoku();
        goBackToOpener();
    } else {
        Stats::onEvent("Game_cancel_normal", params);
        openQuitPrompt();
    }
}

void GameScene::onClickBackButton() {
    if (game_->date > 0) {
        onClickBackCallBack();
        return;
    }
    // Outside daily games the button leads home, the one way from here to the home, daily and Me
    // screens; the back key keeps the quit prompt.
    PuzzleStore::shared()->saveGame(game_.get());
    Stats::onEvent("Game_cancel_normal", flowParams());
    HomeScene::openFromGame();
}

void GameScene::restart() {
    // The loss is counted and reported from the old game before restartGame is called, so the
    // event carries the time, mistakes and hints of the game that was played. A solved game skips
    // this step and is not counted as lost.
    if (!game_->isDone()) {
        UserBehaviorStore::shared()->endSudoku();
        // A game whose loss was counted already (the failed dialog's "New Game") is not counted
        // or reported a second time.
        if (PuzzleStore::shared()->saveFailure(game_.get())) Stats::onEvent("Game_fail_" + kindSuffix(), flowParams());
    }
    GameState* game = PuzzleStore::shared()->restartGame(game_.get());
    // The new screen is built by init(game, false), which plays the cells' enter animation and
    // opens a new recording.
    vantor::replaceSceneWithAnim<GameScene>("trans/game_enter", game, false);
}

// Passes the same game with forTheme true, so the new screen carries on with its progress and the
// recording already open. The new screen takes its own reference in game_, which keeps the game
// alive after this one is freed.
void GameScene::restartBySkin() { vantor::replaceSceneWithAnim<GameScene>("trans/fade_in", game_.get(), true); }
