// Tests widgets through injected touches: clicks, a press that moves off, swallowing and
// propagation, a scroll view that flings and settles and bounces back, a page view that snaps and
// reports its page, list layout and scrolling to an item, check boxes and typing into an edit box.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/support/SceneHarness.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Widget;

// A widget that counts its look changes.
class LookWidget : public Widget {
public:
    // How often each hook ran, so a test can tell one change of look from several.
    int pressed = 0, normal = 0, disabled = 0;

protected:
    void onPressStateChangedToPressed() override { ++pressed; }
    void onPressStateChangedToNormal() override { ++normal; }
    void onPressStateChangedToDisabled() override { ++disabled; }
};

// Shared by the widget tests. The click count belongs to the fixture and not to a button, so with
// two buttons on stage their clicks add up in one number.
class WidgetTest : public testing_support::SceneTest {
protected:
    // A 100 x 100 button centred at (200, 200).
    LookWidget* addButton(engine::Node* parent, Vec2 at = Vec2(200, 200)) {
        auto* b = engine::createRef<LookWidget>();
        b->setContentSize(Size(100, 100));
        b->setPosition(at);
        b->setTouchEnabled(true);
        // The listener captures the fixture, so the button must not be clicked after the test has
        // ended.
        b->addClickEventListener([this](engine::Ref*) { ++clicks; });
        parent->addChild(b);
        return b;
    }
    int clicks = 0;
};

TEST_F(WidgetTest, TouchThatBeginsAndEndsOnTheWidgetClicks) {
    auto* scene = harness.runScene();
    auto* button = addButton(scene);
    harness.stepFrame();
    // The button covers 150 to 250 on both axes, so (210, 190) hits it, and the return value says
    // that a widget claimed the touch.
    EXPECT_TRUE(harness.touchBegan(Vec2(210, 190)));
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->pressed, 1);
    // The release is at another point than the press, but still inside, which is enough for a
    // click.
    harness.touchEnded(Vec2(220, 180));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isHighlighted());
    // A touch beside it is not claimed.
    EXPECT_FALSE(harness.tap(Vec2(400, 400)));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, PressThatMovesOffShowsNormalAndEndsCancelled) {
    auto* scene = harness.runScene();
    auto* button = addButton(scene);
    std::vector<Widget::TouchEventType> events;
    // This listener works beside the click listener from addButton, so the raw touch events and
    // the click count can be compared.
    button->addTouchEventListener([&](engine::Ref*, Widget::TouchEventType t) { events.push_back(t); });
    harness.stepFrame();
    harness.touchBegan(Vec2(200, 200));
    harness.touchMoved(Vec2(400, 200));  // off the button
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->normal, 1);
    harness.touchMoved(Vec2(210, 200));  // back on: pressed again
    EXPECT_TRUE(button->isHighlighted());
    harness.touchMoved(Vec2(400, 200));
    // The finger lifts while off the button, so the touch ends as cancelled and the earlier return
    // onto the button earns no click.
    harness.touchEnded(Vec2(400, 200));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events.back(), Widget::TouchEventType::CANCELED);
}

TEST_F(WidgetTest, DisabledOrUntouchableWidgetsTakeNoTouchAndSwallowingHidesLowerOnes) {
    auto* scene = harness.runScene();
    auto* lower = addButton(scene);
    // Added later at the same place, so it lies above the first button and is offered the touch
    // first.
    auto* upper = addButton(scene);
    harness.stepFrame();
    harness.tap(Vec2(200, 200));
    EXPECT_EQ(clicks, 1);  // only the upper one: it swallows
    upper->setSwallowTouches(false);
    harness.tap(Vec2(200, 200));
    // The upper button clicks and lets the touch through, so both count: 1 + 2 = 3.
    EXPECT_EQ(clicks, 3);
    upper->setEnabled(false);
    EXPECT_EQ(upper->disabled, 1);
    // The two buttons are now out of play for different reasons, one disabled and one not
    // touchable, so nothing claims the tap.
    lower->setTouchEnabled(false);
    EXPECT_FALSE(harness.tap(Vec2(200, 200)));
    EXPECT_EQ(clicks, 3);
}

class ScrollViewTest : public WidgetTest {
protected:
    // The view is 400 high and its content 2000, so the container's y runs from 400 - 2000 =
    // -1600, with the top in view, to 0, with the bottom in view. The scroll tests below build on
    // these two numbers.
    engine::ui::ScrollView* makeScroll(engine::Node* parent) {
        auto* sv = engine::ui::ScrollView::create();
        sv->setAnchorPoint(Vec2(0, 0));
        sv->setPosition(0, 0);
        sv->setContentSize(Size(400, 400));
        sv->setInnerContainerSize(Size(400, 2000));
        parent->addChild(sv);
        return sv;
    }
    // Drags from one point to another in a few moves, one frame apart.
    void drag(Vec2 from, Vec2 to, int steps) {
        harness.touchBegan(from);
        for (int i = 1; i <= steps; ++i) {
            harness.stepFrame();
            // Evenly spaced points that end exactly on the target: from y 100 to 250 in 3 steps
            // gives 150, 200 and 250.
            harness.touchMoved(from + (to - from) * (float(i) / float(steps)));
        }
        // No frame passes between the last move and the release, so the finger is still in motion
        // when it lifts.
        harness.touchEnded(to);
    }
};

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainerWhichStartsAtTheTop) {
    auto* scene = harness.runScene();
    auto* sv = makeScroll(scene);
    auto* child = engine::Node::create();
    sv->addChild(child);
    // addChild on the view hands the child to the inner container, so getParent does not return
    // the view itself.
    EXPECT_EQ(child->getParent(), sv->getInnerContainer());
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -1600));
}

TEST_F(ScrollViewTest, FlingKeepsMovingAfterReleaseThenDeceleratesAndSettles) {
    auto* scene = harness.runScene();
    auto* sv = makeScroll(scene);
    int moves = 0;
    sv->addEventListener([&](engine::Ref*, engine::ui::ScrollView::EventType t) {
        if (t == engine::ui::ScrollView::EventType::CONTAINER_MOVED) ++moves;
    });
    harness.stepFrame();
    // A quick upward swipe moves the content up (towards position 0).
    drag(Vec2(200, 100), Vec2(200, 250), 3);
    float atRelease = sv->getInnerContainerPosition().y;
    // While the finger is down the content follows it one to one, so a drag of 150 moves it by
    // 150.
    EXPECT_FLOAT_EQ(atRelease, -1600 + 150);
    EXPECT_TRUE(sv->isAutoScrolling());
    harness.advance(0.2);
    float soon = sv->getInnerContainerPosition().y;
    EXPECT_GT(soon, atRelease);
    // Long enough for the fling to run out; the further second below then checks that the position
    // no longer changes at all.
    harness.advance(5);
    EXPECT_FALSE(sv->isAutoScrolling());
    float settled = sv->getInnerContainerPosition().y;
    harness.advance(1);
    EXPECT_EQ(sv->getInnerContainerPosition().y, settled);
    // The fling may not carry the content beyond the bottom edge at 0.
    EXPECT_LE(settled, 0);
    // The drag makes only 3 moves, so a count above 10 shows that the fling reports its movement
    // too.
    EXPECT_GT(moves, 10);
}

TEST_F(ScrollViewTest, DragPastTheEdgeBouncesBackWhenBounceIsOn) {
    auto* scene = harness.runScene();
    auto* sv = makeScroll(scene);
    // Needed for the container to go below -1600 in this test.
    sv->setBounceEnabled(true);
    harness.stepFrame();
    // Pull the top down past the edge, slowly.
    harness.touchBegan(Vec2(200, 200));
    for (int i = 1; i <= 30; ++i) {
        harness.stepFrame();
        // 30 moves of 4 bring the finger from y 200 down to 80.
        harness.touchMoved(Vec2(200, 200 - float(i) * 4));
    }
    EXPECT_LT(sv->getInnerContainerPosition().y, -1600);
    // The finger rests before it lifts, so the release is a slow one, unlike the swipe in the
    // fling test.
    harness.advance(0.2);
    harness.touchEnded(Vec2(200, 80));
    harness.advance(1);
    // The container returns exactly to the edge and does not merely come near it.
    EXPECT_FLOAT_EQ(sv->getInnerContainerPosition().y, -1600);
}

TEST_F(ScrollViewTest, DragStartingOnAButtonInsideScrollsAndCancelsTheClick) {
    auto* scene = harness.runScene();
    auto* sv = makeScroll(scene);
    auto* button = addButton(sv, Vec2(200, 1800));  // in view: inner y -1600 puts it at 200
    harness.stepFrame();
    // The finger goes only 40 up and stays within the 150 to 250 that the button first covered.
    // The click is lost because the scroll view takes over the touch, not because the finger left
    // the button.
    drag(Vec2(200, 200), Vec2(200, 240), 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_GT(sv->getInnerContainerPosition().y, -1600);
    // Once it has settled, a plain tap still clicks.
    harness.advance(3);
    // The drag has moved the button away from y 200; back at the top it is there again, since 1800
    // - 1600 = 200.
    sv->jumpToTop();
    harness.tap(Vec2(200, 200));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, TimedScrollsAndJumps) {
    auto* scene = harness.runScene();
    auto* sv = makeScroll(scene);
    sv->jumpToBottom();
    // A jump takes effect at once, with no frame stepped in between.
    EXPECT_EQ(sv->getInnerContainerPosition().y, 0);
    sv->scrollToTop(0.5f, true);
    harness.advance(0.25);
    float mid = sv->getInnerContainerPosition().y;
    // Halfway through the timed scroll only the bounds are checked, so the test does not depend on
    // the curve of the movement.
    EXPECT_LT(mid, 0);
    EXPECT_GT(mid, -1600);
    harness.advance(0.5);
    EXPECT_EQ(sv->getInnerContainerPosition().y, -1600);
    sv->jumpToPercentVertical(50);
    // Half of the 1600 that can be scrolled, counted from either end.
    EXPECT_EQ(sv->getInnerContainerPosition().y, -800);
}

TEST_F(WidgetTest, PageViewSnapsToTheNextPageAndReportsIt) {
    auto* scene = harness.runScene();
    auto* pv = engine::ui::PageView::create();
    pv->setAnchorPoint(Vec2(0, 0));
    pv->setContentSize(Size(750, 600));
    // The pages are given no size here; the offsets below show that each takes up the view's width
    // of 750.
    for (int i = 0; i < 3; ++i) pv->addPage(Widget::create());
    scene->addChild(pv);
    int turns = 0;
    // The type of the event is ignored, so any event from the page view counts as a turn.
    pv->addEventListener([&](engine::Ref*, engine::ui::PageView::EventType) { ++turns; });
    harness.stepFrame();
    EXPECT_EQ(pv->getItems().size(), 3u);
    EXPECT_EQ(pv->getCurrentPageIndex(), 0);
    // A swipe left of a third of the width turns to page 1.
    harness.touchBegan(Vec2(600, 300));
    for (int i = 1; i <= 5; ++i) {
        harness.stepFrame();
        harness.touchMoved(Vec2(600 - float(i) * 50, 300));
    }
    harness.touchEnded(Vec2(350, 300));
    harness.advance(1);
    EXPECT_EQ(pv->getCurrentPageIndex(), 1);
    // Page 1 is in view when the container has moved one width to the left.
    EXPECT_FLOAT_EQ(pv->getInnerContainerPosition().x, -750);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(pv->getCenterItemInCurrentView(), pv->getItem(1));
    // A short drag settles back on the same page and reports nothing.
    harness.touchBegan(Vec2(400, 300));
    harness.stepFrame();
    // A drag of 50 is far less than a page, so the view goes back to page 1, and coming back is no
    // turn.
    harness.touchMoved(Vec2(350, 300));
    harness.touchEnded(Vec2(350, 300));
    harness.advance(1);
    EXPECT_EQ(pv->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pv->getInnerContainerPosition().x, -750);
    EXPECT_EQ(turns, 1);
    pv->scrollToPage(2);
    harness.advance(1);
    EXPECT_EQ(pv->getCurrentPageIndex(), 2);
    // Set directly, the page changes without an animation, so no frame is needed before the check.
    pv->setCurrentPageIndex(0);
    EXPECT_EQ(pv->getInnerContainerPosition().x, 0);
}

TEST_F(WidgetTest, ListViewStacksItemsWithMarginsAndPaddingAndScrollsToOne) {
    auto* scene = harness.runScene();
    auto* list = engine::ui::ListView::create();
    list->setAnchorPoint(Vec2(0, 0));
    list->setContentSize(Size(300, 200));
    list->setItemsMargin(10);
    // The 5s apply to the sides and the 20s to top and bottom, as the positions below show.
    list->setPadding(5, 20, 5, 20);
    for (int i = 0; i < 10; ++i) {
        auto* item = Widget::create();
        item->setContentSize(Size(100, 50));
        list->pushBackCustomItem(item);
    }
    auto* plain = engine::Node::create();
    list->addChild(plain);  // not a widget: stays a plain child
    scene->addChild(list);
    harness.stepFrame();
    EXPECT_EQ(list->getItems().size(), 10u);
    EXPECT_EQ(plain->getParent(), list->getInnerContainer());
    // 20 + 10 x 50 + 9 x 10 + 20
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 630));
    // Positions are item centres with y counted from the bottom: 630 - 20 - 25 = 585 for the first
    // item, and 60 less for the next, one height of 50 plus a margin of 10.
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(5 + 50, 630 - 20 - 25));
    EXPECT_EQ(list->getItem(1)->getPosition().y, 630 - 20 - 50 - 10 - 25);
    EXPECT_EQ(list->getInnerContainerPosition().y, 200 - 630);  // top in view
    // Item 5's centre to the view's centre.
    list->scrollToItem(5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 0.3f);
    // Longer than the 0.3 s scroll, so the list is at rest when it is measured.
    harness.advance(0.5);
    // Adding the container's y turns a position in the content into one in the view. Item 5 lies
    // at 630 - 20 - 300 - 25 = 285, so the container must stand at -185 to bring it to 100.
    float centre = list->getItem(5)->getPosition().y + list->getInnerContainerPosition().y;
    EXPECT_FLOAT_EQ(centre, 100);
}

TEST_F(WidgetTest, CheckBoxTogglesOnClick) {
    // Sixteen white pixels of four bytes. The vector lives only until the end of this statement,
    // so the texture has to be done with its data by then.
    auto* sheet = engine::createRef<engine::Texture2D>(std::vector<uint8_t>(16 * 4, 255).data(), 4, 4);
    engine::SpriteFrameCache::shared().addSpriteFrame(engine::createRef<engine::SpriteFrame>(sheet, engine::Rect(0, 0, 4, 4)), "bg.png");
    engine::SpriteFrameCache::shared().addSpriteFrame(engine::createRef<engine::SpriteFrame>(sheet, engine::Rect(0, 0, 2, 2)), "x.png");
    // One frame that can't be found is enough to refuse the whole box.
    EXPECT_EQ(engine::ui::CheckBox::create("bg.png", "missing.png"), nullptr);
    auto* scene = harness.runScene();
    auto* box = engine::ui::CheckBox::create("bg.png", "x.png");
    ASSERT_NE(box, nullptr);
    // Makes the 4 x 4 background 100 x 100 on screen, large enough to tap.
    box->setScale(25);
    box->setPosition(100, 100);
    scene->addChild(box);
    int selected = 0;
    box->addEventListener([&](engine::Ref*, engine::ui::CheckBox::EventType t) {
        if (t == engine::ui::CheckBox::EventType::SELECTED) ++selected;
    });
    harness.stepFrame();
    harness.tap(Vec2(100, 100));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getCross()->isVisible());
    harness.tap(Vec2(100, 100));
    EXPECT_FALSE(box->isSelected());
    // The second tap unselects the box and is not a SELECTED event, so the count stays at 1.
    EXPECT_EQ(selected, 1);
    // The cache is shared by the whole process, so the frames are taken out again before other
    // tests use it.
    engine::SpriteFrameCache::shared().removeSpriteFrames();
}

// Writes the delegate calls into one list in the order they come, with the text where there is
// one, so a whole editing session can be compared at once.
struct RecordingDelegate : engine::ui::EditBoxDelegate {
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(engine::ui::EditBox*) override { calls.push_back("began"); }
    void editBoxTextChanged(engine::ui::EditBox*, const std::string& t) override { calls.push_back("changed " + t); }
    void editBoxReturn(engine::ui::EditBox*) override { calls.push_back("return"); }
    void editBoxEditingDidEndWithAction(engine::ui::EditBox*, EditBoxEndAction a) override {
        // Only an end caused by return gets its own wording; other actions are recorded as plain
        // "ended".
        calls.push_back(a == EditBoxEndAction::RETURN ? "ended return" : "ended");
    }
};

TEST_F(WidgetTest, EditBoxTakesTypedTextAfterATap) {
    auto* scene = harness.runScene();
    auto* box = engine::ui::EditBox::create(Size(300, 60), engine::Scale9Sprite::create());
    box->setPosition(200, 200);
    // Lives on the stack and is passed by pointer, so it must outlast the box's use of it; the box
    // is removed before the test returns.
    RecordingDelegate d;
    box->setDelegate(&d);
    scene->addChild(box);
    harness.stepFrame();
    engine::TextInput::insert("ignored");  // nothing has the focus yet
    EXPECT_EQ(box->getText(), "");
    harness.tap(Vec2(200, 200));
    EXPECT_TRUE(box->isEditing());
    // The second letter takes two bytes in UTF-8. The delete that follows must remove both, which
    // leaves "h" and no broken half.
    engine::TextInput::insert("h\xC3\xA9");
    engine::TextInput::deleteBackward();
    engine::TextInput::insert("i");
    // Submitting also ends the editing, and the delegate hears of the return before the end.
    engine::TextInput::submit();
    EXPECT_EQ(box->getText(), "hi");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(d.calls, (std::vector<std::string>{"began", "changed h\xC3\xA9", "changed h", "changed hi", "return", "ended return"}));
    box->setInputMode(engine::ui::EditBox::InputMode::NUMERIC);
    box->openKeyboard();
    engine::TextInput::insert("a1b2");
    // The numeric mode filters what is typed, so "a1b2" adds "12", but it leaves the letters
    // already in the box alone.
    EXPECT_EQ(box->getText(), "hi12");
    box->removeFromParent();
    // Taking the box off the scene while it is being edited must also give up the focus, or later
    // input would go to a removed box.
    EXPECT_EQ(engine::TextInput::active(), nullptr);
}

}  // namespace
