// The shell's links and their fallbacks.
#include "screens/shell/ShellLinks.h"

#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "daily_events/SudokuEvent.h"
#include "model/PuzzleStore.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/SettingDialog.h"
#include "screens/shell/StatisticsDialog.h"

// Routes the shell's requests for screens and dialogs through one table of replaceable functions.
// Each opener looks up its entry at call time, runs it and returns, or else does its own fallback.
// The table is created on the first call, so an owner can register during start-up without
// depending on the order of static initialisation.
ShellLinks& shellLinks() {
    static ShellLinks links;
    return links;
}

void openDailyCalendar(const std::string& transition) {
    if (auto& link = shellLinks().openDailyCalendar) {
        link(transition);
        return;
    }
    time_t now = engine::now();
    PuzzleStore* store = PuzzleStore::shared();
    if (store->isDailyDone(now)) return;
    // The fallback uses its own fade; the transition argument reaches only the link.
    openGameScene(store->loadDaily(now), "trans/fade_in", true);
}

void openEventScene(SudokuEvent* event) {
    if (auto& link = shellLinks().openEventScene) {
        link(event);
        return;
    }
    // Nothing is pushed here because the caller has already done it; a second push would duplicate
    // the record.
    if (event) openGameScene(event->getCurrentGame(), "trans/game_enter", false);
}

void showEventTips(SudokuEvent* event, std::function<void()> onClosed) {
    if (auto& link = shellLinks().showEventTips) {
        link(event, std::move(onClosed));
        return;
    }
    // Running the callback at once lets a caller that waits for the dialog to close carry on.
    if (onClosed) onClosed();
}

void openSettings() {
    if (auto& link = shellLinks().openSettings) {
        link();
        return;
    }
    vantor::show<SettingDialog>(0.0f);
}

void openStatistics(int type) {
    if (auto& link = shellLinks().openStatistics) {
        link(type);
        return;
    }
    vantor::show<StatisticsDialog>(type);
}

engine::Node* makeMePage(int page, const engine::Size& size) {
    if (auto& link = shellLinks().makeMePage) return link(page, size);
    engine::Node* node = engine::Node::create();
    // The empty page still takes up the size asked for.
    if (node) node->setContentSize(size);
    return node;
}
