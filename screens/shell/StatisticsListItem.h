// One row of the statistics dialog: an icon, a title and a value shown as a count, a percentage
// or a time.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine { class Label; }

class StatisticsListItem : public engine::ui::Widget {
public:
    using engine::ui::Widget::init;
    ~StatisticsListItem() override = default;
    // Builds "layout/statistics_item.xml" into the row with the icon frame and the title; the row
    // is as wide as the screen and 200 high. False when the widget cannot be made.
    bool init(const std::string& icon, const std::string& title);
    // The value as a decimal count.
    void setIntValue(int n);
    // The value as a whole percentage of fraction, with a "%" sign beside it (added once).
    void setPercent(float fraction);
    // The value as a duration of whole seconds; "-- : --" when there is none (0 or below).
    void setTimeValue(float seconds);
    engine::Label* getValueLabel() const { return value_; }
    engine::Label* getPercentLabel() const { return percent_; }

private:
    void showValue(const std::string& text);
    engine::Label* value_ = nullptr;
    engine::Label* percent_ = nullptr;
};
