// A list view: a scroll view that stacks its items (widgets) top to bottom, or left to right,
// with a margin between items and padding on its four sides, and scrolls to an item.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    static ListView* create();
    bool init() override;

    void setDirection(Direction dir) override;
    // Appends an item; a widget added as a child becomes the next item too. Other nodes stay plain
    // children of the inner container.
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeAllItems();
    const std::vector<Widget*>& getItems() const { return items_; }
    Widget* getItem(int index) const;
    int getIndex(Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setPadding(float left, float top, float right, float bottom);
    float getLeftPadding() const { return padLeft_; }
    float getTopPadding() const { return padTop_; }
    float getRightPadding() const { return padRight_; }
    float getBottomPadding() const { return padBottom_; }

    // Scrolls so that the item's point itemAnchor lands on the view's point positionRatio
    // (fractions of the sizes), over seconds (the default time when negative).
    void scrollToItem(int index, const Vec2& positionRatio = Vec2(0.5f, 0.5f), const Vec2& itemAnchor = Vec2(0.5f, 0.5f),
                      float seconds = -1);
    void jumpToItem(int index, const Vec2& positionRatio, const Vec2& itemAnchor);
    void setScrollDuration(float seconds) { scrollTime_ = seconds; }
    // Lays the items out now (otherwise done before the next draw or size query).
    void doLayout();
    void requestDoLayout() { dirty_ = true; }

    void setContentSize(const Size& size) override;
    void updateLayoutIfDirty() override {
        if (dirty_) doLayout();
    }

protected:
    void insertChild(Node* child, int localZOrder) override;

private:
    Vec2 destinationFor(int index, const Vec2& positionRatio, const Vec2& itemAnchor);
    std::vector<Widget*> items_;
    float margin_ = 0, padLeft_ = 0, padTop_ = 0, padRight_ = 0, padBottom_ = 0, scrollTime_ = 1;
    bool dirty_ = true, addingItem_ = false;
};

}  // namespace engine::ui
