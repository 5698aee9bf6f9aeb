// The settings dialog: the sound toggle, help (the tutorial game), the rating prompt and the
// app's version. It slides up from the bottom and hides the banner while it is open.
#pragma once

#include "framework/DialogBase.h"

namespace engine { class Sprite; }

class SettingDialog : public vantor::DialogBase {
public:
    // Knob x on the toggle background with sound on and off.
    static constexpr float kKnobOnX = 63, kKnobOffX = 31;

    using vantor::DialogBase::init;
    // Builds the buttons, shows the stored sound state and hides the banner when it was showing.
    void makeContent() override;
    // Moves the knob of background to the on or off place in 0.2 s, then tints the background.
    void playAnimtionWithBtn(engine::Sprite* background, bool on);
    // Opens the rating prompt over the running scene.
    static void rate();
    // Content rises from the bottom while the dim fades in.
    void showEnterAnimation(float delay) override;
    // The whole dialog slides down and removes itself.
    void showExitAnimation() override;
    bool wasBannerShowing() const { return bannerShowing_; }

private:
    // Tints the toggle background with the on or off colour.
    static void tintToggle(engine::Sprite* background, bool on);
    void toggleSound();
    void startTutorial();

    engine::Sprite* toggle_ = nullptr;
    bool bannerShowing_ = false;
};
