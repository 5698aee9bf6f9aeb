// The won dialog's content, its circular reveal, the mascot, the daily badge's flight and its two
// buttons.
#include "screens/game/GameWin.h"

#include <cmath>

#include "daily_events/DailyScene.h"
#include "daily_events/SudokuDayView.h"
#include "engine/base/Log.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "framework/Actions.h"
#include "framework/AttributeValues.h"
#include "framework/FlatButton.h"
#include "framework/Format.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "framework/NodeMaker.h"
#include "framework/SceneReplace.h"
#include "framework/SceneStack.h"
#include "framework/SceneState.h"
#include "framework/SpineAnimation.h"
#include "framework/Strings.h"
#include "model/Difficulty.h"
#include "model/GameState.h"
#include "screens/game/GameChooser.h"
#include "screens/game/GameScene.h"
#include "screens/game/WayBack.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/SkinManager.h"
#include "screens/shell/StatisticsDialog.h"
#include "services/Stats.h"

using nlohmann::json;

namespace {

// Used twice: as the stencil of the reveal and as the halo behind the daily badge.
const char* const kMaskFrame = "win/bg_mask.png";
const char* const kBadgeFrame = "win/icon_done_MrQuillo.png";

// Returns a reference, so the fallback is a static object that outlives the call; a local one
// would leave callers with a dangling reference. Lookups then run against an empty object when
// there is no theme or skin.
const json& themeJson(SkinManager* theme) {
    static const json empty = json::object();
    Skin* skin = theme ? theme->getSkin() : nullptr;
    return skin ? skin->json : empty;
}

template <class T = engine::Node>
T* find(engine::Node* root, const char* id) {
    return vantor::findChildById<T>(root, id);
}

void setText(engine::Node* root, const char* id, const std::string& text) {
    if (auto* label = find<engine::Label>(root, id)) label->setString(text);
}

}  // namespace

bool GameWin::init() {
    if (!vantor::DialogBase::init(0.0f)) return false;
    // The reveal shows the dialog's own background; the layer under it dims nothing.
    setColor(engine::Color3B(255, 255, 255));
    setOpacity(0);
    return true;
}

// A date of 1 or more marks a daily game. Without a game the answer is false, so callers need no
// null check of their own.
bool GameWin::isDaily() const { return game_ && game_->date >= 1; }

void GameWin::makeContent() {
    theme_ = SkinManager::shared();
    // The game is taken from the screen that is current while the dialog is being built, and the
    // button handlers use it later.
    if (GameScene* screen = GameScene::getCurrent()) game_ = screen->getGame();
    const json& params = themeJson(theme_);
    content = vantor::makeNodeWithXml(nullptr, "layout/gameover.xml", params);
    if (!content) {
        engine::log("won dialog: layout/gameover.xml cannot be built");
        content = engine::Node::create();
    }
    // All the steps below read the game and its puzzle. The content is already set at this point,
    // so the dialog still has something to show.
    if (!game_ || !game_->puzzle) {
        engine::log("won dialog: no finished game on screen");
        return;
    }

    if (!isDaily()) {
        showSpineAnimation(content);
    } else {
        // The badge gets a parent of its own so that showCoinAnimation() can move it and keep it
        // opaque separately from the rest of the content.
        auto* coinNode = engine::Node::create();
        coinNode->setName("coinNode");
        content->addChild(coinNode);
        badge_ = vantor::spriteFromName(kBadgeFrame);
        if (badge_) {
            badge_->setName("ic_coin");
            const engine::Size visible = vantor::visibleSize();
            badge_->setPosition(visible.width / 2, visible.height / 2 + 130);
            coinNode->addChild(badge_);
        } else {
            engine::log("won dialog: the badge %s is missing", kBadgeFrame);
        }
    }

    if (auto* statis = find<vantor::FlatButton>(content, "btn_statis")) statis->setCallBack([this] { onStatisClick(); });
    if (auto* next = find<vantor::FlatButton>(content, "btn_next")) next->setCallBack([this] { onNextClick(); });

    // Zero mistakes selects another title, subtitle and title size; the size is set after the
    // text.
    const bool perfect = game_->mistakes <= 0;
    setText(content, "label_done", vantor::L_STR(perfect ? "GAME_DONE_TITLE_NOMIS" : "GAME_DONE_TITLE"));
    setText(content, "label_no_mis", vantor::L_STR(perfect ? "GAME_DONE_SUBTITLE_NOMIS" : "GAME_DONE_SUBTITLE"));
    if (auto* title = find<engine::Label>(content, "label_done"))
        vantor::setFontSize(title, perfect ? kTitleSizeNoMistake : kTitleSize);
    setText(content, "label_difficulty", ::getName(game_->puzzle->difficulty));
    // Fractions of a second are dropped and minutes do not roll over into hours: 3725 seconds is
    // shown as 62:05.
    const int seconds = static_cast<int>(game_->elapsed);
    setText(content, "label_time", vantor::format("%02d:%02d", seconds / 60, seconds % 60));

    vantor::runActionWithXml(content, "anim/game_over", vantor::ActionCallbacks());
}

// Reveals the content through a growing stencil: the content moves from the dialog into a clipping
// node whose mask starts at scale 0.
void GameWin::showEnterAnimation(float) {
    engine::Sprite* mask = vantor::spriteFromName(kMaskFrame);
    if (!mask || !content) {
        // Without the stencil the content shows at once rather than never.
        engine::log("won dialog: the reveal mask %s is missing", kMaskFrame);
        return;
    }
    const engine::Size visible = vantor::visibleSize();
    mask->setPosition(visible.width / 2, visible.height / 2);
    auto* clip = engine::ClippingNode::create(mask);
    // Only the parts of the mask image with alpha above one half let the content through, so
    // transparent corners do not show as a rectangle.
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(false);
    clip->setName("bg_mask");
    addChild(clip, 500);
    vantor::resetParent(content, clip);

    // Measured before the scale is set to 0 below; afterwards the width would come out as 0 and
    // the target would fall back to 1.
    const float width = mask->getContentSize().width * mask->getScaleX();
    // To cover the corners from the centre, the mask must grow as wide as the screen's diagonal,
    // and 0.5 is added as a margin. On a 720 x 1280 screen with a 200 wide mask: 1468.6 / 200 +
    // 0.5, about 7.84.
    const float target = width > 0 ? std::sqrt(visible.width * visible.width + visible.height * visible.height) / width + 0.5f
                                   : 1.0f;
    mask->setScale(0);
    mask->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kRevealDelay), engine::ScaleTo::create(kRevealGrow, target)}));
}

void GameWin::showExitAnimation() {}

// Runs in two timed steps: the mascot is added after one second, and one second later it changes
// to the looping animation named by the theme. The second step is scheduled from inside the first,
// so it cannot run without a mascot.
void GameWin::showSpineAnimation(engine::Node* parent) {
    if (!parent) return;
    // Both callbacks belong to this dialog, which holds the parent and the mascot: they stop with it.
    scheduleOnce([this, parent](float) {
        engine::Node* spine = vantor::makeNodeWithXml(parent, "layout/done_spine.xml", themeJson(theme_));
        if (!spine) {
            engine::log("won dialog: layout/done_spine.xml cannot be built");
            return;
        }
        scheduleOnce([this, spine](float) {
            // The layout's root may be some other kind of node; the mascot then simply stays as it
            // was built.
            auto* animation = dynamic_cast<vantor::SpineAnimation*>(spine);
            if (!animation) return;
            const json& theme = themeJson(theme_);
            animation->setAnimation(2, vantor::getString(theme, "spineDoneHappy"), true);
        }, 1.0f, "repeat_animation");
    }, 1.0f, "show_spine");
}

void GameWin::onStatisClick() {
    // Opens the statistics on the tab of the game just won: the daily type, or else the puzzle's
    // difficulty. Without a game it uses 0.
    const int type = !game_ || !game_->puzzle ? 0 : isDaily() ? StatisticsDialog::kDailyType
                                                              : static_cast<int>(game_->puzzle->difficulty);
    vantor::show<StatisticsDialog>(type);
    Stats::onEvent("Statistics_gameover_click");
}

void GameWin::onNextClick() {
    // An ordinary game leads to the choice of a new one on top of this dialog; a daily game leads
    // to the calendar.
    if (!isDaily()) {
        vantor::show<GameChooser>(0.0f);
        return;
    }
    vantor::SceneState* top = vantor::SceneStack::globalStack.top();
    // The contains() test comes first because operator[] on a non-const JSON object would insert
    // the missing key, and the number test because get() throws on other types.
    const bool fromCalendar = top && top->values.is_object() && top->values.contains("dailyDate") &&
                              top->values["dailyDate"].is_number() && top->values["dailyDate"].get<long long>() != 0;
    // With the calendar waiting below, the badge flies to its day and showCoinAnimation() does the
    // scene change itself. In all other cases a new calendar scene is opened.
    if (badge_ && fromCalendar) {
        showCoinAnimation(badge_);
        return;
    }
    // The state is pushed while the game is still the running scene, so that the way back from the
    // calendar leads here.
    pushRunningSceneState();
    vantor::replaceSceneWithAnim<DailyScene>("trans/fade_in");
}

void GameWin::showCoinAnimation(engine::Sprite* badge) {
    // The whole game screen, this dialog included, fades with the outgoing transition.
    if (engine::Scene* running = engine::Director::shared().getRunningScene())
        vantor::enableCascadeOpacityRecursively(running);
    // Going back comes before the checks, so the player leaves this screen even when there is no
    // badge to fly.
    engine::Scene* restored = popSceneOrHomeScene("trans/game_over_fade_out");
    if (!badge) return;
    // Cascading opacity was switched on for the whole tree above, so this node can be exempted
    // only afterwards; the other order would undo the exemption.
    engine::Node* coinNode = badge->getParent();
    if (!coinNode) return;
    // The badge stays opaque while the rest fades.
    coinNode->setCascadeOpacityEnabled(false);
    // The scene returned may not be a calendar, for instance when the stack was empty; there is
    // then no day to fly to, and the transition goes on without the flight.
    auto* calendar = dynamic_cast<DailyScene*>(restored);
    if (!calendar) return;
    SudokuDayView* day = calendar->getSelectedDayView();
    if (!day) {
        engine::log("won dialog: the calendar has no selected day for the badge");
        return;
    }
    const engine::Size visible = vantor::visibleSize();
    engine::Size size = day->getContentSize();
    // A day view without a usable size is treated as screen-sized, so the target point is still
    // half of a real size.
    if (size.width <= 0 || size.height <= 0) size = visible;
    // In the calendar's own space: the badge moves there, whatever the transition does with the
    // scene's position meanwhile.
    const engine::Vec2 dest = calendar->convertToNodeSpace(day->convertToWorldSpace({size.width / 2, size.height / 2}));

    if (engine::Sprite* mask = vantor::spriteFromName(kMaskFrame)) {
        mask->setName("ic_mask");
        mask->setContentSize({200, 200});
        mask->setColor(vantor::getColor(themeJson(theme_), "dailyDayBgMask").rgb());
        // The halo is a child of the badge, so its position is in the badge's own space and it
        // travels along: half of a 160 x 160 badge puts it at (80, 80).
        engine::Size badgeSize = badge->getContentSize();
        if (badgeSize.width <= 0 || badgeSize.height <= 0) badgeSize = visible;
        mask->setPosition(badgeSize.width / 2, badgeSize.height / 2);
        mask->setScale(0);
        // A halo behind the badge.
        badge->addChild(mask, -1);
    }
    // The counted reference is copied into the callback, which keeps the calendar alive until the
    // animation has finished with it.
    engine::RefPtr<engine::Scene> target(calendar);
    vantor::ActionCallbacks callbacks;
    // Runs when the animation calls it by this name: the badge then becomes a child of the
    // calendar and no longer depends on the outgoing game screen.
    callbacks["resetParent"] = [badge, target] { vantor::resetParent(badge, target.get()); };
    // The target point is passed as text, "x, y", since the animation's parameters are JSON
    // values. This call only starts the flight, so the day's own animation below begins without
    // waiting for the badge to arrive.
    vantor::runActionWithXml(coinNode, "anim/daily_done_coin", {{"destPos", vantor::format("%f, %f", dest.x, dest.y)}},
                             callbacks);
    day->showDoneAnimation();
}
