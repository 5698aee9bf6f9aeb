// Pages side by side in the inner container, snapping and the page index.
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine::ui {

// Lines up pages in the scroll view's inner container and brings one of them to rest after a drag.
// The vector pages_ holds the order, and layoutPages turns it into sizes and positions, then jumps
// back to current_. As the container scrolls, onInnerContainerMoved writes the page at the view's
// centre into current_. A drag notes its page at the press and picks the target at the release.
// positionOfPage and pageAt map index to position and back, so they must change together.
PageView* PageView::create() { return createRef<PageView>(); }

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    // With inertia on, the base release could start a fling; here the release logic picks a page
    // to settle on instead.
    setInertiaScrollEnabled(false);
    setScrollBarEnabled(false);
    return true;
}

void PageView::insertChild(Node* child, int localZOrder) {
    auto* w = dynamic_cast<Widget*>(child);
    // addingPage_ lets the insertion made by insertPage through to the base; without it addPage
    // and insertChild would call each other without end. Nodes that are not widgets go into the
    // container without becoming pages.
    if (inner_ && w && child != inner_ && !addingPage_) {
        addPage(w);
        return;
    }
    ScrollView::insertChild(child, localZOrder);
}

void PageView::addPage(Widget* page) { insertPage(page, int(pages_.size())); }

void PageView::insertPage(Widget* page, int index) {
    // A page that already has a parent is refused, as is a null or a repeated one.
    if (!page || page->getParent() || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    index = std::clamp(index, 0, int(pages_.size()));
    addingPage_ = true;
    ScrollView::insertChild(page, 0);
    addingPage_ = false;
    // current_ is an index, not a page, so inserting before it leaves the number as it is; only
    // the first page changes it, from -1 to 0.
    pages_.insert(pages_.begin() + index, page);
    if (current_ < 0) current_ = 0;
    layoutPages();
}

void PageView::removePage(Widget* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    pages_.erase(it);
    inner_->removeChild(page, true);
    // Removing the last of three pages while current_ is 2 gives 1; removing the only page gives
    // -1.
    current_ = pages_.empty() ? -1 : std::min(current_, int(pages_.size()) - 1);
    layoutPages();
}

// An index out of range yields null, which is never in pages_, so nothing is removed.
void PageView::removePageAtIndex(int index) { removePage(getItem(index)); }

void PageView::removeAllPages() {
    // The loop walks a copy, so a change to pages_ during a removal cannot break it.
    for (Widget* p : std::vector<Widget*>(pages_)) inner_->removeChild(p, true);
    pages_.clear();
    current_ = -1;
    layoutPages();
}

Widget* PageView::getItem(int index) const {
    return index >= 0 && index < int(pages_.size()) ? pages_[size_t(index)] : nullptr;
}

void PageView::setContentSize(const Size& size) {
    // The base moves the container without calling onInnerContainerMoved, so current_ survives the
    // resize and layoutPages can return to it.
    ScrollView::setContentSize(size);
    if (inner_) layoutPages();
}

void PageView::layoutPages() {
    const Size& view = getContentSize();
    bool horizontal = getDirection() != Direction::VERTICAL;
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget* p = pages_[i];
        p->setContentSize(view);
        Vec2 anchor = p->getAnchorPointInPoints();
        // Page i sits i views to the right (or, vertically, below the first).
        float x = horizontal ? float(i) * view.width : 0;
        float y = horizontal ? 0 : float(pages_.size() - 1 - i) * view.height;
        // The anchor offset is added so that the page's lower left corner lands on x, y. It is
        // read after the resize to match the new size.
        p->setPosition(p->isIgnoreAnchorPointForPosition() ? Vec2(x, y) : Vec2(x, y) + anchor);
    }
    float n = float(std::max<size_t>(1, pages_.size()));
    Size inner = horizontal ? Size(view.width * n, view.height) : Size(view.width, view.height * n);
    getInnerContainer()->setContentSize(inner);
    // Zero seconds makes this a jump, which also stops a scroll aimed at the old layout.
    if (current_ >= 0) startAutoScrollToDestination(positionOfPage(current_), 0, false);
}

Vec2 PageView::positionOfPage(int index) const {
    const Size& view = getContentSize();
    if (getDirection() != Direction::VERTICAL) return Vec2(-float(index) * view.width, 0);
    // The first page is on top, so with three pages 100 high, page 0 needs the container at -200
    // and page 2 at 0.
    return Vec2(0, -float(int(pages_.size()) - 1 - index) * view.height);
}

int PageView::pageAt(float viewCoordinate) const {
    if (pages_.empty()) return -1;
    const Size& view = getContentSize();
    bool horizontal = getDirection() != Direction::VERTICAL;
    float size = horizontal ? view.width : view.height;
    if (size <= 0) return 0;
    Vec2 p = getInnerContainerPosition();
    // Subtracting the container's position gives a content coordinate: at -130 with pages 100
    // wide, view coordinate 50 becomes 180, which is page 1. Vertical rows are counted from the
    // bottom, hence the reversal.
    int i = horizontal ? int(std::floor((viewCoordinate - p.x) / size))
                       : int(pages_.size()) - 1 - int(std::floor((viewCoordinate - p.y) / size));
    return std::clamp(i, 0, int(pages_.size()) - 1);
}

void PageView::setCurrentPageIndex(int index) {
    if (pages_.empty()) return;
    index = std::clamp(index, 0, int(pages_.size()) - 1);
    // Set here because the jump reports no move when the container is already in place.
    current_ = index;
    startAutoScrollToDestination(positionOfPage(index), 0, false);
}

void PageView::scrollToPage(int index, float seconds) {
    if (pages_.empty()) return;
    index = std::clamp(index, 0, int(pages_.size()) - 1);
    // current_ is left alone; during a timed scroll it changes as the centre crosses into another
    // page.
    startAutoScrollToDestination(positionOfPage(index), seconds < 0 ? scrollTime_ : seconds, true);
}

Widget* PageView::getCenterItemInCurrentView() const {
    const Size& view = getContentSize();
    return getItem(pageAt(getDirection() != Direction::VERTICAL ? view.width / 2 : view.height / 2));
}

Widget* PageView::getLeftmostItemInCurrentView() const { return getItem(pageAt(0)); }

Widget* PageView::getRightmostItemInCurrentView() const {
    const Size& view = getContentSize();
    // The far edge belongs to the next page: with width 100 and the container at 0, 100 would give
    // page 1, while 99.99 gives page 0.
    return getItem(pageAt((getDirection() != Direction::VERTICAL ? view.width : view.height) - 0.01f));
}

void PageView::onInnerContainerMoved(const Vec2& delta) {
    const Size& view = getContentSize();
    int centre = pageAt(getDirection() != Direction::VERTICAL ? view.width / 2 : view.height / 2);
    // Updated before the base emits its event, so listeners read the new index.
    if (centre >= 0) current_ = centre;
    ScrollView::onInnerContainerMoved(delta);
}

void PageView::handlePressLogic(Touch* touch) {
    // Saved because current_ may change during the drag, while the turn is measured from the page
    // where it began.
    pressPage_ = std::max(0, current_);
    ScrollView::handlePressLogic(touch);
}

void PageView::handleReleaseLogic(Touch* touch) {
    // Read first, because the base release clears the dragging state.
    bool wasDragging = isScrolling();
    ScrollView::handleReleaseLogic(touch);
    if (!wasDragging || pages_.empty()) return;
    // Turn to the neighbour once the drag passed the threshold, else settle back.
    const Size& view = getContentSize();
    bool horizontal = getDirection() != Direction::VERTICAL;
    Vec2 moved = getInnerContainerPosition() - positionOfPage(pressPage_);
    // Positive means towards the next page. With width 100, page 1 rests at -100; a release at
    // -130 gives 0.3, above the default 0.25, so page 2 is the target.
    float along = horizontal ? -moved.x / view.width : moved.y / view.height;
    int target = pressPage_;
    if (along > threshold_) target = pressPage_ + 1;
    else if (along < -threshold_) target = pressPage_ - 1;
    target = std::clamp(target, 0, int(pages_.size()) - 1);
    // Replaces any bounce that the base release has just started. A drag below the threshold
    // scrolls back to pressPage_.
    scrollToPage(target);
    // At either end the clamp returns pressPage_, so no event is sent. The event comes as the turn
    // starts, when current_ may still be the old page.
    if (target != pressPage_ && pageCallback_) pageCallback_(this, EventType::TURNING);
}

void PageView::visit(Renderer* renderer, const Transform& parentToWorld, uint32_t parentFlags) {
    ScrollView::visit(renderer, parentToWorld, parentFlags);
    if (!renderer || !indicator_ || pages_.size() < 2 || !isVisible()) return;
    // Dots along the bottom, the current one opaque.
    Transform world = getNodeToParentTransform().concat(parentToWorld);
    const Size& view = getContentSize();
    // Centres the row: three pages in a view 200 wide put dots at 76, 100 and 124.
    float spacing = 24, x0 = view.width / 2 - spacing * float(pages_.size() - 1) / 2;
    for (size_t i = 0; i < pages_.size(); ++i) {
        float cx = x0 + spacing * float(i), cy = 20, r = 5;
        Vertex fan[12];
        for (int k = 0; k < 12; ++k) {
            float a = float(k) * 6.2831853f / 12;
            Vec2 w = world.apply(Vec2(cx + r * std::cos(a), cy + r * std::sin(a)));
            fan[k] = {w.x, w.y, 0, 0, 0, 0, 0, 0};
            setVertexColor(fan[k], Color3B(255, 255, 255), uint8_t((int(i) == current_ ? 255 : 110) * getDisplayedOpacity() / 255));
        }
        renderer->drawFan(nullptr, fan, 12);
    }
}

}  // namespace engine::ui
