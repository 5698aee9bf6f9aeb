// Game-state hot paths: a move with its conflict rebuild, undo, the record of a mid-game board
// written and read, and the per-cell queries the hint search repeats.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/base/RefPtr.h"
#include "model/GameState.h"

namespace {

int answerAt(int x, int y) { return (x + 3 * (y % 3) + y / 3) % 9 + 1; }

// A mid-game board: half the cells given, a quarter filled (two of them wrong, in conflict
// groups), pencil notes of their candidates on the rest.
engine::RefPtr<GameState> midGame() {
    std::vector<int> numbers(81), answers(81);
    for (int i = 0; i < 81; ++i) {
        answers[i] = answerAt(i % 9, i / 9);
        numbers[i] = (i * 7) % 2 == 0 ? answers[i] : 0;
    }
    auto puzzle = engine::RefPtr<Puzzle>::adopt(new Puzzle(0x20005, kHard, numbers, answers));
    auto s = engine::RefPtr<GameState>::adopt(new GameState());
    s->puzzle = puzzle;
    s->cells = puzzle->numbers;
    s->resetUsedNum();
    int filled = 0;
    for (int i = 0; i < 81 && filled < 20; ++i)
        if (numbers[i] == 0 && i % 3 == 0) s->fill(cellAt(i), answers[i]), ++filled;
    s->fill(IVec2(1, 0), 1 + answers[1] % 9);
    s->fill(IVec2(5, 8), 1 + answers[5 + 72] % 9);
    for (int i = 0; i < 81; ++i) s->fillNotes(cellAt(i));
    s->elapsed = 312.5f;
    return s;
}

// The first open cell of the board, and two digits: its answer and a wrong one.
IVec2 openCell(const GameState& s) { return s.getFirstEmptyCell(); }

void BM_FillWithConflictRebuild(benchmark::State& st) {
    auto s = midGame();
    IVec2 cell = openCell(*s);
    int right = s->puzzle->getAnswer(cell), wrong = 1 + right % 9;
    bool flip = false;
    for (auto _ : st) {
        // Alternate a wrong and a right digit: each fill dissolves the previous group and
        // either forms a new one or clears the digit from the cell's units.
        benchmark::DoNotOptimize(s->fill(cell, flip ? right : wrong));
        flip = !flip;
        s->mistakes = 0;
    }
}
BENCHMARK(BM_FillWithConflictRebuild);

void BM_Undo(benchmark::State& st) {
    auto s = midGame();
    IVec2 cell = openCell(*s);
    int right = s->puzzle->getAnswer(cell), wrong = 1 + right % 9;
    for (auto _ : st) {
        st.PauseTiming();
        for (int k = 0; k < GameState::kMaxHistory; ++k) s->fill(cell, k % 2 ? right : wrong);
        st.ResumeTiming();
        for (int k = 0; k < GameState::kMaxHistory; ++k) s->undo();
    }
    st.SetItemsProcessed(st.iterations() * GameState::kMaxHistory);
}
BENCHMARK(BM_Undo);

void BM_RecordWrite(benchmark::State& st) {
    auto s = midGame();
    for (auto _ : st) {
        nlohmann::json j = *s;
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_RecordWrite);

void BM_RecordRead(benchmark::State& st) {
    nlohmann::json j = *midGame();
    for (auto _ : st) {
        GameState s;
        from_json(j, s);
        benchmark::DoNotOptimize(s.cells.data());
    }
}
BENCHMARK(BM_RecordRead);

void BM_RecordTextRoundTrip(benchmark::State& st) {
    auto s = midGame();
    for (auto _ : st) {
        std::string text = nlohmann::json(*s).dump();
        GameState back;
        from_json(nlohmann::json::parse(text), back);
        benchmark::DoNotOptimize(back.cells.data());
    }
}
BENCHMARK(BM_RecordTextRoundTrip);

void BM_CandidatesAndNotesOfEveryCell(benchmark::State& st) {
    auto s = midGame();
    for (auto _ : st) {
        unsigned sum = 0;
        for (int i = 0; i < 81; ++i) sum += s->getCandidates(cellAt(i)).mask() ^ s->getNotes(cellAt(i)).mask();
        benchmark::DoNotOptimize(sum);
    }
    st.SetItemsProcessed(st.iterations() * 81);
}
BENCHMARK(BM_CandidatesAndNotesOfEveryCell);

void BM_UnitFilledTests(benchmark::State& st) {
    auto s = midGame();
    for (auto _ : st) {
        int n = 0;
        for (int k = 0; k < 9; ++k) n += s->isRowFilled(k) + s->isColumnFilled(k) + s->isBoxFilled(IVec2(k % 3 * 3, k / 3 * 3));
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_UnitFilledTests);

}  // namespace
