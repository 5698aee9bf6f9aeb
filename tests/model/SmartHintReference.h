// A slow, literal hint search for the tests: each technique written cell by cell over the game
// state's own queries, in the visiting orders the walkthroughs depend on, so the fast search can
// be compared with it record by record.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "model/GameState.h"
#include "model/SmartHint.h"

namespace reference {

// A plain copy of a hint record, comparable field by field.
struct Hint {
    // A default Hint has every int at 0, so type 0 and groupType 0 mean something even when no
    // code sets them: a last free cell hint keeps type 0, and groupType 0 stands for a column.
    std::vector<int> rows, columns;
    std::vector<IVec2> boxes;
    std::map<IVec2, int> clashCells;
    std::map<IVec2, std::set<int>> removedNotes, writtenNumbers;
    std::set<int> digits;
    IVec2 target;
    int groupType = 0, number = 0, wrongNumber = 0, type = 0;
    // The defaulted comparison covers every member, including the order and repeats in the
    // vectors. A field added here must also be copied in copyOf, or the copied side keeps its
    // default and equal hints compare unequal.
    bool operator==(const Hint&) const = default;
};

// A null pointer becomes an empty optional, which equals the nullopt a Finder search returns, so
// "no hint" can be compared like any other result.
inline std::optional<Hint> copyOf(const SmartHint* h) {
    if (!h) return std::nullopt;
    Hint r;
    r.rows = h->rows;
    r.columns = h->columns;
    r.boxes = h->boxes;
    r.clashCells = h->clashCells;
    r.removedNotes = h->removedNotes;
    r.writtenNumbers = h->writtenNumbers;
    r.digits = h->digits;
    r.target = h->target;
    r.groupType = h->groupType;
    r.number = h->number;
    r.wrongNumber = h->wrongNumber;
    r.type = h->type;
    return r;
}

// Each search returns the first hint met in its visiting order. Changing a loop's order can
// therefore change the record returned even when the same hints exist.
class Finder {
public:
    explicit Finder(GameState* s) : s_(s) {}

    int value(const IVec2& c) const { return s_->cells[size_t(cellIndex(c))]; }
    int answer(const IVec2& c) const { return s_->puzzle->getAnswer(c); }
    // A cell counts as open when it is empty and also when it holds a wrong number, since only a
    // match with the answer closes it.
    bool open(const IVec2& c) const { return value(c) != answer(c); }
    // Both tests are needed: a wrongly entered d must not block d elsewhere in its row, column or
    // box.
    bool placed(const IVec2& c, int d) const { return value(c) == d && answer(c) == d; }
    std::set<int> notes(const IVec2& c) const { return s_->getNotes(c); }

    // Takes box coordinates from 0 to 2, not cell coordinates. Box (2,1) gives (6,3), (7,3),
    // (8,3), then (6,4) and so on.
    std::vector<IVec2> boxRowOrder(const IVec2& b) const {
        std::vector<IVec2> v;
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx) v.emplace_back(3 * b.x + dx, 3 * b.y + dy);
        return v;
    }
    std::vector<IVec2> boxColumnOrder(const IVec2& b) const {
        std::vector<IVec2> v;
        for (int dx = 0; dx < 3; ++dx)
            for (int dy = 0; dy < 3; ++dy) v.emplace_back(3 * b.x + dx, 3 * b.y + dy);
        return v;
    }
    std::vector<IVec2> column(int x) const {
        std::vector<IVec2> v;
        for (int y = 0; y < 9; ++y) v.emplace_back(x, y);
        return v;
    }
    std::vector<IVec2> row(int y) const {
        std::vector<IVec2> v;
        for (int x = 0; x < 9; ++x) v.emplace_back(x, y);
        return v;
    }
    static std::vector<IVec2> boxesInRowOrder() {
        std::vector<IVec2> v;
        for (int by = 0; by < 3; ++by)
            for (int bx = 0; bx < 3; ++bx) v.emplace_back(bx, by);
        return v;
    }
    bool placedIn(const std::vector<IVec2>& unit, int d) const {
        for (const IVec2& c : unit)
            if (placed(c, d)) return true;
        return false;
    }

    // The order of the calls is the priority of the techniques. The first three work from placed
    // numbers and candidates; those after the notes check read the player's notes, so until the
    // notes are filled the result is a bare type 3 record with all else at its default.
    std::optional<Hint> findHint() {
        if (auto h = lastFreeCell()) return h;
        if (auto h = lastRemainingCell()) return h;
        if (auto h = lastPossibleNumber()) return h;
        if (!s_->isAllNotesFilled()) {
            Hint h;
            h.type = 3;
            return h;
        }
        if (auto h = obviousSingle()) return h;
        if (auto h = hiddenSingle()) return h;
        if (auto h = hiddenPairs()) return h;
        if (auto h = pointingPairs()) return h;
        return bowmansBingo();
    }

    std::optional<Hint> lastFreeCell() {
        // Writes the first open cell to its out parameter even when it goes on to return false, so
        // t may be read only after a true result. A full unit gives n = 0 and is no match.
        auto single = [&](const std::vector<IVec2>& unit, IVec2& first) {
            int n = 0;
            for (const IVec2& c : unit)
                if (open(c)) {
                    if (n == 0) first = c;
                    ++n;
                }
            return n == 1;
        };
        IVec2 t;
        for (int x = 0; x < 9; ++x)
            if (single(column(x), t)) {
                Hint h;
                h.columns = {x};
                h.target = t;
                h.groupType = 0;
                h.number = answer(t);
                return h;
            }
        for (int y = 0; y < 9; ++y)
            if (single(row(y), t)) {
                Hint h;
                h.rows = {y};
                h.target = t;
                h.groupType = 1;
                h.number = answer(t);
                return h;
            }
        // Boxes go down each column of boxes here, (0,0), (0,1), (0,2), (1,0), unlike the row
        // order of boxesInRowOrder used by later searches. The order decides which box is reported
        // when several have one open cell.
        for (int bx = 0; bx < 3; ++bx)
            for (int by = 0; by < 3; ++by)
                if (single(boxColumnOrder(IVec2(bx, by)), t)) {
                    Hint h;
                    h.boxes = {IVec2(bx, by)};
                    h.target = t;
                    h.groupType = 2;
                    h.number = answer(t);
                    return h;
                }
        return std::nullopt;
    }

    // kind: 2 box, 0 column, 1 row.
    std::optional<Hint> lastRemainingInUnit(int kind, int index) {
        // Box indexes run in row order: index 5 becomes box (2,1).
        std::vector<IVec2> unit = kind == 2 ? boxRowOrder(IVec2(index % 3, index / 3)) : kind == 0 ? column(index) : row(index);
        std::set<int> remaining;
        for (int d = 1; d <= 9; ++d)
            if (!placedIn(unit, d)) remaining.insert(d);
        if (remaining.empty()) return std::nullopt;
        Hint h;
        h.type = 1;
        h.groupType = kind;
        // Tries the missing digits from low to high and, for each, records what rules it out of
        // the unit's open cells. The lists are cleared each time so that a digit that fails leaves
        // no entries in the next one's record.
        for (int d : remaining) {
            h.rows.clear();
            h.columns.clear();
            h.boxes.clear();
            int possible = 0;
            IVec2 cell;
            for (const IVec2& c : unit) {
                if (!open(c)) continue;
                IVec2 box(c.x / 3, c.y / 3);
                bool inRow = placedIn(row(c.y), d), inCol = placedIn(column(c.x), d),
                     inBox = placedIn(boxRowOrder(box), d);
                if (kind == 2) {
                    // Each blocked cell adds one entry for its first blocker only, so the order of
                    // the tests shapes the record: row before column within a box, box before the
                    // crossing line within a line. Two cells blocked by the same row list that row
                    // twice.
                    if (inRow) h.rows.push_back(c.y);
                    else if (inCol) h.columns.push_back(c.x);
                    else ++possible, cell = c;
                } else if (kind == 0) {
                    if (inBox) h.boxes.push_back(box);
                    else if (inRow) h.rows.push_back(c.y);
                    else ++possible, cell = c;
                } else {
                    if (inBox) h.boxes.push_back(box);
                    else if (inCol) h.columns.push_back(c.x);
                    else ++possible, cell = c;
                }
            }
            // Given a valid answer grid, the cell whose answer is d is still open and no correctly
            // placed digit can block it. So a single cell left over must be that one, and
            // answer(cell) equals d.
            if (possible == 1) {
                h.target = cell;
                h.number = answer(cell);
                return h;
            }
        }
        return std::nullopt;
    }

    std::optional<Hint> lastRemainingCell() {
        for (int b = 0; b < 9; ++b)
            if (auto h = lastRemainingInUnit(2, b)) return h;
        for (int x = 0; x < 9; ++x)
            if (auto h = lastRemainingInUnit(0, x)) return h;
        for (int y = 0; y < 9; ++y)
            if (auto h = lastRemainingInUnit(1, y)) return h;
        return std::nullopt;
    }

    std::optional<Hint> lastPossibleNumber() {
        for (int i = 0; i < 81; ++i) {
            IVec2 c = cellAt(i);
            // Wrongly filled cells pass open() too, so they are also asked for their candidates.
            // The number reported is taken from the answer, not from the candidate set.
            if (!open(c) || s_->getCandidates(c).size() != 1) continue;
            Hint h;
            h.type = 2;
            h.target = c;
            h.groupType = 3;
            h.number = answer(c);
            return h;
        }
        return std::nullopt;
    }

    // The same walk as lastPossibleNumber, but it counts the notes rather than the computed
    // candidates, so the two can pick different cells.
    std::optional<Hint> obviousSingle() {
        for (int i = 0; i < 81; ++i) {
            IVec2 c = cellAt(i);
            if (!open(c) || notes(c).size() != 1) continue;
            Hint h;
            h.type = 4;
            h.target = c;
            h.groupType = 3;
            h.number = answer(c);
            return h;
        }
        return std::nullopt;
    }

    // Counts in how many open cells of the unit each digit is noted. The map is ordered, so when
    // several digits occur once the lowest is reported; here the number comes from the notes, not
    // from the answer.
    std::optional<Hint> hiddenSingleIn(const std::vector<IVec2>& unit, int kind) {
        std::map<int, int> tally;  // ascending digits
        for (const IVec2& c : unit)
            if (open(c))
                for (int d : notes(c)) ++tally[d];
        for (auto [d, n] : tally) {
            if (n != 1) continue;
            Hint h;
            h.type = 5;
            h.groupType = kind;
            h.number = d;
            for (const IVec2& c : unit)
                if (notes(c).count(d)) h.target = c;
            return h;
        }
        return std::nullopt;
    }

    std::optional<Hint> hiddenSingle() {
        for (const IVec2& b : boxesInRowOrder())
            if (auto h = hiddenSingleIn(boxRowOrder(b), 2)) return h;
        for (int x = 0; x < 9; ++x)
            if (auto h = hiddenSingleIn(column(x), 0)) return h;
        for (int y = 0; y < 9; ++y)
            if (auto h = hiddenSingleIn(row(y), 1)) return h;
        return std::nullopt;
    }

    // Starts the walk over k positions out of n at {0, 1, ..., k-1}. It returns false when no such
    // choice exists.
    static bool firstCombination(std::vector<int>& l, int k, int n) {
        if (k < 0 || n < k) return false;
        l.clear();
        for (int i = 0; i < k; ++i) l.push_back(i);
        return true;
    }
    // Steps to the next choice in ascending order by raising the rightmost position that still has
    // room, then packing those after it close behind. With k = 2 and n = 4, {0,3} has no room at
    // the end, so it becomes {1,2}; after {2,3} it returns false.
    static bool nextCombination(std::vector<int>& l, int k, int n) {
        for (int i = k - 1; i >= 0; --i)
            if (l[size_t(i)] < n - (k - i)) {
                ++l[size_t(i)];
                for (int j = i + 1; j < k; ++j) l[size_t(j)] = l[size_t(j - 1)] + 1;
                return true;
            }
        return false;
    }

    // Looks for k cells whose notes together hold exactly k digits, and returns those digits.
    // Notes {1,2}, {1,2}, {1,2,5} give {1,2} from the first two cells. Smaller groups come first,
    // and k stays between 2 and 4 and below n, so that at least one cell is left outside the
    // group.
    std::optional<std::set<int>> subset(const std::vector<IVec2>& cells) {
        int n = int(cells.size());
        if (n < 3) return std::nullopt;
        for (int k = 2; k < std::min(n, 5); ++k) {
            std::vector<int> combo;
            if (!firstCombination(combo, k, n)) continue;
            do {
                std::set<int> u;
                for (int p : combo)
                    for (int d : notes(cells[size_t(p)])) u.insert(d);
                // In a do-while loop, continue goes to the condition, so this still moves on to
                // the next combination.
                if (int(u.size()) != k) continue;
                // The group counts only if some cell outside it notes one of its digits; otherwise
                // there would be nothing to remove and the search goes on.
                for (int p = 0; p < n; ++p) {
                    if (std::find(combo.begin(), combo.end(), p) != combo.end()) continue;
                    for (int d : notes(cells[size_t(p)]))
                        if (u.count(d)) return u;
                }
            } while (nextCombination(combo, k, n));
        }
        return std::nullopt;
    }

    std::optional<Hint> hiddenPairs() {
        // Keeps the unit's order, which fixes the order of combinations in subset and so which
        // group is found first.
        auto openOf = [&](const std::vector<IVec2>& unit) {
            std::vector<IVec2> v;
            for (const IVec2& c : unit)
                if (open(c)) v.push_back(c);
            return v;
        };
        for (const IVec2& b : boxesInRowOrder())
            if (auto u = subset(openOf(boxRowOrder(b)))) {
                Hint h;
                h.type = 6;
                h.groupType = 2;
                // The target is the unit's first cell, not a member of the group found. For
                // columns and rows, target and groupType alone identify the unit.
                h.target = IVec2(3 * b.x, 3 * b.y);
                h.boxes = {b};
                h.digits = *u;
                return h;
            }
        for (int x = 0; x < 9; ++x)
            if (auto u = subset(openOf(column(x)))) {
                Hint h;
                h.type = 6;
                h.groupType = 0;
                h.target = IVec2(x, 0);
                h.digits = *u;
                return h;
            }
        for (int y = 0; y < 9; ++y)
            if (auto u = subset(openOf(row(y)))) {
                Hint h;
                h.type = 6;
                h.groupType = 1;
                h.target = IVec2(0, y);
                h.digits = *u;
                return h;
            }
        return std::nullopt;
    }

    // Finds a digit whose notes within the box all lie in one row or one column, and that is still
    // noted in an open cell of that line outside the box. groupType names the line the notes can
    // be removed from.
    std::optional<Hint> pointingFromBox(const IVec2& b) {
        std::vector<IVec2> cells = boxRowOrder(b);
        for (int d = 1; d <= 9; ++d) {
            if (placedIn(cells, d)) continue;
            std::set<int> rowsMarked, colsMarked;
            for (const IVec2& c : cells)
                if (notes(c).count(d)) rowsMarked.insert(c.y), colsMarked.insert(c.x);
            if (rowsMarked.size() == 1) {
                int r = *rowsMarked.begin();
                for (int x = 0; x < 9; ++x) {
                    // Cells of the row inside the box are the ones that hold the digit in place,
                    // so only the other six are checked.
                    if (x / 3 == b.x) continue;
                    IVec2 c(x, r);
                    if (open(c) && notes(c).count(d)) {
                        Hint h;
                        h.type = 7;
                        h.groupType = 1;
                        h.boxes = {b};
                        h.rows = {r};
                        h.digits = {d};
                        return h;
                    }
                }
            }
            // Also reached when the notes share a single row but that row had nothing to remove,
            // as happens when just one cell of the box notes the digit.
            if (colsMarked.size() == 1) {
                int col = *colsMarked.begin();
                for (int y = 0; y < 9; ++y) {
                    if (y / 3 == b.y) continue;
                    IVec2 c(col, y);
                    if (open(c) && notes(c).count(d)) {
                        Hint h;
                        h.type = 7;
                        h.groupType = 0;
                        h.boxes = {b};
                        h.columns = {col};
                        h.digits = {d};
                        return h;
                    }
                }
            }
        }
        return std::nullopt;
    }

    // The reverse of pointingFromBox: the digit's notes in a line all fall in one box, so it can
    // go from the rest of that box. If column 4 notes it only at y 0 and 2, the box is (1,0) and
    // its cells with x 3 and 5 are checked.
    std::optional<Hint> pointingFromLine(bool isColumn, int index) {
        std::vector<IVec2> line = isColumn ? column(index) : row(index);
        for (int d = 1; d <= 9; ++d) {
            if (placedIn(line, d)) continue;
            std::set<IVec2> boxes;
            for (const IVec2& c : line)
                if (notes(c).count(d)) boxes.insert(IVec2(c.x / 3, c.y / 3));
            if (boxes.size() != 1) continue;
            IVec2 b = *boxes.begin();
            for (const IVec2& c : boxRowOrder(b)) {
                if ((isColumn ? c.x : c.y) == index || !open(c)) continue;
                if (notes(c).count(d)) {
                    Hint h;
                    h.type = 7;
                    h.groupType = 2;
                    h.boxes = {b};
                    (isColumn ? h.columns : h.rows) = {index};
                    h.digits = {d};
                    return h;
                }
            }
        }
        return std::nullopt;
    }

    std::optional<Hint> pointingPairs() {
        for (const IVec2& b : boxesInRowOrder())
            if (auto h = pointingFromBox(b)) return h;
        for (int x = 0; x < 9; ++x)
            if (auto h = pointingFromLine(true, x)) return h;
        for (int y = 0; y < 9; ++y)
            if (auto h = pointingFromLine(false, y)) return h;
        return std::nullopt;
    }

    // The trial on a copyState() copy, step by step as the game state's own moves make it.
    std::vector<IVec2> unitsOf(const IVec2& c) const {
        // Gives 27 entries with repeats: the cell itself comes three times, and its neighbours in
        // both the box and the same row or column come twice. removeNotes depends on these
        // repeats.
        std::vector<IVec2> v = boxRowOrder(IVec2(c.x / 3, c.y / 3));
        for (const IVec2& p : row(c.y)) v.push_back(p);
        for (const IVec2& p : column(c.x)) v.push_back(p);
        return v;
    }
    // Returns false on a clash, the opposite sense to writeNumber. The emptiness test uses the
    // notes as they were before this visit's removal. So a cell that shares box and row and had
    // only d loses it on the first visit and clashes on the second; one visited once is left for
    // the loop in writeNumber to find empty.
    bool removeNotes(const IVec2& cell, int d, Hint& h, GameState* t) {
        for (const IVec2& p : unitsOf(cell)) {
            if (t->cells[size_t(cellIndex(p))] != 0) continue;
            std::set<int> before = t->getNotes(p);
            if (before.count(d)) {
                t->removeNotes(p, DigitSet{d});
                h.removedNotes[p].insert(d);
            }
            if (before.empty()) {
                h.clashCells[cell] = d;
                h.clashCells[p] = d;
                return false;
            }
        }
        return true;
    }
    // Returns true when the trial reaches a contradiction: the fill is refused, removeNotes
    // clashes, or a neighbour has no notes left. The record h gathers the written numbers and
    // removed notes of the whole chain.
    bool writeNumber(const IVec2& cell, int d, Hint& h, GameState* t) {
        if (!t->virtualFill(cell, d)) return true;
        h.writtenNumbers[cell].insert(d);
        if (!removeNotes(cell, d, h, t)) return true;
        for (const IVec2& p : unitsOf(cell)) {
            if (t->cells[size_t(cellIndex(p))] != 0) continue;
            std::set<int> n = t->getNotes(p);
            if (n.empty()) return true;
            // Follows only the first neighbour with a single note, in box, row, column order, and
            // its outcome settles the whole trial. An empty cell later in that order is not looked
            // at in this call.
            if (n.size() == 1) return writeNumber(p, *n.begin(), h, t);
        }
        // No neighbour is forced, so the chain stops without a contradiction. This proves nothing
        // about the digit.
        return false;
    }
    std::optional<Hint> bowmansBingo() {
        for (int i = 0; i < 81; ++i) {
            IVec2 c = cellAt(i);
            if (!open(c)) continue;
            std::set<int> n = notes(c);
            if (n.size() != 2) continue;
            for (int b : n) {
                // Only wrong digits are tried, because the hint shows that such a digit leads to a
                // contradiction.
                if (b == answer(c)) continue;
                // A fresh record for each trial, so the written numbers and removed notes of an
                // inconclusive chain do not end up in a later hint.
                Hint h;
                h.type = 8;
                h.boxes = {IVec2(c.x / 3, c.y / 3)};
                h.rows = {c.y};
                h.columns = {c.x};
                // The trial fills cells and removes notes, so it runs on a copy and leaves the
                // player's state as it was. The copy is released before the outcome is tested, so
                // both outcomes give it up, and h keeps its own data.
                GameState* t = s_->copyState();
                bool ok = writeNumber(c, b, h, t);
                t->release();
                if (ok) {
                    h.groupType = 3;
                    h.target = c;
                    h.number = answer(c);
                    h.wrongNumber = b;
                    return h;
                }
            }
        }
        return std::nullopt;
    }

private:
    // Not owned: the Finder never releases it, so the state must outlive the Finder.
    GameState* s_;
};

}  // namespace reference
