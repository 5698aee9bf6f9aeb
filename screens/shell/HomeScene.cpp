// The home screen.
//
// Index of this file:
// [SECTION] Building
// [SECTION] Continue and new game
// [SECTION] Daily card
// [SECTION] Event card and its countdown
// [SECTION] Mascot
// [SECTION] Stage and keys
#include "screens/shell/HomeScene.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "achievements/AchvHelper.h"
#include "daily_events/EventStore.h"
#include "daily_events/SudokuEvent.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CircularProgress.h"
#include "framework/Dates.h"
#include "framework/FlatButton.h"
#include "framework/FontHooks.h"
#include "framework/Format.h"
#include "framework/InputListeners.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneReplace.h"
#include "framework/SceneStack.h"
#include "framework/SpineAnimation.h"
#include "framework/Strings.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/shell/BackConfirmDialog.h"
#include "screens/shell/NavigationController.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/ShellLinks.h"
#include "screens/shell/ShellTheme.h"
#include "services/AdManager.h"
#include "services/Plumo.h"
#include "services/VantorAd.h"

namespace {

// Runs the home screen: init fills the cards and buttons from the puzzle store and the event
// store, and the callbacks lead on to games, menus and dialogs. The current event drives the event
// card, whose one-second tick refreshes countdown_ and moves the event to its next phase when time
// runs out. After the tips dialog the card is bound again, which starts a new tick. The mascot
// runs on separate timers, started on entering the stage and stopped on leaving it. Timers and
// listeners hold the scene, so they must be cleared before it goes.
constexpr const char* kRandomAnimationKeys[6] = {"spineHomeLoading", "spineHomeHappy",      "spineHomeBlink",
                                                 "spineHomeSleepy",  "spineHomeLookAround", "spineHomeFeelGood"};

using vantor::findChildById;

// A missing label is ignored, so callers need not check what the layout holds.
void setLabel(engine::Node* root, const char* id, const std::string& text) {
    if (auto* label = findChildById<engine::Label>(root, id)) label->setString(text);
}

using vantor::showNode;

}  // namespace

// [SECTION] Building

HomeScene::~HomeScene() {
    // The listener captures this scene and would call into a destroyed object if the skeleton
    // outlived it.
    if (sudoku_ && sudoku_->skeleton) sudoku_->skeleton->setCompleteListener(nullptr);
}

bool HomeScene::init(vantor::SceneState* state) {
    if (!vantor::StatefulScene::init(state)) return false;
    buildShellLayout(this, "layout/home_scene.xml");
    vantor::registerKeyboardEvents<HomeScene>(this);
    sudoku_ = findChildById<vantor::SpineAnimation>(this, "anim_sudoku");

    if (auto* button = findChildById<vantor::FlatButton>(this, "btn_setting")) button->setCallBack([] { openSettings(); });
    if (auto* button = findChildById<vantor::FlatButton>(this, "btn_continue")) {
        button->setCallBack([] {
            PuzzleStore* store = PuzzleStore::shared();
            GameState* game = store->loadDraftGame();
            // With no saved game (gone since the screen was built) a new one of the current level
            // opens instead of an empty screen.
            if (!game) game = store->newGame(static_cast<Difficulty>(Settings::getInt(Settings::kUsetCurrentLevel, 0)));
            openGameScene(game, "trans/game_enter", true);
        });
    }
    if (auto* button = findChildById<vantor::FlatButton>(this, "btn_new")) button->setCallBack([] { openNewGameMenu(); });

    bindDailyCard();
    updateBtnState();
    cancelAllEventNotif();

    // Announcing comes before binding because bindEventCard styles the card by the event's state.
    // announcedNow_ carries the news to onEnterTransitionDidFinish, which opens the tips.
    currentEvent_ = EventStore::shared()->getCurrentEvent();
    if (currentEvent_) {
        if (currentEvent_->getState() == SudokuEvent::kNotAnnounced && currentEvent_->isReadyToAnnounce()) {
            EventStore::shared()->announceEvent(currentEvent_);
            announcedNow_ = true;
        }
        bindEventCard();
    }
    updateCardState();
    if (auto* navigation = findChildById<NavigationController>(this, "navigation")) navigation->setCurrentIndex(0);
    vantor::VantorAd::loadAndShow();
    AdManager::shared()->hideBanner();
    // The walk covers the nodes that exist now, so it comes after the layout is built and the
    // cards are bound.
    vantor::enableCascadeOpacityRecursively(this);
    return true;
}

vantor::SceneState* HomeScene::getState() { return vantor::makeState<HomeScene>(); }

HomeScene* HomeScene::openFromGame() {
    auto& stack = vantor::SceneStack::globalStack;
    // A stack of splash, game and home records shrinks to the splash's alone; a stack of one or
    // none is left as it is. The reference keeps the root record alive between leaving the stack
    // and being pushed again.
    if (stack.size() > 1) {
        engine::RefPtr<vantor::SceneState> root(stack.popToRoot());
        stack.push(root.get());
    }
    return vantor::replaceSceneWithAnim<HomeScene>("trans/fade_in");
}

void HomeScene::cancelAllEventNotif() {
    // The identifier has the event number above the low 16 bits and 2 in them: event 1 gives 65538
    // and event 5 gives 327682. It must match the number used when the notification was set.
    for (int event = 1; event <= 5; ++event) plumo::cancelNotification(event * 65536 + 2);
}

// [SECTION] Continue and new game

void HomeScene::updateBtnState() {
    auto* continueButton = findChildById<vantor::FlatButton>(this, "btn_continue");
    if (GameState* game = PuzzleStore::shared()->loadDraftGame()) {
        // Fractions of a second are dropped, and minutes do not roll over into hours: 3725 s reads
        // 62:05.
        int t = static_cast<int>(game->elapsed);
        std::string text = vantor::format("%02d:%02d", t / 60, t % 60) + " - " + ::getName(game->puzzle->difficulty);
        setLabel(continueButton ? continueButton : static_cast<engine::Node*>(this), "label_desc", text);
        return;
    }
    // With nothing to continue, the new game button moves to the place of the hidden one and takes
    // the blue background with the text colour that goes with it.
    showNode(continueButton, false);
    if (auto* newButton = findChildById<vantor::FlatButton>(this, "btn_new")) {
        if (continueButton) newButton->setPositionY(continueButton->getPositionY());
        newButton->setBackground("common/btn_blue.png", engine::Rect(60, 50, 5, 8));
        newButton->setTextColor(shellThemeColor("btnBlueTextColor"));
    }
}

// [SECTION] Daily card

void HomeScene::bindDailyCard() {
    // One reading of the clock serves the date label, the progress checks and the callback, so a
    // card built before midnight still opens the day it shows.
    time_t now = engine::now();
    char date[40] = {0};
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%b %0d", &local);
    auto* card = findChildById<vantor::FlatButton>(this, "daily_card");
    // When the layout has no card the lookups below search the whole scene, so the date and
    // progress are still filled in.
    engine::Node* root = card ? static_cast<engine::Node*>(card) : this;
    setLabel(root, "label_date", date);
    if (auto* play = findChildById<vantor::FlatButton>(root, "btn_daily_play")) play->setEnabled(false);

    PuzzleStore* store = PuzzleStore::shared();
    auto* progress = findChildById<vantor::CircularProgress>(root, "progress");
    std::string text;
    // A solved day is tested first, so it shows the star and "More" whatever the progress check
    // would say.
    bool done = store->isDailyDone(now);
    if (done) {
        showNode(progress, false);
        text = vantor::L_STR("More");
        if (auto* star = findChildById<engine::Sprite>(root, "ic_star")) star->setSpriteFrame("home/icon_star_on_card_done.png");
    } else if (store->isDailyInProgress(now)) {
        if (progress) progress->setProgress(store->loadDaily(now)->getProgress());
        text = vantor::L_STR("Continue");
    } else {
        if (progress) progress->setProgress(0);
        text = vantor::L_STR("Play");
    }
    if (!card) return;
    card->setText(text, 0);
    // Both values are copied at bind time: a day solved later counts as done here only after the
    // card is bound again.
    card->setCallBack([now, done] {
        if (done) {
            // The calendar is the place for a solved day; without one the card stays put.
            if (!shellLinks().openDailyCalendar) return;
            // The record is taken while this scene is still the running one, so it must precede
            // the call that opens the calendar.
            pushRunningSceneState();
            openDailyCalendar("trans/fade_in_without_navigation");
            return;
        }
        openGameScene(PuzzleStore::shared()->loadDaily(now), "trans/fade_in", true);
    });
}

// [SECTION] Event card and its countdown

void HomeScene::bindEventCard() {
    SudokuEvent* event = currentEvent_;
    if (!event) return;
    auto* card = findChildById<vantor::FlatButton>(this, "event_card");
    engine::Node* root = card ? static_cast<engine::Node*>(card) : this;
    setLabel(this, "event_name", vantor::L_STR(event->name));
    if (auto* sign = findChildById<engine::Sprite>(root, "ic_sign")) sign->setSpriteFrame(event->icon);
    auto* play = findChildById<engine::ui::Widget>(root, "btn_event_play");
    if (play) play->setEnabled(false);
    // The ribbon starts hidden and is shown again below only for an announced event.
    auto* ribbon = findChildById(root, "ic_ribbon");
    showNode(ribbon, false);
    auto* timeLabel = findChildById<engine::Label>(this, "time_label");
    auto* timeIcon = findChildById<engine::Sprite>(this, "time_icon");
    // Gives the clock's icon and label one look and the same height. It captures locals by
    // reference, so it must not be kept beyond this call.
    auto style = [&](const char* icon, engine::Color4B color, float y, bool bold, float size) {
        if (timeIcon) {
            timeIcon->setSpriteFrame(icon);
            timeIcon->setPositionY(y);
        }
        if (!timeLabel) return;
        timeLabel->setTextColor(color);
        timeLabel->setPositionY(y);
        if (shouldUseTTF()) {
            // The configuration is read, changed and set back, so that the fields not named here
            // keep their values.
            engine::TTFConfig config = timeLabel->getTTFConfig();
            config.fontFilePath = bold ? defaultBoldFontName() : defaultFontName();
            config.fontSize = size;
            timeLabel->setTTFConfig(config);
        } else {
            timeLabel->setSystemFontName(bold ? defaultSystemBoldFont() : defaultSystemFont());
            timeLabel->setSystemFontSize(size);
        }
    };
    // The countdown's colours come from the theme: the light card's near-black and dark blue
    // could not be read on the dark theme's card. A theme without them keeps the light ones.
    auto clockColor = [](const char* key, engine::Color4B light) {
        return shellTheme().is_object() && shellTheme().contains(key) ? shellThemeColor(key) : light;
    };
    // Just two states choose a look and a countdown; in another state the clock keeps its layout
    // style and countdown_ its former value.
    int state = event->getState();
    if (state == SudokuEvent::kAnnounced) {
        showNode(play, false);
        showNode(ribbon, true);
        showNode(findChildById(root, "time_start"), true);
        style("timer_on_card_2.png", clockColor("eventCardAnnounceClockColor", engine::Color4B(1, 1, 1, 255)), 115, true, 28);
        countdown_ = event->getAnnounceCD();
    } else if (state == SudokuEvent::kRunning) {
        showNode(play, true);
        showNode(ribbon, false);
        showNode(findChildById(root, "time_start"), false);
        style("timer_on_card.png", clockColor("eventCardClockColor", engine::Color4B(19, 41, 77, 255)), 160, false, 20);
        countdown_ = event->getDurationCD();
    }
    // A phase that has already run out shows zero for now; the next tick reads the event again,
    // finds the negative value and moves the event on.
    if (countdown_ < 0) countdown_ = 0;
    updateEventClockTime(countdown_);
    if (card) {
        // The state is read at the tap, not at binding, because the tick may have started or
        // expired the event since then.
        card->setCallBack([event] {
            int s = event->getState();
            if (s == SudokuEvent::kRunning) {
                pushRunningSceneState();
                openEventScene(event);
            } else if (s == SudokuEvent::kAnnounced) {
                showEventTips(event, nullptr);
            }
        });
    }
    schedule([this](float) { onTick(); }, 1.0f, "update");
}

void HomeScene::updateEventClockTime(long seconds) {
    auto* timeLabel = findChildById<engine::Label>(this, "time_label");
    auto* timeIcon = findChildById<engine::Sprite>(this, "time_icon");
    // The text is set before anything is measured, because the positions below depend on the
    // label's new width.
    if (timeLabel) timeLabel->setString(vantor::formatDuration(static_cast<int>(seconds)));
    auto* card = findChildById(this, "event_card");
    if (!card || !timeLabel || !timeIcon) return;
    float w = card->getContentSize().width;
    float i = timeIcon->getContentSize().width;
    float l = timeLabel->getContentSize().width;
    // The row of icon, gap of 5 and text is centred on the card: with a card of 300, an icon of 20
    // and a text of 80 it is 105 wide, starts at 97.5 and puts the icon at 107.5.
    timeIcon->setPositionX(w / 2 - (i + l + 5) / 2 + i / 2);
    timeLabel->setPositionX(timeIcon->getPositionX() + i + l / 2);
}

void HomeScene::updateCardState() {
    float w = getContentSize().width;
    auto* eventCard = findChildById(this, "event_card");
    auto* dailyCard = findChildById(this, "daily_card");
    // No event at all counts the same as one not yet announced. On a scene 750 wide the daily card
    // then stands at 375, otherwise at 215 to leave room beside it.
    bool showEvent = currentEvent_ && currentEvent_->getState() != SudokuEvent::kNotAnnounced;
    showNode(eventCard, showEvent);
    if (dailyCard) dailyCard->setPositionX(showEvent ? w / 2 - 160 : w / 2);
}

void HomeScene::update(float) { onTick(); }

void HomeScene::onTick() {
    SudokuEvent* event = currentEvent_;
    if (!event) {
        unscheduleAllCallbacks();
        return;
    }
    // The countdown is read from the event on each tick rather than counted down here, so late or
    // lost ticks do not add up to an error.
    int state = event->getState();
    if (state == SudokuEvent::kAnnounced) countdown_ = event->getAnnounceCD();
    else if (state == SudokuEvent::kRunning) countdown_ = event->getDurationCD();
    // Zero is still shown as a time; the phase ends only below zero.
    if (countdown_ >= 0) {
        updateEventClockTime(countdown_);
        return;
    }
    // An announced event whose wait is over starts, and a running one whose time is up expires.
    if (state == SudokuEvent::kAnnounced) EventStore::shared()->startEvent(event);
    else if (state == SudokuEvent::kRunning) EventStore::shared()->expireEvent(event);
    // Every timer stops before the tips dialog opens: closing it binds the card again, which
    // starts a new tick.
    unscheduleAllCallbacks();
    // On closing, the current event is fetched again, since the old one may no longer be it. Only
    // an announced or running event gets its card bound; updateCardState then shows or hides the
    // card to match.
    showEventTips(event, [this] {
        currentEvent_ = EventStore::shared()->getCurrentEvent();
        if (currentEvent_ && currentEvent_->getState() != SudokuEvent::kNotAnnounced) bindEventCard();
        updateCardState();
    });
}

// [SECTION] Mascot

void HomeScene::startSudokuAnimation() {
    // The still animation at the end of this method starts at once. The completion listener is
    // installed only after the 6 s wait, so the end of the still animation before then does not
    // set off a random one.
    scheduleOnce(
        [this](float) {
            playRandomAnimation(1);
            if (sudoku_ && sudoku_->skeleton) {
                sudoku_->skeleton->setCompleteListener([this](const engine::SkeletonAnimation::TrackEntry&) {
                    // The cast drops the fraction, giving whole seconds: a random value of 0.3
                    // makes 6.6 and so 6, while 0.7 makes 7.4 and so 7. The animation played after
                    // this wait completes in turn and schedules the next.
                    float delay = static_cast<float>(static_cast<int>(6 + 2 * engine::randomReal()));
                    scheduleOnce([this](float) { playRandomAnimation(1000); }, delay, "random_play");
                });
            }
        },
        6.0f, "random_animation");
    if (sudoku_) sudoku_->setAnimation(1, shellThemeString("spineHomeStill"), false);
}

void HomeScene::playRandomAnimation(int track) {
    std::vector<std::string> names;
    for (const char* key : kRandomAnimationKeys) names.push_back(shellThemeString(key));
    // The bounds 0 and 5 belong to the six entries of kRandomAnimationKeys and must change with
    // them.
    const std::string& name = names[static_cast<size_t>(engine::randomInt(0, 5))];
    if (sudoku_) sudoku_->setAnimation(track, name, false);
}

// [SECTION] Stage and keys

void HomeScene::onEnter() {
    vantor::StatefulScene::onEnter();
    startSudokuAnimation();
}

void HomeScene::onEnterTransitionDidFinish() {
    vantor::StatefulScene::onEnterTransitionDidFinish();
    if (auto* spine = findChildById(this, "spine_sudoku")) spine->setCascadeOpacityEnabled(true);
    // The tips wait for the transition to end, and are left out if the announced phase has no time
    // left.
    if (announcedNow_ && currentEvent_ && currentEvent_->getAnnounceCD() > 0) showEventTips(currentEvent_, nullptr);
    AchvHelper::shared()->showLoginAchvIfAny();
}

void HomeScene::onExit() {
    // Timers and the listener hold this scene, so both are cleared before the base class takes it
    // off the stage; onEnter sets the mascot's up again.
    unscheduleAllCallbacks();
    if (sudoku_ && sudoku_->skeleton) sudoku_->skeleton->setCompleteListener(nullptr);
    vantor::StatefulScene::onExit();
}

// Nothing happens on the press; the back key acts on its release.
void HomeScene::onKeyPressed(engine::KeyCode, engine::Event*) {}

void HomeScene::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    if (!vantor::isBackKey(code)) return;
    BackConfirmDialog::open();
    // Stopping the event keeps listeners further down from acting on the same key release.
    if (event) event->stopPropagation();
}
