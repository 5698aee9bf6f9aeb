// Page views that recycle the content of far pages.
#include "framework/RecyclePageView.h"

#include "engine/base/Log.h"

namespace vantor {

bool PageWrapper::init(const engine::Size& size) {
    if (!Widget::init()) return false;
    setContentSize(size);
    return true;
}

void PageWrapper::setContent(engine::ui::Widget* widget) {
    if (content_) removeChild(content_);
    content_ = widget;
    if (content_) addChild(content_);
}

// The retain keeps the content alive while its parent lets go of it, and the autorelease balances
// that retain. A caller that needs the widget longer must take its own reference.
engine::ui::Widget* PageWrapper::recycle() {
    if (!content_) return nullptr;
    engine::ui::Widget* content = content_;
    content->retain();
    content->removeFromParentAndCleanup(false);
    content->autorelease();
    content_ = nullptr;
    return content;
}

bool RecyclePageView::init(const engine::Size& size) {
    if (!PageView::init()) return false;
    setContentSize(size);
    setDirection(Direction::HORIZONTAL);
    setIndicatorEnabled(false);
    setBounceEnabled(true);
    return true;
}

// With null, reloadData logs and returns, leaving the present pages in place.
void RecyclePageView::setDataSource(PageViewDataSource* dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

void RecyclePageView::_recyclePage(PageWrapper* page) {
    if (!page || !page->getContent()) return;
    engine::ui::Widget* content = page->recycle();
    engine::log("recycle");
    // The pool's RefPtr holds its own reference, so the widget outlives the pending autorelease.
    pool_.emplace_back(content);
}

void RecyclePageView::_recyclePageAt(int index) {
    const auto& pages = getItems();
    // Out-of-range indices are ignored, so callers can pass neighbours of the first or last page
    // unchecked.
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    _recyclePage(dynamic_cast<PageWrapper*>(pages[static_cast<size_t>(index)]));
}

void RecyclePageView::_ensurePageAt(int index) {
    const auto& pages = getItems();
    if (!dataSource_ || index < 0 || index >= static_cast<int>(pages.size())) return;
    auto* page = dynamic_cast<PageWrapper*>(pages[static_cast<size_t>(index)]);
    // Only an empty shell is filled, so repeated calls during a scroll do not ask the data source
    // again for a page that has content.
    if (page && !page->getContent()) page->setContent(dataSource_->pageAtIndex(index));
}

// With current page 3, pages 1 and 5 are emptied and 2, 3 and 4 are filled.
void RecyclePageView::_ensureVisiblePages() {
    const int c = getCurrentPageIndex();
    _recyclePageAt(c - 2);
    _ensurePageAt(c - 1);
    _ensurePageAt(c);
    _ensurePageAt(c + 1);
    _recyclePageAt(c + 2);
}

void RecyclePageView::onInnerContainerMoved(const engine::Vec2& delta) {
    PageView::onInnerContainerMoved(delta);
    // Skipped during a reload, when the page list is only partly rebuilt.
    if (!reloading_) _ensureVisiblePages();
}

void RecyclePageView::reloadData() {
    if (!dataSource_) {
        engine::log("RecyclePageView: reload without a data source");
        return;
    }
    reloading_ = true;
    // Read before the pages are removed, so the position can be restored afterwards.
    const int remembered = getCurrentPageIndex();
    // Contents move to the pool before their shells are removed.
    for (auto* page : getItems()) _recyclePage(dynamic_cast<PageWrapper*>(page));
    removeAllPages();
    const int n = dataSource_->numOfPages();
    for (int i = 0; i < n; ++i) {
        auto* page = new PageWrapper();
        if (page->init(getContentSize())) {
            // Drops the creating reference later, leaving the page to the view; a shell whose init
            // failed is deleted directly instead.
            page->autorelease();
            addPage(page);
        } else {
            delete page;
        }
    }
    // Restored only if the page still exists: index 4 is not restored when the new count is 3.
    if (remembered != -1 && remembered < n) setCurrentPageIndex(remembered);
    reloading_ = false;
    // Called explicitly because container moves during the reload filled nothing.
    _ensureVisiblePages();
}

}  // namespace vantor
