// An event on the home card with the event screens in place: announced on the visit with its
// tips card, started and expired on the clock, and entered from the running card.
#include <gtest/gtest.h>

#include "daily_events/EventScene.h"
#include "daily_events/EventTipsDialog.h"
#include "framework/Strings.h"
#include "screens/shell/HomeScene.h"
#include "tests/daily_events/EventTestSupport.h"

namespace {

using events_test::firstChild;

class EventHomeCardTest : public events_test::EventTest {
protected:
    EventTipsDialog* tips() { return firstChild<EventTipsDialog>(harness.runningScene()); }
    engine::Node* node(const char* id) { return vantor::findChildById(harness.runningScene(), id); }
    // Closes the open tips card with its button.
    void closeTips() {
        // Past its enter animation first.
        harness.advance(0.3);
        ASSERT_NE(tips(), nullptr);
        ASSERT_TRUE(tapNode(vantor::findChildById(tips()->content, "btn_play")));
        harness.advance(0.5);
        ASSERT_EQ(tips(), nullptr);
    }
};

TEST_F(EventHomeCardTest, EventFromAnnouncementToStartToExpiry) {
    HomeScene* home = openHome();
    SudokuEvent* e = home->getCurrentEvent();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->getState(), SudokuEvent::kAnnounced);
    // Announced on this visit: the tips card opens once the screen is in place.
    harness.advance(0.3);
    ASSERT_NE(tips(), nullptr);
    EXPECT_EQ(tips()->getEvent(), e);
    EXPECT_EQ(text(tips()->content, "label_time"), vantor::L_STR("Starts in"));
    closeTips();
    EXPECT_NE(running<HomeScene>(), nullptr);

    // The announced card opens the tips card again.
    ASSERT_TRUE(tapNode(node("event_card")));
    harness.advance(0.3);
    ASSERT_NE(tips(), nullptr);
    closeTips();

    // At the start the home screen starts the event and tells about it.
    harness.clock().advanceSeconds(e->getAnnounceCD() + 1);
    harness.advance(1.0);
    EXPECT_EQ(e->getState(), SudokuEvent::kRunning);
    ASSERT_NE(tips(), nullptr);
    EXPECT_EQ(text(tips()->content, "label_time"), vantor::L_STR("Ends in"));
    // Its play button opens the event screen over the home screen's record.
    harness.advance(0.3);
    ASSERT_TRUE(tapNode(vantor::findChildById(tips()->content, "btn_play")));
    harness.advance(0.5);
    ASSERT_NE(running<EventScene>(), nullptr);
    EXPECT_EQ(running<EventScene>()->getEvent(), e);
    ASSERT_EQ(stack().size(), 1u);

    // Back home, the card shows the running event.
    ASSERT_TRUE(tapNode(node("btn_back")));
    harness.advance(0.5);
    home = running<HomeScene>();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(stack().empty());
    EXPECT_TRUE(node("btn_event_play")->isVisible());
    EXPECT_TRUE(home->isScheduled("update"));

    // The running card opens the event screen, with the home screen's record below it.
    ASSERT_TRUE(tapNode(node("event_card")));
    harness.advance(0.5);
    EventScene* screen = running<EventScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getEvent(), e);
    EXPECT_EQ(stack().size(), 1u);

    // The deadline passes on the event screen: it expires the event and goes home.
    leaveSeconds(e, 1);
    harness.advance(2.0);
    EXPECT_EQ(e->getState(), SudokuEvent::kExpired);
    harness.advance(1.0);
    home = running<HomeScene>();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(stack().empty());
    // The next event is announced on this visit.
    ASSERT_NE(home->getCurrentEvent(), nullptr);
    EXPECT_EQ(home->getCurrentEvent()->id, 2);
    EXPECT_EQ(home->getCurrentEvent()->getState(), SudokuEvent::kAnnounced);
}

TEST_F(EventHomeCardTest, DeadlineOnTheHomeScreenShowsTheEndedEvent) {
    SudokuEvent* e = runningEvent(1);
    openHome();
    leaveSeconds(e, 0);
    harness.advance(1.0);
    harness.clock().advanceSeconds(2);
    harness.advance(1.0);
    EXPECT_EQ(e->getState(), SudokuEvent::kExpired);
    ASSERT_NE(tips(), nullptr);
    EXPECT_EQ(text(tips()->content, "label_time"), vantor::L_STR("Time out"));
    closeTips();
    // Closing it rebinds the card: the next event is not announced before a new visit.
    EXPECT_FALSE(node("event_card")->isVisible());
}

}  // namespace
