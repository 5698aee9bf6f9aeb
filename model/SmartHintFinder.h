// The hint search: finds the next logical step of a game in progress by nine techniques, tried in
// a fixed order, and describes it in a SmartHint.
#pragma once

#include <cstdint>
#include <vector>

#include "model/BoardSummary.h"
#include "model/DigitSet.h"
#include "model/IVec2.h"

class GameState;
class SmartHint;

// Made for one search over a state that outlives it. The search reads the values and answers
// through the state's value summary (checked against the cells at the first query) and the notes
// and givens when a technique first needs them. It never changes the game: Bowman's bingo tries
// its digits on a private copy. The search itself allocates nothing: the only heap blocks are
// those of the record it returns.
class SmartHintFinder {
public:
    // Stores the state; nothing else.
    explicit SmartHintFinder(GameState* state);

    // The first hint found, in technique order, or null. The record waits in the release pool.
    SmartHint* findHint();

    // [SECTION] Techniques that read the values only (each returns a new record or null)
    // A unit with exactly one open cell (type 0).
    SmartHint* findLastFreeCell();
    // A digit that only one open cell of a unit can take, the others excluded by crossing units (type 1).
    SmartHint* findLastRemainingCell();
    SmartHint* findLastRemainingCellInBox(const IVec2& box);
    SmartHint* findLastRemainingCellInColumn(int x);
    SmartHint* findLastRemainingCellInRow(int y);
    // An open cell with exactly one candidate (type 2).
    SmartHint* findLastPossibleNumber();

    // [SECTION] Techniques that read the notes (run with complete notes)
    // An open cell whose notes hold one digit (type 4).
    SmartHint* findObviousSingle();
    // A digit in the notes of exactly one open cell of a unit (type 5).
    SmartHint* findHiddenSingle();
    // Each per-unit form fills the record on success and writes nothing on failure.
    bool findHiddenSingleInBox(const IVec2& box, SmartHint* hint);
    bool findHiddenSingleInColumn(int x, SmartHint* hint);
    bool findHiddenSingleInRow(int y, SmartHint* hint);
    // k open cells of a unit whose notes hold exactly k digits, one of them also noted elsewhere (type 6).
    SmartHint* findHiddenPairs();
    bool findHiddenPairsInBox(const IVec2& box, SmartHint* hint);
    bool findHiddenPairsInColumn(int x, SmartHint* hint);
    bool findHiddenPairsInRow(int y, SmartHint* hint);
    // The subset search over a list of cells; on success the record's digits are the subset's.
    bool findHiddenPairs(const std::vector<IVec2>& cells, SmartHint* hint);
    // A digit whose notes in one unit all lie in one crossing unit, with notes to remove (type 7).
    SmartHint* findPointingPairs();
    bool findPointingPairsInBox(const IVec2& box, SmartHint* hint);
    bool findPointingPairsInColumn(int x, SmartHint* hint);
    bool findPointingPairsInRow(int y, SmartHint* hint);
    // A two-note cell whose wrong note leads to a contradiction on a copy of the game (type 8).
    SmartHint* findBowmansBingo();
    // One step of the trial on trialState: writes d into cell and follows the forced cells.
    // True when the trial reaches a contradiction.
    bool findBowmansBingoWriteNumber(const IVec2& cell, int d, SmartHint* hint, GameState* trialState);
    // Removes d from the notes of the empty cells of cell's box, row and column on trialState;
    // false when an empty cell without notes is met.
    bool findBowmansBingoRemoveNotes(const IVec2& cell, int d, SmartHint* hint, GameState* trialState);

    // [SECTION] Helpers (open cell: one that does not hold its answer)
    int emptyCellsInColum(int x);
    int emptyCellsInRow(int y);
    int emptyCellsInBox(const IVec2& box);
    // The first open cell, or (-1, -1): a column from y 0, a row from x 0, a box column by column.
    IVec2 firstEmptyCellInColum(int x);
    IVec2 firstEmptyCellInRow(int y);
    IVec2 firstEmptyCellInBox(const IVec2& box);
    // The digits 1..9 that no cell of the unit holds as its answer.
    DigitSet findRemainingsInColumn(int x);
    DigitSet findRemainingsInRow(int y);
    DigitSet findRemainingsInBox(const IVec2& box);
    // The first cell of the unit that holds digit d as its answer, or (-1, -1).
    IVec2 findNumberInRow(int y, int d);
    IVec2 findNumberInColumn(int x, int d);
    IVec2 findNumberInBox(const IVec2& box, int d);

private:
    // The summary of the values: the state's own, or an all-zero one (no open cell, so nothing is
    // found) when the state has no whole board or holds values outside 0..9.
    const BoardSummary& board();
    // The same, with the notes read.
    const BoardSummary& notedBoard();
    void loadBoard();
    void loadNotes();
    void loadGivens();
    void loadSegments();
    bool notesComplete();
    SmartHint* lastRemainingInUnit(int unit);
    bool hiddenSingleInUnit(int unit, SmartHint* hint);
    bool subsetSearch(const uint16_t* notes, int n, SmartHint* hint);
    bool hiddenPairsInUnit(int unit, SmartHint* hint);

    GameState* state;
    const BoardSummary* values_ = nullptr;
    // The notes of every cell (an empty set when it has none) and the given cells, read from the
    // state when a technique first needs them.
    uint16_t notes_[kCellCount];
    bool givens_[kCellCount];
    // Pointing pairs: the notes where row y meets box column k (rowSegment_[y][k]) and where
    // column x meets box row k, of all three cells and of the open ones.
    uint16_t rowSegment_[9][3], rowSegmentOpen_[9][3];
    uint16_t colSegment_[9][3], colSegmentOpen_[9][3];
    bool notesLoaded_ = false;
    bool givensLoaded_ = false;
    bool segmentsLoaded_ = false;
    bool loaded_ = false;
    bool usable_ = false;
};

// Makes list the first k-element combination of 0..n-1 (0, 1, ..., k-1); false when k < 0 or n < k.
bool first_combination(std::vector<int>& list, int k, int n);
// Advances list to the next k-element combination of 0..n-1 in lexicographic order; false after the last.
bool next_combination(std::vector<int>& list, int k, int n);
