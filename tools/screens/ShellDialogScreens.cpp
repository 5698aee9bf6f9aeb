// The shell's dialogs over a plain backdrop: statistics (with a record to show), the statistics
// reset confirmation, the rating prompt, the how-to-play pages, settings and the theme chooser;
// and the first-use scene.
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/AttributeValues.h"
#include "framework/DialogBase.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "model/StatData.h"
#include "framework/StatefulScene.h"
#include "screens/shell/ChooseThemeDialog.h"
#include "screens/shell/FirstUseScene.h"
#include "screens/shell/HowToPlay.h"
#include "screens/shell/RateUs.h"
#include "screens/shell/ResetConfirmDialog.h"
#include "screens/shell/SettingDialog.h"
#include "screens/shell/SkinManager.h"
#include "screens/shell/StatisticsDialog.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

// Runs a scene of the theme's background colour, for a dialog to be shown over.
engine::Scene* runBackdrop() {
    engine::Scene* scene = engine::Scene::create();
    const nlohmann::json& theme = SkinManager::shared()->getSkin()->json;
    scene->addChild(engine::LayerColor::create(vantor::getColor(theme, "bgColor")));
    engine::Director::shared().runWithScene(scene);
    screens_tool::settle(0.05f);
    return scene;
}

// Shows dialog T with args over a backdrop; null when it cannot be made.
template <class T, class... Args>
engine::Scene* dialogScreen(Args... args) {
    engine::Scene* scene = runBackdrop();
    return vantor::show<T>(args...) ? scene : nullptr;
}

// The how-to-play dialog on page (0 to 2).
engine::Scene* howToPlayScreen(int page) {
    engine::Scene* scene = runBackdrop();
    HowToPlay* dialog = vantor::show<HowToPlay>(0.0f);
    if (!dialog || !dialog->getPageView()) return nullptr;
    dialog->getPageView()->setCurrentPageIndex(page);
    return scene;
}

// A Hard record with every kind of value, kept in memory only.
void fillHardRecord() {
    StatData* hard = PuzzleStore::shared()->getStats(kHard);
    hard->start = 24;
    hard->won = 17;
    hard->nomistake = 6;
    hard->best = 412;
    hard->avg = 735.5f;
    hard->current = 3;
    hard->longest = 7;
}

const screens_tool::ScreenRegistration kShellDialogScreens({
    {"statistics_dialog", "the statistics dialog on the Hard tab with a record",
     [] {
         fillHardRecord();
         return dialogScreen<StatisticsDialog>(StatisticsDialog::Type(kHard));
     }},
    {"statistics_daily", "the statistics dialog on the Daily Challenge tab with no games",
     [] { return dialogScreen<StatisticsDialog>(StatisticsDialog::kDailyType); }},
    {"reset_confirm_dialog", "the statistics reset confirmation for Hard", [] { return dialogScreen<ResetConfirmDialog>(int(kHard)); }},
    {"rate_us", "the rating prompt", [] { return dialogScreen<RateUs>(0.0f); }},
    {"how_to_play_1", "the first how-to-play page: the rules with the block, row and column bubbles", [] { return howToPlayScreen(0); }},
    {"how_to_play_2", "the second how-to-play page", [] { return howToPlayScreen(1); }},
    {"how_to_play_3", "the third how-to-play page", [] { return howToPlayScreen(2); }},
    {"setting_dialog", "the settings dialog: sound toggle, help, rate and the version",
     [] { return dialogScreen<SettingDialog>(0.0f); }},
    {"choose_theme_dialog", "the theme chooser with the tick on the theme drawn",
     [] {
         // The tick follows the stored name, which another screen's fresh profile may have cleared.
         Settings::set("skin_name", SkinManager::shared()->getSkinName());
         return dialogScreen<ChooseThemeDialog>(0.0f);
     }},
    {"first_use", "the first-use scene: the mascot and the three skill buttons",
     [] { return vantor::createScene<FirstUseScene>(); }},
});

}  // namespace
