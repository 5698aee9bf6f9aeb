// The event tips card.
#include "daily_events/EventTipsDialog.h"

#include "daily_events/EventScene.h"
#include "daily_events/SudokuEvent.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "framework/Dates.h"
#include "framework/FlatButton.h"
#include "framework/Format.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneReplace.h"
#include "framework/Strings.h"
#include "model/Settings.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/ShellTheme.h"
#include "services/Plumo.h"

namespace {

// Shows one card whose look is fixed by the event's state when it is built, or a general
// explanation when there is no event. init stores the event, and makeContent fills the layout,
// picks the card size and starts a one-second tick. Each tick reads the state and countdown again
// and rewrites the digits. The button, the tick and an outside dismiss all end in close, which
// runs the callback at most once.
constexpr const char* kCards[4] = {"day", "hour", "minute", "second"};

using vantor::findChildById;

using vantor::showNode;

// A colour written as a number 0xAARRGGBB.
engine::Color4B argb(uint32_t v) {
    // The casts keep the low eight bits of each shift, and alpha moves from the top byte to the
    // last argument: 0xfff7321e gives red 0xf7, green 0x32, blue 0x1e and alpha 0xff.
    return engine::Color4B(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24));
}

// The entry of a three-entry list of the event ("" past its end).
const std::string& entry(const std::vector<std::string>& list, size_t i) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return i < list.size() ? list[i] : none;
}

}  // namespace

bool EventTipsDialog::init(SudokuEvent* event) {
    // Stored before the base init, because the card is built during it and makeContent branches on
    // event_.
    event_ = event;
    return vantor::DialogBase::init(0);
}

void EventTipsDialog::setOnClosedCallback(std::function<void()> callback) { onClosed_ = std::move(callback); }

void EventTipsDialog::makeContent() {
    content = buildShellLayout(nullptr, "layout/event_tips_dialog.xml");
    if (!content) {
        engine::log("EventTipsDialog: layout/event_tips_dialog.xml could not be built");
        // With an empty node the lookups below find nothing and their guards skip the work, so a
        // failed layout still leaves a valid content node to size.
        content = engine::Node::create();
    }
    auto* name = findChildById<engine::Label>(content, "label_name");
    auto* caption = findChildById<engine::Label>(content, "label_time");
    auto* start = findChildById<engine::Label>(content, "label_start");
    auto* pic = findChildById<engine::Sprite>(content, "pic");
    auto* desc = findChildById<engine::Label>(content, "label_desc");
    auto* play = findChildById<vantor::FlatButton>(content, "btn_play");
    auto* tickIcon = play ? findChildById(play, "btn_tick") : nullptr;
    if (desc && desc->getLabelType() == engine::Label::LabelType::TTF) desc->setLineSpacing(-4);

    // This size stands only for the card without an event; each state below sets its own.
    engine::Size size(724, 980);
    auto setPicture = [pic](const std::string& frame) {
        if (pic && !frame.empty()) pic->setSpriteFrame(frame);
    };
    // The single space blanks the button's text so that the tick icon stands alone. A running
    // event does the opposite: it hides the icon and keeps the text from the layout.
    auto tickButton = [&] {
        showNode(tickIcon, true);
        if (play) play->setText(" ");
    };
    if (event_) {
        if (name) name->setString(vantor::L_STR(event_->name));
        const int state = event_->getState();
        // The id fills the upper bits and the low bits tell the event's two notifications apart.
        // Event 3 gives 196608, so its notifications are 196609 and 196610.
        const int notice = event_->id << 16;
        std::string captionKey;
        engine::Color4B captionColor;
        if (state == SudokuEvent::kAnnounced) {
            size = engine::Size(710, 1030);
            countdown_ = event_->getAnnounceCD();
            showNode(start, false);
            if (desc) desc->setString(vantor::L_STR(entry(event_->popLabels, 0)));
            tickButton();
            setPicture(entry(event_->popIcons, 0));
            // With 300 seconds left the notification stays, with 299 it is cancelled. The test
            // runs only while the card is being built, not on later ticks.
            if (countdown_ <= 299) plumo::cancelNotification(notice | 1);
            captionKey = "Starts in";
            const bool night = Settings::getString(Settings::kSkinName) == "midnight";
            captionColor = argb(night ? 0xff9a9a9a : 0xff010101);
        } else if (state == SudokuEvent::kRunning) {
            size = engine::Size(710, 1100);
            countdown_ = event_->getDurationCD();
            showNode(tickIcon, false);
            if (start)
                start->setString(vantor::format(vantor::L_STR("STARTED ON %s"),
                                                vantor::formatDate(static_cast<int>(event_->getStartTime())).c_str()));
            if (desc) desc->setString(vantor::L_STR(entry(event_->popLabels, 1)));
            setPicture(entry(event_->popIcons, 1));
            // The same test for the second notification, with a limit of just under one day.
            if (countdown_ <= 86399) plumo::cancelNotification(notice | 2);
            captionKey = "Ends in";
            captionColor = argb(0xfff7321e);
        } else {
            // Reached by every state other than announced and running, so both notifications are
            // cancelled and the clock stays at zero.
            size = engine::Size(710, 1030);
            countdown_ = 0;
            showNode(start, false);
            if (desc) desc->setString(vantor::L_STR(entry(event_->popLabels, 2)));
            tickButton();
            setPicture(entry(event_->popIcons, 2));
            plumo::cancelNotification(notice | 1);
            plumo::cancelNotification(notice | 2);
            captionKey = "Time out";
            captionColor = argb(0xff808080);
        }
        if (caption) {
            caption->setString(vantor::L_STR(captionKey));
            caption->setTextColor(captionColor);
        }
        schedule([this](float dt) { update(dt); }, 1.0f, "update");
        // The clock is drawn at once because the first tick comes a second later. The choice of
        // cards is made only here; the ticks just rewrite digits.
        bindEventClockTime(static_cast<int>(countdown_));
        updateEventClockTime(static_cast<int>(countdown_));
    } else {
        if (name) name->setString(vantor::L_STR("How Does It Work?"));
        showNode(caption, false);
        showNode(start, false);
        setPicture("event_img_popup_how.png");
        if (desc) desc->setString(vantor::L_STR("Complete the required number of levels in the allotted time and get a special photo!"));
        tickButton();
        showNode(findChildById(content, "time_view"), false);
    }
    // The layout is drawn for one width; its nodes stay centred on the card's own width.
    const float dx = (size.width - content->getContentSize().width) / 2;
    // The shift is half the difference in width: a layout 724 wide on a card 710 wide moves each
    // child by -7.
    if (dx != 0)
        for (engine::Node* node : content->getChildren()) node->setPositionX(node->getPositionX() + dx);
    // Set only after the shift above, which needs the layout's old width, and before
    // resetNodePosition, which reads the new height.
    content->setContentSize(size);
    if (auto* bg = findChildById(content, "bg")) {
        bg->setContentSize(size);
        bg->setPosition(size.width / 2, size.height / 2);
    }
    resetNodePosition();

    if (play) {
        play->setCallBack([this] {
            // A second press while the card is leaving does nothing. The state is read again after
            // closing, so an event that ended while the card was open no longer opens its scene.
            if (closed_) return;
            close();
            if (!event_ || event_->getState() != SudokuEvent::kRunning) return;
            pushRunningSceneState();
            vantor::replaceScene<EventScene, SudokuEvent*&>(event_);
        });
    }
}

void EventTipsDialog::update(float) {
    if (!event_) return;
    // In any other state countdown_ keeps its last value, so a card opened for an ended event
    // stays at zero and does not close by itself.
    const int state = event_->getState();
    if (state == SudokuEvent::kAnnounced) countdown_ = event_->getAnnounceCD();
    else if (state == SudokuEvent::kRunning) countdown_ = event_->getDurationCD();
    // Zero itself is still shown; the card closes on the first reading below it. The value is put
    // back to zero so that the digits are never worked out from a negative number.
    if (countdown_ < 0) {
        countdown_ = 0;
        unscheduleAllCallbacks();
        if (state == SudokuEvent::kAnnounced || state == SudokuEvent::kRunning) close();
    }
    updateEventClockTime(static_cast<int>(countdown_));
}

void EventTipsDialog::close() {
    // The qualified call matters: a plain dismiss() would reach this class's override, which calls
    // close again without end.
    vantor::DialogBase::dismiss();
    unscheduleAllCallbacks();
    if (closed_) return;
    // Set before the callback runs, so a callback that dismisses the card again does not start a
    // second one.
    closed_ = true;
    if (onClosed_) onClosed_();
}

void EventTipsDialog::dismiss() { close(); }

void EventTipsDialog::bindEventClockTime(int seconds) {
    auto* view = findChildById(content, "time_view");
    if (!view) return;
    const float w = view->getContentSize().width;
    auto* day = findChildById(view, "day");
    const float d = day ? day->getContentSize().width : 0;
    auto place = [view](const char* id, bool shown, float x) {
        if (auto* card = findChildById(view, id)) {
            card->setVisible(shown);
            if (shown) card->setPositionX(x);
        }
    };
    // Both layouts leave 18 units between cards of the day card's width. With a view 500 wide and
    // cards 100 wide, the three centres are 132, 250 and 368, and the two are 191 and 309.
    if (seconds < 86400) {
        place("day", false, 0);
        place("hour", true, w / 2 - d - 18);
        place("minute", true, w / 2);
        place("second", true, w / 2 + d + 18);
    } else {
        place("day", true, w / 2 - d / 2 - 9);
        place("hour", true, w / 2 + d / 2 + 9);
        place("minute", false, 0);
        place("second", false, 0);
    }
}

void EventTipsDialog::updateEventClockTime(int seconds) {
    auto* view = findChildById(content, "time_view");
    if (!view) return;
    const int day = seconds / 86400;
    // Each unit is the total in that unit less what the larger units hold. 93784 seconds give 1
    // day, 26 - 24 = 2 hours, 1563 - 1560 = 3 minutes and 4 seconds.
    const int values[4] = {day, seconds / 3600 - day * 24, seconds / 60 - (seconds / 3600) * 60, seconds % 60};
    for (int i = 0; i < 4; ++i) {
        auto* card = findChildById(view, kCards[i]);
        if (!card) continue;
        if (auto* l = findChildById<engine::Label>(card, "number_l")) l->setString(std::to_string(values[i] / 10));
        if (auto* r = findChildById<engine::Label>(card, "number_r")) r->setString(std::to_string(values[i] % 10));
        // The rest runs only at zero or below. Nothing here restores the colours or pictures, so
        // cards once turned grey stay grey.
        if (seconds >= 1) continue;
        const engine::Color4B grey(128, 128, 128, 255);
        for (const char* id : {"number_l", "number_r", "time_units"})
            if (auto* label = findChildById<engine::Label>(card, id)) label->setTextColor(grey);
        for (const char* id : {"time_card_l", "time_card_r"})
            if (auto* sprite = findChildById<engine::Sprite>(card, id)) sprite->setSpriteFrame("bg_countdown_number_disabled.png");
    }
}

void EventTipsDialog::resetNodePosition() {
    const float h = content->getContentSize().height;
    // Each rule gets the node's own height, so that a node can be placed by its edge instead of
    // its centre.
    auto place = [this](const char* id, auto y) {
        if (auto* node = findChildById(content, id)) node->setPositionY(y(node->getContentSize().height));
    };
    // The name, caption and clock hang from the top, the start date and picture follow the middle,
    // and the button and description stand on the bottom. At height 1100 the name lies at 955 and
    // an event's picture at 570.
    place("label_name", [h](float) { return h - 145; });
    place("label_time", [h](float n) { return h - n / 2 - 154; });
    place("time_view", [h](float n) { return h - n / 2 - 210; });
    place("label_start", [h](float) { return h / 2 + 205; });
    place("pic", [h, this](float) { return event_ ? h / 2 + 20 : h / 2 + 100; });
    place("btn_play", [](float n) { return n / 2 + 105; });
    place("label_desc", [](float n) { return n / 2 + 270; });
}
