// The nine hint walkthroughs on the game screen, each on its first and on its last page (Bowman's
// bingo on every page), over a board taken from a solve of the shipped level files where the hint
// search offers the technique.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "model/CoinManager.h"
#include "model/GameState.h"
#include "screens/game/GameScene.h"
#include "screens/game/SmartHintDialog.h"
#include "tests/support/HintBoards.h"
#include "tools/screens/GameScreenRun.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

// The game screen on the technique's board with its walkthrough open, on a page (1 the first;
// 0 or past the end the last).
engine::Scene* buildWalkthrough(int type, int page) {
    const GameState* board = testing_support::boardOfHintType(type);
    if (!board) return nullptr;
    GameState* game = new GameState(*board);
    game->autorelease();
    GameScene* screen = screens_tool::runGame(game);
    if (!screen) return nullptr;
    if (CoinManager::shared()->getCount() < 1) CoinManager::shared()->add(1);
    screen->onHintClick();
    screens_tool::settle(0.5f);
    if (page != 1) {
        for (engine::Node* child : screen->getChildren())
            if (auto* dialog = dynamic_cast<SmartHintDialog*>(child)) {
                const int to = page < 1 || page > dialog->getPageCount() ? dialog->getPageCount() : page;
                for (int i = 1; i < to; ++i) dialog->showNext();
            }
        screens_tool::settle(0.5f);
    }
    return screen;
}

const char* const kNames[9] = {"last_free_cell",  "last_remaining_cell", "last_possible_number",
                               "fill_notes",      "obvious_single",      "hidden_single",
                               "hidden_pairs",    "pointing_pairs",      "bowmans_bingo"};

std::vector<screens_tool::ScreenEntry> entries() {
    std::vector<screens_tool::ScreenEntry> out;
    for (int type = 0; type < 9; ++type)
        for (bool last : {false, true}) {
            const std::string page = last ? "last" : "first";
            out.push_back({std::string("hint_") + kNames[type] + "_" + page,
                           std::string("the ") + kNames[type] + " hint walkthrough on its " + page + " page",
                           [type, last] { return buildWalkthrough(type, last ? 0 : 1); }, 0.3f});
        }
    // Bowman's bingo draws its trial over five pages: the middle ones too, to check that each
    // page's text says what the page shows.
    for (int page = 2; page <= 4; ++page)
        out.push_back({"hint_bowmans_bingo_page" + std::to_string(page),
                       "the bowmans_bingo hint walkthrough on page " + std::to_string(page),
                       [page] { return buildWalkthrough(8, page); }, 0.3f});
    return out;
}

const screens_tool::ScreenRegistration kHintScreens(entries());

}  // namespace
