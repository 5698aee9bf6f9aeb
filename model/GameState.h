// The record of one game in progress: the puzzle, the player's entries, pencil notes, conflict
// groups, undo history, counters and selected cell, with the board queries and the moves.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "model/BoardSummary.h"
#include "model/DigitSet.h"
#include "model/IVec2.h"
#include "model/NoteMap.h"
#include "model/Puzzle.h"

class SudokuEvent;

class GameState : public engine::Ref {
public:
    // One undo step: the cell, its value and a copy of its notes before the move.
    struct HistoryItem {
        IVec2 cell;
        int32_t value = 0;
        DigitSet notes;
        bool operator==(const HistoryItem&) const = default;
    };
    // The most undo steps kept; older ones are dropped.
    static constexpr int kMaxHistory = 50;

    // [SECTION] Construction

    // No puzzle, empty containers, zero counters, false flags, cell (0, 0); filled by the record reader.
    GameState() = default;
    // A new game of a puzzle, with its default cell selected.
    explicit GameState(Puzzle* puzzle);
    // A new daily challenge of the day `date`.
    GameState(Puzzle* puzzle, long date);
    // A new game of the event `event`.
    GameState(Puzzle* puzzle, int event);
    // Copies every field; the copy holds its own reference to the same puzzle.
    GameState(const GameState& other);
    GameState& operator=(const GameState& other);
    ~GameState() override = default;

    // [SECTION] Queries

    // The selected cell.
    const IVec2& getSelectedCell() const { return selectedCell; }
    // Selects a cell (not checked).
    void setSelectedCell(const IVec2& cell) { selectedCell = cell; }
    // True while every cell holds exactly its given (nothing entered, or all erased).
    bool isNew() const;
    // The number of cells that hold a value and are not given.
    int getFillCount() const;
    // The first empty cell in cell-index order; (0, 0) when the board is full.
    IVec2 getFirstEmptyCell() const;
    // The share of the open cells filled so far, never below 0.25.
    float getProgress() const;
    // True when every cell holds its answer.
    bool isDone() const;
    // True while more than two mistakes count against the player.
    bool isFailure() const { return mistakes > 2; }
    // True when the cell's value is its answer.
    bool matchesAnswer(const IVec2& cell) const;
    // True when the cell is a wrong entry: in a conflict group and not holding its answer.
    bool hasError(const IVec2& cell) const;
    // True when all nine cells of row y hold a value and none is a wrong entry.
    bool isRowFilled(int y) const;
    // The same for column x.
    bool isColumnFilled(int x) const;
    // The same for the box holding the cell.
    bool isBoxFilled(const IVec2& cell) const;
    // True when d occurs nowhere in the cell's row, column and box (the cell itself included).
    bool canFill(const IVec2& cell, int d) const;
    // The digits that canFill allows; empty for a cell that holds a value.
    DigitSet getCandidates(const IVec2& cell) const;
    // True when the cell is empty and the other eight cells of its row, column or box are all
    // filled without a wrong entry.
    bool isLastCellInSection(const IVec2& cell) const;
    // True when the cell has at least one note.
    bool hasNotes(const IVec2& cell) const { return !notes.get(cell).empty(); }
    // The cell's notes; empty when it has none.
    DigitSet getNotes(const IVec2& cell) const { return notes.get(cell); }
    // True for a filled cell; for an empty one, when its notes hold its answer and every note still fits.
    bool isNotesFilled(const IVec2& cell) const;
    // True when isNotesFilled holds for all 81 cells.
    bool isAllNotesFilled() const;
    // "Mar 5" for a daily challenge (local time), "" for other games.
    std::string getDateName() const;
    // The event of an event game from the event store; null for other games or an unknown id.
    SudokuEvent* getEvent() const;
    // The cell to select when a game starts or restarts, chosen by the hint search.
    IVec2 getDefaultCell();

    // Recounts usedNum: per digit, the cells holding it that are not wrong entries.
    void resetUsedNum();
    // The summary of the values that the hint search reads. It follows fill move by move and is
    // checked against the cells and answers at each call, so it is rebuilt whenever they changed
    // in any other way. Null without a whole board or with a value or answer outside 0..9.
    const BoardSummary* valueSummary();

    // [SECTION] Moves

    // Enters d: records an undo step, clears the cell's notes, rebuilds its conflict group and
    // counts a mistake when d is wrong. A given cell, the same digit or d outside 1..9 changes
    // nothing. False when d is wrong for the cell.
    bool fill(const IVec2& cell, int d);
    // Clears a cell's value and notes with an undo step; false for an empty cell without notes.
    bool erase(const IVec2& cell);
    // Records an undo step and toggles note d (an emptied entry stays as an empty entry).
    void fillNote(const IVec2& cell, int d);
    // Sets an empty cell's notes to its candidates when it has any.
    void fillNotes(const IVec2& cell);
    // Removes digits from the cell's notes, creating an empty entry when it had none.
    void removeNotes(const IVec2& cell, const DigitSet& digits);
    // Removes d from the notes of every cell.
    void removeNote(int d);
    // Removes d from the existing notes of the cell's row, column and box (the cell included).
    void removeCoflictedNotes(const IVec2& cell, int d);
    // Dissolves the first group holding the cell and forms a new one when its value is wrong.
    // True when the cell is empty or holds its answer.
    bool checkConfliction(const IVec2& cell);
    // Trial entry without undo step, notes change, conflict check or recount; false when d does not fit.
    bool virtualFill(const IVec2& cell, int d);
    // Appends an undo step for the cell, keeping at most kMaxHistory.
    void saveHistory(const IVec2& cell);
    // Takes back the last undo step; mistakes stay counted.
    void undo();
    // A bare copy for trials (puzzle, cells and notes only), owned by the caller: release it.
    GameState* copyState() const;

    // [SECTION] Restart and revival

    // Takes back one mistake after a revival, counts it and announces the revival achievements.
    void secondChance();
    // Restarts the game from its givens and saves it as the game in progress.
    void reset();

    // [SECTION] Fields

    engine::RefPtr<Puzzle> puzzle;
    // Cell values by cell index, 0 = empty; given cells hold their givens.
    std::vector<int32_t> cells;
    // Conflict groups, oldest first.
    std::vector<std::set<IVec2>> conflict;
    // Pencil notes per cell; an entry may be empty.
    NoteMap notes;
    // Element d - 1: cells holding d that are not wrong entries.
    std::vector<int32_t> usedNum;
    int32_t mistakes = 0;
    float elapsed = 0;
    // The day of a daily challenge (seconds); 0 for other games.
    int64_t date = 0;
    // The event id of an event game; 0 for other games.
    int32_t event = 0;
    int32_t hintPv = 0;
    // Mistakes made in all; a revival does not lower it.
    int32_t lifePv = 0;
    bool tutorial = false;
    bool firstSection = false;
    bool fillHalf = false;
    // Set once the store has counted this game as lost (saveFailure); a restart clears it. Such a
    // game is over for the records: it is not counted again, not counted as won, and not kept as
    // a game in progress. Not written to the record.
    bool failureRecorded = false;
    // Undo steps, oldest first.
    std::vector<HistoryItem> history;
    IVec2 selectedCell;

private:
    void copyFields(const GameState& other);
    // Whether cell index i lies in any conflict group and differs from its answer.
    bool isWrongEntry(int i) const;
    // Whether all nine cells of a unit hold a value and none is a wrong entry.
    bool isUnitFilled(const std::array<uint8_t, 9>& unit) const;
    // The digits held by the cell's row, column and box, the cell itself included, as a mask.
    uint16_t usedMask(int i) const;
    // The index of the first conflict group holding the cell, or -1.
    int firstGroupOf(const IVec2& cell) const;

    // The value summary of the cells and answers it holds itself; never copied with the state.
    BoardSummary summary_;
    bool summaryValid_ = false;
};

// Writes the thirteen-key record of a game.
void to_json(nlohmann::json& j, const GameState& state);
// Reads a record key by key, each in its own guard. A record that would put a cell, note or
// value outside the board (or that leaves the state without a whole puzzle and fill) is
// rejected: the state is left untouched and nlohmann::json::other_error is thrown.
void from_json(const nlohmann::json& j, GameState& state);
