// A player's hands and eyes for the whole-game journey: the real app delegate on the game's own
// assets, headless, driven only by taps on what is on screen and by the back key, and read only
// through what is on screen (labels, visible nodes) and what is saved on disk.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "model/IVec2.h"
#include "screens/shell/AppDelegate.h"
#include "tests/screens/shell/ShellTestSupport.h"

class GameScene;

namespace journey {

class JourneyTest : public shell_test::ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the app as a new process would (the delegate's launch sequence).
    void launch();
    // Ends this process as the quit dialog does and starts a new one on the same files.
    void relaunch();

    // The running scene as T, after at most `seconds` of frames; null when it never came.
    template <class T>
    T* waitFor(double seconds = 5) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (auto* s = dynamic_cast<T*>(engine::Director::shared().getRunningScene())) return s;
            harness.stepFrame();
        }
        return dynamic_cast<T*>(engine::Director::shared().getRunningScene());
    }

    // The topmost visible node with that id on the running scene (dialogs first), or null.
    engine::Node* find(const std::string& id) const;
    // The text of the label (or of the button's title) with that id; "" when there is none.
    std::string textOf(const std::string& id) const;
    // Taps the middle of the visible node with that id; fails the test when there is none.
    void tap(const std::string& id);
    // The topmost visible label (a button's title included) that reads text, or null.
    engine::Node* findText(const std::string& text) const;
    // Taps the middle of the topmost visible label that reads text; fails the test when none does.
    void tapText(const std::string& text);
    // The texts of the visible labels under node, in drawing order.
    std::vector<std::string> textsIn(engine::Node* node) const;
    // Taps the middle of a node on screen.
    void tapAt(engine::Node* node);
    // Waits out the achievement toast and collects the reward the Me screen's guide points at.
    void clearAchievementPrompts();
    // Waits for the toast of new achievements to leave the screen.
    void waitOutAchievementToast();
    // With the Me screen's reward guide up: taps the diamond on the tile its hand points at, then
    // the reward dialog's Collect, and waits for the diamonds' flight. The count the dialog
    // showed; -1 when there was no guide or no dialog.
    int collectGuidedReward();
    // Opens the new-game menu with `opener` (home's New Game, a won dialog's Next) and starts a
    // game with the menu's button `level`: the new game screen, or null when none came.
    GameScene* startNewGame(const std::string& opener, const std::string& level);
    // Taps a board cell of the running game screen.
    void tapCell(IVec2 cell);
    // Enters a digit in a cell with two taps: the cell, then the pad's digit.
    void enter(IVec2 cell, int digit);
    // The game of the running game screen (what the board shows).
    GameScene* game() const;
    // Plays every open cell of the running game right with taps, one after another.
    void playToTheEnd();
    // Closes the event tips card when the home screen opened one.
    void closeEventTips();
    // Taps the close button of a dialog when one is up.
    void closeDialog(const std::string& closeId);
    // From the game screen through home, Me (both its pages), the calendar, the event screen,
    // settings and the statistics dialog back to the game screen, with taps and the back key only.
    void roundTrip();
    // Event listeners registered with the director's dispatcher.
    size_t liveListenerCount() const;
    // The process's resident memory in KiB (0 when it cannot be read).
    static long residentKiB();
    // The C allocator's bytes in use, in KiB: what is alive, without the freed pages the
    // allocator keeps (-1 where it cannot tell).
    static long heapInUseKiB();
    // The simulated rewarded video the Java side plays: started, shown, watched to its end, closed.
    void watchTheVideo();
    // The first open cell and a wrong digit for it (one the answer is not).
    IVec2 firstOpenCell() const;

    std::unique_ptr<AppDelegate> app;
};

}  // namespace journey
