// The achievement dialog.
#include "achievements/AchievementDialog.h"

#include <algorithm>

#include "achievements/AchievementView.h"
#include "engine/base/Log.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "screens/shell/BottomSheet.h"
#include "screens/shell/SkinManager.h"
#include "services/AdManager.h"

// Builds the dialog's content around one AchievementView and keeps the banner ad away meanwhile.
// Both init overloads reach the base init with 0, so the item passed to the second is ignored.
// makeContent creates the skin and then the list inside it, while onEnter and onExit work as a
// pair through hidBanner_.
bool AchievementDialog::init() { return vantor::DialogBase::init(0); }

bool AchievementDialog::init(const CareerAchvItem&) { return init(); }

void AchievementDialog::makeContent() {
    content = makeNodeWithSkin(nullptr, "layout/achv_dialog.xml");
    if (!content) {
        engine::log("AchievementDialog: layout/achv_dialog.xml could not be built");
        // An empty node keeps content non-null, because the lookup and size read below use it.
        content = engine::Node::create();
    }
    dismissOnTouchOutside = true;
    if (auto* close = vantor::findChildById<vantor::FlatButton>(content, "btn_close"))
        close->setCallBack([this] { dismiss(); });
    const engine::Size size = content->getContentSize();
    // A 1000-point layout leaves 852 for the list; one under 148 gives 0 instead of a negative
    // height.
    view_ = vantor::make<AchievementView>(content, engine::Size(size.width, std::max(0.0f, size.height - kHeaderHeight)));
    if (view_) view_->setPosition(0, 0);
}

void AchievementDialog::showEnterAnimation(float delay) { bottom_sheet::enter(this, delay); }

void AchievementDialog::showExitAnimation() { bottom_sheet::exit(this); }

void AchievementDialog::onEnter() {
    vantor::DialogBase::onEnter();
    if (AdManager::shared()->isBannerShowing()) {
        hidBanner_ = true;
        AdManager::shared()->hideBanner();
    }
}

void AchievementDialog::onExit() {
    vantor::DialogBase::onExit();
    // A banner that was already off on entry stays off.
    if (hidBanner_) {
        hidBanner_ = false;
        AdManager::shared()->showBanner();
    }
}
