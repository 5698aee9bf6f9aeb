// The public puzzle collections as the tools and benchmarks read them: a file of puzzles one a
// line, each with the solution the solver finds (every puzzle of those collections has exactly
// one, so the first found is it).
#pragma once

#include <cstddef>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tools/make_levels/GridSolver.h"

namespace levels {

struct SolvedPuzzle {
    size_t index = 0;  // the puzzle's place in the list, those the solver cannot solve counted too
    std::vector<int> givens, answers;
};

// The whole file as text; false when it cannot be read.
inline bool readTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// The puzzles of a list with their solutions, at most limit of them; a puzzle the solver cannot
// solve is left out.
inline std::vector<SolvedPuzzle> solvePuzzleList(const std::string& text,
                                                 size_t limit = std::numeric_limits<size_t>::max()) {
    std::vector<SolvedPuzzle> out;
    GridSolver solver;
    const std::vector<Grid> grids = parsePuzzleList(text);
    for (size_t n = 0; n < grids.size() && out.size() < limit; ++n) {
        if (!solver.load(grids[n]) || solver.countSolutions(1) != 1) continue;
        out.push_back({n, std::vector<int>(grids[n].begin(), grids[n].end()),
                       std::vector<int>(solver.solution().begin(), solver.solution().end())});
    }
    return out;
}

}  // namespace levels
