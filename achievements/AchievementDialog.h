// The achievement list as a dialog, opened from a row of the achievement toast: it slides up
// from the bottom, hides the banner ad while it is open and closes by its button or a touch
// outside it.
#pragma once

#include "achievements/CareerAchvItem.h"
#include "framework/DialogBase.h"

class AchievementView;

class AchievementDialog : public vantor::DialogBase {
public:
    // The top of the content left to the layout's title and close button.
    static constexpr float kHeaderHeight = 148;

    AchievementDialog() = default;
    ~AchievementDialog() override = default;

    using vantor::DialogBase::init;
    // The dialog with no enter delay.
    bool init() override;
    // The same; the dialog always shows the whole list, whichever item opened it.
    bool init(const CareerAchvItem& item);
    // "layout/achv_dialog.xml" with the list below its top 148 points.
    void makeContent() override;
    // Content rises from the bottom while the dim fades in.
    void showEnterAnimation(float delay) override;
    // The whole dialog slides down and removes itself.
    void showExitAnimation() override;
    // Hides the banner ad while open, and shows it again on leaving when it hid it.
    void onEnter() override;
    void onExit() override;

    AchievementView* getView() const { return view_; }

private:
    AchievementView* view_ = nullptr;
    bool hidBanner_ = false;
};
