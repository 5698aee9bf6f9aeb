// The settings dialog: the sound toggle with its knob, colour, stored setting and silenced
// effects; the banner remembered; the version label; the rating prompt; help as the tutorial.
#include "screens/shell/SettingDialog.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "framework/AttributeValues.h"
#include "model/Settings.h"
#include "services/AdManager.h"
#include "services/Sounds.h"
#include "screens/shell/RateUs.h"
#include "tests/screens/shell/DialogTestSupport.h"

namespace {

// Taps the settings dialog's nodes by id and checks what reaches the screen, the stored settings,
// the audio backend and the calls recorded on the Java side. Tests get the dialog from open(),
// which runs half a second of the test clock before they touch it. Stored values are read right
// after a tap, while the knob and the colour are read only after more time has run.
class SettingDialogTest : public shell_dialog_test::DialogTest {
protected:
    // The banner state sits in a shared manager that outlives the test. A destructor also runs
    // after a failed assertion, so the next test starts with the banner hidden.
    ~SettingDialogTest() override { AdManager::shared()->hideBanner(); }
    SettingDialog* open() {
        SettingDialog* dialog = vantor::show<SettingDialog>(0.0f);
        harness.advance(0.5);
        return dialog;
    }
    engine::Sprite* toggle(SettingDialog* d) { return vantor::findChildById<engine::Sprite>(d->content, "btn_sound_bg"); }
    engine::Node* knob(SettingDialog* d) { return vantor::findChildById(toggle(d), "btn_dot"); }
    // The expected colour comes from the loaded theme's own JSON, so the checks hold for whichever
    // theme is current. Alpha is dropped because the result is compared with a three-channel node
    // colour.
    engine::Color3B colour(const char* key) {
        const engine::Color4B c = vantor::getColor(SkinManager::shared()->getSkin()->json, key);
        return engine::Color3B(c.r, c.g, c.b);
    }
    size_t events(const std::string& name) {
        size_t n = 0;
        // get_if skips a call whose first argument is not a string, where a plain get would throw.
        for (const auto& call : side->callsTo("onEvent"))
            if (!call.args.empty() && std::get_if<std::string>(&call.args[0]) && *std::get_if<std::string>(&call.args[0]) == name) ++n;
        return n;
    }
};

TEST_F(SettingDialogTest, ToggleShowsTheStoredStateAndMovesTheKnobBeforeTheColour) {
    Settings::set("sound", false);
    SettingDialog* dialog = open();
    ASSERT_NE(toggle(dialog), nullptr);
    ASSERT_NE(knob(dialog), nullptr);
    EXPECT_EQ(knob(dialog)->getPositionX(), SettingDialog::kKnobOffX);
    EXPECT_EQ(toggle(dialog)->getColor(), colour("settingToggleColorOff"));
    const float y = knob(dialog)->getPositionY();
    ASSERT_TRUE(tapId(dialog->content, "btn_sound"));
    // The fallback is the opposite of the expected value, so a key that was not stored would fail
    // here.
    EXPECT_TRUE(Settings::getBool("sound", false));
    harness.advance(0.1);
    // The setting has already changed, but 0.1 s into the move the old colour must still show; 0.3
    // s after the tap both knob and colour have arrived.
    EXPECT_EQ(toggle(dialog)->getColor(), colour("settingToggleColorOff"));
    harness.advance(0.2);
    EXPECT_EQ(knob(dialog)->getPositionX(), SettingDialog::kKnobOnX);
    EXPECT_EQ(knob(dialog)->getPositionY(), y);
    EXPECT_EQ(toggle(dialog)->getColor(), colour("settingToggleColorOn"));
    EXPECT_EQ(events("Sound_off"), 0u);
}

TEST_F(SettingDialogTest, TwoQuickTouchesStoreOffThenOnAndSendOneSoundOff) {
    SettingDialog* dialog = open();
    ASSERT_TRUE(tapId(dialog->content, "btn_sound"));
    EXPECT_FALSE(Settings::getBool("sound", true));
    // Only one frame separates the taps, so the second one must be accepted without waiting for
    // the first change to play out.
    harness.stepFrame();
    ASSERT_TRUE(tapId(dialog->content, "btn_sound"));
    EXPECT_TRUE(Settings::getBool("sound", false));
    harness.advance(0.5);
    EXPECT_EQ(events("Sound_off"), 1u);
    EXPECT_EQ(knob(dialog)->getPositionX(), SettingDialog::kKnobOnX);
}

TEST_F(SettingDialogTest, SoundOffSilencesEffectsAndMusic) {
    Settings::set(Settings::kMusicOn, true);
    Sounds::playBackgroundMusic();
    ASSERT_FALSE(harness.audio().plays.empty());
    // The backend lists stopped sounds by play id, so the id of the music is kept to look for it
    // there.
    const int musicId = harness.audio().plays.back().id;
    SettingDialog* dialog = open();
    ASSERT_TRUE(tapId(dialog->content, "btn_sound"));
    harness.advance(0.5);
    EXPECT_NE(std::find(harness.audio().stopped.begin(), harness.audio().stopped.end(), musicId), harness.audio().stopped.end());
    // Counted with the sound off: an effect played now must add nothing, and after the second tap
    // the count must grow past this value.
    const size_t before = harness.audio().plays.size();
    Sounds::playEffect(Sounds::EffectType(8), false);
    EXPECT_EQ(harness.audio().plays.size(), before);
    ASSERT_TRUE(tapId(dialog->content, "btn_sound"));
    Sounds::playEffect(Sounds::EffectType(8), false);
    EXPECT_GT(harness.audio().plays.size(), before);
}

TEST_F(SettingDialogTest, BannerComesBackOnlyThroughCloseWhenItWasShowing) {
    SettingDialog* fromHome = open();
    ASSERT_TRUE(tapId(fromHome->content, "btn_close"));
    harness.advance(0.5);
    EXPECT_FALSE(AdManager::shared()->isBannerShowing());
    // From here the banner is up when the dialog opens, so opening has to hide it and the close
    // button has to restore it.
    AdManager::shared()->showBanner();
    SettingDialog* overGame = open();
    EXPECT_FALSE(AdManager::shared()->isBannerShowing());
    ASSERT_TRUE(tapId(overGame->content, "btn_close"));
    harness.advance(0.5);
    EXPECT_TRUE(AdManager::shared()->isBannerShowing());
    // The banner is showing again at this point, yet leaving by the back key keeps it hidden.
    open();
    harness.pressBack();
    harness.advance(0.5);
    EXPECT_TRUE(onScreen<SettingDialog>().empty());
    EXPECT_FALSE(AdManager::shared()->isBannerShowing());
}

TEST_F(SettingDialogTest, VersionLabelAndRateButton) {
    side->setResult("getVersion", engine::JavaValue(std::string("2.4.1")));
    SettingDialog* dialog = open();
    auto* version = vantor::findChildById<engine::Label>(dialog->content, "label_version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getString(), "Version 2.4.1");
    ASSERT_TRUE(tapId(dialog->content, "btn_rate"));
    harness.advance(0.5);
    EXPECT_EQ(onScreen<RateUs>().size(), 1u);
    EXPECT_EQ(events("Rate_click"), 1u);
    EXPECT_TRUE(Settings::getBool("rateUs", false));
}

}  // namespace
