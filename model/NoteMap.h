// The pencil notes of a board: per cell an optional entry (which may be empty) holding a set of
// digits. Stored as one mask per cell; visited in IVec2 order (by column, then by row) like an
// ordered map keyed by cells.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "model/DigitSet.h"
#include "model/IVec2.h"

class NoteMap {
public:
    // Whether the cell has an entry, empty or not.
    bool contains(const IVec2& cell) const { return isOnBoard(cell) && (slots_[cellIndex(cell)] & kPresent); }
    // The cell's digits; empty when it has no entry.
    DigitSet get(const IVec2& cell) const {
        return isOnBoard(cell) ? DigitSet::fromMask(slots_[cellIndex(cell)]) : DigitSet();
    }
    // Creates or replaces the cell's entry.
    void set(const IVec2& cell, DigitSet digits) {
        if (isOnBoard(cell)) slots_[cellIndex(cell)] = uint16_t(digits.mask() | kPresent);
    }
    // Removes the cell's entry.
    void erase(const IVec2& cell) {
        if (isOnBoard(cell)) slots_[cellIndex(cell)] = 0;
    }
    // Removes digits from the cell's entry when it has one; never creates an entry.
    void removeExisting(const IVec2& cell, DigitSet digits) {
        if (isOnBoard(cell)) slots_[cellIndex(cell)] &= uint16_t(~digits.mask());
    }
    void clear() { slots_.fill(0); }
    // The number of entries, empty ones included.
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // Raw per-cell masks by cell index: bit 0 marks an entry, bits 1..9 its digits.
    uint16_t slot(int index) const { return slots_[index]; }
    uint16_t& slot(int index) { return slots_[index]; }
    static constexpr uint16_t kPresent = 1;

    // Entries in IVec2 order, as (cell, digits) pairs.
    class const_iterator {
    public:
        using value_type = std::pair<IVec2, DigitSet>;
        const_iterator(const NoteMap* map, int order) : map_(map), order_(order) { skip(); }
        value_type operator*() const { return {cellOf(order_), DigitSet::fromMask(map_->slots_[indexOf(order_)])}; }
        const_iterator& operator++() {
            ++order_;
            skip();
            return *this;
        }
        bool operator==(const const_iterator& o) const { return order_ == o.order_; }

    private:
        // order runs x-major: order = 9 * x + y.
        static IVec2 cellOf(int order) { return IVec2(order / 9, order % 9); }
        static int indexOf(int order) { return cellIndex(cellOf(order)); }
        void skip() {
            while (order_ < kCellCount && !(map_->slots_[indexOf(order_)] & kPresent)) ++order_;
        }
        const NoteMap* map_;
        int order_;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, kCellCount); }

    bool operator==(const NoteMap&) const = default;

private:
    std::array<uint16_t, kCellCount> slots_{};
};
