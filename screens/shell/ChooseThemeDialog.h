// The theme chooser: one button per theme with a tick on the current one; a choice stores and
// loads the theme and rebuilds the running screen in it.
#pragma once

#include <string>

#include "framework/DialogBase.h"
#include "framework/FlatButton.h"

namespace engine { class Sprite; }

// The button of one theme, named after it, with a tick while it is the checked one.
class SkinItem : public vantor::FlatButton {
public:
    using vantor::FlatButton::init;
    ~SkinItem() override = default;
    // Shows or hides the tick (made the first time it is shown); nothing when already so.
    void setChecked(bool checked);
    bool isChecked() const { return checked_; }
    engine::Sprite* getTick() const { return tick_; }

private:
    engine::Sprite* tick_ = nullptr;
    bool checked_ = false;
};

class ChooseThemeDialog : public vantor::DialogBase {
public:
    // Where the two theme buttons stand in the content.
    static constexpr float kItemY = 316, kFirstItemX = 255, kSecondItemX = 498;

    using vantor::DialogBase::init;
    // The two theme buttons, the current one ticked; a touch outside or the back key closes it.
    void makeContent() override;
    // The button of theme index, added to the content; null when it cannot be made.
    SkinItem* createSkinItem(int index);

private:
    // Checks item, switches to its theme, closes, rebuilds the running screen.
    void choose(SkinItem* item, const std::string& name);
};
