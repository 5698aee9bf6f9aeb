// The tutorial overlay at its first step, at the row step and at its last step, and the replay of
// a recorded game half-way through.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/StatefulScene.h"
#include "model/PuzzleStore.h"
#include "screens/game/GameGuide.h"
#include "screens/game/GameRecordPlay.h"
#include "screens/game/GameScene.h"
#include "services/UserBehavior.h"
#include "tools/screens/GameScreenRun.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

// Opens the tutorial game as the splash does and lets the overlay start.
GameScene* runTutorial() {
    // The cells' enter animation ends before the steps are played.
    return screens_tool::runGame(PuzzleStore::shared()->newTutorialGame(), 1.5f);
}

// Plays the overlay's steps up to the given one as the player's taps would.
engine::Scene* buildTutorialAt(int step) {
    GameScene* screen = runTutorial();
    GameGuide* guide = screen ? screen->getGuide() : nullptr;
    if (!guide) return screen;
    struct Entry {
        IVec2 cell;
        int digit;
    };
    const Entry entries[] = {{GameGuide::kBoxCell, GameGuide::kBoxDigit},
                             {GameGuide::kRowCell, GameGuide::kRowDigit},
                             {GameGuide::kColumnCell, GameGuide::kColumnDigit}};
    if (step >= 1) guide->showStep1();
    for (int i = 0; i < 3 && step > 2 * i + 1; ++i) {
        screens_tool::settle(1.0f);
        screen->getGame()->setSelectedCell(entries[i].cell);
        screen->updateCells();
        if (i == 0) guide->showStep2();
        else if (i == 1) guide->showStep4();
        else guide->showStep6();
        if (step == 2 * i + 2) break;
        guide->fillNumber(entries[i].cell, entries[i].digit);
        screen->updateCells();
        if (i == 0) guide->showStep3();
        else if (i == 1) guide->showStep5();
        else guide->showStep7();
    }
    return screen;
}

engine::Scene* buildTutorial0() { return buildTutorialAt(0); }
engine::Scene* buildTutorial3() { return buildTutorialAt(3); }
engine::Scene* buildTutorial7() { return buildTutorialAt(7); }

// A recording of a Medium game: a dozen cells chosen and filled, the notes switched on and off,
// and one wrong digit erased, about a second apart.
nlohmann::json recordedGame() {
    engine::RefPtr<GameState> game = PuzzleStore::shared()->newGame(kMedium);
    UserBehvPack pack;
    pack.state = *game;
    pack.startTime = 1767225600;
    auto add = [&pack](UserBehavior::UserAction action, nlohmann::json params) {
        UserBehavior b(action, std::move(params));
        b.setDuration(900);
        pack.userBehavior.push_back(b);
    };
    int filled = 0;
    for (int i = 0; i < kCellCount && filled < 12; ++i) {
        if (game->puzzle->numbers[i] != 0) continue;
        const IVec2 c = cellAt(i);
        add(UserBehavior::kSelectCell, {{"pos", c}});
        if (filled == 4) {
            add(UserBehavior::kNotesSwitch, nullptr);
            add(UserBehavior::kNumber, {{"number", game->puzzle->getAnswer(c) % 9 + 1}});
            add(UserBehavior::kNotesSwitch, nullptr);
        }
        add(UserBehavior::kNumber, {{"number", game->puzzle->getAnswer(c)}});
        ++filled;
    }
    return nlohmann::json(pack);
}

engine::Scene* buildReplay() {
    GameRecordPlay* replay = vantor::createScene<GameRecordPlay>(recordedGame());
    if (replay) engine::Director::shared().runWithScene(replay);
    return replay;
}

const screens_tool::ScreenRegistration kTutorialScreens({
    {"tutorial_step0", "the tutorial overlay's first step: the mascot greets, the board hidden", buildTutorial0, 1.6f},
    {"tutorial_step3", "the tutorial's row step: the row revealed, framed and pointed at", buildTutorial3, 1.6f},
    {"tutorial_step7", "the tutorial's last step: three cells filled, the pad faded, the mascot glad", buildTutorial7, 1.2f},
    {"replay_midway", "the replay of a recorded Medium game half-way, with its bar and finger", buildReplay, 10.5f},
});

}  // namespace
