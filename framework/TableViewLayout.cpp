// Table geometry.
#include "framework/TableViewLayout.h"

#include <algorithm>

#include "framework/TableViewDataSource.h"

namespace vantor {

// Turns the data source's counts and heights into cumulative arrays and answers index, visibility
// and scroll questions from them. rebuild has to run first, and again when counts or heights
// change. Heights are measured upwards from the content's lower end, so with positive heights cell
// 0 has the highest bottom; container y is 0 at the list's end and negative towards its start.
bool TableViewLayout::rebuild(TableViewDataSource& source, float viewHeight) {
    sectionEnds_.clear();
    cellBottoms_.clear();
    ordered_ = true;
    int count = 0;
    float sum = 0;
    const int sections = source.numOfSections();
    for (int s = 0; s < sections; ++s) {
        const int n = source.numOfCellsInSection(s);
        count += n;
        sectionEnds_.push_back(count);
        for (int i = 0; i < n; ++i) {
            const float h = source.heightOfCell(s, i);
            // A negative height breaks the falling order the binary search relies on, so
            // visibleRange then uses the scan.
            if (h < 0) ordered_ = false;
            sum += h;
            cellBottoms_.push_back(sum);
        }
    }
    if (cellBottoms_.empty()) return false;
    contentHeight_ = std::max(viewHeight, sum);
    // Heights 100, 50, 80 in a view of 100 sum to 100, 150, 230 and become bottoms 130, 80, 0.
    for (float& b : cellBottoms_) b = contentHeight_ - b;
    return true;
}

TableViewLayout::IndexPath TableViewLayout::indexPath(int k) const {
    for (size_t s = 0; s < sectionEnds_.size(); ++s) {
        // With section ends 3 and 5, k = 4 gives section 1, index 1. An empty section repeats the
        // previous end and is passed over.
        if (k < sectionEnds_[s]) return {static_cast<int>(s), s == 0 ? k : k - sectionEnds_[s - 1]};
    }
    return {0, k};
}

int TableViewLayout::flatIndex(int section, int index) const {
    return (section > 0 ? sectionEnds_[static_cast<size_t>(section) - 1] : 0) + index;
}

TableViewLayout::Range TableViewLayout::visibleRangeByScan(float viewHeight, float containerY) const {
    const int n = total();
    if (sectionEnds_.empty() || n == 0 || cellBottoms_.empty()) return {};
    const float top = viewHeight - containerY;
    const float bottom = top - viewHeight;
    Range r;
    r.first = 0;
    for (int k = 0; k < n; ++k) {
        if (cellBottoms_[k] < top) {
            r.first = k;
            break;
        }
    }
    r.last = n - 1;
    if (n != 1) {
        for (int k = 0; k <= n - 2; ++k) {
            if (cellBottoms_[k] < bottom) {
                r.last = k;
                break;
            }
        }
    }
    return r;
}

TableViewLayout::Range TableViewLayout::visibleRange(float viewHeight, float containerY) const {
    if (!ordered_) return visibleRangeByScan(viewHeight, containerY);
    const int n = total();
    if (sectionEnds_.empty() || n == 0 || cellBottoms_.empty()) return {};
    const float top = viewHeight - containerY;
    const float bottom = top - viewHeight;
    // The bottoms never rise with the flat index, so "bottom(k) < y" holds from some k on.
    auto firstBelow = [this](int end, float y) {
        auto begin = cellBottoms_.begin();
        auto it = std::partition_point(begin, begin + end, [y](float b) { return !(b < y); });
        return static_cast<int>(it - begin);
    };
    // With bottoms 130, 80, 0, a view of 100 and container y -110, the view spans 110 to 210 and
    // the range is cells 0 to 1.
    Range r;
    const int f = firstBelow(n, top);
    r.first = f < n ? f : 0;
    r.last = n - 1;
    if (n != 1) {
        const int l = firstBelow(n - 1, bottom);
        if (l < n - 1) r.last = l;
    }
    return r;
}

engine::Vec2 TableViewLayout::centringTarget(TableViewDataSource& source, int section, int index, float viewHeight) const {
    if (section < 0 || section >= source.numOfSections() || index < 0 || index >= source.numOfCellsInSection(section)) {
        return {0, 0};
    }
    const int k = flatIndex(section, index);
    if (k < 0 || k >= static_cast<int>(cellBottoms_.size())) return {0, 0};
    const float c = cellBottoms_[k] + source.heightOfCell(section, index) / 2;
    // A centre at 105 in a view of 100 gives y = 50 - 105 = -55; centres within the lowest view
    // height use 0, the list's end.
    float y = c <= viewHeight ? 0 : viewHeight / 2 - c;
    const float lowest = -(contentHeight_ - viewHeight);
    // Content of 230 in a view of 100 stops at -130, leaving no gap above the first cell.
    if (y < lowest) y = lowest;
    return {0, y};
}

}  // namespace vantor
