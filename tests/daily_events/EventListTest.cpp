// The ended-events list and its cells, and the done dialog of a finished and an expired event:
// the photo with its pieces, the replay paid and refused, the continuation, the celebration and
// the way the photo flies back.
#include "daily_events/EventDoneDialog.h"
#include "daily_events/EventStatisView.h"

#include <gtest/gtest.h>

#include "daily_events/EventCell.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/ParticleSystem.h"
#include "framework/Dates.h"
#include "framework/Format.h"
#include "framework/Strings.h"
#include "framework/TableView.h"
#include "framework/TableViewRow.h"
#include "model/CoinManager.h"
#include "screens/game/GameScene.h"

#include "screens/shell/NoMoneyDialog.h"
#include "screens/shell/ShellLinks.h"
#include "screens/shell/ShellTheme.h"
#include "tests/daily_events/EventTestSupport.h"

namespace {

using events_test::firstChild;
using events_test::MarkScene;
using events_test::piecesOf;

using Pieces = std::vector<std::pair<int, int>>;
// In the expected lists below, the first number of a pair is a piece's index on the photo and the
// second is one of these kinds: kShape for a piece cut into the clip's stencil, kDone and kNotDone
// for the pieces drawn over the photo.
constexpr int kShape = JigsawCell::kJigsawShape, kNotDone = JigsawCell::kJigsawNotDone, kDone = JigsawCell::kJigsawDone;

// Events are brought to their end through the real store, then the list or a dialog is opened in
// the running scene and read through its node ids. The helpers hold no state of their own, so the
// order of calls in a test matters: events end first, views are built after.
class EventListTest : public events_test::EventTest {
protected:
    // The base set-up has to come first, as it prepares the harness. The mark scene then gives
    // list() a running scene to add its view to, and the replay test a scene to search for the
    // shortage dialog.
    void SetUp() override {
        EventTest::SetUp();
        runMarkScene(3);
    }
    // Ends event id: finished with every level won, or expired with won levels.
    SudokuEvent* finish(int id) {
        // There is no separate call to end the event: the win that reaches the level count
        // finishes it. For event 1, a photo of 2 x 2 pieces, that is the fourth win.
        SudokuEvent* e = runningEvent(id);
        win(e, e->getLevelCount());
        return e;
    }
    // Keep won below the event's level count. With all levels won the event would already be
    // finished, and expiring a finished event leaves its state as it is.
    SudokuEvent* expire(int id, int won) {
        SudokuEvent* e = runningEvent(id);
        win(e, won);
        store()->expireEvent(e);
        return e;
    }
    // The tests end their events before they call this, so that the view is built from the final
    // list. The view joins the running scene before the frame is stepped, so the scene holds it by
    // then.
    EventStatisView* list() {
        auto* view = new EventStatisView();
        EXPECT_TRUE(view->init(engine::Size(750, 1000)));
        view->autorelease();
        harness.runningScene()->addChild(view);
        harness.stepFrame();
        return view;
    }
    // The frame of a cell or dialog: its clip's stencil pieces and its "shadows".
    Pieces stencilOf(engine::Node* frame) {
        // A frame without a clip gives an empty list, so a comparison in a test fails with a
        // readable difference instead of following a null pointer.
        auto* clip = firstChild<engine::ClippingNode>(frame);
        return clip ? piecesOf(clip->getStencil()) : Pieces{};
    }
    Pieces shadowsOf(engine::Node* frame) { return piecesOf(vantor::findChildById(frame, "shadows")); }
    // Looks at direct children alone and adds one for each clip. stencilOf() reads just the first
    // clip it finds, so a clip left over from an earlier binding shows up here and not there.
    int clipsOf(engine::Node* frame) {
        int n = 0;
        for (engine::Node* c : frame->getChildren()) n += dynamic_cast<engine::ClippingNode*>(c) != nullptr;
        return n;
    }
    // The origin is a point in world space: the place the photo flies back to on closing. The
    // default serves the tests that don't look at the flight. The 0.3 seconds let the dialog come
    // in before a test reads or taps it.
    EventDoneDialog* openDone(SudokuEvent* e, engine::Vec2 origin = engine::Vec2(200, 600)) {
        EventDoneDialog* dialog = vantor::show<EventDoneDialog>(e, origin);
        harness.advance(0.3);
        return dialog;
    }
    engine::Node* node(EventDoneDialog* d, const char* id) { return vantor::findChildById(d->content, id); }
    // A missing node counts as not shown, so a false answer covers both absent and hidden, while a
    // true one proves that the node exists.
    bool shown(EventDoneDialog* d, const char* id) {
        engine::Node* n = node(d, id);
        return n && n->isVisible();
    }
    // Spends the whole balance before adding n, so the result doesn't depend on what the player
    // started with. A failed ASSERT leaves this helper but not the calling test.
    void setCredits(int n) {
        CoinManager* coins = CoinManager::shared();
        coins->use(coins->getCount());
        coins->add(n);
        ASSERT_EQ(coins->getCount(), n);
    }
    // Compares addresses and never follows n, so it can be asked about a dialog that may already
    // have been destroyed.
    bool onScreen(engine::Node* n) {
        for (engine::Node* c : harness.runningScene()->getChildren())
            if (c == n) return true;
        return false;
    }
};

TEST_F(EventListTest, NoEndedEventShowsThePictureAndTheText) {
    EventStatisView* view = list();
    // With nothing to list no table is made at all, which makes the null table the sign of the
    // empty state.
    EXPECT_EQ(view->getTable(), nullptr);
    auto* text = firstChild<engine::Label>(view);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), vantor::L_STR("You don't have any completed event yet."));
    // Heights are counted from the top of the 750 x 1000 view: 375 is half its width, and the text
    // starts at 1000 - 330 = 670. With the anchor at its top middle, a longer translation grows
    // downwards and stays clear of the picture.
    EXPECT_EQ(text->getPosition(), engine::Vec2(375, 1000 - 330));
    EXPECT_EQ(text->getAnchorPoint(), engine::Vec2(0.5f, 1));
    auto* picture = firstChild<engine::Sprite>(view);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(375, 1000 - 216));
}

// Two cells share a row, so three events need two rows. An event's index is row * 2 + column: row
// 1 starts with index 2, the third event, and its second cell would be index 3, which doesn't
// exist.
TEST_F(EventListTest, ThreeEndedEventsTakeTwoRowsTheLastCellHidden) {
    finish(1);
    expire(2, 4);
    expire(3, 0);
    EventStatisView* view = list();
    ASSERT_NE(view->getTable(), nullptr);
    EXPECT_EQ(view->numOfSections(), 1);
    EXPECT_EQ(view->numOfCellsInSection(0), 2);
    EXPECT_EQ(view->heightOfCell(0, 1), 435);
    auto* second = dynamic_cast<vantor::TableViewRow*>(view->getTable()->getCell(0, 1));
    ASSERT_NE(second, nullptr);
    // The row keeps both widgets although one event is left; the spare one is hidden, not left
    // out. The check also guards the two index accesses that follow.
    ASSERT_EQ(second->getWidgets().size(), 2u);
    auto* third = dynamic_cast<EventCell*>(second->getWidgets()[0]);
    auto* fourth = dynamic_cast<EventCell*>(second->getWidgets()[1]);
    EXPECT_EQ(third->getEvent(), event(3));
    EXPECT_TRUE(third->isVisible());
    EXPECT_FALSE(fourth->isVisible());
    EXPECT_EQ(second->getMargin(), (engine::Margin{24, 40, 24, 0}));
    // With three events the valid indexes are 0 to 2. One past the end and a negative index both
    // give null rather than reading outside the list.
    EXPECT_EQ(view->getEvent(2), event(3));
    EXPECT_EQ(view->getEvent(3), nullptr);
    EXPECT_EQ(view->getEvent(-1), nullptr);
}

TEST_F(EventListTest, FinishedEventCellShowsTheWholePhotoNameInTheDoneColourAndTheDate) {
    SudokuEvent* e = finish(1);
    EventStatisView* view = list();
    auto* row = dynamic_cast<vantor::TableViewRow*>(view->getTable()->getCell(0, 0));
    auto* cell = dynamic_cast<EventCell*>(row->getWidgets()[0]);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(text(cell, "name"), "Breakfast");
    // The colour comes from the theme by its key, so a change of theme doesn't break the test; the
    // expired cell is compared with a different key.
    EXPECT_EQ(vantor::findChildById<engine::Label>(cell, "name")->getTextColor(), shellThemeColor("achievementTxtColorEventDone"));
    EXPECT_TRUE(vantor::findChildById(cell, "endtime")->isVisible());
    EXPECT_EQ(text(cell, "endtime"), vantor::formatDate(int(e->getEndTime())));
    engine::Node* name = vantor::findChildById(cell, "name");
    // The date is placed from the measured height of the name. With the name at y 100 and 40 high,
    // the date lands at 100 - 40 - 15 = 45, so a taller name pushes it further down.
    EXPECT_FLOAT_EQ(vantor::findChildById(cell, "endtime")->getPositionY(), name->getPositionY() - name->getContentSize().height - 15);
    engine::Node* pic = vantor::findChildById(cell, "pic");
    // Event 1 is 2 x 2, so indexes 0 to 3 are the whole photo. No piece is left to cover, hence
    // the empty shadows.
    EXPECT_EQ(stencilOf(pic), (Pieces{{0, kShape}, {1, kShape}, {2, kShape}, {3, kShape}}));
    EXPECT_TRUE(shadowsOf(pic).empty());
}

TEST_F(EventListTest, ExpiredEventCellUncoversTheWonPiecesOnly) {
    // Expired with no win, this event is there to take the first place in the list, so that event
    // 2 lands in the second cell of row 0.
    expire(1, 0);
    SudokuEvent* e = expire(2, 4);  // 3 x 3
    EventStatisView* view = list();
    auto* row = dynamic_cast<vantor::TableViewRow*>(view->getTable()->getCell(0, 0));
    auto* cell = dynamic_cast<EventCell*>(row->getWidgets()[1]);
    ASSERT_EQ(cell->getEvent(), e);
    EXPECT_EQ(vantor::findChildById<engine::Label>(cell, "name")->getTextColor(), shellThemeColor("achievementTxtColorEventExpir"));
    EXPECT_FALSE(vantor::findChildById(cell, "endtime")->isVisible());
    engine::Node* pic = vantor::findChildById(cell, "pic");
    // Four wins uncover indexes 0 to 3. The shadows, by contrast, cover all nine pieces: the won
    // ones as kDone and the remaining 4 to 8 as kNotDone.
    EXPECT_EQ(stencilOf(pic), (Pieces{{0, kShape}, {1, kShape}, {2, kShape}, {3, kShape}}));
    EXPECT_EQ(shadowsOf(pic), (Pieces{{0, kDone}, {1, kDone}, {2, kDone}, {3, kDone}, {4, kNotDone}, {5, kNotDone},
                                      {6, kNotDone}, {7, kNotDone}, {8, kNotDone}}));
    // The pieces lie on the photo's grid around the frame's centre, the top row first.
    auto* clip = firstChild<engine::ClippingNode>(pic);
    for (engine::Node* c : clip->getStencil()->getChildren()) {
        auto* piece = dynamic_cast<JigsawCell*>(c);
        // Splits the index into row i and column j. Index 5 gives i = 1 and j = 2, so x = 178 * 2
        // + 89 - 267 = 178 and y = 267 - 89 - 178 + 8 = 8. The 267 is half of three pieces of 178,
        // which moves the origin to the centre.
        const int i = piece->getIndex() / 3, j = piece->getIndex() % 3;
        EXPECT_FLOAT_EQ(piece->getPositionX(), 178.0f * j + 89 - 267);
        EXPECT_FLOAT_EQ(piece->getPositionY(), 267 - 89 - 178.0f * i + 8);
        EXPECT_FLOAT_EQ(piece->getScaleX(), 178.0f / 300);
    }
}

// The two events differ in size and in wins on purpose: four stencil pieces and no shadows for the
// first, one stencil piece and nine shadows for the second. Anything kept from the first binding
// would change one of these counts.
TEST_F(EventListTest, ReboundCellShowsOnlyItsNewEvent) {
    SudokuEvent* a = finish(1);
    SudokuEvent* b = expire(2, 1);
    EventCell* cell = vantor::create<EventCell>();
    harness.runningScene()->addChild(cell);
    cell->bindEvent(a);
    cell->bindEvent(b);
    engine::Node* pic = vantor::findChildById(cell, "pic");
    EXPECT_EQ(clipsOf(pic), 1);
    EXPECT_EQ(stencilOf(pic), (Pieces{{0, kShape}}));
    EXPECT_EQ(shadowsOf(pic).size(), 9u);
    int masks = 0;
    // The child at z order 9999 has to be replaced on rebinding and not added again, so exactly
    // one may be found after two bindings.
    for (engine::Node* c : pic->getChildren()) masks += c->getLocalZOrder() == 9999;
    EXPECT_EQ(masks, 1);
    cell->bindEvent(nullptr);
    EXPECT_FALSE(cell->isVisible());
    // Runs a frame with the unbound cell still in the scene, so that code reading its event during
    // the frame would meet the null here.
    harness.stepFrame();
}

TEST_F(EventListTest, TappingACellOpensItsDoneDialogFromItsCentre) {
    SudokuEvent* e = finish(1);
    EventStatisView* view = list();
    auto* row = dynamic_cast<vantor::TableViewRow*>(view->getTable()->getCell(0, 0));
    auto* cell = dynamic_cast<EventCell*>(row->getWidgets()[0]);
    ASSERT_TRUE(tapNode(cell));
    harness.advance(0.3);
    auto* dialog = firstChild<EventDoneDialog>(harness.runningScene());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getEvent(), e);
    EXPECT_EQ(dialog->getLocalZOrder(), 500);
    // The dialog's origin is the cell's centre in world space; 217.5 is half the cell height of
    // 435. The list must find the same point from the event's id alone.
    const engine::Vec2 centre = cell->convertToWorldSpace(engine::Vec2(175, 217.5f));
    EXPECT_EQ(view->getWorldPosByEventId(e->id), centre);
}

TEST_F(EventListTest, FinishedEventDialogShowsTheCompletionWithTheLight) {
    SudokuEvent* e = finish(1);
    EventDoneDialog* d = openDone(e);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(text(d->content, "desc"), vantor::format(vantor::L_STR("%s Complete!"), "Breakfast"));
    EXPECT_TRUE(shown(d, "light"));
    // Visibility alone would not show that the light moves, so the action manager is asked whether
    // an action is running on it.
    EXPECT_GT(engine::Director::shared().getActionManager()->getNumberOfRunningActionsInTarget(node(d, "light")), 0u);
    EXPECT_TRUE(shown(d, "btn_tick"));
    EXPECT_FALSE(shown(d, "btn_back"));
    EXPECT_FALSE(shown(d, "btn_play"));
    EXPECT_FALSE(shown(d, "btn_continue"));
    EXPECT_EQ(stencilOf(node(d, "frame")).size(), 4u);
    // The particle system is already in the dialog but idle. It waits for showFlower(), so opening
    // a finished event from the list doesn't celebrate again.
    EXPECT_FALSE(firstChild<engine::ParticleSystem>(d->content)->isActive());
}

TEST_F(EventListTest, ExpiredEventDialogOffersTheReplay) {
    SudokuEvent* e = expire(2, 4);
    EventDoneDialog* d = openDone(e);
    // An expired event shows its bare name, without the "Complete!" wording of a finished one.
    EXPECT_EQ(text(d->content, "desc"), vantor::L_STR("Happy Brunch"));
    EXPECT_TRUE(shown(d, "btn_back"));
    EXPECT_TRUE(shown(d, "btn_play"));
    EXPECT_FALSE(shown(d, "btn_tick"));
    EXPECT_FALSE(shown(d, "light"));
    // Without a game in progress the replay has to be paid for, so the play button takes the place
    // of the continue button.
    EXPECT_FALSE(shown(d, "btn_continue"));
    EXPECT_EQ(shadowsOf(node(d, "frame")).size(), 9u);
}

TEST_F(EventListTest, ReplayWithTooFewCreditsTakesNothing) {
    SudokuEvent* e = expire(2, 4);
    // A replay costs six credits, as the next test shows, so five is the largest balance that must
    // be refused.
    setCredits(5);
    EventDoneDialog* d = openDone(e);
    ASSERT_TRUE(tapNode(node(d, "btn_play")));
    harness.advance(0.5);
    EXPECT_EQ(CoinManager::shared()->getCount(), 5);
    EXPECT_EQ(countEvent("Event_timeout_play"), 0);
    MarkScene* scene = running<MarkScene>();
    ASSERT_NE(scene, nullptr);
    // The shortage dialog opens over the running scene, once, above the done dialog.
    std::vector<NoMoneyDialog*> shortages;
    // Gathers all shortage dialogs instead of taking the first, so that one opened twice would be
    // noticed.
    for (engine::Node* c : scene->getChildren())
        if (auto* dialog = dynamic_cast<NoMoneyDialog*>(c)) shortages.push_back(dialog);
    ASSERT_EQ(shortages.size(), 1u);
    EXPECT_EQ(shortages[0]->getLocalZOrder(), 500);
    EXPECT_TRUE(shortages[0]->isVisible());
    EXPECT_EQ(countEvent("Ad_gems_shortage_show"), 1);
    // Closing it leaves the done dialog open and the credits as they were.
    ASSERT_TRUE(tapNode(vantor::findChildById(shortages[0]->content, "btn_back")));
    harness.advance(0.5);
    EXPECT_EQ(d->getParent(), scene);
    EXPECT_EQ(CoinManager::shared()->getCount(), 5);
}

TEST_F(EventListTest, ReplayWithSixCreditsPaysAndOpensTheNextLevel) {
    SudokuEvent* e = expire(2, 4);
    // Exactly the price: the balance must come to 0, which also shows that a balance equal to the
    // price is enough.
    setCredits(6);
    EventDoneDialog* d = openDone(e);
    ASSERT_TRUE(tapNode(node(d, "btn_play")));
    // A second tap while the game screen comes in pays nothing more.
    tapNode(node(d, "btn_play"));
    EXPECT_EQ(CoinManager::shared()->getCount(), 0);
    harness.advance(0.6);
    GameScene* game = running<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getGame()->event, e->id);
    // Four levels are won, so the next one has index 4 in the list of difficulties. The player has
    // chosen no skill level here, which selects the beginner list.
    EXPECT_EQ(game->getGame()->puzzle->difficulty, e->beginner[4]);
    EXPECT_EQ(countEvent("Event_timeout_play"), 1);
    const auto calls = java->callsTo("onEvent");
    bool withId = false;
    // The first argument is the event's name and the second its parameters as JSON text. The text
    // is parsed before comparing, so spacing doesn't matter.
    for (const auto& call : calls)
        if (std::get<std::string>(call.args[0]) == "Event_timeout_play")
            withId = nlohmann::json::parse(std::get<std::string>(call.args[1])) == nlohmann::json{{"id", 2}};
    EXPECT_TRUE(withId);
    // The list's screen is the way back.
    ASSERT_EQ(stack().size(), 1u);
}

TEST_F(EventListTest, ExpiredEventWithAGameInProgressContinuesForFree) {
    SudokuEvent* e = runningEvent(1);
    GameState* game = e->getCurrentGame();
    game->elapsed = 425.3f;
    PuzzleStore::shared()->saveGame(game);
    store()->expireEvent(e);
    // Expiring drops the game in progress; one saved after the deadline (a replay) stays.
    game = e->getCurrentGame();
    game->elapsed = 425.3f;
    PuzzleStore::shared()->saveGame(game);
    ASSERT_TRUE(e->hasGameDraft());
    // Two credits are too few for a paid replay. That the game opens and the balance stays at 2
    // shows that continuing takes another path than paying.
    setCredits(2);
    EventDoneDialog* d = openDone(e);
    EXPECT_FALSE(shown(d, "btn_play"));
    EXPECT_TRUE(shown(d, "btn_continue"));
    // 425.3 seconds are 7 minutes and 5.3 seconds; the fraction is dropped, which gives 07:05.
    EXPECT_EQ(text(node(d, "btn_continue"), "label_desc"), "07:05 - Event");
    ASSERT_TRUE(tapNode(node(d, "btn_continue")));
    harness.advance(0.6);
    ASSERT_NE(running<GameScene>(), nullptr);
    EXPECT_EQ(CoinManager::shared()->getCount(), 2);
    EXPECT_EQ(countEvent("Event_timeout_play"), 0);
}

TEST_F(EventListTest, CelebrationPlaysTheWinSoundFlowersAndAFallingFlower) {
    SudokuEvent* e = finish(1);
    EventDoneDialog* d = openDone(e);
    // Counted before the celebration, so that the falling flower is the one child added. The
    // particle system was there already and is just switched on. After 1.6 seconds the flower has
    // removed itself and the count is back.
    const size_t before = d->content->getChildrenCount();
    d->showFlower();
    EXPECT_TRUE(firstChild<engine::ParticleSystem>(d->content)->isActive());
    EXPECT_EQ(d->content->getChildrenCount(), before + 1);
    bool win = false;
    for (const auto& played : harness.audio().plays) win = win || played.path.find("sfx/win.mp3") != std::string::npos;
    EXPECT_TRUE(win);
    harness.advance(1.6);
    EXPECT_EQ(d->content->getChildrenCount(), before);
}

TEST_F(EventListTest, ClosingFliesThePhotoBackToItsCell) {
    SudokuEvent* e = finish(1);
    const engine::Vec2 origin(200, 600);
    EventDoneDialog* d = openDone(e, origin);
    // Closing takes the dialog off the scene, and the frame is read after that. The extra
    // reference keeps the frame alive until the test ends.
    engine::RefPtr<engine::Node> frame(node(d, "frame"));
    engine::Node* holder = node(d, "content");
    // Worked out before the tap, while the holder is sure to exist. The world point is turned into
    // the holder's space, in which the frame moves, and the target lies 42 above it.
    const engine::Vec2 to = holder->convertToNodeSpace(origin) + engine::Vec2(0, 42);
    ASSERT_TRUE(tapNode(node(d, "btn_tick")));
    // The particles go at once with the tap and don't wait for the flight to end.
    EXPECT_EQ(firstChild<engine::ParticleSystem>(d->content), nullptr);
    harness.advance(0.25);
    EXPECT_NEAR(frame->getPositionX(), to.x, 0.5);
    EXPECT_NEAR(frame->getPositionY(), to.y, 0.5);
    EXPECT_NEAR(frame->getScaleX(), 0.48, 0.001);
    EXPECT_FALSE(onScreen(d));
}

TEST_F(EventListTest, TheMeScreensEventsPageIsTheList) {
    finish(1);
    // The page is never added to a scene, so the test's own reference is what keeps it alive.
    engine::RefPtr<engine::Node> page(makeMePage(1, engine::Size(750, 900)));
    auto* view = dynamic_cast<EventStatisView*>(page.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getEvents().size(), 1u);
    // The other pages are not the list's.
    engine::RefPtr<engine::Node> other(makeMePage(0, engine::Size(750, 900)));
    EXPECT_EQ(dynamic_cast<EventStatisView*>(other.get()), nullptr);
}

}  // namespace
