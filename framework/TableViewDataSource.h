// What a table view asks its owner: sections, cells per section, cell heights and the cells.
#pragma once

namespace vantor {

class TableViewCell;

class TableViewDataSource {
public:
    virtual int numOfSections() = 0;
    virtual int numOfCellsInSection(int section) = 0;
    // In points.
    virtual float heightOfCell(int section, int index) = 0;
    // Never null: a cell from TableView::dequeueCell<T>() or a new one (in the release pool),
    // already filled with the entry's content.
    virtual TableViewCell* cellAtIndex(int section, int index) = 0;

protected:
    ~TableViewDataSource() = default;
};

}  // namespace vantor
