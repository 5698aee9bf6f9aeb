// The title row of one achievement group in the achievement list: a section mark, the group's
// name and a separator line above it (none above the first group).
#pragma once

#include "achievements/CareerAchvItem.h"
#include "framework/TableViewCell.h"

namespace engine {
class DrawNode;
class Label;
}  // namespace engine

class SectionTitle : public vantor::TableViewCell {
public:
    using vantor::TableViewCell::init;
    // A row as wide as the visible area and 80 high, its label empty.
    bool init() override;
    // Shows the group's English name; the line is hidden for group 0.
    void bindGroup(CareerAchvGroup group);

    engine::DrawNode* getLine() const { return line_; }
    engine::Label* getLabel() const { return label_; }

private:
    engine::DrawNode* line_ = nullptr;
    engine::Label* label_ = nullptr;
};
