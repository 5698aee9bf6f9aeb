// A check box: a background frame with a check-mark frame over it, toggled by a click.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using CheckCallback = std::function<void(Ref* sender, EventType type)>;

    // From two sprite-frame names (background and cross); null when either frame is missing.
    static CheckBox* create(const std::string& background, const std::string& cross);
    bool init() override { return Widget::init(); }
    bool init(const std::string& background, const std::string& cross);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void addEventListener(CheckCallback callback) { checkCallback_ = std::move(callback); }
    Sprite* getBackground() const { return background_; }
    Sprite* getCross() const { return cross_; }

    void onTouchEnded(Touch* touch, Event* event) override;

private:
    Sprite* background_ = nullptr;
    Sprite* cross_ = nullptr;
    bool selected_ = false;
    CheckCallback checkCallback_;
};

}  // namespace engine::ui
