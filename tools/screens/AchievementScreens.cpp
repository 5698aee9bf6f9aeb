// The achievement screens: the list on the Me screen at its top and scrolled down, the guide to
// a waiting reward, the toast over a game and the achievement dialog it opens.
#include "achievements/AchievementView.h"
#include "achievements/AchvHelper.h"
#include "achievements/NewAchvToast.h"
#include "framework/StatefulScene.h"
#include "framework/TableView.h"
#include "model/PuzzleStore.h"
#include "model/StatData.h"
#include "screens/game/GameScene.h"
#include "screens/shell/MeScene.h"
#include "tools/screens/GameScreenRun.h"
#include "tools/screens/ScreenProfile.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

// A player some way in: wins at three difficulties, a dozen hints, a fast Easy win, one reward
// claimed and several waiting.
void playedProfile() {
    screens_tool::freshProfile();
    AchvHelper::shared()->reloadForTesting();
    NewAchvToast::resetForTesting();
    PuzzleStore* store = PuzzleStore::shared();
    store->getStats(kEasy)->won = 14;
    store->getStats(kEasy)->best = 540;
    store->getStats(kMedium)->won = 6;
    store->getStats(kHard)->won = 2;
    for (int i = 0; i < 12; ++i) store->addHintUsedCount();
    AchvHelper::shared()->claimAchviement(CareerAchvItem(1000));
}

MeScene* meList(bool guide) {
    playedProfile();
    AchievementView::setGuideShown(!guide);
    return vantor::createScene<MeScene>();
}

engine::Scene* listTop() { return meList(false); }

engine::Scene* listScrolled() {
    MeScene* me = meList(false);
    if (auto* view = me ? dynamic_cast<AchievementView*>(me->getPage(0)) : nullptr) view->getTable()->jumpToItem(8, 4);
    return me;
}

engine::Scene* guide() { return meList(true); }

// A game in play with the toast of two arrivals dropped in.
GameScene* gameWithToast() {
    playedProfile();
    GameScene* game = screens_tool::runGame(PuzzleStore::shared()->newGame(kMedium));
    if (!game) return nullptr;
    NewAchvToast::show({CareerAchvItem(0), CareerAchvItem(1002)});
    return game;
}

engine::Scene* toast() { return gameWithToast(); }

engine::Scene* dialog() {
    GameScene* game = gameWithToast();
    screens_tool::settle(0.9f);
    if (NewAchvToast* shown = NewAchvToast::getCurrent()) shown->showAchvDialog(CareerAchvItem(0));
    return game;
}

const screens_tool::ScreenRegistration kAchievementScreens({
    {"achv_list_top", "the achievement list on the Me screen, at its top", listTop, 0.5f},
    {"achv_list_scrolled", "the achievement list scrolled to the Perfect group", listScrolled, 0.5f},
    {"achv_guide", "the guide pointing at the first waiting reward", guide, 0.5f},
    {"achv_toast", "the toast of two arrived achievements over a game", toast, 1.0f},
    {"achv_dialog", "the achievement dialog over the paused game, opened from the toast", dialog, 0.6f},
});

}  // namespace
