// Item stacking and scrolling to an item.
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

// Keeps an ordered list of item widgets beside the scroll view's child tree and places them one
// after another in the inner container. Changes to items, margins, padding, size or direction only
// set dirty_; doLayout does the work once, later. Scrolling to an item forces a pending layout
// first, then turns the item's place into an inner container position.
ListView* ListView::create() { return createRef<ListView>(); }

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::setDirection(Direction dir) {
    // Any direction other than HORIZONTAL becomes VERTICAL, so layout and scrolling have just two
    // cases.
    ScrollView::setDirection(dir == Direction::HORIZONTAL ? Direction::HORIZONTAL : Direction::VERTICAL);
    dirty_ = true;
}

void ListView::insertChild(Node* child, int localZOrder) {
    auto* w = dynamic_cast<Widget*>(child);
    // While the base init runs inner_ may still be null, and the container itself must go to the
    // base class. The flag sends calls made during insertCustomItem there too, so that an item is
    // not listed twice.
    if (inner_ && w && child != inner_ && !addingItem_) {
        pushBackCustomItem(w);
        return;
    }
    ScrollView::insertChild(child, localZOrder);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, int(items_.size())); }

void ListView::insertCustomItem(Widget* item, int index) {
    if (!item || item->getParent()) return;
    addingItem_ = true;
    ScrollView::insertChild(item, 0);
    addingItem_ = false;
    // Out-of-range indexes are clamped: with three items, -1 inserts at the front and 10 at the
    // end.
    items_.insert(items_.begin() + std::clamp(index, 0, int(items_.size())), item);
    dirty_ = true;
}

void ListView::removeItem(int index) {
    Widget* item = getItem(index);
    if (!item) return;
    // Taken off the list first, because removeChild may release the last reference and items_
    // holds plain pointers.
    items_.erase(items_.begin() + index);
    inner_->removeChild(item, true);
    dirty_ = true;
}

void ListView::removeAllItems() {
    // Loops over a copy, so the loop stays valid if removing a child leads to a change of items_.
    for (Widget* w : std::vector<Widget*>(items_)) inner_->removeChild(w, true);
    items_.clear();
    dirty_ = true;
}

Widget* ListView::getItem(int index) const {
    return index >= 0 && index < int(items_.size()) ? items_[size_t(index)] : nullptr;
}

int ListView::getIndex(Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    dirty_ = true;
}

void ListView::setPadding(float left, float top, float right, float bottom) {
    padLeft_ = left;
    padTop_ = top;
    padRight_ = right;
    padBottom_ = bottom;
    dirty_ = true;
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    dirty_ = true;
}

void ListView::doLayout() {
    // Cleared first, so that a layout query made during this pass does not start another.
    dirty_ = false;
    if (!inner_) return;
    const Size& view = getContentSize();
    bool vertical = getDirection() != Direction::HORIZONTAL;
    float total = vertical ? padTop_ + padBottom_ : padLeft_ + padRight_;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Size& s = items_[i]->getContentSize();
        Vec2 scale(items_[i]->getScaleX(), items_[i]->getScaleY());
        total += vertical ? s.height * scale.y : s.width * scale.x;
        if (i > 0) total += margin_;
    }
    // The inner container is never smaller than the view, so a short vertical list starts at the
    // top and not at the bottom.
    Size innerSize = vertical ? Size(view.width, std::max(total, view.height)) : Size(std::max(total, view.width), view.height);
    setInnerContainerSize(innerSize);
    const Size& in = getInnerContainerSize();
    // Y grows upwards, so a vertical list starts at the top edge and moves down. With height 200,
    // top padding 5, margin 10 and items 40 and 60 high, the items' lower edges are at 155 and 85.
    float cursor = vertical ? in.height - padTop_ : padLeft_;
    for (Widget* w : items_) {
        Size s(w->getContentSize().width * w->getScaleX(), w->getContentSize().height * w->getScaleY());
        // setPosition places the anchor point, so the anchor's share of the scaled size is added
        // to the lower-left corner. A widget that ignores its anchor counts as anchored at that
        // corner.
        Vec2 a = w->isIgnoreAnchorPointForPosition() ? Vec2() : w->getAnchorPoint();
        if (vertical) {
            w->setPosition(padLeft_ + a.x * s.width, cursor - s.height + a.y * s.height);
            cursor -= s.height + margin_;
        } else {
            w->setPosition(cursor + a.x * s.width, in.height - padTop_ - s.height + a.y * s.height);
            cursor += s.width + margin_;
        }
    }
}

Vec2 ListView::destinationFor(int index, const Vec2& ratio, const Vec2& itemAnchor) {
    // Item positions are stale until a pending layout has run.
    if (dirty_) doLayout();
    Widget* w = getItem(index);
    // Without such an item the answer is the current position, so the view stays where it is.
    if (!w) return getInnerContainerPosition();
    Size s(w->getContentSize().width * w->getScaleX(), w->getContentSize().height * w->getScaleY());
    Vec2 a = w->isIgnoreAnchorPointForPosition() ? Vec2() : w->getAnchorPoint();
    Vec2 corner = w->getPosition() - Vec2(a.x * s.width, a.y * s.height);
    Vec2 itemPoint = corner + Vec2(itemAnchor.x * s.width, itemAnchor.y * s.height);
    const Size& view = getContentSize();
    Vec2 viewPoint(ratio.x * view.width, ratio.y * view.height);
    // The container must move so that the item's point meets the view's point: an item centre at
    // 350 and a view centre at 100 give -250, before clamping to the scroll range.
    Vec2 dest = viewPoint - itemPoint;
    Vec2 current = getInnerContainerPosition();
    // The axis across the list keeps its current offset.
    if (getDirection() == Direction::VERTICAL) dest.x = current.x;
    else dest.y = current.y;
    return clampedPosition(dest);
}

void ListView::scrollToItem(int index, const Vec2& ratio, const Vec2& itemAnchor, float seconds) {
    // Zero seconds is kept as given; only a negative value selects the default time.
    startAutoScrollToDestination(destinationFor(index, ratio, itemAnchor), seconds < 0 ? scrollTime_ : seconds, true);
}

void ListView::jumpToItem(int index, const Vec2& ratio, const Vec2& itemAnchor) {
    startAutoScrollToDestination(destinationFor(index, ratio, itemAnchor), 0, false);
}

}  // namespace engine::ui
