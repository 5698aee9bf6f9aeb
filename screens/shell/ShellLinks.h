// The shell's ways into screens and dialogs that other parts of the game own (the daily calendar,
// the event screen and its tips dialog, the settings and statistics dialogs, the Me screen's
// pages). Each owner fills its entry at start-up; an empty entry has the fallback described here.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}
class SudokuEvent;

struct ShellLinks {
    // Replaces the running scene by the daily calendar behind the transition ("" for none).
    // Empty: today's daily challenge opens in the game screen, the running scene's record pushed
    // so that its back action returns; nothing when today's challenge is already solved.
    std::function<void(const std::string& transition)> openDailyCalendar;
    // Replaces the running scene by the event screen of the event (the running scene's record is
    // pushed by the caller). Empty: the event's next level opens in the game screen.
    std::function<void(SudokuEvent* event)> openEventScene;
    // Opens the event tips dialog over the running scene; onClosed (may be empty) runs when it
    // closes. Empty: no dialog, and onClosed runs at once.
    std::function<void(SudokuEvent* event, std::function<void()> onClosed)> showEventTips;
    // Opens the settings dialog over the running scene. Empty: the shell's settings dialog.
    std::function<void()> openSettings;
    // Opens the statistics dialog on the tab of a difficulty (0 to 3). Empty: the shell's
    // statistics dialog.
    std::function<void(int type)> openStatistics;
    // Builds page 0 (achievements), 1 (ended events) or 2 (monthly cups) of the Me screen at that
    // size, autoreleased; null when it cannot be built. Empty: an empty node.
    std::function<engine::Node*(int page, const engine::Size& size)> makeMePage;
    // Scrolls the ended-events page to the row of an event. Empty: the page stays as it is.
    std::function<void(engine::Node* page, int eventId)> focusEndedEvent;
    // Opens the done dialog of an ended event from its row on the ended-events page. Empty: nothing.
    std::function<void(SudokuEvent* event, engine::Node* page)> showEventDone;
};

// The links of the process.
ShellLinks& shellLinks();

// Each runs its link, or the fallback above when the link is empty.
void openDailyCalendar(const std::string& transition);
void openEventScene(SudokuEvent* event);
void showEventTips(SudokuEvent* event, std::function<void()> onClosed);
void openSettings();
void openStatistics(int type);
engine::Node* makeMePage(int page, const engine::Size& size);
