// The table view.
#include "framework/TableView.h"

#include <algorithm>
#include <vector>

#include "framework/NodeHelpers.h"

namespace vantor {

// Shows a long list with few nodes by keeping cells only for the flat indices that cross the view.
// reloadData recycles the shown cells, has layout_ recompute the geometry and then fills the view;
// scrolling refills it through onInnerContainerMoved. A pass recycles the cells that left before
// it asks the data source for new ones, so dequeueCell can reuse them at once. visible_ holds
// plain pointers to children of the inner container, while pool_ holds counted references.
bool TableView::init(const engine::Size& size) {
    if (!ScrollView::init()) return false;
    setContentSize(size);
    setBounceEnabled(true);
    setDirection(Direction::VERTICAL);
    return true;
}

TableView* makePageTable(engine::Node* parent, const engine::Size& size) {
    TableView* table = make<TableView>(parent, size);
    if (!table) return nullptr;
    table->setAnchorPoint(engine::Vec2(0, 0));
    table->setPosition(0, 0);
    table->setScrollBarEnabled(false);
    return table;
}

void TableView::setDataSource(TableViewDataSource* dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

void TableView::recycle(TableViewCell* cell) {
    // Pooled before removal: the pool's reference keeps the cell alive when its parent lets go.
    pool_.emplace_back(cell);
    // Without clean-up: a pooled cell's actions and timers survive until it is shown again.
    cell->removeFromParentAndCleanup(false);
}

void TableView::recycleAll(const std::function<bool(int)>& leaves) {
    // In index order, so the pool's order does not depend on the hash map's.
    std::vector<int> gone;
    // Keys are collected first because erasing inside this loop would invalidate its iterator.
    for (auto& [k, cell] : visible_) {
        (void)cell;
        if (leaves(k)) gone.push_back(k);
    }
    std::sort(gone.begin(), gone.end());
    for (int k : gone) {
        recycle(visible_[k]);
        visible_.erase(k);
    }
}

void TableView::reloadData() {
    recycleAll([](int) { return true; });
    if (!dataSource_) return;
    const engine::Vec2 kept = getInnerContainerPosition();
    // Tested after recycling: a filled pool means cells existed before, so the old scroll position
    // is worth restoring.
    const bool hadCells = !pool_.empty();
    // Container moves during the rebuild would otherwise create cells for a position not yet
    // final; one pass follows once the flag drops.
    reloading_ = true;
    _updateCellPositions();
    if (hadCells) setInnerContainerPosition(kept);
    reloading_ = false;
    _ensureVisibleCells();
}

void TableView::_updateCellPositions() {
    const engine::Size& view = getContentSize();
    if (!layout_.rebuild(*dataSource_, view.height)) return;
    setInnerContainerSize(engine::Size(view.width, layout_.contentHeight()));
}

void TableView::onInnerContainerMoved(const engine::Vec2& delta) {
    ScrollView::onInnerContainerMoved(delta);
    if (!reloading_) _ensureVisibleCells();
}

void TableView::_ensureVisibleCells() {
    if (!dataSource_ || layout_.numSections() == 0 || layout_.total() == 0) return;
    const auto range = layout_.visibleRange(getContentSize().height, getInnerContainerPosition().y);
    recycleAll([&range](int k) { return k < range.first || k > range.last; });
    for (int k = range.first; k <= range.last; ++k) _ensureCellAt(k);
}

void TableView::_ensureCellAt(int k) {
    if (visible_.count(k)) return;
    const auto path = layout_.indexPath(k);
    TableViewCell* cell = dataSource_->cellAtIndex(path.section, path.index);
    if (!cell) return;  // a data source must never do this; showing nothing beats crashing
    const float h = dataSource_->heightOfCell(path.section, path.index);
    // The layout stores lower edges, so half the height leads to the centre: bottom 80 and height
    // 50 give y 105.
    cell->setPosition(getContentSize().width / 2, layout_.cellBottoms()[static_cast<size_t>(k)] + h / 2);
    getInnerContainer()->addChild(cell);
    visible_[k] = cell;
}

engine::Vec2 TableView::_getCellPosition(int section, int index) {
    if (!dataSource_) return {0, 0};
    return layout_.centringTarget(*dataSource_, section, index, getContentSize().height);
}

void TableView::jumpToItem(int section, int index) {
    setInnerContainerPosition(_getCellPosition(section, index));
    _ensureVisibleCells();
}

void TableView::scrollToItem(int section, int index, float seconds) {
    startAutoScrollToDestination(_getCellPosition(section, index), seconds, true);
}

void TableView::jumpToPosition(const engine::Vec2& position) {
    setInnerContainerPosition(position);
    _ensureVisibleCells();
}

TableViewCell* TableView::getCellByIdx(int flatIndex) {
    if (!dataSource_ || flatIndex < 0 || flatIndex >= layout_.total()) return nullptr;
    // A cell made here outside the view lasts only until the next _ensureVisibleCells recycles it.
    _ensureCellAt(flatIndex);
    auto it = visible_.find(flatIndex);
    return it == visible_.end() ? nullptr : it->second;
}

TableViewCell* TableView::getCell(int section, int index) {
    // flatIndex reads the section ends unchecked, so the section must be in range before the call.
    if (section < 0 || section >= layout_.numSections()) return nullptr;
    return getCellByIdx(layout_.flatIndex(section, index));
}

}  // namespace vantor
