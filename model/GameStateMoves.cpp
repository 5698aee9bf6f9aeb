// The moves of a game: digits, notes, conflict groups, mistakes, undo and the bare trial copy.
#include "model/GameState.h"

#include "model/BoardUnits.h"

using board::kUnits;

void GameState::saveHistory(const IVec2& cell) {
    history.push_back(HistoryItem{cell, cells[cellIndex(cell)], notes.get(cell)});
    // At most one step is over the limit here, so dropping the front one, the oldest, is enough: a
    // 51st step leaves 50.
    if (history.size() > size_t(kMaxHistory)) history.erase(history.begin());
}

bool GameState::checkConfliction(const IVec2& cell) {
    int first = firstGroupOf(cell);
    // The whole group goes, so its other cells lose this membership too and count as wrong only if
    // another group holds them.
    if (first >= 0) conflict.erase(conflict.begin() + first);

    const int i = cellIndex(cell);
    const int v = cells[i];
    if (v == 0 || v == puzzle->answers[i]) return true;

    // Every peer holding the same value, whatever its standing, joins the cell's group.
    std::set<IVec2> group{cell};
    // With no equal peer the group holds just the cell itself, which is still needed because
    // isWrongEntry ignores cells outside every group.
    for (int p : kUnits.peers[i])
        if (cells[p] == v) group.insert(cellAt(p));
    conflict.push_back(std::move(group));
    return false;
}

bool GameState::fill(const IVec2& cell, int d) {
    const int i = cellIndex(cell);
    // The unsigned cast turns d = 0 into a huge number, so one comparison refuses both 0 and 10.
    // True here means no mistake, not that something was entered.
    if (unsigned(d - 1) >= 9u || puzzle->numbers[i] != 0 || cells[i] == d) return true;
    // Must come before the next two lines, which overwrite the value and notes that undo restores.
    saveHistory(cell);
    notes.erase(cell);
    cells[i] = d;
    // Keeps the summary equal to the cells, so resetUsedNum can take its counts and valueSummary
    // need not reload it.
    if (summaryValid_) summary_.setValue(i, d);
    bool ok = checkConfliction(cell);
    // Runs after checkConfliction because the tally skips wrong entries, which are recognised by
    // their group.
    resetUsedNum();
    if (!ok) {
        ++mistakes;
        ++lifePv;
    } else if (usedNum[d - 1] == 9) {
        removeNote(d);
    } else {
        removeCoflictedNotes(cell, d);
    }
    return ok;
}

bool GameState::erase(const IVec2& cell) {
    const int i = cellIndex(cell);
    if (puzzle->numbers[i] != 0) return true;
    if (cells[i] == 0 && notes.get(cell).empty()) return false;
    saveHistory(cell);
    cells[i] = 0;
    notes.erase(cell);
    resetUsedNum();
    return checkConfliction(cell);
}

void GameState::fillNote(const IVec2& cell, int d) {
    saveHistory(cell);
    DigitSet set = notes.get(cell);
    if (set.contains(d)) {
        set.erase(d);
    } else {
        set.insert(d);
    }
    notes.set(cell, set);
}

void GameState::fillNotes(const IVec2& cell) {
    if (cells[cellIndex(cell)] != 0) return;
    DigitSet candidates = getCandidates(cell);
    if (!candidates.empty()) notes.set(cell, candidates);
}

void GameState::removeNotes(const IVec2& cell, const DigitSet& digits) {
    DigitSet set = notes.get(cell);
    set = DigitSet::fromMask(uint16_t(set.mask() & ~digits.mask()));
    notes.set(cell, set);
}

void GameState::removeNote(int d) {
    const uint16_t keep = uint16_t(~DigitSet::bit(d));
    for (int i = 0; i < kCellCount; ++i) notes.slot(i) &= keep;
}

void GameState::removeCoflictedNotes(const IVec2& cell, int d) {
    const int i = cellIndex(cell);
    const DigitSet digit{d};
    notes.removeExisting(cell, digit);
    for (int p : kUnits.peers[i]) notes.removeExisting(cellAt(p), digit);
}

bool GameState::virtualFill(const IVec2& cell, int d) {
    const int i = cellIndex(cell);
    if (puzzle->numbers[i] != 0 || cells[i] == d) return true;
    if (!canFill(cell, d)) return false;
    cells[i] = d;
    return true;
}

void GameState::undo() {
    if (history.empty()) return;
    // A copy, since pop_back destroys the element.
    HistoryItem step = history.back();
    history.pop_back();
    cells[cellIndex(step.cell)] = step.value;
    resetUsedNum();
    if (!step.notes.empty()) {
        notes.set(step.cell, step.notes);
    } else {
        // A step stores an empty entry and a missing one alike, so both come back as no entry.
        notes.erase(step.cell);
    }
    checkConfliction(step.cell);
    removeCoflictedNotes(step.cell, step.value);
}

GameState* GameState::copyState() const {
    // Conflict groups are not copied, so isWrongEntry is false throughout the copy.
    auto* copy = new GameState();
    copy->puzzle = puzzle;
    copy->cells = cells;
    copy->notes = notes;
    return copy;
}
