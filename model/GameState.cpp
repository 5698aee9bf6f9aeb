// The game state's construction, copying and board queries.
#include "model/GameState.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "framework/Dates.h"
#include "framework/Format.h"
#include "model/BoardUnits.h"

using board::kUnits;

GameState::GameState(const GameState& other) : engine::Ref() { copyFields(other); }

GameState& GameState::operator=(const GameState& other) {
    if (this != &other) copyFields(other);
    return *this;
}

void GameState::copyFields(const GameState& o) {
    puzzle = o.puzzle;
    cells = o.cells;
    conflict = o.conflict;
    notes = o.notes;
    usedNum = o.usedNum;
    mistakes = o.mistakes;
    elapsed = o.elapsed;
    date = o.date;
    event = o.event;
    hintPv = o.hintPv;
    lifePv = o.lifePv;
    tutorial = o.tutorial;
    firstSection = o.firstSection;
    fillHalf = o.fillHalf;
    failureRecorded = o.failureRecorded;
    history = o.history;
    selectedCell = o.selectedCell;
}

// [SECTION] Wrong entries and units

int GameState::firstGroupOf(const IVec2& cell) const {
    for (size_t g = 0; g < conflict.size(); ++g)
        if (conflict[g].count(cell)) return int(g);
    return -1;
}

bool GameState::isWrongEntry(int i) const {
    // The answer test is the cheap one; only a cell that fails it needs the group scan.
    return cells[i] != puzzle->answers[i] && firstGroupOf(cellAt(i)) >= 0;
}

bool GameState::isUnitFilled(const std::array<uint8_t, 9>& unit) const {
    for (int i : unit)
        if (cells[i] == 0 || isWrongEntry(i)) return false;
    return true;
}

uint16_t GameState::usedMask(int i) const {
    uint16_t mask = DigitSet::bit(cells[i]);
    for (int p : kUnits.peers[i]) mask |= DigitSet::bit(cells[p]);
    return mask;
}

void GameState::resetUsedNum() {
    if (conflict.empty() && summaryValid_ && cells.size() >= size_t(kCellCount) &&
        std::memcmp(summary_.value, cells.data(), sizeof(summary_.value)) == 0) {
        // No wrong entry, and the value summary holds these very cells: its counts are the tally.
        usedNum.resize(9);
        for (int d = 1; d <= 9; ++d) usedNum[size_t(d - 1)] = summary_.valueCount[d];
        return;
    }
    if (conflict.empty()) {
        // No conflict group, so no wrong entry: a plain tally of the digits, in four tallies side
        // by side so that runs of one digit do not wait on each other's count. Index 0 collects
        // the empty cells and the values outside 1..9 (an unchecked level file), never counted.
        int32_t tally[4][10] = {};
        for (int i = 0; i < kCellCount; ++i) {
            unsigned d = unsigned(cells[i]);
            ++tally[i & 3][d <= 9u ? d : 0u];
        }
        usedNum.resize(9);
        for (int d = 1; d <= 9; ++d) usedNum[size_t(d - 1)] = tally[0][d] + tally[1][d] + tally[2][d] + tally[3][d];
        return;
    }
    usedNum.assign(9, 0);
    for (int i = 0; i < kCellCount; ++i) {
        int d = cells[i];
        // Values outside 1..9 (an unchecked level file) are not digits and are not counted.
        if (unsigned(d - 1) >= 9u || isWrongEntry(i)) continue;
        ++usedNum[d - 1];
    }
}

const BoardSummary* GameState::valueSummary() {
    const Puzzle* p = puzzle.get();
    if (!p || cells.size() < size_t(kCellCount) || p->answers.size() < size_t(kCellCount)) return nullptr;
    static_assert(sizeof(cells[0]) == sizeof(summary_.value[0]) && sizeof(p->answers[0]) == sizeof(summary_.answer[0]));
    if (!summaryValid_ || std::memcmp(summary_.value, cells.data(), sizeof(summary_.value)) != 0 ||
        std::memcmp(summary_.answer, p->answers.data(), sizeof(summary_.answer)) != 0) {
        summaryValid_ = summary_.load(cells.data(), p->answers.data());
    }
    return summaryValid_ ? &summary_ : nullptr;
}

// [SECTION] Queries

bool GameState::isNew() const { return cells == puzzle->numbers; }

int GameState::getFillCount() const {
    int n = 0;
    for (int i = 0; i < kCellCount; ++i)
        if (cells[i] != 0 && puzzle->numbers[i] == 0) ++n;
    return n;
}

IVec2 GameState::getFirstEmptyCell() const {
    for (int i = 0; i < kCellCount; ++i)
        if (cells[i] == 0) return cellAt(i);
    return IVec2(0, 0);
}

float GameState::getProgress() const {
    int e0 = 0, e = 0;
    for (int i = 0; i < kCellCount; ++i) {
        e0 += puzzle->numbers[i] == 0;
        e += cells[i] == 0;
    }
    float ratio = float(e0 - e) / float(e0);
    // Written so that a not-a-number ratio (no open cell in the givens) also gives 0.25.
    return ratio > 0.25f ? ratio : 0.25f;
}

bool GameState::isDone() const { return cells == puzzle->answers; }

bool GameState::matchesAnswer(const IVec2& cell) const {
    int i = cellIndex(cell);
    return cells[i] == puzzle->answers[i];
}

bool GameState::hasError(const IVec2& cell) const { return isWrongEntry(cellIndex(cell)); }

bool GameState::isRowFilled(int y) const { return isUnitFilled(kUnits.row[y]); }

bool GameState::isColumnFilled(int x) const { return isUnitFilled(kUnits.column[x]); }

bool GameState::isBoxFilled(const IVec2& cell) const { return isUnitFilled(kUnits.box[board::boxOf(cellIndex(cell))]); }

bool GameState::canFill(const IVec2& cell, int d) const {
    const int i = cellIndex(cell);
    if (unsigned(d - 1) < 9u) return (usedMask(i) & DigitSet::bit(d)) == 0;
    // Not a digit (0, or a stray value): the masks cannot hold it, so compare the cells themselves.
    if (cells[i] == d) return false;
    for (int p : kUnits.peers[i])
        if (cells[p] == d) return false;
    return true;
}

DigitSet GameState::getCandidates(const IVec2& cell) const {
    int i = cellIndex(cell);
    if (cells[i] != 0) return DigitSet();
    return DigitSet::fromMask(uint16_t(~usedMask(i)));
}

bool GameState::isLastCellInSection(const IVec2& cell) const {
    const int i = cellIndex(cell);
    if (cells[i] != 0) return false;
    // The cell itself is empty, so only the other eight cells can fail the test.
    auto othersFilled = [&](const std::array<uint8_t, 9>& unit) {
        for (int j : unit)
            if (j != i && (cells[j] == 0 || isWrongEntry(j))) return false;
        return true;
    };
    return othersFilled(kUnits.row[cell.y]) || othersFilled(kUnits.column[cell.x]) ||
           othersFilled(kUnits.box[board::boxOf(i)]);
}

bool GameState::isNotesFilled(const IVec2& cell) const {
    const int i = cellIndex(cell);
    if (cells[i] != 0) return true;
    DigitSet set = notes.get(cell);
    if (!set.contains(puzzle->answers[i])) return false;
    return (set.mask() & usedMask(i)) == 0;
}

bool GameState::isAllNotesFilled() const {
    for (int i = 0; i < kCellCount; ++i)
        if (!isNotesFilled(cellAt(i))) return false;
    return true;
}

std::string GameState::getDateName() const {
    if (date == 0) return "";
    std::time_t t = std::time_t(date);
    std::tm local{};
    if (!localtime_r(&t, &local)) return "";
    return vantor::format("%s %d", vantor::getAbbrMonthName(local.tm_mon + 1), local.tm_mday);
}
