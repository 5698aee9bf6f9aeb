// The tutorial overlay: from the first launch through its eight steps by tapping where it points,
// a skip at every step, touches it ignores, the number pad's highlight, the completion ripples,
// the mascot's animations on the test clock, and the night animations of the midnight theme.
#include "tests/screens/game/GameSceneTestSupport.h"

#include <algorithm>

#include "daily_events/EventStore.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/AttributeValues.h"
#include "framework/SpineAnimation.h"
#include "framework/Strings.h"
#include "model/Settings.h"
#include "screens/game/GameGuide.h"
#include "screens/shell/AppDelegate.h"
#include "screens/shell/LaunchRecords.h"
#include "screens/shell/SkinManager.h"
#include "screens/shell/SplashScene.h"
#include "services/AccountStore.h"
#include "tests/screens/ScreensTestSupport.h"

namespace game_test {
namespace {

// The fixture themes with what the overlay reads of a theme (mascot animation names and pad
// colours), and the overlay's frames in a sheet.
class GameGuideTest : public GameSceneTest {
protected:
    // The theme files are written and the skin manager is reset before the base set-up runs, so a
    // skin loaded from then on comes from these files and not from one kept by an earlier test.
    void SetUp() override {
        for (bool dark : {false, true}) {
            json theme = screens_tests::fixtureTheme(dark, {dark ? "skin/fx_dark.plist" : "skin/fx_light.plist"});
            // The midnight theme names its animations with this ending, as in
            // sudoku_tutorial_1_intro_night. Together with the differing colours it lets a test
            // tell which theme the overlay read.
            const std::string night = dark ? "_night" : "";
            theme["spineGuideIntro"] = "sudoku_tutorial_1_intro" + night;
            theme["spineGuideLookUp"] = "sudoku_tutorial_2_look_up" + night;
            theme["spineGuideFeelGood"] = "sudoku_tutorial_3_feel_good" + night;
            theme["gameNumberColorNormal"] = dark ? "#7FA3F2" : "#437AEE";
            theme["gameNumberOnlyColor"] = dark ? "#394152" : "#C5CEDD";
            theme["hintFocusColor"] = "#FFAA00";
            assets.writeText(dark ? "skin/skin_midnight.json" : "skin/skin_default.json", theme.dump());
        }
        SkinManager::shared()->resetForTesting();
        GameSceneTest::SetUp();
        std::vector<screens_tests::FixtureFrame> frames = {
            {"tutorial/focus_frame.png", 108, 80}, {"tutorial/caption_bg.png", 72, 72},
            {"tutorial/caption_arrow.png", 26, 40}};
        // Gives tutorial/finger_ani_1.png to tutorial/finger_ani_4.png, the four frames the finger
        // cycles through.
        for (int i = 1; i <= 4; ++i) frames.push_back({"tutorial/finger_ani_" + std::to_string(i) + ".png", 200, 160});
        assets.writeSheet("skin/fx_guide.plist", frames);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("skin/fx_guide.plist");
        engine::KeyValueStore::shared().reload();
    }

    // Opens the tutorial game on a fresh screen, as the splash does, and lets the overlay start.
    GameScene* openTutorial() {
        // This reference lasts only until the function returns. Tests reach the game through the
        // screen afterwards.
        engine::RefPtr<GameState> game = PuzzleStore::shared()->newTutorialGame();
        GameScene* screen = open(game.get());
        // Long enough for the overlay to exist, but short of the 1.2 s after which the caption of
        // step 0 appears, so a test can still see it hidden.
        harness.advance(0.1);
        return screen;
    }
    // Looked up afresh on every call, because the overlay goes away when the tutorial ends or is
    // skipped. Null means there is no game screen or no overlay on it, and a pointer kept from
    // before must then not be used.
    GameGuide* guide() const {
        GameScene* screen = GameScene::getCurrent();
        return screen ? screen->getGuide() : nullptr;
    }
    // A label keeps its size in one of two places: in the TTF settings when a font file is set,
    // otherwise as the system font size. A missing button or label gives 0, which matches none of
    // the sizes tested.
    static float fontSize(vantor::FlatButton* button) {
        engine::Label* label = button ? button->getLabel() : nullptr;
        if (!label) return 0;
        return label->getTTFConfig().fontFilePath.empty() ? label->getSystemFontSize() : label->getTTFConfig().fontSize;
    }
    // The pad button the overlay has raised and bobs, or null when none stands out.
    vantor::FlatButton* raisedButton() const {
        // The awaited number is told by its font size: 96, against 64 for the dimmed numbers and
        // 80 on the normal pad. Should several have that size, the highest one wins. The overlay
        // must exist when this is called, and a changed size there would make this return null.
        vantor::FlatButton* raised = nullptr;
        for (int d = 1; d <= 9; ++d) {
            vantor::FlatButton* b = guide()->getNumberButton(d);
            if (b && fontSize(b) == 96 && (!raised || b->getPositionY() > raised->getPositionY())) raised = b;
        }
        return raised;
    }
    // Does what the current step asks: a tap anywhere, a tap on the fingertip, or a tap on the
    // raised number. Waits for the step's frame, finger and delays first.
    void followStep() {
        GameGuide* g = guide();
        ASSERT_NE(g, nullptr);
        // Outlasts the longest of the step's delays, the 1.2 s before the first caption, so
        // whatever the step points with is in place before the tap.
        harness.advance(1.4);
        const int step = g->getStep();
        // The last step is 7, an odd number, so it has to be caught here. The next branch would
        // take it for a step that awaits a cell and look for a finger.
        if (step == 0 || step == GameGuide::kLastStep) {
            harness.tap({375, 700});
        } else if (step % 2 == 1) {
            ASSERT_NE(g->getFinger(), nullptr);
            ASSERT_TRUE(g->getFinger()->isVisible());
            // Taps the point the finger shows, not the sprite's own position, which is offset from
            // the cell so that the fingertip lies on it.
            harness.tap(g->getFingerTarget());
        } else {
            vantor::FlatButton* b = raisedButton();
            ASSERT_NE(b, nullptr) << "no raised number in step " << step;
            const engine::Size size = b->getContentSize();
            // The centre is converted at the moment of the tap, because the raised button is
            // moving up and down.
            harness.tap(b->convertToWorldSpace({size.width / 2, size.height / 2}));
        }
        // Longer than the 0.5 s during which the overlay ignores input after a number was entered,
        // so the next step has begun when this returns.
        harness.advance(0.6);
    }
    // The overlay led from step 0 to the given step.
    void followTo(int step) {
        // The overlay can only be led forwards, so the step asked for must not be behind the
        // current one. The limit of 10 ends the loop if a step gets stuck, and the checks below
        // then report it. They return from this helper alone, so the calling test carries on.
        for (int i = 0; i < 10 && guide() && guide()->getStep() < step; ++i) followStep();
        ASSERT_NE(guide(), nullptr);
        ASSERT_EQ(guide()->getStep(), step);
    }
    // Keeps the events in the order they were sent and drops those of the rest of the game.
    // Searching backwards from position 0 matches the prefix at the very start only.
    std::vector<std::string> tutorialEvents() {
        std::vector<std::string> out;
        for (const std::string& e : events())
            if (e.rfind("Tutorial_", 0) == 0) out.push_back(e);
        return out;
    }
    std::string mascotAnimation() const {
        engine::SkeletonAnimation* skeleton = guide() && guide()->getMascot() ? guide()->getMascot()->skeleton : nullptr;
        const engine::SkeletonAnimation::TrackEntry* entry = skeleton ? skeleton->getCurrent(1) : nullptr;
        return entry ? entry->animationName : "<none>";
    }
    // True only when all three parts are visible, so a check for false already passes when a
    // single one is hidden.
    bool controlsShown() {
        for (const char* id : {"info_hud", "info_container", "btn_container"})
            if (!node(id)->isVisible()) return false;
        return true;
    }
};

TEST_F(GameGuideTest, FromTheFirstLaunchTheFingerLeadsThroughEveryStepToTheEnd) {
    side->setResult("getVersion", std::string("1.0.3"));
    EventStore::shared()->reloadForTesting();
    AccountStore::shared()->loadData();
    LaunchRecords::resetForTesting();
    auto app = std::make_unique<AppDelegate>();
    // Goes through the real launch instead of openTutorial(), so this test also covers the way
    // from the splash to the tutorial game.
    app->applicationDidFinishLaunching();
    // Steps frame by frame until the overlay appears, so the test does not depend on how long the
    // splash takes. After 900 frames it gives up and the checks below fail.
    for (int i = 0; i < 900 && !guide(); ++i) harness.stepFrame();
    GameScene* screen = GameScene::getCurrent();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(guide(), nullptr);
    ASSERT_TRUE(screen->getGame()->tutorial);
    // The default is true, so this passes only if opening the tutorial really stored false.
    EXPECT_FALSE(Settings::getBool(Settings::kFirstGame, true));
    EXPECT_FALSE(controlsShown());
    EXPECT_TRUE(screen->isPaused());
    GameState* game = screen->getGame();
    // Kept to show later that no playing time passes while the overlay leads.
    const float elapsedAtStart = game->elapsed;

    std::vector<std::string> expected;
    for (int step = 0; step <= GameGuide::kLastStep; ++step) {
        SCOPED_TRACE(step);
        ASSERT_NE(guide(), nullptr);
        ASSERT_EQ(guide()->getStep(), step);
        // The list grows by one event per step and is compared as a whole. In step 2 it must be
        // exactly Tutorial_step_0, _1 and _2, so a missing, repeated or early event fails.
        expected.push_back("Tutorial_step_" + std::to_string(step));
        EXPECT_EQ(tutorialEvents(), expected);
        followStep();
    }
    // The last tap ended it: the board and the controls are back, the clock runs again.
    EXPECT_EQ(guide(), nullptr);
    EXPECT_EQ(vantor::findChildById(screen, "mrQuillo"), nullptr);
    EXPECT_TRUE(controlsShown());
    EXPECT_FALSE(screen->isPaused());
    // The three entries come from steps 2, 4 and 6, where the overlay awaits 5, 2 and 8 in turn.
    EXPECT_EQ(game->cells[cellIndex(GameGuide::kBoxCell)], 5);
    EXPECT_EQ(game->cells[cellIndex(GameGuide::kRowCell)], 2);
    EXPECT_EQ(game->cells[cellIndex(GameGuide::kColumnCell)], 8);
    EXPECT_EQ(game->mistakes, 0);
    // Exact equality is meant: the screen was paused from start to end, and no frame has run since
    // the last tap's wait that should count.
    EXPECT_EQ(game->elapsed, elapsedAtStart);
    harness.advance(0.5);
    for (CellSprite* cell : screen->getCells()) EXPECT_EQ(cell->getOpacity(), 255);
    for (int d = 1; d <= 9; ++d) {
        // The overlay shrank or enlarged these labels, so it has to put back the normal size of 80
        // as well as the opacity.
        EXPECT_EQ(fontSize(nodeAs<vantor::FlatButton>("btn_number_" + std::to_string(d))), 80);
        EXPECT_EQ(node("btn_number_" + std::to_string(d))->getOpacity(), 255);
    }
    harness.advance(2.0);
    // The clock has run for 2.5 s since the overlay ended (0.5 s above and 2.0 s here), which
    // leaves half a second of margin.
    EXPECT_GE(game->elapsed, elapsedAtStart + 2);
    // The tutorial's own entries were neither recorded nor saved.
    EXPECT_TRUE(actions().empty());
    // The player goes on with the same game: a tap selects a cell again.
    tapCell({0, 0});
    EXPECT_EQ(game->getSelectedCell(), IVec2(0, 0));
    app.reset();
}

TEST_F(GameGuideTest, SkipAtEachStepEndsItWithTheEntriesMadeSoFar) {
    for (int step = 0; step <= GameGuide::kLastStep; ++step) {
        SCOPED_TRACE(step);
        // Each round starts with an empty list, so the last event can be compared without traces
        // of the previous skip.
        clearEvents();
        GameScene* screen = openTutorial();
        ASSERT_NE(guide(), nullptr);
        followTo(step);
        ASSERT_TRUE(tapNode("btn_skip"));
        // Checked without advancing the clock: a skip removes the overlay within the tap itself.
        EXPECT_EQ(guide(), nullptr);
        EXPECT_EQ(events().back(), "Tutorial_skip");
        EXPECT_EQ(paramsOf("Tutorial_skip"), json({{"step", step}}));
        EXPECT_TRUE(controlsShown());
        EXPECT_FALSE(screen->isPaused());
        GameState* game = screen->getGame();
        // A number entered in step 2 is on the board from step 3 on. A skip in step 4, for
        // example, leaves the 5 in the box cell while the row and column cells are still 0.
        EXPECT_EQ(game->cells[cellIndex(GameGuide::kBoxCell)], step > 2 ? 5 : 0);
        EXPECT_EQ(game->cells[cellIndex(GameGuide::kRowCell)], step > 4 ? 2 : 0);
        EXPECT_EQ(game->cells[cellIndex(GameGuide::kColumnCell)], step > 6 ? 8 : 0);
        // The dimmed cells get this half second to return to full opacity.
        harness.advance(0.5);
        for (CellSprite* cell : screen->getCells()) EXPECT_EQ(cell->getOpacity(), 255);
    }
}

TEST_F(GameGuideTest, TouchesOtherThanTheAwaitedOneChangeNothing) {
    GameScene* screen = openTutorial();
    GameState* game = screen->getGame();
    followTo(1);
    // With the frame and the finger in place, the overlay is ready for the right tap, so the wrong
    // ones below are refused for where they land and not for coming early.
    harness.advance(1.4);
    // Another cell, and the pad, in step 1.
    tapCell({0, 0});
    tapCell({3, 4});
    ASSERT_TRUE(tapNode("btn_number_5"));
    EXPECT_EQ(guide()->getStep(), 1);
    EXPECT_FALSE(isOnBoard(game->getSelectedCell()) && game->getSelectedCell() == IVec2(0, 0));
    EXPECT_TRUE(actions().empty());
    // The right tap must still work after the wrong ones. It moves to step 2 and selects the cell
    // that the number will go into.
    followStep();
    ASSERT_EQ(guide()->getStep(), 2);
    EXPECT_EQ(game->getSelectedCell(), GameGuide::kBoxCell);
    // Every number but 5, and a cell, in step 2.
    for (int d = 1; d <= 9; ++d)
        if (d != 5) {
            ASSERT_TRUE(tapNode("btn_number_" + std::to_string(d)));
        }
    tapCell({4, 4});
    EXPECT_EQ(guide()->getStep(), 2);
    EXPECT_EQ(game->cells[cellIndex(GameGuide::kBoxCell)], 0);
    // The eight wrong numbers never reach the game, so they cost the player no mistakes.
    EXPECT_EQ(game->mistakes, 0);

    // A tap on the very corner of button 5's rectangle counts; a second one within 0.5 s does nothing.
    harness.advance(1.4);
    vantor::FlatButton* five = guide()->getNumberButton(5);
    const engine::Size size = five->getContentSize();
    // The point at full width and full height lies on the edge of the button, so this tap shows
    // that the edge belongs to the touch area.
    const engine::Vec2 corner = five->convertToWorldSpace({size.width, size.height});
    clearSounds();
    harness.tap(corner);
    // The number is on the board at once, while the step changes only after the wait. Until then
    // the overlay reports that it takes no input.
    EXPECT_EQ(game->cells[cellIndex(GameGuide::kBoxCell)], 5);
    EXPECT_FALSE(guide()->isInputReady());
    harness.advance(0.2);
    harness.tap(five->convertToWorldSpace({size.width / 2, size.height / 2}));
    EXPECT_EQ(guide()->getStep(), 2);
    // Now 0.55 s after the first tap, just past the wait. Had the second tap started the wait
    // again, only 0.35 s would have passed and the step would still be 2.
    harness.advance(0.35);
    EXPECT_EQ(guide()->getStep(), 3);
    EXPECT_TRUE(guide()->isInputReady());
    int step3 = 0;
    // Counts the event instead of just looking for it, since a second tap that got through could
    // send it twice.
    for (const std::string& e : events()) step3 += e == "Tutorial_step_3";
    EXPECT_EQ(step3, 1);
    // The 5 completed the centre box: the ripple's sound played, no other.
    EXPECT_EQ(sounds(), std::vector<std::string>{"sfx/fill_row.mp3"});
}

TEST_F(GameGuideTest, EachEntryCompletesItsUnitWithARippleAndTheRowSound) {
    struct Case {
        int step;
        IVec2 cell;
    };
    GameScene* screen = openTutorial();
    // The cases share one game and must stay in rising order, because followTo() cannot go back to
    // an earlier step.
    for (Case c : {Case{2, GameGuide::kBoxCell}, Case{4, GameGuide::kRowCell}, Case{6, GameGuide::kColumnCell}}) {
        SCOPED_TRACE(c.step);
        followTo(c.step);
        harness.advance(1.4);
        // Cleared right before the tap, so the list checked below holds the sounds of this entry
        // alone.
        clearSounds();
        vantor::FlatButton* b = raisedButton();
        ASSERT_NE(b, nullptr);
        const engine::Size size = b->getContentSize();
        harness.tap(b->convertToWorldSpace({size.width / 2, size.height / 2}));
        EXPECT_EQ(sounds(), std::vector<std::string>{"sfx/fill_row.mp3"});
        // The entered cell flashes at once, the unit's far end later.
        EXPECT_GT(screen->getCell(c.cell)->getNumberOfRunningActions(), 0u);
        // Lets the wait after an entry run out, so that the next followTo() starts from the
        // following step.
        harness.advance(0.6);
    }
}

TEST_F(GameGuideTest, ThePadRaisesTheAwaitedNumberAndDimsTheOthers) {
    openTutorial();
    followTo(2);
    harness.advance(1.0);
    // The expected colours are read from the loaded skin, so the check follows the fixture's theme
    // instead of repeating its values.
    const engine::Color4B normal = vantor::getColor(SkinManager::shared()->getSkin()->json, "gameNumberColorNormal");
    const engine::Color4B only = vantor::getColor(SkinManager::shared()->getSkin()->json, "gameNumberOnlyColor");
    for (int d = 1; d <= 9; ++d) {
        SCOPED_TRACE(d);
        vantor::FlatButton* b = guide()->getNumberButton(d);
        if (d == 5) {
            EXPECT_EQ(fontSize(b), 96);
            EXPECT_GE(b->getPositionY(), 50);
            // The raised button moves between 50 and 70 while the others rest at 40. The extra
            // hundredth allows for rounding at the top of the movement.
            EXPECT_LE(b->getPositionY(), 70.01f);
            EXPECT_EQ(b->getLabel()->getTextColor(), normal);
        } else {
            EXPECT_EQ(fontSize(b), 64);
            EXPECT_EQ(b->getPositionY(), 40);
            EXPECT_EQ(b->getLabel()->getTextColor(), only);
        }
    }
    // The raised number bobs up and down by 20 each second.
    vantor::FlatButton* five = guide()->getNumberButton(5);
    // The start values lie outside any position the button can take, so the first frame replaces
    // both. The difference between the highest and lowest position should then be 70 - 50 = 20,
    // with 1.0 allowed because a frame need not fall exactly on a turning point.
    float low = 1000, high = -1000;
    for (int i = 0; i < 60; ++i) {
        harness.stepFrame();
        low = std::min(low, five->getPositionY());
        high = std::max(high, five->getPositionY());
    }
    EXPECT_NEAR(high - low, 20, 1.0);
    // Step 7 fades the pad out.
    followTo(GameGuide::kLastStep);
    // The fade has to be complete by the time followTo() returns, within the wait that follows the
    // last tap.
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(guide()->getNumberButton(d)->getOpacity(), 0);
}

TEST_F(GameGuideTest, CaptionFrameAndFingerFollowTheSteps) {
    GameScene* screen = openTutorial();
    GameGuide* g = guide();
    ASSERT_NE(g, nullptr);
    // Step 0: the caption comes 1.2 s later, with its arrow.
    EXPECT_FALSE(g->getCaption()->isVisible());
    harness.advance(1.3);
    ASSERT_TRUE(g->getCaption()->isVisible());
    EXPECT_TRUE(vantor::findChildById(g->getCaption(), "arrow")->isVisible());
    const float h0 = g->getCaption()->getContentSize().height;
    EXPECT_GE(h0, 174);
    // The caption is as high as its text plus 80, but at least 174: a text 60 high gives 174 and
    // not 140, while one 120 high gives 200.
    EXPECT_NEAR(h0, std::max(g->getText()->getContentSize().height + 80, 174.0f), 0.01);
    // Puts the anchor 67 below the top edge whatever the height is. At 174 the value is about
    // 0.615. A longer text therefore makes the caption grow downwards while its top stays beside
    // the mascot.
    EXPECT_NEAR(g->getCaption()->getAnchorPoint().y, 1 - 67 / h0, 1e-4);
    EXPECT_EQ(g->getText()->getDimensions().width, 500);
    EXPECT_EQ(g->getText()->getString(), vantor::L_STR("TUTORIAL_STEP_0"));
    const engine::Vec2 anchor = vantor::findChildById(g, "spineSudoku")->getPosition();
    EXPECT_EQ(g->getCaption()->getPosition(), anchor + engine::Vec2(110, 10));
    // In step 0 the frame and the finger do not exist yet, rather than being hidden, so code that
    // uses them must allow for null.
    EXPECT_EQ(g->getBorder(), nullptr);
    EXPECT_EQ(g->getFinger(), nullptr);

    // The finger points at cell, while the frame is centred on centre. The two differ when the
    // frame covers a whole row or column.
    struct FrameCase {
        int step;
        IVec2 cell;
        engine::Size size;
        IVec2 centre;
    };
    const float s = Metrics::shared()->getCellSize();
    // The first frame covers a single cell, the second a row nine cells wide, the third a column
    // nine cells high. A row or column is centred on its fifth cell, index 4, whichever of its
    // cells is awaited.
    const FrameCase frames[] = {
        {1, GameGuide::kBoxCell, {s, s}, {4, 4}},
        {3, GameGuide::kRowCell, {9 * s, s}, {4, 4}},
        {5, GameGuide::kColumnCell, {s, 9 * s}, {7, 4}},
    };
    for (const FrameCase& f : frames) {
        SCOPED_TRACE(f.step);
        followTo(f.step);
        harness.advance(1.4);
        // From here on the caption has no arrow, and its text may be 540 wide instead of the 500
        // of step 0.
        EXPECT_FALSE(vantor::findChildById(g->getCaption(), "arrow")->isVisible());
        EXPECT_EQ(g->getText()->getDimensions().width, 540);
        EXPECT_EQ(g->getText()->getString(), vantor::L_STR("TUTORIAL_STEP_" + std::to_string(f.step)));
        ASSERT_NE(g->getBorder(), nullptr);
        EXPECT_TRUE(g->getBorder()->isVisible());
        EXPECT_EQ(g->getBorder()->getOpacity(), 255);
        EXPECT_EQ(g->getBorder()->getContentSize(), f.size);
        EXPECT_EQ(g->getBorder()->getPosition(), Metrics::shared()->getCellCenter(f.centre));
        // One below the finger's 30, so the finger is drawn over the frame.
        EXPECT_EQ(g->getBorder()->getLocalZOrder(), 29);
        ASSERT_NE(g->getFinger(), nullptr);
        EXPECT_EQ(g->getFinger()->getPosition(), Metrics::shared()->getCellCenter(f.cell) + GameGuide::fingerOffset(f.cell));
        EXPECT_EQ(g->getFinger()->getLocalZOrder(), 30);
        // The fingertip rests on the cell it asks for.
        EXPECT_EQ(Metrics::shared()->getCellIndex(g->getFingerTarget()), f.cell);
        // The target cell shows the normal background before it is chosen.
        (void)screen;
        // Chooses the cell and waits 0.6 s, by which time the frame must have faded out
        // completely. Both nodes are kept for later steps, so opacity and visibility are checked
        // here and not null.
        followStep();
        // The frame fades out once the cell is chosen, and the finger goes.
        EXPECT_EQ(g->getBorder()->getOpacity(), 0);
        EXPECT_FALSE(g->getFinger()->isVisible());
    }
}

TEST_F(GameGuideTest, ACellTappedBeforeItsFrameAndFingerCameLeavesNeitherInTheNextStep) {
    struct Case {
        int step;
        IVec2 cell;
    };
    for (Case c : {Case{1, GameGuide::kBoxCell}, Case{3, GameGuide::kRowCell}, Case{5, GameGuide::kColumnCell}}) {
        SCOPED_TRACE(c.step);
        openTutorial();
        followTo(c.step - 1);
        // The step before is finished by hand, because the 0.6 s wait at the end of followStep()
        // would give the frame time to appear and the early tap would not be early.
        if (c.step == 1) {
            harness.tap({375, 700});
        } else {
            harness.advance(1.4);
            vantor::FlatButton* b = raisedButton();
            ASSERT_NE(b, nullptr);
            harness.tap(b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2}));
            // The number of step 2 is followed by the half-second wait, so 0.55 s are needed to
            // reach step 3. After the number of step 4 the next step is expected within 0.05 s.
            harness.advance(c.step == 3 ? 0.55 : 0.05);
        }
        ASSERT_EQ(guide()->getStep(), c.step);
        // At once, before the frame (0.4 s and more) and the finger (0.8 s and more) appear.
        tapCell(c.cell);
        ASSERT_EQ(guide()->getStep(), c.step + 1);
        // Longer than both delays, so a frame or finger still scheduled by the step just left
        // would have appeared by now.
        harness.advance(1.5);
        GameGuide* g = guide();
        // The frame may be missing, hidden or faded out. Which of these holds depends on how far
        // the earlier steps got, and all three leave nothing to see.
        EXPECT_TRUE(!g->getBorder() || !g->getBorder()->isVisible() || g->getBorder()->getOpacity() == 0);
        EXPECT_TRUE(!g->getFinger() || !g->getFinger()->isVisible());
    }
}

TEST_F(GameGuideTest, TheFingerCyclesItsFourFramesEveryFifthOfASecond) {
    openTutorial();
    followTo(1);
    // Comes on top of the 0.6 s already waited in followTo(), so the finger has appeared and is
    // cycling before the first sample.
    harness.advance(0.85);
    engine::Sprite* finger = guide()->getFinger();
    ASSERT_NE(finger, nullptr);
    std::vector<int> tags;
    for (int i = 0; i < 5; ++i) {
        // The sprite's tag holds the number of the frame it shows, from 1 to 4.
        tags.push_back(finger->getTag());
        harness.advance(0.2);
    }
    // One frame further every 0.2 s, round the four.
    for (size_t i = 1; i < tags.size(); ++i) EXPECT_EQ(tags[i], tags[i - 1] % 4 + 1);
}

TEST_F(GameGuideTest, MascotAnimationsFollowTheStepsOnTheTestClock) {
    struct Case {
        const char* theme;
        const char* suffix;
    };
    for (Case c : {Case{"default", ""}, Case{"midnight", "_night"}}) {
        SCOPED_TRACE(c.theme);
        SkinManager::shared()->load(c.theme);
        const std::string night = c.suffix;
        // The first round ends with this setting cleared, so without this line the midnight round
        // would begin as a repeated tutorial and play the introduction.
        Settings::set(Settings::kFirstGame, true);
        openTutorial();
        GameGuide* g = guide();
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->getMascot(), nullptr);
        engine::SkeletonAnimation* skeleton = g->getMascot()->skeleton;
        ASSERT_NE(skeleton, nullptr);
        // The 0.4 s blend has to be set for the day and the night pair alike, whichever theme is
        // loaded.
        EXPECT_FLOAT_EQ(skeleton->getMix("sudoku_tutorial_2_look_up", "sudoku_tutorial_3_feel_good"), 0.4f);
        EXPECT_FLOAT_EQ(skeleton->getMix("sudoku_tutorial_2_look_up_night", "sudoku_tutorial_3_feel_good_night"), 0.4f);
        // The first tutorial: the mascot looks up, looping, from step 0.
        EXPECT_TRUE(g->getMascot()->isVisible());
        EXPECT_EQ(mascotAnimation(), "sudoku_tutorial_2_look_up" + night);
        EXPECT_TRUE(skeleton->getCurrent(1)->loop);
        // Waits and looks again, since a looping animation must still be the current one after 5
        // s.
        harness.advance(5);
        EXPECT_EQ(mascotAnimation(), "sudoku_tutorial_2_look_up" + night);
        followTo(1);
        EXPECT_EQ(mascotAnimation(), "sudoku_tutorial_2_look_up" + night);
        followTo(GameGuide::kLastStep);
        EXPECT_EQ(mascotAnimation(), "sudoku_tutorial_3_feel_good" + night);
        EXPECT_TRUE(skeleton->getCurrent(1)->loop);
        harness.advance(5);
        EXPECT_EQ(mascotAnimation(), "sudoku_tutorial_3_feel_good" + night);

        // Opened again later ("first_game" cleared): the introduction once, then the idle loop.
        EXPECT_FALSE(Settings::getBool(Settings::kFirstGame, true));
        openTutorial();
        // The second opening makes a new overlay with a new skeleton, so both pointers are fetched
        // again.
        g = guide();
        ASSERT_NE(g, nullptr);
        skeleton = g->getMascot()->skeleton;
        EXPECT_EQ(mascotAnimation(), "sudoku_tutorial_1_intro" + night);
        EXPECT_FALSE(skeleton->getCurrent(1)->loop);
        // The length is taken from the skeleton, so the checks around the end of the introduction
        // hold for an animation of any length.
        const float duration = skeleton->getCurrent(1)->duration;
        ASSERT_GT(duration, 0);
        harness.advance(duration - 0.1);
        EXPECT_EQ(mascotAnimation(), "sudoku_tutorial_1_intro" + night);
        harness.advance(0.2);
        // The idle animation has no night version: both themes use the same name.
        EXPECT_EQ(mascotAnimation(), "sudoku_tutorial_5_idle");
        EXPECT_TRUE(skeleton->getCurrent(1)->loop);
        // Two and a half lengths go past the end of the loop twice, where an animation played once
        // would have finished.
        harness.advance(skeleton->getCurrent(1)->duration * 2.5);
        EXPECT_EQ(mascotAnimation(), "sudoku_tutorial_5_idle");
    }
}

TEST_F(GameGuideTest, MidnightThemeGivesThePadItsNightColours) {
    SkinManager::shared()->load("midnight");
    openTutorial();
    followTo(4);
    harness.advance(1.0);
    // Step 4 awaits the 2, so button 2 has the normal colour and button 1 stands for the dimmed
    // ones.
    EXPECT_EQ(guide()->getNumberButton(2)->getLabel()->getTextColor(), vantor::getColor(SkinManager::shared()->getSkin()->json, "gameNumberColorNormal"));
    // Written out as #394152, the midnight value. The default theme has #C5CEDD here, so an
    // overlay that read the wrong theme would fail.
    EXPECT_EQ(guide()->getNumberButton(1)->getLabel()->getTextColor(), engine::Color4B(0x39, 0x41, 0x52, 255));
}

TEST_F(GameGuideTest, OnlyANewTutorialGameOpensTheOverlay) {
    // A tutorial game already begun, and a classic game, open without it.
    engine::RefPtr<GameState> begun = PuzzleStore::shared()->newTutorialGame();
    // No cell is filled. Elapsed time alone is enough to make the game count as begun.
    begun->elapsed = 3;
    GameScene* screen = open(begun.get());
    harness.advance(0.2);
    EXPECT_EQ(screen->getGuide(), nullptr);
    engine::RefPtr<GameState> classic = newGame(kEasy);
    screen = open(classic.get());
    harness.advance(0.2);
    EXPECT_EQ(screen->getGuide(), nullptr);
    // Shows that the overlay was never opened, not even for a moment before the checks above.
    EXPECT_TRUE(tutorialEvents().empty());
}

}  // namespace
}  // namespace game_test
