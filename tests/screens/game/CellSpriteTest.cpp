// The cell view: its making, digits, tints, notes and dots, the hint highlight that lifts a cell
// out of its batch, the previews and the animations, all in the colours of a fixture theme.
#include "screens/game/CellSprite.h"

#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "framework/AttributeValues.h"
#include "framework/NodeHelpers.h"
#include "screens/shell/SkinManager.h"
#include "tests/screens/ScreensTestSupport.h"

namespace {

using C = CellSprite;

// Drives one cell view placed directly on a headless scene and compares what it shows with the
// loaded fixture theme. Expected colours come from the skin, either from its typed fields or by
// key from its JSON, so the tests hold for whatever colours the fixture theme generates. Digits,
// notes, dots and tints are checked right after a call, while animations are checked by advancing
// the harness clock. The highlight test also builds a sprite batch and a layer to move a cell
// between, and the source of that layer is shared by the whole class.
class CellSpriteTest : public screens_tests::ThemeTest {
protected:
    // The order matters: loading the theme brings in the sheet with cell_white.png, without which
    // no cell can be made, and the scene must exist to be the cell's parent.
    CellSpriteTest() {
        SkinManager::shared()->load("default");
        scene = harness.runScene();
        cell = vantor::make<CellSprite>(scene, skin());
    }
    // The source is static and may hold a lambda that captured a node of the finished test; left
    // in place, it would hand that node to the next one.
    ~CellSpriteTest() override { CellSprite::setHighlightLayerSource(nullptr); }
    static Skin* skin() { return SkinManager::shared()->getSkin(); }
    // Reads a colour by its key in the theme JSON, for the colours that these tests do not take
    // from a typed field of the skin.
    static engine::Color4B named(const char* key) { return vantor::getColor(skin()->json, key); }
    engine::Label* digit() const { return cell->getDigitLabel(); }
    // The visible note digits, in order.
    std::vector<int> shownNotes() const {
        std::vector<int> out;
        for (int d = 1; d <= 9; ++d)
            if (engine::Label* n = cell->getNoteLabel(d); n && n->isVisible()) out.push_back(d);
        return out;
    }
    // Counts the dots that exist, visible or not, so a result of 0 means they were removed and not
    // just hidden.
    int dotCount() const {
        int n = 0;
        for (int d = 1; d <= 9; ++d) n += cell->getNoteDot(d) != nullptr;
        return n;
    }

    engine::Scene* scene = nullptr;
    CellSprite* cell = nullptr;
};

TEST_F(CellSpriteTest, InitNeedsTheCellFrame) {
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getContentSize(), engine::Size(80, 80));
    EXPECT_EQ(cell->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    ASSERT_NE(digit(), nullptr);
    EXPECT_FALSE(digit()->isVisible());
    // The middle of the 80 x 80 frame.
    EXPECT_EQ(digit()->getPosition(), engine::Vec2(40, 40));
    EXPECT_EQ(digit()->getTTFConfig().fontFilePath, "fonts/Roboto-Light.ttf");
    EXPECT_EQ(digit()->getTTFConfig().fontSize, 62);
    // Comes last because it takes the frames away: the same call that worked in the constructor
    // must now return null and log the missing frame.
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    EXPECT_EQ(vantor::make<CellSprite>(scene, skin()), nullptr);
    EXPECT_TRUE(logs.contains("cell_white.png is not loaded"));
}

TEST_F(CellSpriteTest, DigitsInTheirColours) {
    cell->setFix(7);
    EXPECT_EQ(digit()->getString(), "7");
    EXPECT_TRUE(digit()->isVisible());
    EXPECT_EQ(digit()->getTextColor(), skin()->cellTxtColorFix);
    cell->setNumber(4);
    EXPECT_EQ(digit()->getString(), "4");
    EXPECT_EQ(digit()->getTextColor(), skin()->cellTxtColorFill);
    cell->setError(true);
    EXPECT_EQ(digit()->getTextColor(), skin()->cellTxtColorError);
    // The error colour covers the cell's own one for a time; taking it off brings back the fill
    // colour, since the digit was last set by setNumber and not by setFix.
    cell->setError(false);
    EXPECT_EQ(digit()->getTextColor(), skin()->cellTxtColorFill);
    // The styles are kept as plain numbers so that the last row can hold 9, which matches none of
    // the named styles and gets the fixed-digit colour.
    const struct {
        int style;
        engine::Color4B color;
    } labels[] = {{C::kLabelFix, skin()->cellTxtColorFix},     {C::kLabelFill, skin()->cellTxtColorFill},
                  {C::kLabelFill2, skin()->cellTxtColorFill},  {C::kLabelError, skin()->cellTxtColorError},
                  {C::kLabelHint, named("hintHighlightLabelColor")}, {9, skin()->cellTxtColorFix}};
    for (const auto& l : labels) EXPECT_EQ(cell->getLabelColor(C::LabelStyle(l.style)), l.color) << l.style;
}

TEST_F(CellSpriteTest, ZeroHidesTheDigitAndKeepsNotesAnotherDigitRemovesThem) {
    cell->showNotes({2, 5}, 0);
    // Zero stands for an empty cell, which may carry notes, so they stay. A real digit takes their
    // place and removes the labels altogether, as the child count below shows.
    cell->setNumber(0);
    EXPECT_FALSE(digit()->isVisible());
    EXPECT_EQ(shownNotes(), (std::vector<int>{2, 5}));
    cell->setNumber(5);
    EXPECT_TRUE(digit()->isVisible());
    EXPECT_EQ(cell->getNoteLabel(2), nullptr);
    EXPECT_EQ(cell->getChildrenCount(), 1u);  // the digit alone
}

TEST_F(CellSpriteTest, BackgroundStylesTintTheCell) {
    const struct {
        int style;
        engine::Color3B color;
    } cases[] = {{C::kBgNormal, skin()->cellBgColorNormal},
                 {C::kBgSelected, skin()->cellBgColorSelected},
                 {C::kBgSecSelected, skin()->cellBgColorSecSelected},
                 {C::kBgNumSelected, skin()->cellBgColorNumSelected},
                 {C::kBgError, skin()->cellBgColorError}};
    for (const auto& c : cases) {
        cell->setBackground(C::BgStyle(c.style));
        EXPECT_EQ(cell->getColor(), c.color) << c.style;
    }
    // An unlisted style is expected to show the error tint, which is also the tint the loop ended
    // on. Keep kBgError last in the table, or this check may no longer hold.
    cell->setBackground(C::BgStyle(7));
    EXPECT_EQ(cell->getColor(), skin()->cellBgColorError);
}

TEST_F(CellSpriteTest, NotesSitInTheirThirdsPlainOrBold) {
    // The second argument is the digit to draw bold; 0, as used in other tests, makes none bold.
    cell->showNotes({1, 5, 9}, 5);
    EXPECT_EQ(shownNotes(), (std::vector<int>{1, 5, 9}));
    // Columns lie at x = 16, 40 and 64 and rows at the same heights counted from the bottom, so 1
    // is at the upper left and 9 at the lower right, as on a keypad.
    EXPECT_EQ(cell->getNoteLabel(1)->getPosition(), engine::Vec2(16, 64));
    EXPECT_EQ(cell->getNoteLabel(5)->getPosition(), engine::Vec2(40, 40));
    EXPECT_EQ(cell->getNoteLabel(9)->getPosition(), engine::Vec2(64, 16));
    EXPECT_EQ(cell->getNoteLabel(1)->getLocalZOrder(), 1);
    EXPECT_EQ(cell->getNoteLabel(1)->getTTFConfig().fontFilePath, "fonts/Roboto-Light.ttf");
    EXPECT_EQ(cell->getNoteLabel(1)->getTTFConfig().fontSize, 24);
    EXPECT_EQ(cell->getNoteLabel(1)->getTextColor(), skin()->cellTxtColorNote);
    EXPECT_EQ(cell->getNoteLabel(5)->getTTFConfig().fontFilePath, "fonts/Roboto-Regular.ttf");
    EXPECT_EQ(cell->getNoteLabel(5)->getTextColor(), skin()->cellTxtColorNoteHigh);
    // A redraw reuses the labels, hides dropped notes and takes the new bold note.
    engine::Label* five = cell->getNoteLabel(5);
    cell->showNotes({5, 9}, 9);
    EXPECT_EQ(shownNotes(), (std::vector<int>{5, 9}));
    // Comparing pointers shows that the label was restyled and not made again.
    EXPECT_EQ(cell->getNoteLabel(5), five);
    EXPECT_EQ(five->getTTFConfig().fontFilePath, "fonts/Roboto-Light.ttf");
    EXPECT_EQ(five->getTextColor(), skin()->cellTxtColorNote);
    EXPECT_EQ(cell->getNoteLabel(9)->getTTFConfig().fontFilePath, "fonts/Roboto-Regular.ttf");
    cell->clear();
    EXPECT_FALSE(digit()->isVisible());
    // Clearing removes the note labels, while a redraw with fewer notes only hides those left out.
    EXPECT_EQ(cell->getNoteLabel(5), nullptr);
}

TEST_F(CellSpriteTest, NoteStylesColourNotesAndDots) {
    const struct {
        // Plain numbers again, so that the last row can try the unlisted style 8: it gets the
        // ordinary note colour but a yellow dot. Green has no dot colour of its own either and
        // shares the yellow one.
        int style;
        engine::Color4B note;
        const char* dot;  // null: no dot
    } cases[] = {
        {C::kNoteNormal, skin()->cellTxtColorNote, nullptr},
        {C::kNoteBlue, named("hintHighlightNoteColor"), "hintNoteBgColorBlue"},
        {C::kNoteYellow, named("hintYellowNoteColor"), "hintNoteBgColorYellow"},
        {C::kNoteGreen, named("hintGreenNoteColor"), "hintNoteBgColorYellow"},
        {C::kNoteRed, named("hintHighlightNoteColor"), "hintNoteBgColorRed"},
        {C::kNoteError, skin()->cellTxtColorError, nullptr},
        {8, skin()->cellTxtColorNote, "hintNoteBgColorYellow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Each case starts without notes; otherwise a dot left by the case before could pass for
        // this one's.
        cell->clearNotes();
        cell->setNoteStyle(4, C::NoteStyle(c.style), false);
        EXPECT_EQ(cell->getNoteLabel(4)->getTextColor(), c.note);
        EXPECT_EQ(cell->getNoteFgColor(C::NoteStyle(c.style)), c.note);
        engine::Sprite* dot = cell->getNoteDot(4);
        if (!c.dot) {
            EXPECT_EQ(dot, nullptr);
            continue;
        }
        ASSERT_NE(dot, nullptr);
        // A sprite tint has no alpha, so just the red, green and blue of the theme colour are
        // compared.
        EXPECT_EQ(dot->getColor(), named(c.dot).rgb());
        EXPECT_EQ(dot->getPosition(), cell->getNoteLabel(4)->getPosition());
        // The dot must lie under its digit, or it would cover it.
        EXPECT_LT(dot->getLocalZOrder(), cell->getNoteLabel(4)->getLocalZOrder());
    }
}

TEST_F(CellSpriteTest, APlainNoteStyleClearsEveryDotAndADigitBlocksStyling) {
    // Styling a note that is not there creates it, here in bold because of the last argument.
    cell->setNoteStyle(3, C::kNoteBlue, true);
    EXPECT_EQ(cell->getNoteLabel(3)->getTTFConfig().fontFilePath, "fonts/Roboto-Regular.ttf");
    EXPECT_EQ(dotCount(), 1);
    // The plain style is given to 7, yet the dot of 3 goes too: a plain style clears the dots of
    // the whole cell, not just of its own note.
    cell->setNoteStyle(7, C::kNoteNormal, false);
    EXPECT_EQ(dotCount(), 0);
    EXPECT_FALSE(cell->hasNoteDots());
    EXPECT_EQ(shownNotes(), (std::vector<int>{3, 7}));
    cell->setFix(2);
    // With a digit shown the call must do nothing, or notes would be drawn over the number.
    cell->setNoteStyle(5, C::kNoteRed, false);
    EXPECT_EQ(cell->getNoteLabel(5), nullptr);
    EXPECT_EQ(dotCount(), 0);
}

TEST_F(CellSpriteTest, HighlightingSeveralNotesAndClearingIt) {
    cell->highlightNotes({1}, C::kNoteBlue);  // no notes yet: nothing
    EXPECT_EQ(dotCount(), 0);
    cell->showNotes({1, 2, 3}, 0);
    // Note 8 is not shown, so it is passed over and not created, unlike with setNoteStyle: three
    // digits asked for, two dots made.
    cell->highlightNotes({2, 3, 8}, C::kNoteRed);
    EXPECT_EQ(dotCount(), 2);
    EXPECT_EQ(cell->getNoteDot(2)->getColor(), named("hintNoteBgColorRed").rgb());
    EXPECT_EQ(cell->getNoteLabel(3)->getTextColor(), named("hintHighlightNoteColor"));
    EXPECT_EQ(cell->getNoteLabel(1)->getTextColor(), skin()->cellTxtColorNote);
    // This takes away the dots and also restores the note colours. The clearNoteBg call further
    // down removes the dots alone, so the yellow text stays.
    cell->clearNoteHighlight();
    EXPECT_EQ(dotCount(), 0);
    EXPECT_EQ(cell->getNoteLabel(3)->getTextColor(), skin()->cellTxtColorNote);
    cell->highlightNotes({1}, C::kNoteNormal);  // style 0 colours without dots
    EXPECT_EQ(dotCount(), 0);
    cell->setNoteStyle(1, C::kNoteYellow, false);
    cell->clearNoteBg();
    EXPECT_EQ(dotCount(), 0);
    EXPECT_EQ(cell->getNoteLabel(1)->getTextColor(), named("hintYellowNoteColor"));
}

TEST_F(CellSpriteTest, HighlightLiftsACellOutOfItsBatchAndBack) {
    auto* batch = engine::SpriteBatchNode::createWithTexture(cell->getTexture(), 81);
    // The batch is shifted so that its coordinates differ from those of the scene. Without the
    // shift, a lift that forgot to convert the position would go unnoticed.
    batch->setPosition(100, 0);
    scene->addChild(batch);
    engine::Node* content = engine::Node::create();
    scene->addChild(content);
    CellSprite* boardCell = vantor::make<CellSprite>(batch, skin());
    boardCell->setPosition(40, 40);
    // No game screen: the cell stays in its batch at its own z-order.
    boardCell->setHighlightStyle(C::kHighlightNormal);
    EXPECT_EQ(boardCell->getParent(), batch);
    EXPECT_EQ(boardCell->getLocalZOrder(), 0);
    boardCell->setHighlightStyle(C::kHighlightNone);
    // From here on there is a layer to lift into; the same kind of call left the cell in its batch
    // before.
    CellSprite::setHighlightLayerSource([content] { return content; });
    boardCell->setNumber(6);
    boardCell->setHighlightStyle(C::kHighlightGreen);
    EXPECT_EQ(boardCell->getParent(), content);
    // 40 inside the batch plus the batch's own 100: the cell keeps its place on screen while its
    // parent changes.
    EXPECT_EQ(boardCell->getPosition(), engine::Vec2(140, 40));
    EXPECT_EQ(boardCell->getLocalZOrder(), 20);
    EXPECT_EQ(boardCell->getColor(), named("hintCellBgGreen").rgb());
    EXPECT_EQ(boardCell->getDigitLabel()->getTextColor(), named("hintHighlightLabelColor"));
    EXPECT_EQ(boardCell->getHighlightStyle(), C::kHighlightGreen);
    boardCell->setHighlightStyle(C::kHighlightNone);
    EXPECT_EQ(boardCell->getParent(), batch);
    // The way back converts the position again, so repeated highlights do not make the cell drift.
    EXPECT_EQ(boardCell->getPosition(), engine::Vec2(40, 40));
    EXPECT_EQ(boardCell->getLocalZOrder(), 0);
    EXPECT_EQ(boardCell->getColor(), named("hintCellBgGreen").rgb());  // the game screen repaints it
    // Outside a batch the cell only rises.
    cell->setHighlightStyle(C::kHighlightWhite);
    EXPECT_EQ(cell->getParent(), scene);
    EXPECT_EQ(cell->getLocalZOrder(), 20);
    EXPECT_EQ(cell->getColor(), named("hintCellBgWhite").rgb());
}

TEST_F(CellSpriteTest, GreenHighlightColoursExistingNotes) {
    cell->showNotes({2, 6}, 0);
    cell->setHighlightStyle(C::kHighlightGreen);
    EXPECT_EQ(cell->getNoteLabel(2)->getTextColor(), named("hintGreenNoteColor"));
    EXPECT_EQ(cell->getNoteLabel(6)->getTextColor(), named("hintGreenNoteColor"));
    // The same style again changes nothing.
    cell->getNoteLabel(2)->setTextColor(skin()->cellTxtColorNote);
    // The text colour was just changed by hand as a marker. If the repeated style were applied
    // again, the note would turn green and the marker would be lost.
    cell->setHighlightStyle(C::kHighlightGreen);
    EXPECT_EQ(cell->getNoteLabel(2)->getTextColor(), skin()->cellTxtColorNote);
}

TEST_F(CellSpriteTest, PrefillPulsesUntilClearedAndANumberResetsTheScale) {
    cell->showNotes({1}, 0);
    // The preview uses the digit label itself, in the fill colour, and drops the notes as a real
    // number would.
    cell->prefill(3);
    EXPECT_EQ(digit()->getString(), "3");
    EXPECT_EQ(digit()->getTextColor(), skin()->cellTxtColorFill);
    EXPECT_EQ(cell->getNoteLabel(1), nullptr);
    // The pulse shrinks to 0.8 in the first 0.3 s and grows to 1.2 in the next; the tolerance
    // allows for whole frames.
    harness.advance(0.3);
    EXPECT_NEAR(digit()->getScale(), 0.8f, 0.02f);
    harness.advance(0.3);
    EXPECT_NEAR(digit()->getScale(), 1.2f, 0.02f);
    // Moves the pulse on from its peak so that it is stopped partway. Clearing ends the action but
    // leaves the odd scale, and it is the next setNumber that must put it back to 1, or the digit
    // would stay at the wrong size.
    harness.advance(0.1);
    cell->clearPrefillNumber();
    EXPECT_FALSE(digit()->isVisible());
    EXPECT_EQ(digit()->getNumberOfRunningActions(), 0u);
    EXPECT_NE(digit()->getScale(), 1.0f);
    cell->setNumber(3);
    EXPECT_TRUE(digit()->isVisible());
    EXPECT_EQ(digit()->getScale(), 1.0f);
}

TEST_F(CellSpriteTest, PrefilledNotesShowYellowAndRedDots) {
    cell->showNotes({1, 2, 9}, 0);
    // The first list gets yellow dots and the second red ones. Note 1 is in neither and
    // disappears, while 4 was not there before and is added.
    cell->prefillNotes({2, 4}, {9});
    EXPECT_EQ(shownNotes(), (std::vector<int>{2, 4, 9}));
    EXPECT_EQ(cell->getNoteDot(2)->getColor(), named("hintNoteBgColorYellow").rgb());
    EXPECT_EQ(cell->getNoteLabel(4)->getTextColor(), named("hintYellowNoteColor"));
    EXPECT_EQ(cell->getNoteDot(9)->getColor(), named("hintNoteBgColorRed").rgb());
    EXPECT_EQ(cell->getNoteLabel(9)->getTextColor(), named("hintHighlightNoteColor"));
    EXPECT_EQ(dotCount(), 3);
}

TEST_F(CellSpriteTest, EnterAnimationFadesFromTheEnterColourBackToTheTint) {
    cell->setBackground(C::kBgSelected);
    cell->setFix(8);
    // The digit vanishes and the enter colour appears at once, but the fade waits for the given
    // 0.5 s: at 0.45 s the digit is still invisible, and by 0.95 s both digit and tint are
    // finished.
    cell->showInitAnimation(0.5f);
    EXPECT_EQ(digit()->getOpacity(), 0);
    EXPECT_EQ(cell->getColor(), named("cellBgColorEnterAnim").rgb());
    harness.advance(0.45);
    EXPECT_EQ(digit()->getOpacity(), 0);
    harness.advance(0.5);
    EXPECT_EQ(cell->getColor(), skin()->cellBgColorSelected);
    EXPECT_EQ(digit()->getOpacity(), 255);
}

TEST_F(CellSpriteTest, FillFlashReturnsToTheTintItFound) {
    cell->setBackground(C::kBgNumSelected);
    cell->showFillAnimation(0.1f);
    // Close to the peak of the flash but not exactly on it, because time moves in frames; hence
    // the margin of 8 per channel.
    harness.advance(0.22);
    const engine::Color3B flash = named("cellBgColorFillAnim").rgb(), shown = cell->getColor();
    EXPECT_NEAR(shown.r, flash.r, 8);
    EXPECT_NEAR(shown.g, flash.g, 8);
    EXPECT_NEAR(shown.b, flash.b, 8);
    // The flash noted the tint when it started and puts that one back, so a background set while
    // it runs is lost. Code that repaints cells has to wait until it is over.
    cell->setBackground(C::kBgNormal);  // overwritten by the flash's end
    harness.advance(0.2);
    EXPECT_EQ(cell->getColor(), skin()->cellBgColorNumSelected);
}

TEST_F(CellSpriteTest, FocusRippleRunsOnTheSceneAndRemovesItself) {
    cell->setPosition(200, 300);
    const size_t before = scene->getChildrenCount();
    cell->showFocusAnimation();
    ASSERT_EQ(scene->getChildrenCount(), before + 1);
    // The ripple was added last, so it is the last child; the count asserted above makes sure
    // there is one.
    engine::Node* ripple = scene->getChildren().back();
    EXPECT_EQ(ripple->getPosition(), engine::Vec2(200, 300));
    EXPECT_EQ(ripple->getScale(), 0.85f);
    EXPECT_EQ(ripple->getOpacity(), 204);
    harness.advance(5.0 / 60);  // nearly through the first 0.09 s
    // 5/60 s is about 0.93 of 0.09 s. A steady run from 0.85 to 1 is then at 0.989, and one from
    // 204 to 255 at about 251, which fits both checks.
    EXPECT_NEAR(ripple->getScale(), 0.99f, 0.01f);
    EXPECT_GT(ripple->getOpacity(), 245);
    harness.advance(0.3);
    EXPECT_EQ(scene->getChildrenCount(), before);
}

// These helpers are static and only put names together, so the test needs neither a scene nor a
// theme.
TEST(CellSpriteResources, DigitPictureNames) {
    EXPECT_EQ(CellSprite::getNoteRes(3, true), "num/note_bold_3.png");
    EXPECT_EQ(CellSprite::getNoteRes(7, false), "num/note_nor_7.png");
    EXPECT_EQ(CellSprite::getLabelRes(9), "num/label_9.png");
}

}  // namespace
