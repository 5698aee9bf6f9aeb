// A ready-made table cell: a row of equally wide widgets spread between margins.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "framework/TableViewCell.h"

namespace vantor {

class TableViewRow : public TableViewCell {
public:
    using TableViewCell::init;
    // Adds the widgets as children in order; returns true.
    bool init(const std::vector<engine::ui::Widget*>& widgets);
    void setMargin(const engine::Margin& margin);
    const engine::Margin& getMargin() const { return margin_; }
    const std::vector<engine::ui::Widget*>& getWidgets() const { return widgets_; }

    // Both lay the row out first when it is dirty.
    const engine::Size& getContentSize() const override;
    void updateLayoutIfDirty() override;

private:
    void layout() const;

    mutable bool layoutDirty_ = false;
    engine::Margin margin_;
    std::vector<engine::ui::Widget*> widgets_;  // children of the row
};

}  // namespace vantor
