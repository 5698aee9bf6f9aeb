// A vertical list of cells in sections on a scroll view. Only the cells crossing the view exist as
// nodes; cells that leave it wait in a reuse pool, from which the data source takes them again by
// kind (oldest first) with dequeueCell<T>().
#pragma once

#include <deque>
#include <functional>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "framework/TableViewCell.h"
#include "framework/TableViewDataSource.h"
#include "framework/TableViewLayout.h"

namespace vantor {

class TableView : public engine::ui::ScrollView {
public:
    using engine::ui::ScrollView::init;
    // A vertical, bouncing table showing size of its content.
    bool init(const engine::Size& size);
    // Stores the data source (which must outlive the table or be cleared first) and reloads.
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Rebuilds the cells from the data source, keeping the scroll position after the first load.
    void reloadData();

    // The oldest pooled cell that is a T, taken out of the pool (in the release pool); null when none.
    template <class T>
    T* dequeueCell() {
        for (auto it = pool_.begin(); it != pool_.end(); ++it) {
            if (T* cell = dynamic_cast<T*>(it->get())) {
                cell->retain();
                pool_.erase(it);
                cell->autorelease();
                return cell;
            }
        }
        return nullptr;
    }

    // Moves the content at once so that the cell is centred (clamped to the content).
    void jumpToItem(int section, int index);
    // Scrolls there over the given time, with attenuation.
    void scrollToItem(int section, int index, float seconds);
    // Sets the inner container's position at once.
    void jumpToPosition(const engine::Vec2& position);
    // The cell of a flat index inside the table, created when it is not shown.
    TableViewCell* getCellByIdx(int flatIndex);
    TableViewCell* getCell(int section, int index);

    // For tests and benchmarks: the shown cells by flat index, and the pool size.
    const std::unordered_map<int, TableViewCell*>& getVisibleCells() const { return visible_; }
    size_t getPoolSize() const { return pool_.size(); }
    const TableViewLayout& getLayout() const { return layout_; }

protected:
    void onInnerContainerMoved(const engine::Vec2& delta) override;

private:
    void _updateCellPositions();
    void _ensureVisibleCells();
    void _ensureCellAt(int k);
    void recycle(TableViewCell* cell);
    void recycleAll(const std::function<bool(int)>& leaves);
    engine::Vec2 _getCellPosition(int section, int index);

    TableViewDataSource* dataSource_ = nullptr;
    std::deque<engine::RefPtr<TableViewCell>> pool_;
    std::unordered_map<int, TableViewCell*> visible_;  // children of the inner container
    TableViewLayout layout_;
    bool reloading_ = false;
};

// A table of size filling parent from its bottom-left corner, without a scroll bar: a page that is
// one list (its data source is set once the page holds the table). Null when it cannot be made.
TableView* makePageTable(engine::Node* parent, const engine::Size& size);

}  // namespace vantor
