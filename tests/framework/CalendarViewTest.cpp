// The month calendar from January 2020 to a fixed today: its pages, the day grid, day colours,
// selection by code and by touch with its sound, and page-change reports.
#include "framework/CalendarView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "framework/DayView.h"
#include "framework/MonthView.h"
#include "framework/NodeHelpers.h"
#include "model/Settings.h"
#include "tests/support/SceneHarness.h"

namespace {

using engine::Vec2;

// Starts in January 2020; selects a chosen default day; counts what it is told.
class Owner : public vantor::CalendarViewDelegate {
public:
    int defaultDay = 1;
    int monthChanges = 0, dateChanges = 0;
    // The day in the middle of the month does not shorten the calendar: January 2020 still gets a
    // full page, because months are what is counted.
    time_t getFirstDay() override { return vantor::makeDateValue(2020, 1, 15); }
    // Month pages get their cells through the delegate, so an application can supply its own kind
    // of day.
    vantor::DayView* makeDayView(int year, int month, int day) override {
        return vantor::create<vantor::DayView>(year, month, day);
    }
    // The same day is given for every month, so a test can set a day such as 32 that no month has.
    int getDefaultDay(int, int) override { return defaultDay; }
    void onMonthChanged() override { ++monthChanges; }
    void onDateChanged() override { ++dateChanges; }
};

class CalendarViewTest : public ::testing::Test {
protected:
    CalendarViewTest() {
        const char* tz = std::getenv("TZ");
        // The text is copied before setenv, which may invalidate the pointer from getenv. hadTz_
        // keeps an unset variable apart from one set to an empty string.
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        // Dates are worked out in local time, so the zone is fixed to keep the chosen instant on
        // the same day on every machine. tzset makes the C library take up the change.
        setenv("TZ", "UTC", 1);
        tzset();
        // Today: 15 March 2021, 12:00.
        harness.clock().setMillis(1615809600000);
    }
    ~CalendarViewTest() override {
        // The zone belongs to the whole process, so it is put back for later tests, or removed if
        // it was not set before.
        if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    // Gives the size before the delegate, because the pages take the calendar's size and cannot be
    // made until the delegate has named the first month. The scene then holds the calendar, and
    // the test keeps a plain pointer.
    vantor::CalendarView* stage() {
        calendar = vantor::CalendarView::create();
        calendar->setContentSize(engine::Size(700, 600));
        calendar->setAnchorPoint(Vec2(0, 0));
        harness.runScene()->addChild(calendar);
        calendar->setDelegate(&owner);
        return calendar;
    }
    // The index counts months from January 2020, so 0 to 14 are valid and 14 is March 2021.
    vantor::MonthView* page(int i) { return static_cast<vantor::MonthView*>(calendar->getItems()[static_cast<size_t>(i)]); }
    // Counts all the click effects played so far, so tests compare it with an earlier count.
    // Without the recording device the result is 0.
    static int clickSounds() {
        auto* device = dynamic_cast<engine::RecordingAudioBackend*>(engine::AudioEngine::getBackend());
        int n = 0;
        if (device) {
            for (const auto& play : device->plays) n += play.path.find("click") != std::string::npos;
        }
        return n;
    }

    // Declared before the harness so that it is built first and destroyed last, which lets it
    // outlive everything the harness owns.
    testing_support::LogCapture logs;
    testing_support::SceneHarness harness;
    Owner owner;
    vantor::CalendarView* calendar = nullptr;

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(CalendarViewTest, OnePagePerMonthUpToToday) {
    // Both end months count: twelve in 2020 and three in 2021 make 15. Days within a month make no
    // difference, and an end before the start gives 0 rather than a negative number.
    EXPECT_EQ(vantor::getNumOfMonth(vantor::makeDateValue(2020, 1, 15), vantor::makeDateValue(2021, 3, 15)), 15);
    EXPECT_EQ(vantor::getNumOfMonth(vantor::makeDateValue(2021, 3, 1), vantor::makeDateValue(2021, 3, 31)), 1);
    EXPECT_EQ(vantor::getNumOfMonth(vantor::makeDateValue(2021, 4, 1), vantor::makeDateValue(2021, 3, 1)), 0);
    stage();
    ASSERT_EQ(calendar->getItems().size(), 15u);
    EXPECT_EQ(page(0)->getYear(), 2020);
    EXPECT_EQ(page(0)->getMonth(), 1);
    EXPECT_EQ(page(12)->getYear(), 2021);
    EXPECT_EQ(page(12)->getMonth(), 1);
    EXPECT_EQ(page(14)->getMonth(), 3);
    EXPECT_EQ(page(3)->getContentSize(), calendar->getContentSize());
    // Pages start without cells. A page is filled when it is activated or a date in it is
    // selected, which spares building fifteen months at once.
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(page(i)->isBuilt());
}

TEST_F(CalendarViewTest, DayGridHasSevenColumnsAndSixRows) {
    stage();
    struct Case {
        int index;  // page: months after January 2020
        int day;
        int column, row;
    };
    // August 2020 has 31 days and starts on a Saturday; February 2020 starts on a Saturday too,
    // and March 2020 on a Sunday.
    const Case cases[] = {
        {7, 1, 6, 0}, {7, 2, 0, 1}, {7, 30, 0, 5}, {7, 31, 1, 5},
        {2, 1, 0, 0}, {2, 31, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << "/" << c.day);
        vantor::MonthView* month = page(c.index);
        month->active();
        // A day's slot is the first weekday, counted from Sunday as 0, plus the day less one. For
        // 31 August that is 6 + 30 = 36, which gives row 36 / 7 = 5 and column 1.
        vantor::DayView* cell = month->getDayView(c.day);
        ASSERT_NE(cell, nullptr);
        // 700 wide, cells 70: column step 105; 600 high: row step 70 + (600 - 420) / 5 = 106.
        EXPECT_FLOAT_EQ(cell->getPositionX(), 35 + 105.f * c.column);
        // Y grows upwards, so row 0 lies at the top. Row 5 is centred at 600 - 35 - 530 = 35,
        // which puts the lowest cells exactly on the bottom edge.
        EXPECT_FLOAT_EQ(cell->getPositionY(), 600 - 35 - 106.f * c.row);
    }
}

TEST_F(CalendarViewTest, MarginsShrinkTheGridAndAFebruaryFillsFourRows) {
    // February 2015 starts on a Sunday: rows 4 and 5 stay empty but keep their share.
    auto* month = vantor::create<vantor::MonthView>(2015, 2);
    // This page belongs to no calendar, so its size and delegate must be set by hand before
    // active() lays out the cells.
    month->setContentSize(engine::Size(700, 600));
    month->delegate = &owner;
    month->active();
    EXPECT_FLOAT_EQ(month->getDayView(1)->getPositionX(), 35);
    EXPECT_FLOAT_EQ(month->getDayView(28)->getPositionX(), 665);
    // Day 28 is slot 27, so row 3 and column 6. The step is still 106, as for six rows, so the
    // rows do not move when the user pages between months.
    EXPECT_FLOAT_EQ(month->getDayView(28)->getPositionY(), 600 - 35 - 3 * 106.f);
    EXPECT_EQ(month->getDayView(29), nullptr);

    stage();
    // The rectangle's four numbers serve as left, top, right and bottom margins, not as a position
    // and size: the width loses 10 + 30 and the height 20 + 40. The margin is set before the page
    // is activated, so the layout uses it.
    calendar->setMargin(engine::Rect(10, 20, 30, 40));
    vantor::MonthView* margined = page(1);
    margined->active();
    // Column step 70 + (700 - 40 - 490) / 6; row step 70 + (600 - 60 - 420) / 5.
    vantor::DayView* first = margined->getDayView(1);  // 1 February 2020, a Saturday
    // The sum is 635, which is also 700 less the right margin of 30 and half a cell, so the last
    // column ends at the margin.
    EXPECT_NEAR(first->getPositionX(), 10 + 35 + 6 * (70 + 170.f / 6), 1e-3);
    EXPECT_NEAR(first->getPositionY(), 600 - 20 - 35, 1e-3);
}

TEST_F(CalendarViewTest, DaysAfterTodayAreGreyAndCannotBeChosen) {
    auto* today = vantor::create<vantor::DayView>(2021, 3, 15);
    auto* tomorrow = vantor::create<vantor::DayView>(2021, 3, 16);
    auto* past = vantor::create<vantor::DayView>(2020, 2, 29);
    // Today itself can be chosen, so the limit is the date and not the hour of the clock.
    EXPECT_TRUE(today->isSelectable());
    EXPECT_FALSE(tomorrow->isSelectable());
    EXPECT_TRUE(past->isSelectable());
    EXPECT_EQ(today->getTextColor(), engine::Color4B(77, 89, 117, 255));
    EXPECT_EQ(tomorrow->getTextColor(), engine::Color4B(204, 206, 211, 255));
    EXPECT_EQ(today->getTag(), 15);
    EXPECT_EQ(today->getContentSize(), engine::Size(70, 70));
    EXPECT_EQ(today->getDate(), vantor::makeDateValue(2021, 3, 15));
    // The label can be null, so its colours are checked only when there is one. Deselecting must
    // bring back the day's own colour and not leave the white of the selection.
    if (auto* label = today->getNumberLabel()) {
        EXPECT_EQ(label->getTextColor(), engine::Color4B(77, 89, 117, 255));
        today->setSelected(true);
        EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 255, 255, 255));
        today->setSelected(false);
        EXPECT_EQ(label->getTextColor(), engine::Color4B(77, 89, 117, 255));
    }
    // Day numbers start at 1 on 1 January of year 1. The difference of 2 below comes from 29
    // February in the leap year 2020.
    EXPECT_EQ(vantor::dayNumber(1, 1, 1), 1);
    EXPECT_EQ(vantor::dayNumber(2020, 3, 1) - vantor::dayNumber(2020, 2, 28), 2);
}

TEST_F(CalendarViewTest, SelectionImageIsMadeOnceAndHiddenWhenDeselected) {
    // Sixteen by sixteen opaque white pixels stand in for the picture. The frame is registered
    // under the name the day view looks up, so no image file is needed.
    std::string pixels(16 * 16 * 4, '\xff');
    auto* texture = engine::createRef<engine::Texture2D>(reinterpret_cast<const uint8_t*>(pixels.data()), 16, 16);
    engine::SpriteFrameCache::shared().addSpriteFrame(engine::createRef<engine::SpriteFrame>(texture), "calendar/selector.png");
    auto* day = vantor::create<vantor::DayView>(2021, 3, 1);
    EXPECT_EQ(day->getSelectionImage(), nullptr);
    day->setSelected(true);
    engine::Sprite* image = day->getSelectionImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getParent(), day);
    // A negative order draws the image behind the day's own content, so the number stays readable
    // on top of it.
    EXPECT_EQ(image->getLocalZOrder(), -1);
    EXPECT_EQ(image->getPosition(), Vec2(35, 35));
    EXPECT_TRUE(image->isVisible());
    day->setSelected(false);
    EXPECT_FALSE(image->isVisible());
    day->setSelected(true);
    // Selecting again shows the same sprite, so repeated selection does not pile up children.
    EXPECT_EQ(day->getSelectionImage(), image);
    EXPECT_TRUE(image->isVisible());
    // The cache is shared by the whole process, so the frame is removed before other tests look
    // for it.
    engine::SpriteFrameCache::shared().removeSpriteFrames();
}

TEST_F(CalendarViewTest, TouchSelectsOnlyDaysUpToTodayAndClicks) {
    Settings::set(Settings::kSoundOn, true);
    // The click effect's file, for the silent audio device to find.
    const std::string root = harness.writablePath();
    std::filesystem::create_directories(root + "sfx");
    std::ofstream(root + "sfx/click.mp3") << "x";
    auto& files = engine::FileUtils::shared();
    // Search paths are shared too. They are saved here and restored below, so the temporary folder
    // does not stay in the list.
    const auto savedPaths = files.getSearchPaths();
    files.addSearchPath(root, true);
    stage();
    calendar->setSelectedDate(vantor::makeDateValue(2021, 3, 10));
    // Lets a frame pass after the jump to March, so that the taps meet the page in its settled
    // place.
    harness.stepFrame();
    // The setup has already reported dates of its own, so both counts are taken here and compared
    // as differences.
    const int sounds = clickSounds();
    const int dates = owner.dateChanges;
    vantor::MonthView* march = calendar->getCenterMonth();
    ASSERT_EQ(march, page(14));

    auto tapDay = [&](int day) {
        vantor::DayView* cell = march->getDayView(day);
        // Aims at the middle of the 70 by 70 cell and converts it to world coordinates, which
        // touches use.
        harness.tap(cell->convertToWorldSpace(Vec2(35, 35)));
    };
    tapDay(20);  // after today
    EXPECT_EQ(owner.dateChanges, dates);
    EXPECT_EQ(clickSounds(), sounds);
    EXPECT_EQ(calendar->getSelectedDate(), vantor::makeDateValue(2021, 3, 10));

    tapDay(15);  // today
    EXPECT_EQ(owner.dateChanges, dates + 1);
    EXPECT_EQ(clickSounds(), sounds + 1);
    EXPECT_EQ(calendar->getSelectedDate(), vantor::makeDateValue(2021, 3, 15));
    EXPECT_EQ(calendar->getSelectedDayView(), march->getDayView(15));
    files.setSearchPaths(savedPaths);
    // The day selected before the tap must have lost its white text, so no two days look selected
    // at once.
    EXPECT_FALSE(march->getDayView(10)->getNumberLabel() &&
                 march->getDayView(10)->getNumberLabel()->getTextColor() == engine::Color4B(255, 255, 255, 255));
}

TEST_F(CalendarViewTest, SelectingADateInAnUnbuiltMonthReportsTwice) {
    owner.defaultDay = 3;
    stage();
    harness.stepFrame();
    // Staging may have reported dates already, so the count starts from zero just before the call
    // being tested.
    owner.dateChanges = 0;
    calendar->setSelectedDate(vantor::makeDateValue(2020, 6, 20));
    EXPECT_EQ(owner.dateChanges, 2);  // the default day when the page is built, then the date
    EXPECT_EQ(calendar->getCurrentPageIndex(), 5);
    EXPECT_EQ(calendar->getSelectedDate(), vantor::makeDateValue(2020, 6, 20));
    EXPECT_TRUE(page(5)->isBuilt());

    // Dates outside the calendar are ignored.
    calendar->setSelectedDate(vantor::makeDateValue(2019, 12, 31));
    calendar->setSelectedDate(vantor::makeDateValue(2021, 4, 1));
    // The two dates lie just outside the range, one on each side, and neither moves the calendar
    // from June.
    EXPECT_EQ(calendar->getCurrentPageIndex(), 5);

    // A default day without a cell selects nothing and tells nobody.
    owner.defaultDay = 32;
    owner.dateChanges = 0;
    calendar->setSelectedDate(vantor::makeDateValue(2020, 9, 1));
    // September is also built here, but day 32 has no cell, so the single report comes from the
    // date that was asked for.
    EXPECT_EQ(owner.dateChanges, 1);
    vantor::MonthView* october = page(9);
    october->active();
    // A page without a selection gives 0 as its date, which callers must not take for a real day.
    EXPECT_EQ(october->getSelectedDate(), 0);
    EXPECT_EQ(owner.dateChanges, 1);
}

TEST_F(CalendarViewTest, SwipingReportsEachMonthChangeOnce) {
    stage();
    calendar->setSelectedDate(vantor::makeDateValue(2021, 3, 1));
    harness.stepFrame();
    // Selecting March has already reported a change, so the swipe is measured against this count.
    const int before = owner.monthChanges;
    EXPECT_GE(before, 1);  // the first movement always reports
    // Swipe right, to the previous month.
    harness.touchBegan(Vec2(100, 300));
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 40 points drag the page 400 of its 700 points, more than half way. The
        // frame after each move lets the view follow the finger.
        harness.touchMoved(Vec2(100 + 40.f * i, 300));
        harness.stepFrame();
    }
    harness.touchEnded(Vec2(500, 300));
    // Leaves time for the page to finish sliding into place after the finger is lifted.
    harness.advance(1.0);
    EXPECT_EQ(calendar->getCurrentPageIndex(), 13);
    // The many moves of one drag and the slide after it add up to a single report.
    EXPECT_EQ(owner.monthChanges, before + 1);
    EXPECT_TRUE(page(13)->isBuilt());
    EXPECT_EQ(calendar->getSelectedDate(), vantor::makeDateValue(2021, 2, 1));  // February's default day
}

}  // namespace
