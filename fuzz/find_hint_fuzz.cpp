// Fuzzes the hint search on any board: 81 givens, 81 answers and 81 cell values (each byte taken
// mod 10), then two bytes of notes per cell.
#include <vector>

#include "engine/base/ReleasePool.h"
#include "fuzz/support/FuzzEnv.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    // Bytes past the end of the input read as 0, so an input of any length describes a whole
    // board.
    auto at = [&](size_t i) -> uint8_t { return i < size ? data[i] : 0; };
    std::vector<int> givens(kCellCount), answers(kCellCount);
    for (int i = 0; i < kCellCount; ++i) {
        givens[size_t(i)] = at(size_t(i)) % 10;
        answers[size_t(i)] = at(size_t(kCellCount + i)) % 10;
    }
    auto* puzzle = new Puzzle(0x00030001, kExpert, givens, answers);
    puzzle->autorelease();
    auto* state = new GameState(puzzle);
    state->autorelease();
    for (int i = 0; i < kCellCount; ++i) {
        // Input values go only into cells without a given.
        if (givens[size_t(i)] == 0) state->cells[size_t(i)] = at(size_t(2 * kCellCount + i)) % 10;
        // Notes start after the three blocks of 81 bytes, low byte first: cell 5 uses bytes 253
        // and 254.
        const size_t n = size_t(3 * kCellCount + 2 * i);
        const uint16_t mask = uint16_t(at(n) | at(n + 1) << 8);
        // Bit 0 decides whether the cell gets notes at all; 0x3FE then keeps bits 1 to 9.
        if (mask & 1) state->notes.set(cellAt(i), DigitSet::fromMask(uint16_t(mask & 0x3FE)));
    }
    state->resetUsedNum();
    SmartHintFinder(state).findHint();
    // The puzzle and state are autoreleased, so draining here keeps them from piling up across
    // runs.
    engine::ReleasePool::shared().drain();
    return 0;
}
