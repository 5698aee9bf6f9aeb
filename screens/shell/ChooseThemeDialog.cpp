// The theme chooser and its theme buttons.
#include "screens/shell/ChooseThemeDialog.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneState.h"
#include "framework/StatefulScene.h"
#include "model/Settings.h"
#include "services/Stats.h"
#include "screens/game/GameScene.h"
#include "screens/shell/SkinManager.h"

// Lets the player pick one of two themes and shows the running screen in it. The chooser makes a
// button per theme and ticks the one whose name equals the stored setting. A tap goes through the
// button's callback to choose, which moves the tick, changes the theme, closes the dialog and then
// rebuilds the screen, in that order.
void SkinItem::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    if (!checked) {
        if (tick_) tick_->setVisible(false);
        return;
    }
    if (!tick_) {
        tick_ = vantor::spriteFromName("theme/theme_tick.png");
        // Without the picture checked_ stays true and tick_ stays null, so the button still counts
        // as the chosen one and a later check tries to load the picture again.
        if (!tick_) {
            engine::log("SkinItem: no picture theme/theme_tick.png");
            return;
        }
        tick_->setPosition(engine::Vec2(getContentSize().width - 26, 26));
        addChild(tick_, 100);
    }
    tick_->setVisible(true);
}

void ChooseThemeDialog::makeContent() {
    content = makeNodeWithSkin(nullptr, "layout/choose_theme_dialog.xml");
    if (!content) {
        engine::log("ChooseThemeDialog: layout/choose_theme_dialog.xml could not be built");
        content = engine::Node::create();
    }
    dismissOnTouchOutside = true;
    dismissOnBack = true;
    const std::string stored = Settings::getString("skin_name");
    const float xs[2] = {kFirstItemX, kSecondItemX};
    for (int i = 0; i < 2; ++i)
        if (SkinItem* item = createSkinItem(i)) {
            item->setPosition(engine::Vec2(xs[i], kItemY));
            if (item->getName() == stored) item->setChecked(true);
        }
    if (auto* close = vantor::findChildById<vantor::FlatButton>(content, "btn_close")) close->setCallBack([this] { dismiss(); });
}

SkinItem* ChooseThemeDialog::createSkinItem(int index) {
    const std::string icon = SkinManager::getSkinIconByIndex(index), name = SkinManager::getSkinNameByIndex(index);
    SkinItem* item = vantor::make<SkinItem>(content, icon);
    if (!item) return nullptr;
    item->setName(name);
    item->setCallBack([this, item, name] { choose(item, name); });
    return item;
}

void ChooseThemeDialog::choose(SkinItem* item, const std::string& name) {
    for (engine::Node* child : content->getChildren())
        if (auto* other = dynamic_cast<SkinItem*>(child); other && other->isChecked()) other->setChecked(false);
    item->setChecked(true);
    SkinManager::shared()->changeSkin(name);
    // Nothing after this call touches the dialog. The theme has already changed by now, so the
    // screen is rebuilt with the new one.
    dismiss();
    if (GameScene* game = GameScene::getCurrent()) {
        game->restartBySkin();
    } else if (auto* scene = dynamic_cast<vantor::StatefulScene*>(engine::Director::shared().getRunningScene())) {
        // The reference keeps the record alive while restore builds a scene from it; a null record
        // or a null scene leaves the running screen in place.
        engine::RefPtr<vantor::SceneState> state(scene->getState());
        if (engine::Scene* rebuilt = state ? state->restore() : nullptr) engine::Director::shared().replaceScene(rebuilt);
    }
    Stats::onEvent("Mode_click");
}
