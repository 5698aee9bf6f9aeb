// A full-screen horizontal page view that tells its listener when the current page changes.
#pragma once

#include "engine/ui/PageView.h"

namespace vantor {

class PageViewListener {
public:
    virtual void onPageChanged() = 0;

protected:
    ~PageViewListener() = default;
};

class GoodPageView : public engine::ui::PageView {
public:
    static GoodPageView* create();
    // The visible size, horizontal, no indicator, bouncing; no listener.
    bool init() override;

    // Set directly by the owner after init.
    PageViewListener* listener = nullptr;

protected:
    void onInnerContainerMoved(const engine::Vec2& delta) override;

private:
    int lastPageIndex_ = 0;
};

}  // namespace vantor
