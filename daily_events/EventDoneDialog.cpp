// The done dialog of an ended event.
#include "daily_events/EventDoneDialog.h"

#include "daily_events/EventPhoto.h"
#include "daily_events/SudokuEvent.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "framework/Actions.h"
#include "framework/FlatButton.h"
#include "framework/Format.h"
#include "framework/NodeHelpers.h"
#include "framework/Strings.h"
#include "model/CoinManager.h"
#include "model/GameState.h"

#include "screens/shell/NoMoneyDialog.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/ShellTheme.h"
#include "services/Sounds.h"
#include "services/Stats.h"

namespace {

using vantor::findChildById;

using vantor::showNode;

}  // namespace

// Presents an event and offers what its state allows: closing it, a replay paid in credits, or a
// free return to a game in progress. init refuses a null event and stores the event before the
// base init, because makeContent uses event_ without testing it. The replay and continue buttons
// both end in openGame, and leaving_ makes them ignore taps once a game scene has opened.
// showExitAnimation uses origin_, a point in world coordinates, to send the photo back to where
// the dialog was opened from.
bool EventDoneDialog::init(SudokuEvent* event, engine::Vec2 origin) {
    if (!event) {
        engine::log("EventDoneDialog: no event to show");
        return false;
    }
    event_ = event;
    origin_ = origin;
    return vantor::DialogBase::init(0);
}

void EventDoneDialog::makeContent() {
    content = buildShellLayout(nullptr, "layout/event_done_dialog.xml");
    if (!content) {
        engine::log("EventDoneDialog: layout/event_done_dialog.xml could not be built");
        // An empty node keeps content usable for the lookups below, which then find nothing.
        content = engine::Node::create();
    }
    // The particles stay stopped until showFlower restarts them.
    if (auto* flower = findChildById<engine::ParticleSystem>(content, "ptc_flower")) flower->stopSystem();
    stencil_ = findChildById(content, "stencil");

    const bool finished = event_->isDone();
    auto* desc = findChildById<engine::Label>(content, "desc");
    if (finished) {
        if (desc) desc->setString(vantor::format(vantor::L_STR("%s Complete!"), event_->name.c_str()));
        if (auto* light = findChildById(content, "light")) vantor::runActionWithXml(light, "anim/event_done_light", vantor::ActionCallbacks());
    } else if (desc) {
        desc->setString(vantor::L_STR(event_->name));
    }
    showNode(findChildById(content, "btn_back"), !finished);
    showNode(findChildById(content, "btn_play"), !finished);
    showNode(findChildById(content, "btn_tick"), finished);
    showNode(findChildById(content, "light"), finished);

    auto* proceed = findChildById<vantor::FlatButton>(content, "btn_continue");
    // This has to come after the calls above because it overrides one of them: with a draft,
    // btn_play is hidden again and btn_continue takes its place.
    if (event_->hasGameDraft()) {
        showNode(findChildById(content, "btn_play"), false);
        showNode(proceed, true);
        if (GameState* game = event_->getCurrentGame()) {
            // 754 seconds read as 12:34. Minutes do not roll over into hours, so 3725 seconds read
            // as 62:05.
            const int s = static_cast<int>(game->elapsed);
            if (auto* time = proceed ? findChildById<engine::Label>(proceed, "label_desc") : nullptr)
                time->setString(vantor::format("%s - Event", vantor::format("%02d:%02d", s / 60, s % 60).c_str()));
        }
    } else {
        showNode(proceed, false);
    }

    bindEventPic();

    if (auto* back = findChildById<vantor::FlatButton>(content, "btn_back")) back->setCallBack([this] { dismiss(); });
    if (auto* tick = findChildById<vantor::FlatButton>(content, "btn_tick")) tick->setCallBack([this] { dismiss(); });
    if (auto* play = findChildById<vantor::FlatButton>(content, "btn_play")) play->setCallBack([this] { replay(); });
    if (proceed) proceed->setCallBack([this] { continueGame(); });
}

void EventDoneDialog::bindEventPic() {
    engine::Node* frame = findChildById(content, "frame");
    bindEventPhoto(frame, stencil_.get(), frame ? findChildById(frame, "shadows") : nullptr, event_);
}

bool EventDoneDialog::openGame(GameState* game) {
    if (!game) {
        engine::log("EventDoneDialog: event %d has no level to play", event_->id);
        return false;
    }
    vantor::enableCascadeOpacityRecursively(this);
    // leaving_ takes the result of the opening, so the buttons are shut off only when the scene
    // change went through.
    leaving_ = openGameScene(game, "trans/game_enter", true);
    return leaving_;
}

void EventDoneDialog::replay() {
    // The dialog stays on the screen being replaced: a second tap must not pay again.
    if (leaving_ || event_->isDone()) return;
    // Credits are taken only when there is a level to play for them.
    GameState* game = event_->getCurrentGame();
    if (!game) {
        engine::log("EventDoneDialog: event %d has no level to play", event_->id);
        return;
    }
    // Holds a reference to the game while the credits are taken and until openGame has finished
    // with it.
    engine::RefPtr<GameState> keep(game);
    // This call both tests the balance and takes the price, so it stands after the checks that end
    // the replay without charge.
    if (!CoinManager::shared()->use(kReplayPrice)) {
        // Nothing is taken; the shortage dialog offers the shop or a video for more.
        engine::log("EventDoneDialog: a replay takes %d credits, %d left", kReplayPrice, CoinManager::shared()->getCount());
        vantor::show<NoMoneyDialog>(0.0f);
        return;
    }
    // The event is reported only when the game scene has opened.
    if (openGame(game)) Stats::onEvent("Event_timeout_play", nlohmann::json{{"id", event_->id}});
}

void EventDoneDialog::continueGame() {
    if (leaving_) return;
    // No price is taken for a game in progress; a null game is caught and logged in openGame.
    openGame(event_->getCurrentGame());
}

void EventDoneDialog::showFlower() {
    Sounds::playEffect(Sounds::kEffectWin, false);
    if (auto* flower = findChildById<engine::ParticleSystem>(content, "ptc_flower")) {
        flower->setDuration(2.8f);
        // Starts the system again after the stop in makeContent, now for 2.8 seconds.
        flower->resetSystem();
    }
    engine::Sprite* petal = vantor::spriteFromName("res/default/flower.png");
    if (!petal || !content) return;
    content->addChild(petal);
    // The petal must already be a child here, since its start is worked out from its parent's
    // size.
    const engine::Size p = vantor::Align(petal).getParentSize();
    petal->setPosition(p.width / 2, p.height + 360);
    const engine::Size s = content->getContentSize();
    // With content 1000 high the petal falls from y 1360 to the centre at 500 while it fades, then
    // removes itself after 1.5 seconds.
    petal->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(1.5f, engine::Vec2(s.width / 2, s.height / 2)), engine::FadeOut::create(1.5f)}),
         engine::RemoveSelf::create(true)}));
}

void EventDoneDialog::showExitAnimation() {
    if (auto* flower = findChildById(content, "ptc_flower")) flower->removeFromParent();
    for (const char* id : {"light", "desc", "btn_tick"})
        if (auto* node = findChildById(content, id)) node->runAction(engine::FadeOut::create(0.2f));
    engine::Node* holder = findChildById(content, "content");
    engine::Node* frame = holder ? findChildById(holder, "frame") : nullptr;
    if (frame) {
        // With the anchor in the middle, the photo shrinks around its own centre and that centre
        // lands on the target.
        frame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The world point is turned into the holder's coordinates for the move, then raised by 42:
        // a local (175, 200) becomes (175, 242).
        const engine::Vec2 to = holder->convertToNodeSpace(origin_) + engine::Vec2(0, 42);
        frame->runAction(engine::Spawn::create({engine::MoveTo::create(0.2f, to), engine::ScaleTo::create(0.2f, 0.48f)}));
    }
    // Without the cascade, the fade on the next line would not reach the dialog's children. It
    // lasts 0.2 seconds like the photo's move, so the dialog is removed as the photo arrives.
    setCascadeOpacityEnabled(true);
    runAction(engine::Sequence::create({engine::FadeOut::create(0.2f), engine::RemoveSelf::create(true)}));
}
