// The app shell's screens: the splash, the home screen with and without a saved game and in each
// event state, the Me screen on its two shown pages, and the quit dialog over the home screen.
#include "daily_events/EventStore.h"
#include "daily_events/SudokuEvent.h"
#include "engine/scene/Director.h"
#include "framework/StatefulScene.h"
#include "model/GameState.h"
#include "model/PuzzleStore.h"
#include "screens/shell/BackConfirmDialog.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/MeScene.h"
#include "screens/shell/SplashScene.h"
#include "tools/screens/ScreenProfile.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

using screens_tool::freshProfile;

// Call after freshProfile, which deletes the saved drafts and reloads the store. The 754 seconds
// make 12 min 34 s of play.
void saveClassicGame() {
    GameState* game = PuzzleStore::shared()->newGame(kMedium);
    game->elapsed = 754;
    PuzzleStore::shared()->saveGame(game);
}

// Takes each event through announced, started and expired with no level won, so none is left for
// the home screen to show.
void endEveryEvent() {
    for (const auto& event : EventStore::shared()->getEvents()) screens_tool::endedEvent(event->id, 0);
}

// Does nothing when the store has no current event; otherwise announces and starts it with no
// level won.
void startFirstEvent() {
    if (SudokuEvent* event = EventStore::shared()->getCurrentEvent()) screens_tool::startedEvent(event->id, 0);
}

// No event is started or ended here, so the event card shows the state a new profile gives it.
engine::Scene* homeWithGameAndAnnouncedEvent() {
    freshProfile();
    saveClassicGame();
    return vantor::createScene<HomeScene>();
}

engine::Scene* homeWithoutGameAndRunningEvent() {
    freshProfile();
    startFirstEvent();
    return vantor::createScene<HomeScene>();
}

engine::Scene* homeWithoutEvent() {
    freshProfile();
    saveClassicGame();
    endEveryEvent();
    return vantor::createScene<HomeScene>();
}

engine::Scene* splash() {
    freshProfile();
    return vantor::createScene<SplashScene>();
}

// The wins are set on the store's records in memory and not saved here. They must follow
// freshProfile, whose reload would discard them.
engine::Scene* meOnPage(int page) {
    freshProfile();
    PuzzleStore::shared()->getStats(kEasy)->won = 14;
    PuzzleStore::shared()->getStats(kMedium)->won = 6;
    PuzzleStore::shared()->getStats(kHard)->won = 2;
    vantor::SceneState* state = vantor::makeState<MeScene>();
    // The page is chosen through the scene's saved state, which restore() reads as it rebuilds the
    // scene.
    state->values["pageIndex"] = page;
    return state->restore();
}

engine::Scene* quitDialog() {
    freshProfile();
    saveClassicGame();
    endEveryEvent();
    engine::Scene* home = vantor::createScene<HomeScene>();
    if (!home) return nullptr;
    // The home scene has to be running before the dialog opens over it. The 0.1 s gives it 6
    // frames first, and buildAndSettle then finds it running and only steps the entry's own 0.5 s,
    // 30 frames.
    engine::Director::shared().runWithScene(home);
    screens_tool::settle(0.1f);
    BackConfirmDialog::open();
    return home;
}

// Only the functions are stored at program start; each runs when its screen is rendered. Every one
// begins with freshProfile, so a screen looks the same whichever screens were drawn before it.
const screens_tool::ScreenRegistration kShellScreens({
    {"splash", "the splash: mascot and title", splash, 1.0f},
    {"home_game_event_announced", "home: continue a saved game, an announced event counting down to its start",
     homeWithGameAndAnnouncedEvent, 1.0f},
    {"home_nogame_event_running", "home: no saved game (new game in its place), a running event",
     homeWithoutGameAndRunningEvent, 1.0f},
    {"home_no_event", "home: a saved game and no event card", homeWithoutEvent, 1.0f},
    {"me_achievements", "the Me screen on its first page", [] { return meOnPage(0); }, 0.5f},
    {"me_cups", "the Me screen on the monthly cups page", [] { return meOnPage(2); }, 0.5f},
    {"quit_dialog", "the quit dialog over the home screen", quitDialog, 0.5f},
});

}  // namespace
