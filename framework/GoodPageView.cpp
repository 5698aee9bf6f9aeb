// Page views that report page changes.
#include "framework/GoodPageView.h"

#include "engine/scene/Director.h"

namespace vantor {

// Sets up a full-screen horizontal pager and turns its scroll movements into page-change calls.
// Each move compares the current index with the last one reported, so movement within a page stays
// silent.
GoodPageView* GoodPageView::create() { return engine::createRef<GoodPageView>(); }

bool GoodPageView::init() {
    if (!PageView::init()) return false;
    listener = nullptr;
    setContentSize(engine::Director::shared().getVisibleSize());
    setDirection(Direction::HORIZONTAL);
    setIndicatorEnabled(false);
    setBounceEnabled(true);
    return true;
}

void GoodPageView::onInnerContainerMoved(const engine::Vec2& delta) {
    PageView::onInnerContainerMoved(delta);
    const int current = getCurrentPageIndex();
    if (current >= 0 && current != lastPageIndex_) {
        // Stored before the call, so a move the listener itself triggers does not report this page
        // twice.
        lastPageIndex_ = current;
        if (listener) listener->onPageChanged();
    }
}

}  // namespace vantor
