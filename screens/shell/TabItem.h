// A tab button of the statistics dialog's difficulty tabs: a bold title that turns blue when selected.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

class TabItem : public engine::ui::Widget {
public:
    using engine::ui::Widget::init;
    // A bold label of size 26 in "txtPrimary", centred in a widget 50 wider and 20 higher; the
    // widget is named after the title.
    bool init(const std::string& title);
    // The title turns "btnBlueTextColor" when selected, "txtPrimary" otherwise.
    void setSelected(bool selected);
    engine::Label* getTitleLabel() const { return title_; }

private:
    engine::Label* title_ = nullptr;
};
