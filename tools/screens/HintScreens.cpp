// The nine hint walkthroughs on the game screen, each on its first and on its last page (Bowman's
// bingo on every page), over a board taken from a solve of the shipped level files where the hint
// search offers the technique.
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "model/CoinManager.h"
#include "model/GameState.h"
#include "model/PuzzleLoader.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"
#include "screens/game/GameScene.h"
#include "screens/game/SmartHintDialog.h"
#include "tools/screens/GameScreenRun.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

// What a hint does to the game once applied, on the model alone (to walk a solve forward).
void applyOnModel(GameState* state, const SmartHint* hint) {
    const DigitSet digits(hint->digits);
    if (hint->type == SmartHint::kFillAllNotes) {
        for (int i = 0; i < kCellCount; ++i)
            if (!state->isNotesFilled(cellAt(i))) state->fillNotes(cellAt(i));
    } else if (hint->type == SmartHint::kHiddenPairs || hint->type == SmartHint::kPointingPairs) {
        // The screens only need a board on which the technique is offered; striking the digits
        // from every note cell outside the pattern is what both leave behind.
        for (int i = 0; i < kCellCount; ++i) {
            const IVec2 c = cellAt(i);
            const DigitSet notes = state->getNotes(c);
            bool inPattern = false;
            if (hint->type == SmartHint::kHiddenPairs) {
                inPattern = (notes.mask() & ~digits.mask()) == 0;
                const IVec2 t = hint->target;
                const bool inUnit = hint->groupType == SmartHint::kColumn ? c.x == t.x
                                    : hint->groupType == SmartHint::kRow  ? c.y == t.y
                                                                          : (c.x / 3 == t.x / 3 && c.y / 3 == t.y / 3);
                if (inUnit && !inPattern && !notes.empty()) state->removeNotes(c, digits);
            } else {
                const IVec2 box = hint->boxes.empty() ? IVec2(-1, -1) : hint->boxes[0];
                const bool inBox = c.x / 3 == box.x && c.y / 3 == box.y;
                bool inTarget, inSource;
                if (hint->groupType == SmartHint::kBox) {
                    inTarget = inBox;
                    inSource = hint->columns.empty() ? (!hint->rows.empty() && c.y == hint->rows[0])
                                                     : c.x == hint->columns[0];
                } else {
                    inTarget = hint->groupType == SmartHint::kRow ? (!hint->rows.empty() && c.y == hint->rows[0])
                                                                  : (!hint->columns.empty() && c.x == hint->columns[0]);
                    inSource = inBox;
                }
                if (inTarget && !inSource) state->removeNotes(c, digits);
            }
        }
    } else {
        state->fill(hint->target, hint->number);
    }
}

// The first state of a solve at which the hint search offers each technique (kept for the run).
GameState* boardFor(int type) {
    static std::map<int, engine::RefPtr<GameState>> boards;
    static bool searched = false;
    if (!searched) {
        searched = true;
        for (Difficulty d : {kExpert, kHard, kEasy, kMedium})
            for (int index = 0; index < 20 && boards.size() < 9; ++index) {
                Puzzle* puzzle = loadPuzzleByIdx(kGroupClassic, d, index);
                if (!puzzle) break;
                engine::RefPtr<GameState> state(new GameState(puzzle));
                state->release();
                for (int step = 0; step < 400 && !state->isDone(); ++step) {
                    SmartHint* hint = SmartHintFinder(state.get()).findHint();
                    if (!hint) break;
                    if (!boards.count(hint->type)) {
                        engine::RefPtr<GameState> copy(new GameState(*state));
                        copy->release();
                        boards[hint->type] = copy;
                    }
                    applyOnModel(state.get(), hint);
                }
            }
    }
    auto it = boards.find(type);
    return it == boards.end() ? nullptr : it->second.get();
}

// The game screen on the technique's board with its walkthrough open, on a page (1 the first;
// 0 or past the end the last).
engine::Scene* buildWalkthrough(int type, int page) {
    GameState* board = boardFor(type);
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
