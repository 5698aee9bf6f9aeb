// The event screen: the photo after no, one and every level won, the countdown and its plate, the
// deadline while the screen is open and before it is shown, the ways back, and playing a level.
#include "daily_events/EventScene.h"

#include <gtest/gtest.h>

#include "daily_events/EventTipsDialog.h"
#include "engine/scene/ActionManager.h"
#include "framework/Dates.h"
#include "framework/FlatButton.h"
#include "framework/SceneReplace.h"
#include "framework/Strings.h"
#include "screens/game/GameScene.h"
#include "screens/shell/HomeScene.h"
#include "tests/daily_events/EventTestSupport.h"

namespace {

using events_test::firstChild;
using events_test::MarkScene;
using events_test::piecesOf;

using Pieces = std::vector<std::pair<int, int>>;
// Three lists are compared below: the stencil and the pulsing piece use kShape, the covers use
// kDone for a won level and kNotDone for one still to win.
constexpr int kShape = JigsawCell::kJigsawShape, kNotDone = JigsawCell::kJigsawNotDone, kDone = JigsawCell::kJigsawDone;

// The screen is read through three sets of pieces: those cut into the photo, those lying over it
// and the one that pulses. Together they tell how many levels the screen takes as won, so most
// tests set the wins first, open the screen and compare the sets.
class EventSceneTest : public events_test::EventTest {
protected:
    // Runs the scene directly, without a fade and without pushing a record, so the scene stack
    // holds just what the test has put there. Null is passed on when the scene can't be built.
    EventScene* open(SudokuEvent* e) {
        EventScene* scene = vantor::createScene<EventScene>(e);
        if (!scene) return nullptr;
        harness.runScene(scene);
        harness.stepFrame();
        return scene;
    }
    engine::Node* view(EventScene* scene) { return vantor::findChildById(scene, "jigsaw_view"); }
    engine::ClippingNode* clip(EventScene* scene) { return firstChild<engine::ClippingNode>(view(scene)); }
    // The pieces cut into the photo (the stencil of the clip).
    Pieces stencil(EventScene* scene) { return clip(scene) ? piecesOf(clip(scene)->getStencil()) : Pieces{}; }
    // The frames and covers over the photo: the plain node added after the clip.
    Pieces covers(EventScene* scene) {
        // Relies on the order of the view's children: the covers are its last child. A node added
        // after them would be read in their place.
        engine::Node* v = view(scene);
        return v && !v->getChildren().empty() ? piecesOf(v->getChildren().back()) : Pieces{};
    }
    // The pulsing piece, lying straight in the view.
    Pieces pulse(EventScene* scene) { return piecesOf(view(scene)); }
    vantor::FlatButton* playButton(EventScene* scene) { return vantor::findChildById<vantor::FlatButton>(scene, "btn_continue"); }
};

TEST_F(EventSceneTest, NoLevelWonCoversThePhotoAndPulsesTheFirstPiece) {
    EventScene* scene = open(runningEvent(1));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(text(scene, "label_name"), vantor::L_STR("Breakfast"));
    EXPECT_EQ(text(scene, "label_level_num"), "0/4");
    EXPECT_TRUE(stencil(scene).empty());
    EXPECT_EQ(covers(scene), (Pieces{{0, kNotDone}, {1, kNotDone}, {2, kNotDone}, {3, kNotDone}}));
    ASSERT_EQ(pulse(scene), (Pieces{{0, kShape}}));
    // The next piece fades out and back in, over and over.
    auto* next = firstChild<JigsawCell>(view(scene));
    // The pulse starts from an opacity of 229. It falls for 0.6 seconds, rises for 0.6 and rests
    // for 0.2 before it falls again, so one round takes 1.4 seconds. The checks use bounds, as the
    // steps end on whole frames and not exactly at a turning point.
    EXPECT_EQ(next->getOpacity(), 229);
    EXPECT_EQ(next->getColor(), engine::Color3B(255, 255, 255));
    harness.advance(0.6);
    EXPECT_LT(next->getOpacity(), 20);
    harness.advance(0.6);
    EXPECT_GT(next->getOpacity(), 210);
    harness.advance(0.2 + 0.6);
    EXPECT_LT(next->getOpacity(), 20);
    // Play, with no game of the event in progress.
    auto* play = playButton(scene);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getLabel()->getString(), vantor::L_STR("Play"));
    EXPECT_FALSE(vantor::findChildById(play, "label_desc")->isVisible());
    EXPECT_FALSE(vantor::findChildById(play, "btn_continue_time")->isVisible());
    EXPECT_FALSE(vantor::findChildById(play, "btn_continue_share")->isVisible());
    // The button's height follows the level label: half the label's y plus 20. With the label at
    // 300 the button sits at 170.
    EXPECT_EQ(play->getPositionY(), vantor::findChildById(scene, "label_level_num")->getPositionY() * 0.5f + 20);
}

// The index of the pulsing piece equals the number of levels won: one win uncovers index 0 and
// moves the pulse to index 1.
TEST_F(EventSceneTest, OneLevelWonShowsItsPieceWithItsFrameAndPulsesTheSecond) {
    SudokuEvent* e = runningEvent(1);
    win(e, 1);
    EventScene* scene = open(e);
    EXPECT_EQ(text(scene, "label_level_num"), "1/4");
    EXPECT_EQ(stencil(scene), (Pieces{{0, kShape}}));
    EXPECT_EQ(covers(scene), (Pieces{{0, kDone}, {1, kNotDone}, {2, kNotDone}, {3, kNotDone}}));
    EXPECT_EQ(pulse(scene), (Pieces{{1, kShape}}));
}

TEST_F(EventSceneTest, EveryLevelWonShowsTheWholePhotoAndPlayDoesNothing) {
    SudokuEvent* e = runningEvent(1);
    win(e, 4);
    // Makes sure that the fourth win really finished the event; otherwise the tap below would test
    // a running one.
    ASSERT_EQ(e->getState(), SudokuEvent::kFinished);
    // One record lies on the stack so that a tap which wrongly went back, or opened a game on top,
    // would change the stack's size.
    stack().push(MarkScene::record(1));
    EventScene* scene = open(e);
    EXPECT_EQ(text(scene, "label_level_num"), "4/4");
    EXPECT_EQ(stencil(scene), (Pieces{{0, kShape}, {1, kShape}, {2, kShape}, {3, kShape}}));
    EXPECT_TRUE(covers(scene).empty());
    EXPECT_TRUE(pulse(scene).empty());
    ASSERT_NE(firstChild<engine::Sprite>(clip(scene)), nullptr);
    // The photo has to fill the view exactly, since the pieces are laid out on the view's size and
    // would not match it otherwise.
    EXPECT_EQ(firstChild<engine::Sprite>(clip(scene))->getContentSize(), view(scene)->getContentSize());
    ASSERT_TRUE(tapNode(playButton(scene)));
    harness.advance(0.5);
    EXPECT_EQ(running<EventScene>(), scene);
    EXPECT_EQ(stack().size(), 1u);
}

TEST_F(EventSceneTest, MoreWonLevelsThanLevelsShowAsAllOfThem) {
    // A replay of the ended event can count a level after the last one.
    SudokuEvent* e = runningEvent(1);
    // Six wins of four levels. The event keeps the raw count of 6, while the screen works with 4,
    // so the label doesn't read 6/4 and no piece is sought beyond index 3.
    win(e, 6);
    ASSERT_EQ(e->getFinishCount(), 6);
    EventScene* scene = open(e);
    EXPECT_EQ(scene->shownFinishCount(), 4);
    EXPECT_EQ(text(scene, "label_level_num"), "4/4");
    EXPECT_EQ(stencil(scene).size(), 4u);
    EXPECT_TRUE(covers(scene).empty());
    EXPECT_TRUE(pulse(scene).empty());
}

TEST_F(EventSceneTest, PiecesSitOnTheGridOfThePhoto) {
    SudokuEvent* e = runningEvent(2);  // 3 x 3
    win(e, 4);
    EventScene* scene = open(e);
    EXPECT_EQ(text(scene, "label_level_num"), "4/9");
    EXPECT_EQ(pulse(scene), (Pieces{{4, kShape}}));
    const engine::Size s = view(scene)->getContentSize();
    // Width and height of a piece are taken separately, as the view need not be square.
    const float w = s.width / 3, h = s.height / 3;
    engine::Node* cover = view(scene)->getChildren().back();
    for (engine::Node* c : cover->getChildren()) {
        auto* piece = dynamic_cast<JigsawCell*>(c);
        ASSERT_NE(piece, nullptr);
        // Index 5 is column 2 in row 1, so its centre is at x = 2w + w/2 and y = h + h/2. Row 0 is
        // the top one while y grows upwards, hence the 2 - row.
        const int i = piece->getIndex(), column = i % 3, row = i / 3;
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(piece->getPositionX(), w * column + w / 2);
        EXPECT_FLOAT_EQ(piece->getPositionY(), h * (2 - row) + h / 2);
        EXPECT_FLOAT_EQ(piece->getScaleX(), w / 300);
        EXPECT_FLOAT_EQ(piece->getScaleY(), h / 300);
    }
    // Turned pieces swap their factors.
    cover->setContentSize(engine::Size(600, 300));
    JigsawCell* turned = scene->createJigsawPiece(cover, 5, IVec2(3, 3), JigsawCell::kJigsawNotDone);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->getRotation(), 90);
    EXPECT_FLOAT_EQ(turned->getScaleX(), 100.0f / 300);
    EXPECT_FLOAT_EQ(turned->getScaleY(), 200.0f / 300);
}

TEST_F(EventSceneTest, CountdownShowsTheTimeLeftOnItsPlate) {
    SudokuEvent* e = runningEvent(1);
    EventScene* scene = open(e);
    EXPECT_EQ(text(scene, "time_label"), "7d 0h");
    // Checks the text together with the plate, which must be laid out anew whenever the text
    // changes its width. With an icon 40 wide and a label 100 wide, the plate is 100 + 40 + 5 + 80
    // = 225: a margin of 40 at both ends and a gap of 5. The icon's centre is then at 60 and the
    // label's at 135.
    auto check = [&](const std::string& shown) {
        EXPECT_EQ(text(scene, "time_label"), shown);
        engine::Node* label = vantor::findChildById(scene, "time_label");
        engine::Node* icon = vantor::findChildById(scene, "time_icon");
        const float l = label->getContentSize().width, i = icon->getContentSize().width;
        EXPECT_EQ(vantor::findChildById(scene, "time_tab")->getContentSize(), engine::Size(l + i + 5 + 80, 62));
        EXPECT_FLOAT_EQ(icon->getPositionX(), i * 0.5f + 40);
        EXPECT_FLOAT_EQ(label->getPositionX(), i + 40 + 5 + l * 0.5f);
    };
    check("7d 0h");
    // The tick reads the clock as it stands.
    leaveSeconds(e, 3725);
    scene->update(0);
    check("01:02:05");
    // Below an hour the hour part disappears from the text, which also makes the label narrower
    // and the plate with it.
    leaveSeconds(e, 59);
    scene->update(0);
    check("00:59");
    // And it runs every second (a frame behind the clock at most).
    harness.advance(2.0);
    const int left = e->getDurationCD();
    const std::string shown = text(scene, "time_label");
    EXPECT_TRUE(shown == vantor::formatDuration(left) || shown == vantor::formatDuration(left + 1)) << shown;
}

TEST_F(EventSceneTest, DeadlineWhileOpenExpiresTheEventAndGoesBackOnce) {
    SudokuEvent* e = runningEvent(1);
    // Two records are needed to tell one step back from two: a single step shows mark 2 and leaves
    // one record, a second would show mark 1 and empty the stack.
    stack().push(MarkScene::record(1));
    stack().push(MarkScene::record(2));
    // One second left when the screen is built: the tick runs, and the next one is the end.
    leaveSeconds(e, 1);
    EventScene* scene = open(e);
    // The screen was built with time left, so its timer has to be running; it is the tick that
    // notices the deadline.
    EXPECT_TRUE(scene->isScheduled("update"));
    // Within the next tick or two (the clock and the timer run frame by frame) the event ends.
    harness.advance(2.0);
    EXPECT_EQ(e->getState(), SudokuEvent::kExpired);
    EXPECT_EQ(countEvent("Event_timeout"), 1);
    harness.advance(1.0);
    ASSERT_NE(running<MarkScene>(), nullptr);
    EXPECT_EQ(running<MarkScene>()->mark, 2);
    EXPECT_EQ(stack().size(), 1u);
    // Time for further ticks after the screen has been left. A timer still alive would pop the
    // remaining record here.
    harness.advance(3.0);
    EXPECT_EQ(stack().size(), 1u);
}

TEST_F(EventSceneTest, ScreenBuiltAfterTheDeadlineGoesBackOnceWhenShown) {
    SudokuEvent* e = runningEvent(1);
    stack().push(MarkScene::record(1));
    stack().push(MarkScene::record(2));
    // Five seconds past the deadline, while the event itself is still marked as running: nothing
    // has expired it until the screen is built.
    harness.clock().advanceSeconds(e->getDurationCD() + 5);
    // Opened as the home card opens it: behind the fade, the opener's record already pushed.
    EventScene* scene = vantor::replaceSceneWithAnim<EventScene>("trans/fade_in", e);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(e->getState(), SudokuEvent::kExpired);
    EXPECT_EQ(countEvent("Event_timeout"), 1);
    // Building the screen has already expired the event, so there is nothing left to count down
    // and no timer is started. The step back waits until the screen is shown.
    EXPECT_FALSE(scene->isScheduled("update"));
    // Nothing was popped while the screen was being built.
    EXPECT_EQ(stack().size(), 2u);
    // Long enough for the fade in to end, for the step back that follows it and for the fade to
    // the earlier screen.
    harness.advance(2.0);
    ASSERT_NE(running<MarkScene>(), nullptr);
    EXPECT_EQ(running<MarkScene>()->mark, 2);
    EXPECT_EQ(stack().size(), 1u);
    harness.advance(2.0);
    EXPECT_EQ(stack().size(), 1u);
    EXPECT_EQ(countEvent("Event_timeout"), 1);
}

// The stack is empty, so there is no record to return to. The screen must not stay open on an
// expired event: it logs the case and opens the home screen.
TEST_F(EventSceneTest, ScreenBuiltAfterTheDeadlineWithNothingToGoBackToOpensHome) {
    SudokuEvent* e = runningEvent(1);
    harness.clock().advanceSeconds(e->getDurationCD() + 5);
    ASSERT_NE(vantor::replaceSceneWithAnim<EventScene>("trans/fade_in", e), nullptr);
    harness.advance(2.0);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_TRUE(logs.contains("nothing to go back to"));
}

TEST_F(EventSceneTest, ScreenBuiltAfterTheDeadlineButNeverShownPopsNothing) {
    SudokuEvent* e = runningEvent(1);
    stack().push(MarkScene::record(1));
    harness.clock().advanceSeconds(e->getDurationCD() + 5);
    {
        // The scene is built but never run, and it is destroyed at the end of this block. The
        // second that follows gives a step back, had one been planned during building, the time to
        // happen.
        engine::RefPtr<EventScene> scene(vantor::createScene<EventScene>(e));
        ASSERT_NE(scene, nullptr);
    }
    harness.advance(1.0);
    EXPECT_EQ(stack().size(), 1u);
}

TEST_F(EventSceneTest, BackButtonGoesBackOneScreenOnlyOnce) {
    SudokuEvent* e = runningEvent(1);
    stack().push(MarkScene::record(1));
    stack().push(MarkScene::record(2));
    EventScene* scene = open(e);
    // The button goes back a single record, from the event screen to mark 2, and leaves mark 1 on
    // the stack.
    ASSERT_TRUE(tapId(scene, "btn_back"));
    // A second tap while the screen fades out changes nothing.
    tapId(scene, "btn_back");
    harness.advance(1.0);
    ASSERT_NE(running<MarkScene>(), nullptr);
    EXPECT_EQ(running<MarkScene>()->mark, 2);
    EXPECT_EQ(stack().size(), 1u);
}

// Unlike the button, the key drops every record down to the first. With marks 1, 2 and 3 on the
// stack it lands on mark 1 and nothing remains above or below it.
TEST_F(EventSceneTest, BackKeyGoesBackToTheFirstScreen) {
    SudokuEvent* e = runningEvent(1);
    for (int mark : {1, 2, 3}) stack().push(MarkScene::record(mark));
    open(e);
    harness.pressBack();
    harness.advance(1.0);
    ASSERT_NE(running<MarkScene>(), nullptr);
    EXPECT_EQ(running<MarkScene>()->mark, 1);
    EXPECT_TRUE(stack().empty());
}

TEST_F(EventSceneTest, InfoOpensTheTipsOnHowEventsWork) {
    EventScene* scene = open(runningEvent(1));
    ASSERT_TRUE(tapId(scene, "btn_info"));
    harness.advance(0.3);
    EventTipsDialog* tips = firstChild<EventTipsDialog>(scene);
    ASSERT_NE(tips, nullptr);
    // Opened from the info button, the tips carry no event: they explain events in general.
    EXPECT_EQ(tips->getEvent(), nullptr);
    EXPECT_EQ(tips->getLocalZOrder(), 500);
}

TEST_F(EventSceneTest, GameInProgressShowsContinueWithItsTime) {
    SudokuEvent* e = runningEvent(1);
    // 754.9 seconds are 12 minutes and 34.9 seconds, with the fraction dropped. 6000 seconds stay
    // 100 minutes, as this label doesn't turn minutes into hours.
    for (auto [elapsed, shown] : std::vector<std::pair<float, std::string>>{{754.9f, "12:34 - Event"}, {6000, "100:00 - Event"}}) {
        GameState* game = e->getCurrentGame();
        ASSERT_NE(game, nullptr);
        game->elapsed = elapsed;
        // Saved before the screen opens, so that the screen is built with a game in progress and
        // chooses Continue over Play.
        PuzzleStore::shared()->saveGame(game);
        EventScene* scene = open(e);
        auto* play = playButton(scene);
        EXPECT_EQ(play->getLabel()->getString(), vantor::L_STR("Continue"));
        EXPECT_EQ(text(play, "label_desc"), shown);
        EXPECT_TRUE(vantor::findChildById(play, "label_desc")->isVisible());
        EXPECT_TRUE(vantor::findChildById(play, "btn_continue_time")->isVisible());
    }
}

TEST_F(EventSceneTest, PlayOpensTheNextLevelAndAWinUncoversItsPiece) {
    SudokuEvent* e = runningEvent(1);
    EventScene* scene = open(e);
    ASSERT_TRUE(tapNode(playButton(scene)));
    harness.advance(1.0);
    GameScene* game = running<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getGame()->event, e->id);
    // The event screen's record lies under the game, holding the event.
    ASSERT_EQ(stack().size(), 1u);
    // The record keeps the event itself and not a copy of its progress. That is why a level won
    // later shows up when the screen is rebuilt.
    EXPECT_EQ(stack().top()->objects.get<SudokuEvent>("state"), e);

    // The level is won; going back rebuilds the event screen from its record with the new piece.
    winNextLevel(e);
    EXPECT_EQ(e->getFinishCount(), 1);
    // Popping takes the record off the stack; the reference held here keeps it alive while it
    // builds the screen.
    engine::RefPtr<vantor::SceneState> record(stack().pop());
    auto* rebuilt = dynamic_cast<EventScene*>(record->restore());
    ASSERT_NE(rebuilt, nullptr);
    harness.runScene(rebuilt);
    harness.stepFrame();
    EXPECT_EQ(rebuilt->getEvent(), e);
    EXPECT_EQ(stencil(rebuilt), (Pieces{{0, kShape}}));
    EXPECT_EQ(pulse(rebuilt), (Pieces{{1, kShape}}));
    EXPECT_EQ(text(rebuilt, "label_level_num"), "1/4");
}

TEST_F(EventSceneTest, RecordWithoutAnEventBuildsNothing) {
    // A record made without arguments holds no event. Restoring it must give null and a log entry,
    // not a screen that would fail on the missing event.
    engine::RefPtr<vantor::SceneState> record(vantor::makeState<EventScene>());
    EXPECT_EQ(record->restore(), nullptr);
    // The cast gives the null a type, so that the template is called with an event pointer just as
    // in normal use.
    EXPECT_EQ(vantor::createScene<EventScene>(static_cast<SudokuEvent*>(nullptr)), nullptr);
    EXPECT_TRUE(logs.contains("EventScene"));
}

}  // namespace
