// An ordered set of the digits 1..9 held in one bitmask: the form of pencil notes and candidates,
// cheap to copy and to query in the hint search. It reads like std::set<int> and converts to it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <set>

#include <nlohmann/json_fwd.hpp>

class DigitSet {
public:
    // Ascending iteration over the digits.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = const int*;
        using reference = int;

        constexpr const_iterator() = default;
        constexpr explicit const_iterator(uint16_t rest) : rest_(rest) {}
        constexpr int operator*() const { return std::countr_zero(rest_); }
        constexpr const_iterator& operator++() {
            rest_ &= uint16_t(rest_ - 1);
            return *this;
        }
        constexpr const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        constexpr bool operator==(const const_iterator&) const = default;

    private:
        uint16_t rest_ = 0;
    };
    using iterator = const_iterator;
    using value_type = int;
    using size_type = std::size_t;

    constexpr DigitSet() = default;
    // The digits of the list; values outside 1..9 are left out.
    constexpr DigitSet(std::initializer_list<int> digits) {
        for (int d : digits) insert(d);
    }
    // The digits of a standard set; values outside 1..9 are left out.
    DigitSet(const std::set<int>& digits) {
        for (int d : digits) insert(d);
    }
    // The set whose bit d (1..9) is set in mask; other bits are dropped.
    static constexpr DigitSet fromMask(uint16_t mask) {
        DigitSet s;
        s.mask_ = mask & kAll;
        return s;
    }
    // The bit of a digit (1 << d), 0 for a value outside 1..9.
    static constexpr uint16_t bit(int d) { return unsigned(d - 1) < 9u ? uint16_t(1u << d) : 0; }
    // Every digit 1..9.
    static constexpr uint16_t kAll = 0x3FE;

    // Bit d set for every digit d held.
    constexpr uint16_t mask() const { return mask_; }
    constexpr bool empty() const { return mask_ == 0; }
    constexpr size_type size() const { return size_type(std::popcount(mask_)); }
    constexpr size_type count(int d) const { return (mask_ & bit(d)) ? 1 : 0; }
    constexpr bool contains(int d) const { return (mask_ & bit(d)) != 0; }
    // Adds a digit; a value outside 1..9 is ignored.
    constexpr void insert(int d) { mask_ |= bit(d); }
    // Removes a digit; returns how many were removed (0 or 1).
    constexpr size_type erase(int d) {
        size_type had = count(d);
        mask_ &= uint16_t(~bit(d));
        return had;
    }
    constexpr void clear() { mask_ = 0; }
    constexpr const_iterator begin() const { return const_iterator(mask_); }
    constexpr const_iterator end() const { return const_iterator(0); }

    // The same digits as a standard set.
    operator std::set<int>() const { return std::set<int>(begin(), end()); }

    constexpr bool operator==(const DigitSet&) const = default;
    friend bool operator==(const DigitSet& a, const std::set<int>& b) { return std::set<int>(a) == b; }

private:
    uint16_t mask_ = 0;
};

// Writes the digits as an ascending JSON array.
void to_json(nlohmann::json& j, const DigitSet& digits);
