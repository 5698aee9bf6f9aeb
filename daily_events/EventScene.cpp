// The event screen.
//
// Index of this file:
// [SECTION] Building and record
// [SECTION] Countdown
// [SECTION] Photo and pieces
// [SECTION] Ways out
#include "daily_events/EventScene.h"

#include <algorithm>

#include "daily_events/EventStore.h"
#include "daily_events/EventTipsDialog.h"
#include "daily_events/SudokuEvent.h"
#include "engine/base/Log.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Ease.h"
#include "framework/DialogBase.h"
#include "framework/Dates.h"
#include "framework/FlatButton.h"
#include "framework/Format.h"
#include "framework/InputListeners.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneStack.h"
#include "framework/Strings.h"
#include "model/GameState.h"
#include "screens/game/WayBack.h"
#include "screens/shell/NightMaskHelper.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/ShellTheme.h"
#include "screens/shell/SkinManager.h"
#include "services/AdManager.h"

namespace {

using vantor::findChildById;

using vantor::showNode;

}  // namespace

// [SECTION] Building and record

EventScene::~EventScene() = default;

// Shows one running event and drives it to its end: the screen is built once from the event, then
// a one-second timer refreshes the time left and expires the event when it runs out. The ways out,
// by button, back key, deadline or starting a game, share the flag leaving_, so a second one does
// nothing while the first is under way. This entry takes the event from the record written by
// getState, under the same key "state", and passes it on to the other init, which does the
// building.
bool EventScene::init(vantor::SceneState* state) {
    SudokuEvent* event = state ? state->objects.get<SudokuEvent>("state") : nullptr;
    if (!event) {
        engine::log("EventScene: the record holds no event");
        return false;
    }
    return init(event);
}

bool EventScene::init(SudokuEvent* event) {
    if (!event) {
        engine::log("EventScene: no event to show");
        return false;
    }
    // The cast picks the base's overload for a record; it gets null because the event is already
    // at hand.
    if (!vantor::StatefulScene::init(static_cast<vantor::SceneState*>(nullptr))) return false;
    event_ = event;
    theme_ = SkinManager::shared();
    buildShellLayout(this, "layout/event_scene.xml");
    vantor::registerKeyboardEvents<EventScene>(this);
    if (auto* frame = findChildById(this, "frame")) NightMaskHelper::makeMaskWithRect(frame, engine::Size(660, 660), engine::Vec2(16, 18));

    if (auto* back = findChildById<vantor::FlatButton>(this, "btn_back")) back->setCallBack([this] { goBack(false); });
    if (auto* info = findChildById<vantor::FlatButton>(this, "btn_info"))
        info->setCallBack([] { vantor::show<EventTipsDialog>(static_cast<SudokuEvent*>(nullptr)); });

    countdown_ = event->getDurationCD();
    // Run before the rest of the build so that the time label is filled at once. It may also
    // expire the event here, in which case the build still goes on and the way back waits for the
    // stage.
    tick();

    if (auto* name = findChildById<engine::Label>(this, "label_name")) name->setString(vantor::L_STR(event->name));
    auto* level = findChildById<engine::Label>(this, "label_level_num");
    if (level) level->setString(vantor::format("%d/%d", shownFinishCount(), event->getLevelCount()));
    auto* play = findChildById<vantor::FlatButton>(this, "btn_continue");
    // Sets the button's height from the label's: a label at y 200 puts the button at 120.
    if (play && level) play->setPositionY(level->getPositionY() * 0.5f + 20);

    bindJigsawView();

    if (play) {
        play->setCallBack([this] {
            if (leaving_ || !event_ || event_->isDone()) return;
            GameState* game = event_->getCurrentGame();
            if (!game) return;
            // Set before the game opens, so that a second tap or a countdown tick during the
            // transition does nothing; taken back when the game does not open, which leaves the
            // screen usable.
            leaving_ = true;
            if (!openGameScene(game, "trans/game_enter", true)) leaving_ = false;
        });
        auto* desc = findChildById<engine::Label>(play, "label_desc");
        if (event->hasGameDraft()) {
            if (GameState* game = event->getCurrentGame()) {
                // Elapsed seconds as minutes and seconds: 125 gives 02:05. Hours are not split
                // off, so 3700 gives 61:40.
                const int s = static_cast<int>(game->elapsed);
                if (desc) desc->setString(vantor::format("%s - Event", vantor::format("%02d:%02d", s / 60, s % 60).c_str()));
            }
            play->setText(vantor::L_STR("Continue"));
            play->setTextMargin(-32);
        } else {
            play->setText(vantor::L_STR("Play"));
            play->setTextMargin(-18);
            showNode(desc, false);
            showNode(findChildById(play, "btn_continue_time"), false);
        }
        showNode(findChildById(play, "btn_continue_share"), false);
    }

    // An event that has already run out gets no timer; tick has dealt with it above.
    if (countdown_ >= 1) schedule([this](float) { tick(); }, 1.0f, "update");
    vantor::enableCascadeOpacityRecursively(this);
    AdManager::shared()->hideBanner();
    return true;
}

// The counterpart of init from a record: both must use the key "state", or the screen cannot be
// rebuilt when the stack returns to it.
vantor::SceneState* EventScene::getState() {
    vantor::SceneState* state = vantor::makeState<EventScene>();
    state->objects.insert("state", event_.get());
    return state;
}

int EventScene::shownFinishCount() const {
    // Holding the level count to at least 0 keeps the clamp's upper bound from falling below its
    // lower one. With 9 levels, a saved count of 10 shows as 9.
    if (!event_) return 0;
    // A level won after the last one was counted (a replay of an ended event) can lift the
    // saved count past the number of levels; the screen never shows more than all of them.
    return std::clamp(event_->getFinishCount(), 0, std::max(0, event_->getLevelCount()));
}

// [SECTION] Countdown

void EventScene::update(float) { tick(); }

void EventScene::tick() {
    // Once the screen is leaving, the event must not be expired from here, for instance while its
    // game is opening.
    if (!event_ || leaving_) return;
    // Read afresh from the event on each tick rather than counted down, so late or skipped ticks
    // do not add up to an error.
    countdown_ = event_->getDurationCD();
    if (countdown_ <= 0) {
        // The timer stops before the event is expired, so the deadline is handled once.
        unscheduleAllCallbacks();
        EventStore::shared()->expireEvent(event_.get());
        vantor::enableCascadeOpacityRecursively(this);
        // While the screen is being built its creator has not shown it yet: going back now
        // would be undone when it is shown, so it goes back once it is on the stage.
        if (!isRunning()) {
            expiredAtBuild_ = true;
            return;
        }
        goBack(false);
        return;
    }
    auto* label = findChildById<engine::Label>(this, "time_label");
    auto* icon = findChildById(this, "time_icon");
    if (!label) return;
    label->setString(vantor::formatDuration(static_cast<int>(countdown_)));
    const float l = label->getContentSize().width;
    const float i = icon ? icon->getContentSize().width : 0;
    // Lays out 40 of margin, the icon, a gap of 5, the text and 40 of margin. For an icon 30 wide
    // and a text 100 wide the tab is 215, the icon's centre 55 and the label's centre 125, so the
    // text ends at 175.
    if (auto* tab = findChildById(this, "time_tab")) tab->setContentSize(engine::Size(l + i + 5 + 80, 62));
    if (icon) icon->setPositionX(i * 0.5f + 40);
    label->setPositionX(i + 40 + 5 + l * 0.5f);
}

// [SECTION] Photo and pieces

void EventScene::bindJigsawView() {
    auto* view = findChildById(this, "jigsaw_view");
    if (!view || !event_) return;
    const engine::Size s = view->getContentSize();
    const IVec2 size = event_->size;
    const int n = event_->getLevelCount();
    // Also the index of the next level's piece, since pieces are numbered from 0 in the order they
    // are won.
    const int f = shownFinishCount();

    engine::Sprite* photo = vantor::spriteFromName(event_->pic);
    if (photo) {
        photo->setContentSize(s);
        photo->setAnchorPoint(engine::Vec2(0, 0));
        photo->setPosition(engine::Vec2(0, 0));
    } else {
        engine::log("EventScene: photo %s missing", event_->pic.c_str());
    }
    // Two layers of the view's size: the stencil holds the shapes through which the photo is seen,
    // the cover holds the frames of won pieces and the lids of the others. Both need their size
    // before the pieces are made, because createJigsawPiece derives the grid from it.
    engine::Node* stencil = engine::Node::create();
    engine::Node* cover = engine::Node::create();
    stencil->setContentSize(s);
    cover->setContentSize(s);

    for (int row = 0; row < size.y; ++row) {
        for (int column = 0; column < size.x; ++column) {
            const int i = row * size.x + column;
            // On a 3 by 3 event with 4 won, pieces 0 to 3 get a shape and a done frame, piece 4 a
            // lid and the pulse, and 5 to 8 a lid. With all 9 won there are just shapes, so the
            // photo shows without frames.
            if (f >= n) {
                createJigsawPiece(stencil, i, size, JigsawCell::kJigsawShape);
            } else if (i < f) {
                createJigsawPiece(stencil, i, size, JigsawCell::kJigsawShape);
                createJigsawPiece(cover, i, size, JigsawCell::kJigsawDone);
            } else if (i == f) {
                // The pulse goes into the view itself, not into the stencil, where it would
                // uncover the photo of a level still to be won.
                if (JigsawCell* pulse = createJigsawPiece(view, i, size, JigsawCell::kJigsawShape)) {
                    pulse->setColor(engine::Color3B(255, 255, 255));
                    pulse->setOpacity(229);
                    // One round lasts 1.4 seconds: 0.6 fading out, 0.6 fading back to the starting
                    // opacity of 229, and a rest of 0.2.
                    pulse->runAction(engine::RepeatForever::create(engine::Sequence::create(
                        {engine::EaseAction::create(engine::FadeTo::create(0.6f, 0), engine::Ease::kSineOut),
                         engine::EaseAction::create(engine::FadeTo::create(0.6f, 229), engine::Ease::kSineIn),
                         engine::DelayTime::create(0.2f)})));
                }
                createJigsawPiece(cover, i, size, JigsawCell::kJigsawNotDone);
            } else {
                createJigsawPiece(cover, i, size, JigsawCell::kJigsawNotDone);
            }
        }
    }

    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    // The photo shows where the stencil's alpha is above one half, so the transparent surroundings
    // of a piece's image do not uncover it.
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(false);
    clip->setCascadeOpacityEnabled(true);
    if (photo) clip->addChild(photo);
    // The cover is added after the clip so that frames and lids are drawn over the photo.
    view->addChild(clip);
    view->addChild(cover);
}

JigsawCell* EventScene::createJigsawPiece(engine::Node* parent, int index, IVec2 size, JigsawCell::JigsawType type) {
    JigsawCell* piece = vantor::make<JigsawCell>(parent, index, size, type);
    // Without a parent there is no grid to measure, so the piece is returned as made, neither
    // placed nor scaled; an empty grid below does the same.
    if (!piece || !parent) return piece;
    const engine::Size area = parent->getContentSize();
    const int c = size.x, r = size.y;
    if (c <= 0 || r <= 0) return piece;
    const float w = area.width / c, h = area.height / r;
    const int column = index % c, row = index / c;
    // Rows count from the top while y grows upwards, hence the flip. In a 600 by 600 parent with 3
    // by 3 pieces, index 0 lands at (100, 500) and index 5, column 2 of row 1, at (500, 300).
    piece->setPosition(engine::Vec2(w * column + w / 2, h * (r - 1 - row) + h / 2));
    const float rotation = piece->getRotation();
    // A quarter turn lays the piece's own width along the parent's height, so the factors swap; on
    // square cells both branches give the same.
    if (rotation == 90 || rotation == -90)
        piece->setScale(h / JigsawCell::kBodySize, w / JigsawCell::kBodySize);
    else
        piece->setScale(w / JigsawCell::kBodySize, h / JigsawCell::kBodySize);
    return piece;
}

// [SECTION] Ways out

void EventScene::goBack(bool toRoot) {
    if (leaving_) return;
    leaving_ = true;
    // Stops the countdown, and with it a tick that would otherwise arrive during the transition.
    unscheduleAllCallbacks();
    vantor::enableCascadeOpacityRecursively(this);
    auto& stack = vantor::SceneStack::globalStack;
    if (toRoot && stack.size() > 1) {
        // The root record is held while it is off the stack and then pushed back as the sole
        // entry, so that the step back below leads to it and not to the screens between.
        engine::RefPtr<vantor::SceneState> root(stack.popToRoot());
        stack.push(root.get());
    }
    popSceneOrHome("trans/fade_in");
}

void EventScene::onEnter() { vantor::StatefulScene::onEnter(); }

void EventScene::onEnterTransitionDidFinish() {
    vantor::StatefulScene::onEnterTransitionDidFinish();
    // The next frame: the transition that is finishing now still hands the stage over to
    // this screen after this call.
    if (expiredAtBuild_) scheduleOnce([this](float) { goBack(false); }, 0, "way_back");
}

void EventScene::onExit() {
    // Covers the exits that do not pass through goBack, such as opening the game.
    unscheduleAllCallbacks();
    vantor::StatefulScene::onExit();
}

void EventScene::onKeyPressed(engine::KeyCode, engine::Event*) {}

// The back key skips the screens in between and goes to the root, unlike the back button, which
// goes one step. The event is stopped so that no further listener acts on the same key press.
void EventScene::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    if (!vantor::isBackKey(code)) return;
    goBack(true);
    if (event) event->stopPropagation();
}
