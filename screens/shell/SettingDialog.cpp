// The settings dialog.
#include "screens/shell/SettingDialog.h"

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "framework/AttributeValues.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneReplace.h"
#include "framework/SceneStack.h"
#include "framework/StatefulScene.h"
#include "model/GameState.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "services/AdManager.h"
#include "services/Plumo.h"
#include "services/Sounds.h"
#include "services/Stats.h"
#include "services/UserBehaviorStore.h"
#include "screens/game/GameScene.h"
#include "screens/shell/BottomSheet.h"
#include "screens/shell/RateUs.h"
#include "screens/shell/SkinManager.h"

// Builds the settings sheet from the current theme's layout and wires its buttons to the sound
// setting, the tutorial and the rating prompt. The stored "sound" value is the source of truth:
// the toggle is drawn from it on opening, and each tap reads it again, animates to the opposite
// state and writes it back. The banner's state is remembered while the sheet is built, for the
// close button to use later.
void SettingDialog::makeContent() {
    content = makeNodeWithSkin(nullptr, "layout/setting_dialog.xml");
    if (!content) {
        engine::log("SettingDialog: layout/setting_dialog.xml could not be built");
        content = engine::Node::create();
    }
    dismissOnBack = true;
    toggle_ = vantor::findChildById<engine::Sprite>(content, "btn_sound_bg");
    if (auto* close = vantor::findChildById<vantor::FlatButton>(content, "btn_close"))
        close->setCallBack([this] {
            // Only a banner that was showing when the dialog was built is brought back.
            if (bannerShowing_) AdManager::shared()->showBanner();
            dismiss();
        });
    if (auto* sound = vantor::findChildById<vantor::FlatButton>(content, "btn_sound"))
        sound->setCallBack([this] { toggleSound(); });
    if (auto* help = vantor::findChildById<vantor::FlatButton>(content, "btn_help"))
        help->setCallBack([this] { startTutorial(); });
    if (auto* rateBtn = vantor::findChildById<vantor::FlatButton>(content, "btn_rate"))
        rateBtn->setCallBack([] {
            rate();
            Stats::onEvent("Rate_click");
        });
    const bool on = Settings::getBool("sound", true);
    // The first state is set directly, without the slide that a tap plays.
    if (toggle_) {
        tintToggle(toggle_, on);
        if (engine::Node* knob = vantor::findChildById(toggle_, "btn_dot")) knob->setPositionX(on ? kKnobOnX : kKnobOffX);
    }
    if (auto* version = vantor::findChildById<engine::Label>(content, "label_version"))
        version->setString("Version " + plumo::getVersion());
    // Read before hiding, since afterwards the answer would no longer tell whether there was a
    // banner to restore.
    bannerShowing_ = AdManager::shared()->isBannerShowing();
    if (bannerShowing_) AdManager::shared()->hideBanner();
}

void SettingDialog::tintToggle(engine::Sprite* background, bool on) {
    const engine::Color4B c =
        vantor::getColor(SkinManager::shared()->getSkin()->json, on ? "settingToggleColorOn" : "settingToggleColorOff");
    // The theme colour's alpha is dropped here; the sprite takes only red, green and blue.
    background->setColor(engine::Color3B(c.r, c.g, c.b));
}

void SettingDialog::playAnimtionWithBtn(engine::Sprite* background, bool on) {
    if (!background) return;
    engine::Node* knob = vantor::findChildById(background, "btn_dot");
    // Without a knob there is no move to wait for, so the tint changes at once.
    if (!knob) {
        tintToggle(background, on);
        return;
    }
    // A second tap within 0.2 s cancels the earlier move together with its pending tint, so the
    // last tap decides both.
    knob->stopAllActions();
    // The reference is captured by the callback, which keeps the background alive until the tint
    // has run.
    engine::RefPtr<engine::Sprite> held(background);
    knob->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.2f, engine::Vec2(on ? kKnobOnX : kKnobOffX, knob->getPositionY())),
         engine::CallFunc::create([held, on] { tintToggle(held.get(), on); })}));
}

// With sound on, a tap slides the knob from x 63 to 31, stores false and stops the music; the next
// tap reverses the knob and the setting but starts no music here.
void SettingDialog::toggleSound() {
    const bool wasOn = Settings::getBool("sound", true);
    if (wasOn) Stats::onEvent("Sound_off");
    playAnimtionWithBtn(toggle_, !wasOn);
    Settings::set("sound", !wasOn);
    // Sound off means silence: music that plays stops with the effects.
    if (wasOn) Sounds::stopBackgroundMusic();
}

void SettingDialog::rate() { vantor::show<RateUs>(0.0f); }

// The reference holds the tutorial game across the dismissal and the scene change. Over a game
// screen, an unfinished game is reported as ended and nothing is pushed on the scene stack; over
// another restorable scene, its record is pushed before the replacement.
void SettingDialog::startTutorial() {
    engine::RefPtr<GameState> game(PuzzleStore::shared()->newTutorialGame());
    dismiss();
    notifyCallback(0);
    if (GameScene* running = GameScene::getCurrent()) {
        if (running->getGame() && !running->getGame()->isDone()) UserBehaviorStore::shared()->endSudoku();
    } else if (auto* scene = dynamic_cast<vantor::StatefulScene*>(engine::Director::shared().getRunningScene())) {
        if (vantor::SceneState* state = scene->getState()) vantor::SceneStack::globalStack.push(state);
    }
    vantor::replaceSceneWithAnim<GameScene>("trans/game_enter", game.get(), false);
    Stats::onEvent("Tutorial_click");
}

void SettingDialog::showEnterAnimation(float delay) { bottom_sheet::enter(this, delay); }

void SettingDialog::showExitAnimation() { bottom_sheet::exit(this); }
