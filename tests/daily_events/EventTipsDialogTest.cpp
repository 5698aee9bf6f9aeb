// The event tips card: how events work, and an announced, running, finished and expired event
// with their texts, pictures, captions, notification cancels and counting cards; closing at the
// end of the countdown and opening a running event.
#include "daily_events/EventTipsDialog.h"

#include <gtest/gtest.h>

#include "daily_events/EventScene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/Dates.h"
#include "framework/FlatButton.h"
#include "framework/Format.h"
#include "framework/Strings.h"
#include "tests/daily_events/EventTestSupport.h"

namespace {

using events_test::firstChild;
using events_test::MarkScene;

// Opens the tips card on top of a marked screen and checks what it shows for no event and for an
// announced, running, finished or expired one. Each test first puts the event into its state
// through the store, then moves the clock so that a known number of seconds is left, and only then
// opens the card, because the choice of cards and the cancelled notices are settled on opening.
// Later ticks are driven either by update(0) after a clock change or by letting frames run.
// Closing is checked through the closed callback, the children of the running scene and the scene
// stack.
class EventTipsDialogTest : public events_test::EventTest {
protected:
    // The mark 7 is looked up again in the record that lies below the event screen after Play.
    void SetUp() override {
        EventTest::SetUp();
        runMarkScene(7);
    }
    // Clears the recorded Java calls first, so cancelled() reports only what this opening and the
    // ticks after it did, even when a test opens several cards. The short advance lets the card
    // come in, and it is small enough that the expected seconds still hold. A null event opens the
    // general explanation.
    EventTipsDialog* open(SudokuEvent* e) {
        java->clear();
        EventTipsDialog* tips = vantor::show<EventTipsDialog>(e);
        harness.advance(0.3);
        return tips;
    }
    engine::Node* node(EventTipsDialog* tips, const char* id) { return vantor::findChildById(tips->content, id); }
    // False both for a hidden node and for an id that is not there, so a negative check does not
    // tell the two apart.
    bool shown(EventTipsDialog* tips, const char* id) {
        engine::Node* n = node(tips, id);
        return n && n->isVisible();
    }
    // The two digits of a card, as "dd".
    std::string card(EventTipsDialog* tips, const char* id) {
        engine::Node* c = node(tips, id);
        return text(c, "number_l") + text(c, "number_r");
    }
    // The ids are in call order, and the comparisons in the tests rely on that order.
    std::vector<int> cancelled() {
        std::vector<int> ids;
        for (const auto& call : java->callsTo("cancelNotification")) ids.push_back(std::get<int>(call.args[0]));
        return ids;
    }
    // Compares addresses only and never reads through tips, so it can be asked about a card that
    // has closed and may already be released.
    bool onScreen(EventTipsDialog* tips) {
        for (engine::Node* c : harness.runningScene()->getChildren())
            if (c == tips) return true;
        return false;
    }
    std::string frameOf(EventTipsDialog* tips, const char* id) {
        // Sprites do not give their frame's name, so the frame is compared with the cached frame
        // of each candidate. A node that is missing or is not a sprite ends up as "<other>".
        auto* sprite = dynamic_cast<engine::Sprite*>(node(tips, id));
        for (const char* name : {"event_img_popup_how.png", "event_1/event_img_popup_1.png", "event_1/event_img_popup_2.png",
                                 "event_3/event_img_popup_1.png", "event_3/event_img_popup_2.png"})
            if (sprite && sprite->getSpriteFrame() == engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) return name;
        return "<other>";
    }
    // Ends events 1 and 2, so event 3 is the current one.
    void endFirstTwo() {
        for (int id : {1, 2}) {
            runningEvent(id);
            store()->expireEvent(event(id));
        }
    }
};

TEST_F(EventTipsDialogTest, HowItWorksHasNoCountdown) {
    EventTipsDialog* tips = open(nullptr);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getLocalZOrder(), 500);
    EXPECT_EQ(tips->content->getContentSize(), engine::Size(724, 980));
    EXPECT_EQ(text(tips->content, "label_name"), vantor::L_STR("How Does It Work?"));
    EXPECT_EQ(text(tips->content, "label_desc"),
              vantor::L_STR("Complete the required number of levels in the allotted time and get a special photo!"));
    EXPECT_FALSE(shown(tips, "label_time"));
    EXPECT_FALSE(shown(tips, "label_start"));
    EXPECT_FALSE(shown(tips, "time_view"));
    EXPECT_TRUE(shown(tips, "btn_tick"));
    EXPECT_EQ(frameOf(tips, "pic"), "event_img_popup_how.png");
    EXPECT_EQ(node(tips, "pic")->getPositionY(), 980 / 2 + 100);
    // With no event there is no time to count, so no tick may be running.
    EXPECT_FALSE(tips->isScheduled("update"));
    EXPECT_TRUE(cancelled().empty());
    // The back key and a touch outside do nothing; the button closes the card.
    harness.pressBack();
    harness.tap(engine::Vec2(10, 10));
    harness.advance(0.5);
    EXPECT_TRUE(onScreen(tips));
    ASSERT_TRUE(tapNode(node(tips, "btn_play")));
    harness.advance(0.5);
    EXPECT_FALSE(onScreen(tips));
    // The screen below was not replaced: closing this card leads nowhere else.
    EXPECT_NE(running<MarkScene>(), nullptr);
}

TEST_F(EventTipsDialogTest, AnnouncedEventCountsDownToItsStart) {
    endFirstTwo();
    SudokuEvent* e = event(3);
    store()->announceEvent(e);
    // Leaves 250 s until the start, which is 4 min 10 s and so reads "000410" on the three cards.
    // It is also short enough for the start notice to be cancelled on opening.
    harness.clock().advanceSeconds(e->getAnnounceCD() - 250);
    EventTipsDialog* tips = open(e);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->content->getContentSize(), engine::Size(710, 1030));
    EXPECT_EQ(text(tips->content, "label_name"), vantor::L_STR("Lazy Afternoon"));
    EXPECT_EQ(text(tips->content, "label_desc"), vantor::L_STR(e->popLabels[0]));
    EXPECT_EQ(frameOf(tips, "pic"), "event_3/event_img_popup_1.png");
    EXPECT_EQ(text(tips->content, "label_time"), vantor::L_STR("Starts in"));
    EXPECT_EQ(vantor::findChildById<engine::Label>(tips->content, "label_time")->getTextColor(), engine::Color4B(1, 1, 1, 255));
    EXPECT_FALSE(shown(tips, "label_start"));
    EXPECT_TRUE(shown(tips, "btn_tick"));
    // A notification id is the event id times 65536 plus the notice's number, here 196608 + 1 =
    // 196609 for the start notice of event 3.
    EXPECT_EQ(cancelled(), (std::vector<int>{3 * 65536 + 1}));
    // Hour, minute and second cards; the day card is hidden.
    EXPECT_FALSE(shown(tips, "day"));
    EXPECT_EQ(card(tips, "hour") + card(tips, "minute") + card(tips, "second"), "000410");
    // Each tick reads the clock.
    harness.clock().advanceSeconds(1);
    // Called with a zero step, so the new digits can come only from the clock: 250 - 1 = 249 s is
    // 4:09, and ten more seconds give 239 s, or 3:59.
    tips->update(0);
    EXPECT_EQ(card(tips, "second"), "09");
    harness.clock().advanceSeconds(10);
    tips->update(0);
    EXPECT_EQ(card(tips, "minute") + card(tips, "second"), "0359");
    // It runs every second.
    EXPECT_TRUE(tips->isScheduled("update"));
    // Here the scheduled tick has to do the work. Only a change is expected, not an exact number
    // of seconds.
    harness.advance(3.0);
    EXPECT_NE(card(tips, "minute") + card(tips, "second"), "0359");
    // The tick does not cancel anything.
    EXPECT_EQ(cancelled().size(), 1u);
}

TEST_F(EventTipsDialogTest, AnnouncedCaptionInTheNightTheme) {
    // Set before the card is opened, since the caption's colour is read from the card as it was
    // built under this skin.
    Settings::set(Settings::kSkinName, std::string("midnight"));
    SudokuEvent* e = event(1);
    store()->announceEvent(e);
    EventTipsDialog* tips = open(e);
    EXPECT_EQ(vantor::findChildById<engine::Label>(tips->content, "label_time")->getTextColor(),
              engine::Color4B(0x9a, 0x9a, 0x9a, 255));
    // More than 299 s to the start: the start notice stays.
    EXPECT_TRUE(cancelled().empty());
}

TEST_F(EventTipsDialogTest, RunningEventShowsItsStartAndCountsToItsDeadline) {
    SudokuEvent* e = runningEvent(1);
    // One second less than a day, the largest time still shown as hours, minutes and seconds:
    // 86399 s is 23:59:59.
    leaveSeconds(e, 86399);
    EventTipsDialog* tips = open(e);
    // The running card is 70 taller than the announced and ended ones, and it alone shows
    // label_start.
    EXPECT_EQ(tips->content->getContentSize(), engine::Size(710, 1100));
    EXPECT_EQ(text(tips->content, "label_time"), vantor::L_STR("Ends in"));
    EXPECT_EQ(vantor::findChildById<engine::Label>(tips->content, "label_time")->getTextColor(),
              engine::Color4B(0xf7, 0x32, 0x1e, 255));
    EXPECT_TRUE(shown(tips, "label_start"));
    EXPECT_EQ(text(tips->content, "label_start"),
              vantor::format(vantor::L_STR("STARTED ON %s"), vantor::formatDate(int(e->getStartTime())).c_str()));
    EXPECT_EQ(text(tips->content, "label_desc"), vantor::L_STR(e->popLabels[1]));
    EXPECT_EQ(frameOf(tips, "pic"), "event_1/event_img_popup_2.png");
    EXPECT_FALSE(shown(tips, "btn_tick"));
    EXPECT_EQ(vantor::findChildById<vantor::FlatButton>(tips->content, "btn_play")->getLabel()->getString(), vantor::L_STR("Play"));
    // 0x10002 is 1 * 65536 + 2, the second notice of event 1. It is cancelled with 86399 s left
    // but not with 86400, as the next test shows.
    EXPECT_EQ(cancelled(), (std::vector<int>{0x10002}));
    EXPECT_EQ(card(tips, "hour") + card(tips, "minute") + card(tips, "second"), "235959");
}

TEST_F(EventTipsDialogTest, RunningEventWithADayLeftShowsDayAndHourCards) {
    SudokuEvent* e = runningEvent(1);
    // Exactly one day, the other side of the limit: the card switches to days and hours and reads
    // 01 and 00.
    leaveSeconds(e, 86400);
    EventTipsDialog* tips = open(e);
    EXPECT_TRUE(cancelled().empty());
    EXPECT_TRUE(shown(tips, "day"));
    EXPECT_TRUE(shown(tips, "hour"));
    EXPECT_FALSE(shown(tips, "minute"));
    EXPECT_FALSE(shown(tips, "second"));
    EXPECT_EQ(card(tips, "day") + card(tips, "hour"), "0100");
    // The two cards sit evenly about the middle of time_view, each centre half a card plus 9 away
    // from it. The day card's width serves for both.
    const float w = node(tips, "time_view")->getContentSize().width, d = node(tips, "day")->getContentSize().width;
    EXPECT_FLOAT_EQ(node(tips, "day")->getPositionX(), w / 2 - d / 2 - 9);
    EXPECT_FLOAT_EQ(node(tips, "hour")->getPositionX(), w / 2 + d / 2 + 9);
}

TEST_F(EventTipsDialogTest, CardsChosenOnOpeningStayWhileCountingDown) {
    SudokuEvent* e = runningEvent(1);
    // 86400 + 3600 + 61, so one day and one hour, with a rest of 61 s that has no card to appear
    // on.
    leaveSeconds(e, 90061);
    EventTipsDialog* tips = open(e);
    EXPECT_EQ(card(tips, "day") + card(tips, "hour"), "0101");
    // Below a day the day and hour cards stay, the day at zero.
    harness.clock().advanceSeconds(3700);
    // 90061 - 3700 = 86361 s is left, which is 0 days and 23 whole hours. A card opened now would
    // show minutes and seconds, but the layout is not chosen again on a tick.
    tips->update(0);
    EXPECT_TRUE(shown(tips, "day"));
    EXPECT_FALSE(shown(tips, "second"));
    EXPECT_EQ(card(tips, "day") + card(tips, "hour"), "0023");
}

TEST_F(EventTipsDialogTest, EndedEventsShowTimeOutInGrey) {
    SudokuEvent* finished = runningEvent(1);
    // Four counted wins finish event 1, which lets event 2 be announced and started after it.
    win(finished, 4);
    SudokuEvent* expired = runningEvent(2);
    store()->expireEvent(expired);
    // A won event and one that ran out look the same here, so both go through the same checks.
    // Each card is closed before the next opens.
    for (SudokuEvent* e : {finished, expired}) {
        SCOPED_TRACE(e->id);
        EventTipsDialog* tips = open(e);
        EXPECT_EQ(tips->content->getContentSize(), engine::Size(710, 1030));
        EXPECT_EQ(text(tips->content, "label_time"), vantor::L_STR("Time out"));
        EXPECT_EQ(vantor::findChildById<engine::Label>(tips->content, "label_time")->getTextColor(),
                  engine::Color4B(0x80, 0x80, 0x80, 255));
        EXPECT_EQ(text(tips->content, "label_desc"), vantor::L_STR(e->popLabels[2]));
        EXPECT_FALSE(shown(tips, "label_start"));
        EXPECT_TRUE(shown(tips, "btn_tick"));
        // Both notices go, the first before the second: 65537 and 65538 for event 1, 131073 and
        // 131074 for event 2.
        EXPECT_EQ(cancelled(), (std::vector<int>{e->id * 65536 + 1, e->id * 65536 + 2}));
        EXPECT_EQ(card(tips, "hour") + card(tips, "minute") + card(tips, "second"), "000000");
        engine::Node* second = node(tips, "second");
        EXPECT_EQ(vantor::findChildById<engine::Label>(second, "number_r")->getTextColor(), engine::Color4B(128, 128, 128, 255));
        EXPECT_EQ(vantor::findChildById<engine::Label>(second, "time_units")->getTextColor(), engine::Color4B(128, 128, 128, 255));
        EXPECT_EQ(vantor::findChildById<engine::Sprite>(second, "time_card_l")->getSpriteFrame(),
                  engine::SpriteFrameCache::shared().getSpriteFrameByName("bg_countdown_number_disabled.png"));
        // The card stays until its button is pressed, which only closes it.
        harness.advance(3.0);
        // Zeros on the cards do not close an ended event's card, unlike a countdown that passes
        // its end while the card is open.
        EXPECT_TRUE(onScreen(tips));
        ASSERT_TRUE(tapNode(node(tips, "btn_play")));
        harness.advance(0.5);
        EXPECT_FALSE(onScreen(tips));
        EXPECT_NE(running<MarkScene>(), nullptr);
    }
}

TEST_F(EventTipsDialogTest, AnnouncedEventWhoseStartPassesClosesTheCardOnce) {
    SudokuEvent* e = event(1);
    store()->announceEvent(e);
    // Two seconds are left, so the test can stop exactly at zero and then step past it.
    harness.clock().advanceSeconds(e->getAnnounceCD() - 2);
    EventTipsDialog* tips = open(e);
    int closed = 0;
    tips->setOnClosedCallback([&] { ++closed; });
    harness.clock().advanceSeconds(2);
    // At exactly zero the card still stays; it closes on the first tick after the start has
    // passed.
    tips->update(0);
    EXPECT_TRUE(onScreen(tips));
    EXPECT_EQ(closed, 0);
    harness.clock().advanceSeconds(1);
    tips->update(0);
    EXPECT_EQ(closed, 1);
    // The time left is below zero by now, yet the card shows zero rather than a negative number.
    EXPECT_EQ(card(tips, "second"), "00");
    // The tick stops together with the close. Otherwise the frames that run while the card goes
    // away could close it, and call back, a second time.
    EXPECT_FALSE(tips->isScheduled("update"));
    harness.advance(1.0);
    EXPECT_FALSE(onScreen(tips));
    EXPECT_EQ(closed, 1);
    // The card never starts the event and opens nothing.
    EXPECT_EQ(e->getState(), SudokuEvent::kAnnounced);
    EXPECT_NE(running<MarkScene>(), nullptr);
}

TEST_F(EventTipsDialogTest, PlayOfARunningEventOpensTheEventScreen) {
    SudokuEvent* e = runningEvent(1);
    EventTipsDialog* tips = open(e);
    int closed = 0;
    // The callback has to run before the current screen is recorded, so the stack is still empty
    // inside it. The record is there as soon as the tap returns.
    tips->setOnClosedCallback([&] {
        ++closed;
        EXPECT_TRUE(stack().empty());
    });
    ASSERT_TRUE(tapNode(node(tips, "btn_play")));
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(stack().size(), 1u);
    // Gives the change of screens time to finish before the running one is examined.
    harness.advance(0.4);
    ASSERT_NE(running<EventScene>(), nullptr);
    EXPECT_EQ(running<EventScene>()->getEvent(), e);
    // The record of the screen the card was opened on lies below.
    auto* back = dynamic_cast<MarkScene*>(stack().top()->restore());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mark, 7);
    EXPECT_EQ(closed, 1);
}

TEST_F(EventTipsDialogTest, NodesArePlacedByTheContentHeight) {
    SudokuEvent* e = runningEvent(1);
    EventTipsDialog* tips = open(e);
    // The height of a running event's card. Name, caption and time view are measured from the top,
    // start line and picture from the middle, button and description from the bottom, so another
    // height moves each group differently.
    const float h = 1100;
    // Read from the node, because the height of a label depends on its text and font. Adding half
    // of it makes the fixed distance count from the node's edge.
    auto height = [&](const char* id) { return node(tips, id)->getContentSize().height; };
    EXPECT_FLOAT_EQ(node(tips, "label_name")->getPositionY(), h - 145);
    EXPECT_FLOAT_EQ(node(tips, "label_time")->getPositionY(), h - height("label_time") / 2 - 154);
    EXPECT_FLOAT_EQ(node(tips, "time_view")->getPositionY(), h - height("time_view") / 2 - 210);
    EXPECT_FLOAT_EQ(node(tips, "label_start")->getPositionY(), h / 2 + 205);
    EXPECT_FLOAT_EQ(node(tips, "pic")->getPositionY(), h / 2 + 20);
    EXPECT_FLOAT_EQ(node(tips, "btn_play")->getPositionY(), height("btn_play") / 2 + 105);
    EXPECT_FLOAT_EQ(node(tips, "label_desc")->getPositionY(), height("label_desc") / 2 + 270);
}

}  // namespace
