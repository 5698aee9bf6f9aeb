// The hint walkthroughs on a running game screen: for each technique a board taken from a real
// solve of the shipped level files, paged forward and back without touching the game, then
// applied; the credit, the dialog's pages and texts, the back key, and a hint that cannot start.
#include <algorithm>

#include "engine/platform/KeyValueStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/RichText.h"
#include "framework/Format.h"
#include "framework/Strings.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"
#include "screens/game/HintWalkthroughs.h"
#include "screens/game/SmartHintDialog.h"
#include "tests/screens/game/GameSceneTestSupport.h"
#include "tests/support/HintBoards.h"

namespace game_test {
namespace {

// What a hint does to the game when applied, on the model alone: the expectation the screen's
// commit is checked against, written apart from the game's own code.
void applyOnModel(GameState* state, const SmartHint* hint) {
    const DigitSet digits(hint->digits);
    // The expectation has four shapes: fill in missing notes, clean the notes of a unit, strike
    // digits along a line or in a box, and, for the remaining types, write one number into one
    // cell.
    switch (hint->type) {
        case SmartHint::kFillAllNotes:
            for (int i = 0; i < kCellCount; ++i)
                if (!state->isNotesFilled(cellAt(i))) state->fillNotes(cellAt(i));
            break;
        case SmartHint::kHiddenPairs:
            for (int i = 0; i < kCellCount; ++i) {
                const IVec2 c = cellAt(i), t = hint->target;
                // A box is found by whole division: cell (4, 7) lies in box (1, 2). A group type
                // that is neither column nor row is taken as a box.
                const bool inUnit = hint->groupType == SmartHint::kColumn ? c.x == t.x
                                    : hint->groupType == SmartHint::kRow  ? c.y == t.y
                                                                          : (c.x / 3 == t.x / 3 && c.y / 3 == t.y / 3);
                const DigitSet notes = state->getNotes(c);
                if (inUnit && !notes.empty() && (notes.mask() & ~digits.mask())) state->removeNotes(c, digits);
            }
            break;
        case SmartHint::kPointingPairs: {
            // The box is given in box coordinates from 0 to 2, not in cells. at() throws if the
            // hint names no box.
            const IVec2 box = hint->boxes.at(0);
            for (int i = 0; i < kCellCount; ++i) {
                const IVec2 c = cellAt(i);
                const bool inBox = c.x / 3 == box.x && c.y / 3 == box.y;
                bool inTarget = false, inSource = false;
                // The group type says where the digits are struck. For a box, the box loses them
                // except on the hint's line. Otherwise the line loses them except inside the box:
                // with row 2 and box (1, 0), the cells x = 3 to 5 keep their notes and the other
                // six in the row lose the digits.
                if (hint->groupType == SmartHint::kBox) {
                    inTarget = inBox;
                    // A box hint names either a row or a column, and an empty column list means
                    // that the row is the one to use.
                    inSource = hint->columns.empty() ? c.y == hint->rows.at(0) : c.x == hint->columns.at(0);
                } else {
                    inTarget = hint->groupType == SmartHint::kRow ? c.y == hint->rows.at(0) : c.x == hint->columns.at(0);
                    inSource = inBox;
                }
                if (inTarget && !inSource) state->removeNotes(c, digits);
            }
            break;
        }
        default:
            // The selection moves to the target before the number is filled in. It is part of the
            // snapshot, so leaving it out would make the comparison fail even with a correct
            // number.
            state->setSelectedCell(hint->target);
            state->fill(hint->target, hint->number);
            break;
    }
}

// The title is null where it depends on the hint itself. The number of page keys is what the test
// compares with the dialog; the keys themselves appear in failure messages.
struct Technique {
    int type;
    const char* title;
    std::vector<const char*> pages;
};

// The first column has to match the type numbers of SmartHint, because it selects the board and is
// then compared with the type of the hint found on it.
const Technique kTechniques[] = {
    {0, "LAST_FREE_CELL", {"LAST_FREE_CELL_STEP1", "LAST_FREE_CELL_STEP2"}},
    {1, "LAST_REMAINING_CELL", {"LAST_REMAINING_CELL_STEP1", "LAST_REMAINING_CELL_STEP2", "LAST_REMAINING_CELL_STEP3"}},
    {2, "LAST_POSSIBLE_NUMBER", {"LAST_POSSIBLE_NUMBER_STEP1", "LAST_POSSIBLE_NUMBER_STEP2", "LAST_POSSIBLE_NUMBER_STEP3"}},
    {3, "FILL_NOTES", {"FILL_NOTES_STEP1", "FILL_NOTES_STEP2"}},
    {4, "OBVIOUS_SINGLE", {"OBVIOUS_SINGLE_STEP1", "OBVIOUS_SINGLE_STEP2"}},
    {5, "HIDDEN_SINGLE", {"HIDDEN_SINGLE_STEP1", "HIDDEN_SINGLE_STEP2", "HIDDEN_SINGLE_STEP3"}},
    {6, nullptr, {"HIDDEN_PAIRS_STEP1", "HIDDEN_PAIRS_STEP2", "HIDDEN_PAIRS_STEP3"}},
    {7, "POINTING_PAIRS", {"POINTING_PAIRS_STEP1", "POINTING_PAIRS_STEP2", "POINTING_PAIRS_STEP3"}},
    {8, "BOWMANS_BINGO",
     {"BOWMANS_BINGO_STEP1", "BOWMANS_BINGO_STEP2", "BOWMANS_BINGO_STEP3", "BOWMANS_BINGO_STEP4", "BOWMANS_BINGO_STEP5"}},
};

// Cells, notes, mistakes and the selection: what a walkthrough must leave alone until applied.
struct Snapshot {
    std::vector<int32_t> cells;
    NoteMap notes;
    int mistakes;
    IVec2 selected;
    // The defaulted comparison covers every member, so a field added to the snapshot is compared
    // without further work.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snap(const GameState* g) { return {g->cells, g->notes, g->mistakes, g->getSelectedCell()}; }

class HintWalkthroughTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The sheet has to be written before it is loaded, and after the base SetUp(). It supplies
        // the frames that the walkthrough looks up by name.
        assets.writeSheet("skin/fx_hint.plist", {{"hint/focus_frame.png", 58, 58}, {"hint/slide_dot_white.png", 12, 12}});
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("skin/fx_hint.plist");
    }

    // The walkthrough dialog on the running scene, or null.
    static SmartHintDialog* dialog() {
        // A dialog on its way out is passed over, so null can mean that it is closing and not yet
        // removed. A test that needs the closing dialog must keep its own pointer.
        for (engine::Node* child : engine::Director::shared().getRunningScene()->getChildren())
            if (auto* d = dynamic_cast<SmartHintDialog*>(child); d && !d->isExiting()) return d;
        return nullptr;
    }
    // The walkthrough layer on the board, or null.
    static SmartHintRenderer* layer(GameScene* scene) {
        // The layer is a child of the screen's content, whereas the dialog hangs directly on the
        // scene, hence the two separate searches.
        for (engine::Node* child : scene->getContent()->getChildren())
            if (auto* r = dynamic_cast<SmartHintRenderer*>(child)) return r;
        return nullptr;
    }
    // Opens the board of a technique with credits and starts its walkthrough.
    GameScene* startOn(int type) {
        // The game is a copy, so that the test does not change the board it came from. This opens
        // the screen only: the caller still has to add a credit and call onHintClick(). Null means
        // no board or no screen.
        const GameState* board = testing_support::boardOfHintType(type);
        if (!board) return nullptr;
        engine::RefPtr<GameState> game(new GameState(*board));
        // The RefPtr holds a reference of its own, so the one that came with new is given up here.
        // Without this the game would leak.
        game->release();
        GameScene* scene = open(game.get());
        if (!scene) return nullptr;
        settle();
        return scene;
    }
    bool next() { return tapNode("btn_next"); }
    bool prev() { return tapNode("btn_prev"); }
};

class EachTechnique : public HintWalkthroughTest, public testing::WithParamInterface<Technique> {};

TEST_P(EachTechnique, PagesLeaveTheGameAloneAndApplyCommitsTheHint) {
    const Technique& t = GetParam();
    GameScene* scene = startOn(t.type);
    // Which boards exist depends on the level files, so a missing one skips the technique instead
    // of failing it.
    if (!scene) GTEST_SKIP() << "no board of technique " << t.type << " in the level files searched";
    GameState* game = scene->getGame();
    // The same finder is asked before the click, so the test knows which hint to expect. This
    // relies on it giving the same answer for the same board.
    engine::RefPtr<SmartHint> hint(SmartHintFinder(game).findHint());
    ASSERT_TRUE(hint);
    ASSERT_EQ(hint->type, t.type);
    CoinManager::shared()->add(3);
    const int credits = CoinManager::shared()->getCount();
    const int hintPv = game->hintPv;
    const int usedBefore = PuzzleStore::shared()->getHintUsedCount();
    Snapshot expected = snap(game);
    // A running walkthrough leaves no cell selected, which shows as (-9, -9). That is the one
    // difference allowed between the game before the click and the game after paging.
    expected.selected = IVec2(-9, -9);

    scene->onHintClick();
    settle(0.5);
    // The credit is taken when the walkthrough starts, not on Apply. The check near the end makes
    // sure that it is not taken a second time.
    EXPECT_EQ(CoinManager::shared()->getCount(), credits - 1);
    EXPECT_EQ(game->hintPv, hintPv + 1);
    EXPECT_TRUE(scene->isHintShowing());
    SmartHintDialog* d = dialog();
    SmartHintRenderer* r = layer(scene);
    ASSERT_TRUE(d && r);
    EXPECT_EQ(r->getLocalZOrder(), 10);

    // Title and texts: one page per key, each formatted to the end (no placeholder left).
    const int pages = static_cast<int>(t.pages.size());
    ASSERT_EQ(d->getPageCount(), pages);
    // Type 6 covers three techniques, told apart by how many digits the hint holds: two for pairs,
    // three for triples, and quads for the rest.
    const char* title = t.title ? t.title : hint->digits.size() == 2 ? "HIDDEN_PAIRS"
                                          : hint->digits.size() == 3 ? "HIDDEN_TRIPLES"
                                                                      : "HIDDEN_QUADS";
    EXPECT_EQ(text("label_title"), vantor::L_STR(title));
    for (int i = 0; i < pages; ++i) {
        EXPECT_FALSE(d->getTexts()[i].empty()) << t.pages[i];
        EXPECT_EQ(d->getTexts()[i].find('%'), std::string::npos) << d->getTexts()[i];
    }

    // Forward to the last page and back to the first: the game is untouched.
    EXPECT_EQ(r->getCurrentStep(), 0);
    EXPECT_FALSE(nodeAs<engine::Node>("btn_prev")->isVisible());
    // The layer's step and the dialog's page are kept by different objects, so both are checked
    // after each tap to show that they move together.
    for (int i = 1; i < pages; ++i) {
        ASSERT_TRUE(next());
        EXPECT_EQ(r->getCurrentStep(), i);
        EXPECT_EQ(d->getCurrentPage(), i);
    }
    EXPECT_EQ(text("label_next"), vantor::L_STR("Apply"));
    // The walk back starts one below the last index, the page already showing. With three pages
    // the way is 1, 2 forward and then 1, 0 back.
    for (int i = pages - 2; i >= 0; --i) {
        ASSERT_TRUE(prev());
        EXPECT_EQ(r->getCurrentStep(), i);
    }
    EXPECT_EQ(text("label_next"), vantor::L_STR("Next"));
    EXPECT_TRUE(snap(game) == expected);

    // The back key is swallowed: the walkthrough goes on, the screen stays.
    harness.pressBack();
    settle(0.5);
    EXPECT_EQ(current(), scene);
    EXPECT_EQ(dialog(), d);
    EXPECT_EQ(layer(scene), r);

    // Forward and Apply: the game becomes what the hint does on a copy.
    engine::RefPtr<GameState> copy(new GameState(*game));
    copy->release();
    // The copy was made after paging, so it starts from the same cleared selection as the game
    // that Apply will change.
    applyOnModel(copy.get(), hint.get());
    // It takes one tap fewer than there are pages to reach the last one. The extra tap on the same
    // button after the loop is then Apply.
    for (int i = 1; i < pages; ++i) ASSERT_TRUE(next());
    ASSERT_TRUE(next());
    EXPECT_TRUE(snap(game) == snap(copy.get()));
    EXPECT_FALSE(scene->isHintShowing());
    EXPECT_EQ(layer(scene), nullptr);
    EXPECT_EQ(CoinManager::shared()->getCount(), credits - 1);
    // The count of used hints rises on Apply, unlike the credit, which went at the start.
    EXPECT_EQ(PuzzleStore::shared()->getHintUsedCount(), usedBefore + 1);
    for (CellSprite* cell : scene->getCells()) EXPECT_EQ(cell->getHighlightStyle(), CellSprite::kHighlightNone);
    settle(0.5);
    EXPECT_EQ(dialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Types, EachTechnique, testing::ValuesIn(kTechniques),
                         [](const testing::TestParamInfo<Technique>& info) { return "Type" + std::to_string(info.param.type); });

// Starts the walkthrough of a technique's board and turns to page index `page`; null when the
// level files hold no such board.
#define OPEN_ON_PAGE(type, page)                                              \
    GameScene* scene = startOn(type);                                         \
    if (!scene) GTEST_SKIP() << "no board of technique " << (type);          \
    CoinManager::shared()->add(1);                                            \
    scene->onHintClick();                                                     \
    settle(0.5);                                                              \
    SmartHintRenderer* r = layer(scene);                                      \
    ASSERT_TRUE(r && dialog());                                               \
    for (int i = 0; i < (page); ++i) dialog()->showNext();                    \
    const SmartHint* hint = r->getHint()

TEST_F(HintWalkthroughTest, LastPossibleNumberTurnsTheFirstCellOfEachOtherDigitGreen) {
    // The macro declares scene, r and hint in the test body and may leave the test by skipping it.
    // Pages count from 0, so 1 is the second page.
    OPEN_ON_PAGE(SmartHint::kLastPossibleNumber, 1);
    std::vector<int> greens;
    for (int i = 0; i < kCellCount; ++i)
        if (scene->getCells()[i]->getHighlightStyle() == CellSprite::kHighlightGreen)
            greens.push_back(scene->getGame()->cells[i]);
    // Cells are gathered in board order, so the digits must be sorted before the comparison. For
    // the number 5 the list has to be 1, 2, 3, 4, 6, 7, 8, 9; a digit with two green cells would
    // appear twice and fail.
    std::sort(greens.begin(), greens.end());
    std::vector<int> others;
    for (int d = 1; d <= 9; ++d)
        if (d != hint->number) others.push_back(d);
    EXPECT_EQ(greens, others);
}

TEST_F(HintWalkthroughTest, HiddenSingleBackFromThePreviewStopsItAndKeepsTheBlueNote) {
    OPEN_ON_PAGE(SmartHint::kHiddenSingle, 2);
    CellSprite* target = scene->getCell(hint->target);
    // The third page previews the number in the target cell. Paging back has to hide it and leave
    // the note of the page before.
    EXPECT_TRUE(target->getDigitLabel()->isVisible());
    dialog()->showPrev();
    EXPECT_FALSE(target->getDigitLabel()->isVisible());
    EXPECT_NE(target->getNoteDot(hint->number), nullptr);
}

TEST_F(HintWalkthroughTest, PointingPairsBackFromPageThreeRemovesOnlyTheRedMarks) {
    OPEN_ON_PAGE(SmartHint::kPointingPairs, 2);
    const int d = *hint->digits.begin();
    // The lambda reads the sprites at the moment it is called, so the same code gives the marks of
    // page three and, after paging back, those of page two.
    auto dotted = [&] {
        std::vector<IVec2> out;
        for (int i = 0; i < kCellCount; ++i)
            if (scene->getCells()[i]->getNoteDot(d)) out.push_back(cellAt(i));
        return out;
    };
    const std::vector<IVec2> onPage3 = dotted();
    dialog()->showPrev();
    const std::vector<IVec2> onPage2 = dotted();
    // Fewer marks than before, and each of them already present on page three: together this shows
    // that paging back took marks away and added none.
    EXPECT_LT(onPage2.size(), onPage3.size());
    for (IVec2 c : onPage2) EXPECT_NE(std::find(onPage3.begin(), onPage3.end(), c), onPage3.end());
    // What remains is the intersection's blue marks: every such cell lies in the hint's box.
    for (IVec2 c : onPage2) EXPECT_EQ(IVec2(c.x / 3, c.y / 3), hint->boxes.at(0));
}

TEST_F(HintWalkthroughTest, BowmansBingoLastPageShowsTheRealBoardWithTheTrialDigitStruck) {
    OPEN_ON_PAGE(SmartHint::kBowmansBingo, 4);
    CellSprite* target = scene->getCell(hint->target);
    EXPECT_FALSE(target->getDigitLabel()->isVisible());
    // The trial digits were drawn on the sprites alone. The model still holds 0, an empty cell, at
    // the target.
    EXPECT_EQ(scene->getGame()->cells[cellIndex(hint->target)], 0);
    EXPECT_NE(target->getNoteDot(hint->wrongNumber), nullptr);
    EXPECT_EQ(target->getNoteDot(hint->number), nullptr);
    EXPECT_EQ(target->getHighlightStyle(), CellSprite::kHighlightWhite);
}

TEST_F(HintWalkthroughTest, PadBadgesStayUnderTheDialogPanel) {
    // The hint button's round credit badge once stood above the panel's top edge, half a circle
    // showing over the panel. Every badge of the pad lies below that edge.
    OPEN_ON_PAGE(SmartHint::kObviousSingle, 0);
    (void)hint;
    settle(0.5);
    engine::Node* panel = dialog()->content;
    ASSERT_NE(panel, nullptr);
    // Both edges are taken in world coordinates, because panel and badges have different parents.
    // The y axis points up, so getMaxY() is the upper edge.
    const float top = panel->getNodeToWorldTransform().apply(engine::Rect(engine::Vec2(), panel->getContentSize())).getMaxY();
    for (const char* id : {"hint_badge", "label_hint_time", "icon_hint_time", "pencil_badge", "lebel_pencil"}) {
        engine::Node* badge = node(id);
        ASSERT_NE(badge, nullptr) << id;
        // Inside the loop this r hides the walkthrough layer that the macro declared under the
        // same name.
        const engine::Rect r = badge->getNodeToWorldTransform().apply(engine::Rect(engine::Vec2(), badge->getContentSize()));
        EXPECT_LE(r.getMaxY(), top) << id;
    }
}

TEST_F(HintWalkthroughTest, WithoutCreditTheHintAsksForTheVideoAndCostsNothing) {
    GameScene* scene = startOn(0);
    // Any board will do here, because the request is turned down for lack of credit before a
    // walkthrough begins. A fresh game therefore stands in when there is no board of type 0.
    if (!scene) scene = open(newGame());
    ASSERT_TRUE(scene);
    while (CoinManager::shared()->getCount() > 0) CoinManager::shared()->use(1);
    const int hintPv = scene->getGame()->hintPv;
    clearEvents();
    scene->onHintClick();
    EXPECT_FALSE(scene->isHintShowing());
    EXPECT_EQ(scene->getGame()->hintPv, hintPv);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(layer(scene), nullptr);
    // back() on an empty list is undefined, so the list is checked first.
    ASSERT_FALSE(actions().empty());
    EXPECT_EQ(actions().back().first, UserBehavior::kHint);
    EXPECT_EQ(actions().back().second, json({{"Ad", true}}));
}

TEST_F(HintWalkthroughTest, AHintThatCannotStartShowsNothingAndSetsNoFlag) {
    GameScene* scene = open(newGame());
    ASSERT_TRUE(scene);
    // The values lie just below the first type, just above the last one (8), and far outside the
    // range. apply() has to refuse them before it adds a layer or a dialog.
    for (int type : {-1, 9, 42}) {
        engine::RefPtr<SmartHint> hint(new SmartHint());
        hint->release();
        hint->type = type;
        EXPECT_FALSE(hint->apply(scene)) << type;
        EXPECT_EQ(layer(scene), nullptr);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_FALSE(scene->isHintShowing());
    }
}

TEST_F(HintWalkthroughTest, ApplyPressedTwiceCommitsOnce) {
    GameScene* scene = startOn(0);
    if (!scene) GTEST_SKIP() << "no board of technique 0";
    CoinManager::shared()->add(1);
    scene->onHintClick();
    settle(0.5);
    ASSERT_TRUE(next());
    const int used = PuzzleStore::shared()->getHintUsedCount();
    SmartHintDialog* d = dialog();
    ASSERT_TRUE(d);
    // The pointer is kept because dialog() no longer finds a dialog that is closing. Type 0 has
    // two pages, so the first call applies the hint and the second arrives with no time in
    // between, while the dialog is on its way out.
    d->showNext();
    d->showNext();
    EXPECT_EQ(PuzzleStore::shared()->getHintUsedCount(), used + 1);
}

TEST_F(HintWalkthroughTest, MarkupTurnsEmphasisIntoFontTagsInsideTheTextColour) {
    // The blue colour is a number on purpose: a theme value that is not a string has to give an
    // empty colour, not an error.
    const json theme = {{"hintDialogTxtColor", "#111111"}, {"hintDialogGreenTxtColor", "#00AA00"},
                        {"hintDialogBlueTxtColor", 7}};
    const std::string markup = SmartHintDialog::toMarkup("a <G>5</G> b <B>1,2</B> <G>open", theme);
    // rfind with position 0 can match at the very start alone, so this tests that the text begins
    // with the outer colour tag.
    EXPECT_EQ(markup.rfind("<font color='#111111'>", 0), 0u) << markup;
    EXPECT_NE(markup.find("color='#00AA00'>5</font>"), std::string::npos) << markup;
    EXPECT_NE(markup.find("color=''>1,2</font>"), std::string::npos) << markup;
    EXPECT_EQ(markup.substr(markup.size() - 7), "</font>");
    EXPECT_NE(engine::ui::RichText::createWithXML(SmartHintDialog::toMarkup("plain", theme)), nullptr);
}

TEST_F(HintWalkthroughTest, APageTextWhoseTranslationDoesNotFitFallsBackToEnglish) {
    // A French table whose page 2 of the last free cell wants a text where the page gives a number.
    assets.writeText("i18n/en.json", R"({"LAST_FREE_CELL_STEP2": "The missing number is %d."})");
    assets.writeText("i18n/fr.json", R"({"LAST_FREE_CELL_STEP2": "Il manque %s."})");
    // The language is set before loadStrings(), which reads the tables written above. The French
    // text wants %s where the page supplies a number, so the English sentence has to be used in
    // its place.
    engine::KeyValueStore::shared().setIntegerForKey("lang", 2);
    vantor::loadStrings();
    GameScene* scene = startOn(0);
    if (!scene) GTEST_SKIP() << "no board of technique 0";
    engine::RefPtr<SmartHint> hint(SmartHintFinder(scene->getGame()).findHint());
    ASSERT_TRUE(hint);
    CoinManager::shared()->add(1);
    scene->onHintClick();
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->getTexts().at(1), "The missing number is " + std::to_string(hint->number) + ".");
    // The language setting and the loaded strings are shared with the tests that follow, so both
    // are put back.
    engine::KeyValueStore::shared().setIntegerForKey("lang", 0);
    vantor::loadStrings();
}

}  // namespace
}  // namespace game_test
