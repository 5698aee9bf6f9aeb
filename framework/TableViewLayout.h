// The geometry of a table view without nodes: running cell counts per section, the bottom edge of
// every cell in the content, the cells crossing the view and the scroll target that centres a cell.
#pragma once

#include <vector>

#include "engine/base/Types.h"

namespace vantor {

class TableViewDataSource;

class TableViewLayout {
public:
    struct IndexPath {
        int section = 0;
        int index = 0;
    };
    struct Range {
        int first = 0;
        int last = -1;  // first > last: no cell
    };

    // Reads the sections and heights from the data source; the content height is the larger of
    // the view height and the sum of the cell heights. Returns false when there is no cell at all
    // (the content keeps its previous height then).
    bool rebuild(TableViewDataSource& source, float viewHeight);

    int total() const { return sectionEnds_.empty() ? 0 : sectionEnds_.back(); }
    int numSections() const { return static_cast<int>(sectionEnds_.size()); }
    // The running cell count after each section.
    const std::vector<int>& sectionEnds() const { return sectionEnds_; }
    // The y of each cell's bottom edge in content coordinates, in flat order (top cell first).
    const std::vector<float>& cellBottoms() const { return cellBottoms_; }
    float contentHeight() const { return contentHeight_; }

    // The (section, index) of a flat index; past the last section: section 0 and index k.
    IndexPath indexPath(int k) const;
    // The flat index of (section, index) for a section inside the table.
    int flatIndex(int section, int index) const;
    // The cells to show with the content's y position containerY in a view of viewHeight: every cell
    // crossing the view and the one just below a cell whose bottom edge lies on the view's bottom.
    Range visibleRange(float viewHeight, float containerY) const;
    // The same by a linear scan over every cell (the reference the search must agree with).
    Range visibleRangeByScan(float viewHeight, float containerY) const;
    // The content position that centres the cell (clamped so the top never moves below the
    // view's top); (0, 0) for a cell outside the table. cellHeight is the cell's own height.
    engine::Vec2 centringTarget(TableViewDataSource& source, int section, int index, float viewHeight) const;

private:
    std::vector<int> sectionEnds_;
    std::vector<float> cellBottoms_;
    float contentHeight_ = 0;
    // A negative cell height makes the bottoms unordered; the search then falls back to the scan.
    bool ordered_ = true;
};

}  // namespace vantor
