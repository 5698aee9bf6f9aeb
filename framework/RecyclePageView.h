// A horizontal page view that keeps content only in the current page and its two neighbours:
// pages are empty shells (PageWrapper) filled from a data source as they come near the view.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/PageView.h"

namespace vantor {

class PageViewDataSource {
public:
    virtual int numOfPages() = 0;
    virtual engine::ui::Widget* pageAtIndex(int index) = 0;

protected:
    ~PageViewDataSource() = default;
};

// An empty page of the page size showing one content widget.
class PageWrapper : public engine::ui::Widget {
public:
    using engine::ui::Widget::init;
    bool init(const engine::Size& size);
    // Replaces the content.
    void setContent(engine::ui::Widget* widget);
    engine::ui::Widget* getContent() const { return content_; }
    // Takes the content out without clean-up (alive to the end of the frame) and returns it.
    engine::ui::Widget* recycle();

private:
    engine::ui::Widget* content_ = nullptr;  // a child
};

class RecyclePageView : public engine::ui::PageView {
public:
    using engine::ui::PageView::init;
    bool init(const engine::Size& size);
    // Stores the data source and reloads; it must be set before any reload.
    void setDataSource(PageViewDataSource* dataSource);
    void reloadData();
    size_t getPoolSize() const { return pool_.size(); }

    void _recyclePage(PageWrapper* page);
    void _recyclePageAt(int index);
    void _ensurePageAt(int index);
    void _ensureVisiblePages();

protected:
    void onInnerContainerMoved(const engine::Vec2& delta) override;

private:
    PageViewDataSource* dataSource_ = nullptr;
    std::vector<engine::RefPtr<engine::ui::Widget>> pool_;
    bool reloading_ = false;
};

}  // namespace vantor
