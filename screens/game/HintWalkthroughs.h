// The nine technique walkthroughs: what each says on its pages and draws on the board per page.
// Single-cell techniques and the filling of notes (types 0 to 5) are in SingleCellWalkthroughs.cpp,
// the pair and pattern techniques (types 6 to 8) in PatternWalkthroughs.cpp.
#pragma once

#include <string>
#include <vector>

#include "screens/game/SmartHintRenderer.h"

// Type 0: a unit with one empty cell left.
class LastFreeCell : public SmartHintRenderer {
public:
    void applyStep(int step) override;
    std::string getTitle() override;
    std::vector<std::string> getActions() override;
};

// Type 1: a digit with one place left in a unit, the crossing units blocking the others.
class LastRemainingCell : public SmartHintRenderer {
public:
    void applyStep(int step) override;
    std::string getTitle() override;
    std::vector<std::string> getActions() override;
};

// Type 2: a cell whose row, column and box hold the eight other digits.
class LastPossibleNumber : public SmartHintRenderer {
public:
    void applyStep(int step) override;
    std::string getTitle() override;
    std::vector<std::string> getActions() override;
    // Page 1: the target's row, column and box in white.
    void highlightCells1();
    // Page 2: the first cell holding each excluded digit in green, the rest white.
    void highlightCells2();
};

// Type 3: the notes are incomplete; every candidate is filled in first.
class FillAllNotes : public SmartHintRenderer {
public:
    void applyStep(int step) override;
    std::string getTitle() override;
    std::vector<std::string> getActions() override;
    // The empty cells, row by row, whose notes are not complete and fitting.
    std::vector<IVec2> openCells() const;
};

// Type 4: a cell whose notes hold one digit.
class ObviousSingle : public SmartHintRenderer {
public:
    void applyStep(int step) override;
    std::string getTitle() override;
    std::vector<std::string> getActions() override;
};

// Type 5: a digit in the notes of one cell of a unit only.
class HiddenSingle : public SmartHintRenderer {
public:
    void applyStep(int step) override;
    std::string getTitle() override;
    std::vector<std::string> getActions() override;
};

// Type 6: two to four cells of a unit that alone hold as many digits; those digits leave the
// notes of the unit's other cells.
class HiddenPairs : public SmartHintRenderer {
public:
    void applyStep(int step) override;
    std::string getTitle() override;
    std::vector<std::string> getActions() override;
    void highlightCells1();
    void highlightCells2();
    void highlightCells3();
    // The commit: the subset digits out of the other cells' notes.
    void removeImpossibleNotes();

private:
    // Runs fn(cell, kind) over the unit; kind 0 a filled cell, 1 a subset cell, 2 another cell.
    template <class Fn>
    void foreachCell(Fn fn) const;
};

// Type 7: a digit confined to where two units cross leaves the rest of the second unit.
class PointingPairs : public SmartHintRenderer {
public:
    void applyStep(int step) override;
    std::string getTitle() override;
    std::vector<std::string> getActions() override;
    // The unit in which the digit is confined.
    SmartHint::GroupType getSourceType() const;

private:
    void doStep0();
    void doStep1();
    void doStep2();
    void doStep3();
    void undoStep1();
    void undoStep2();
    int digit() const;
    // The cells of the source and the target unit, and whether a cell is in both.
    std::vector<IVec2> sourceCells() const;
    std::vector<IVec2> targetCells() const;
    bool inIntersection(IVec2 c) const;
};

// Type 8: trying a cell's other note leads to a contradiction, so the cell takes its answer.
class BowmansBingo : public SmartHintRenderer {
public:
    void applyStep(int step) override;
    std::string getTitle() override;
    std::vector<std::string> getActions() override;

private:
    void doStep0();
    void doStep1();
    void doStep2();
    void doStep3();
    void doStep4();
    void undoStep4();
    // Every cell plain but the trial cell, emptied and lit white; the trial cell's view, or null.
    CellSprite* lightTrialCellOnly();
    // The trial digit shown in the trial cell, on screen only.
    void writeTrialDigit();
    // Whether a cell shares the trial cell's column, row or box (the trial cell itself not).
    bool isPeer(IVec2 c) const;
    // Page 3's marks: struck notes red, written digits yellow, on every other cell concerned.
    void markTrial();
    // Page 4's marks on the two cells of the contradiction.
    void markClash();
};
