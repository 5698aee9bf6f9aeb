// A page view: a horizontal (or vertical) scroll view of pages the size of the view that snaps
// to a page on release, with the current index, scrolls and jumps to a page, a page-turning event
// and an optional indicator of dots.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using PageCallback = std::function<void(Ref* sender, EventType type)>;

    static PageView* create();
    bool init() override;

    // Appends a page; a widget added as a child becomes the next page too.
    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Widget*>& getItems() const { return pages_; }
    Widget* getItem(int index) const;

    // The page nearest the view's centre (-1 without pages).
    int getCurrentPageIndex() const { return current_; }
    // Jumps to a page at once.
    void setCurrentPageIndex(int index);
    // Scrolls to a page over time (the default time when negative).
    void scrollToPage(int index, float seconds = -1);
    void scrollToItem(int index, float seconds = -1) { scrollToPage(index, seconds); }
    // Pages whose boxes are in view: the leftmost, the rightmost, the one at the centre (or null).
    Widget* getLeftmostItemInCurrentView() const;
    Widget* getRightmostItemInCurrentView() const;
    Widget* getCenterItemInCurrentView() const;

    void setIndicatorEnabled(bool enabled) { indicator_ = enabled; }
    bool isIndicatorEnabled() const { return indicator_; }
    // The share of the view's width a drag must pass to turn the page.
    void setCustomScrollThreshold(float share) { threshold_ = share; }
    void setAutoScrollTime(float seconds) { scrollTime_ = seconds; }

    void addEventListener(PageCallback callback) { pageCallback_ = std::move(callback); }

    void setContentSize(const Size& size) override;
    void visit(Renderer* renderer, const Transform& parentToWorld, uint32_t parentFlags) override;

protected:
    void insertChild(Node* child, int localZOrder) override;
    void onInnerContainerMoved(const Vec2& delta) override;
    void handlePressLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;
    void layoutPages();
    Vec2 positionOfPage(int index) const;

private:
    int pageAt(float viewCoordinate) const;
    std::vector<Widget*> pages_;  // children of the inner container
    int current_ = -1;
    int pressPage_ = 0;
    bool indicator_ = false, addingPage_ = false;
    float threshold_ = 0.25f, scrollTime_ = 0.3f;
    PageCallback pageCallback_;
};

}  // namespace engine::ui
