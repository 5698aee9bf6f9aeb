// The save after every move: saveGame with a drafts record of one classic game and 30 daily games,
// timed on the main thread (encoding and handing the bytes to the writer). Goal: at most 50 us.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "model/DraftsEncoder.h"
#include "model/GameState.h"
#include "model/PuzzleStore.h"

namespace {

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

int answerAt(int x, int y) { return (x + 3 * (y % 3) + y / 3) % 9 + 1; }

// A mid-game board: half the cells given, some filled, one wrong, notes on a quarter of the rest.
GameState* midGame(int64_t date) {
    std::vector<int> numbers(81), answers(81);
    for (int i = 0; i < 81; ++i) {
        answers[i] = answerAt(i % 9, i / 9);
        numbers[i] = i % 2 == 0 ? answers[i] : 0;
    }
    auto* puzzle = new Puzzle(0x10005, kHard, numbers, answers);
    auto* s = new GameState(puzzle);
    puzzle->release();
    s->date = date;
    for (int i = 1; i < 81; i += 6) s->fill(cellAt(i), answers[i]);
    s->fill(IVec2(3, 0), 1 + answers[3] % 9);
    for (int i = 5; i < 81; i += 8) s->fillNotes(cellAt(i));
    s->elapsed = 312.5f;
    return s;
}

void BM_SaveGameWithThirtyDailyGames(benchmark::State& st) {
    std::string dir = std::filesystem::temp_directory_path() / "sudoku_bench_drafts/";
    std::filesystem::create_directories(dir);
    engine::FileUtils::shared().setWritablePath(dir);
    PuzzleStore* store = PuzzleStore::shared();
    store->reloadForTesting();
    std::vector<GameState*> games;
    for (int day = 0; day < 30; ++day) games.push_back(midGame(1600000000 + int64_t(day) * 86400));
    GameState* classic = midGame(0);
    games.push_back(classic);
    for (GameState* g : games) store->saveGame(g);
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();

    IVec2 noteCell = classic->getFirstEmptyCell();
    for (auto _ : st) {
        // A move changes the played game, so its record is encoded again each time.
        classic->fillNote(noteCell, 4);
        // The main thread's own processor time, so that other busy processes on the machine do not count.
        double start = threadSeconds();
        store->saveGame(classic);
        st.SetIterationTime(threadSeconds() - start);
        // The background write and its completion are not the main thread's cost.
        engine::AsyncWriter::shared().waitIdle();
        engine::MainThreadQueue::shared().drain();
    }
    store->reloadForTesting();  // the store lets go of the games, and the I/O thread is idle
    for (GameState* g : games) g->release();
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_SaveGameWithThirtyDailyGames)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The encoding part alone, with the played game changed before each encoding.
void BM_EncodeDraftsWithThirtyDailyGames(benchmark::State& st) {
    DraftGames drafts;
    for (int day = 0; day < 30; ++day) {
        GameState* g = midGame(1600000000 + int64_t(day) * 86400);
        drafts.daily[738000 + day] = g;
        g->release();
    }
    GameState* classic = midGame(0);
    drafts.classic = classic;
    classic->release();
    DraftsEncoder encoder;
    encoder.encode(drafts);
    IVec2 noteCell = classic->getFirstEmptyCell();
    for (auto _ : st) {
        classic->fillNote(noteCell, 4);
        benchmark::DoNotOptimize(encoder.encode(drafts));
    }
}
BENCHMARK(BM_EncodeDraftsWithThirtyDailyGames)->Unit(benchmark::kMicrosecond);

}  // namespace
