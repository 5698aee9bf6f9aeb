// Boards on which the hint search offers each technique, taken from real solves of the shipped
// level files; shared by the walkthrough tests and the screens renderer, so both show the same.
// Header only: the renderer is built without the tests' support library.
#pragma once

#include <map>

#include "engine/base/RefPtr.h"
#include "model/GameState.h"
#include "model/HintOnState.h"
#include "model/PuzzleLoader.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"

namespace testing_support {

// The first state of a solve, hint by hint, at which the hint search answers with a hint of the
// type (searched once, kept for the run); null when none of the files searched reaches one.
inline const GameState* boardOfHintType(int type) {
    static const std::map<int, engine::RefPtr<GameState>> boards = [] {
        std::map<int, engine::RefPtr<GameState>> found;
        for (Difficulty d : {kExpert, kHard, kEasy, kMedium})
            for (int index = 0; index < 20 && found.size() < 9; ++index) {
                Puzzle* puzzle = loadPuzzleByIdx(kGroupClassic, d, index);
                if (!puzzle) break;
                engine::RefPtr<GameState> state(new GameState(puzzle));
                state->release();
                for (int step = 0; step < 400 && !state->isDone(); ++step) {
                    SmartHint* hint = SmartHintFinder(state.get()).findHint();
                    if (!hint) break;
                    if (!found.count(hint->type)) {
                        engine::RefPtr<GameState> copy(new GameState(*state));
                        copy->release();
                        found[hint->type] = copy;
                    }
                    applyHintToState(state.get(), hint);
                }
            }
        return found;
    }();
    auto it = boards.find(type);
    return it == boards.end() ? nullptr : it->second.get();
}

}  // namespace testing_support
