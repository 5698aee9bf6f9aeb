// Jigsaw pieces: the place, shape, turn, flips and done-frame variant of every piece of the grids
// the events use, the frame names, a type change, and the stand-in for a missing frame.
#include "daily_events/JigsawCell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/NodeHelpers.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

// Builds single jigsaw pieces from an index, a grid size and a type, and compares their geometry
// and frames with a table written out by hand. The index and the size decide place, style, turn,
// flips and variant; the type then selects which of the shape's frames is drawn. Later tests
// change the type of an existing piece or take frames out of the shared cache before a piece is
// built, to check what is drawn instead and what is logged.
class JigsawCellTest : public shell_test::ShellTest {
protected:
    // The piece is made for the running scene, so SetUp has to run a scene before any test calls
    // this.
    JigsawCell* piece(int index, IVec2 size, JigsawCell::JigsawType type = JigsawCell::kJigsawShape) {
        return vantor::make<JigsawCell>(harness.runningScene(), index, size, type);
    }
    void SetUp() override {
        ShellTest::SetUp();
        harness.runScene();
    }
};

// One piece as the table of shapes and turns gives it.
struct Expected {
    // In the table 0 to 3 are the corners top left, bottom left, top right and bottom right, 4 to
    // 7 the top, bottom, left and right edges, and 8 the interior.
    int place;
    // 0 is a corner, 1 and 2 are the two edge shapes and 3 is the interior. Column plus row picks
    // the edge shape: an odd sum gives 1 on the top and bottom edges but 2 on the left and right
    // ones.
    int style;
    // Degrees. An interior piece turns by 90 when column plus row is odd: in the 4 x 4 grid piece
    // 5 (column 1, row 1) stays at 0 and piece 6 (column 2, row 1) turns.
    float rotation;
    // Only corners are flipped. The top right one is mirrored in an even column, as in 3 x 3, and
    // turned by 90 in an odd one, as in 2 x 2.
    bool flipX, flipY;
    // The digit at the end of a done frame's name. It does not follow from the turn alone: at 90
    // degrees an edge has '4' but an interior piece '2'.
    char variant;
};

struct Grid {
    // Columns, then rows.
    IVec2 size;
    std::vector<Expected> pieces;  // row-major from the top left
};

// The grids of the five events (2 x 2, 3 x 3, 4 x 4) and two that are not square, so every
// rule of the table is met with columns and rows of both parities.
const std::vector<Grid> kGrids = {
    {{2, 2},
     {{0, 0, 0, false, false, '1'}, {2, 0, 90, false, false, '4'},
      {1, 0, -90, false, false, '2'}, {3, 0, 180, false, false, '3'}}},
    {{3, 3},
     {{0, 0, 0, false, false, '1'}, {4, 1, 0, false, false, '1'}, {2, 0, 0, true, false, '1'},
      {6, 2, -90, false, false, '2'}, {8, 3, 0, false, false, '1'}, {7, 2, 90, false, false, '4'},
      {1, 0, 0, false, true, '3'}, {5, 1, 180, false, false, '3'}, {3, 0, 180, false, false, '3'}}},
    {{4, 4},
     {{0, 0, 0, false, false, '1'}, {4, 1, 0, false, false, '1'}, {4, 2, 0, false, false, '1'}, {2, 0, 90, false, false, '4'},
      {6, 2, -90, false, false, '2'}, {8, 3, 0, false, false, '1'}, {8, 3, 90, false, false, '2'}, {7, 1, 90, false, false, '4'},
      {6, 1, -90, false, false, '2'}, {8, 3, 90, false, false, '2'}, {8, 3, 0, false, false, '1'}, {7, 2, 90, false, false, '4'},
      {1, 0, -90, false, false, '2'}, {5, 2, 180, false, false, '3'}, {5, 1, 180, false, false, '3'}, {3, 0, 180, false, false, '3'}}},
    {{3, 2},
     {{0, 0, 0, false, false, '1'}, {4, 1, 0, false, false, '1'}, {2, 0, 0, true, false, '1'},
      {1, 0, -90, false, false, '2'}, {5, 2, 180, false, false, '3'}, {3, 0, 90, true, false, '4'}}},
    {{2, 3},
     {{0, 0, 0, false, false, '1'}, {2, 0, 90, false, false, '4'},
      {6, 2, -90, false, false, '2'}, {7, 1, 90, false, false, '4'},
      {1, 0, 0, false, true, '3'}, {3, 0, 90, true, false, '4'}}},
};

TEST_F(JigsawCellTest, EveryPieceOfEveryGridTakesItsPlaceShapeAndTurn) {
    for (const Grid& grid : kGrids) {
        // Stops on a table that does not fill its grid, since the piece index is also the index
        // into the table.
        ASSERT_EQ(int(grid.pieces.size()), grid.size.x * grid.size.y);
        for (int i = 0; i < int(grid.pieces.size()); ++i) {
            SCOPED_TRACE(std::to_string(grid.size.x) + " x " + std::to_string(grid.size.y) + " piece " + std::to_string(i));
            const Expected& e = grid.pieces[size_t(i)];
            JigsawCell* cell = piece(i, grid.size);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->getPlace(), e.place);
            EXPECT_EQ(cell->getStyle(), e.style);
            EXPECT_EQ(cell->getRotation(), e.rotation);
            EXPECT_EQ(cell->isFlippedX(), e.flipX);
            EXPECT_EQ(cell->isFlippedY(), e.flipY);
            EXPECT_EQ(cell->getVariant(), e.variant);
            // The checks above would pass without any picture, so this one makes sure that the
            // named frame was really found.
            EXPECT_FALSE(cell->isStandIn()) << cell->frameName();
        }
    }
}

TEST_F(JigsawCellTest, EveryLevelCountOfTheEventsHasAllItsFrames) {
    // Every piece of the event grids, in each of its three frames, is in the theme's sheets.
    for (IVec2 size : {IVec2(2, 2), IVec2(3, 3), IVec2(4, 4)}) {
        // 4 + 9 + 16 pieces in three types make 87 cells.
        for (int i = 0; i < size.x * size.y; ++i) {
            for (auto type : {JigsawCell::kJigsawShape, JigsawCell::kJigsawNotDone, JigsawCell::kJigsawDone}) {
                JigsawCell* cell = piece(i, size, type);
                ASSERT_NE(cell, nullptr);
                EXPECT_FALSE(cell->isStandIn()) << cell->frameName();
                // All frames share one size, so a change of type does not alter the size of a
                // piece.
                EXPECT_EQ(cell->getContentSize(), engine::Size(420, 420));
            }
        }
    }
    // Covers every cell built above at once.
    EXPECT_FALSE(logs.contains("missing"));
}

TEST_F(JigsawCellTest, PlacesOutsideTheGridAndRowsOfOne) {
    // A 2 x 2 grid has the indices 0 to 3. Index 4 still gives a piece, with corner style, no turn
    // and the variant '0' that no real place has.
    JigsawCell* cell = piece(4, IVec2(2, 2));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getPlace(), JigsawCell::kOutside);
    EXPECT_EQ(cell->getStyle(), 0);
    EXPECT_EQ(cell->getRotation(), 0);
    EXPECT_EQ(cell->getVariant(), '0');
    EXPECT_EQ(cell->findPlaceInJigsaw(-1, IVec2(2, 2)), JigsawCell::kOutside);
    // An empty grid has to be turned away before the index is divided by its number of columns,
    // which is zero here.
    EXPECT_EQ(cell->findPlaceInJigsaw(0, IVec2(0, 0)), JigsawCell::kOutside);
    // A grid of one row: the first rule that holds decides.
    EXPECT_EQ(cell->findPlaceInJigsaw(0, IVec2(3, 1)), JigsawCell::kTopLeft);
    // With one row, piece 1 lies on the top and the bottom edge alike, and the top wins. In the
    // same way the two ends count as top corners.
    EXPECT_EQ(cell->findPlaceInJigsaw(1, IVec2(3, 1)), JigsawCell::kTopEdge);
    EXPECT_EQ(cell->findPlaceInJigsaw(2, IVec2(3, 1)), JigsawCell::kTopRight);
}

TEST_F(JigsawCellTest, FrameNamesByShapeAndType) {
    // Styles count from 0 but frame names from 1, so the corner is piece 1 and the interior piece
    // 4.
    EXPECT_EQ(getJigsawRes(JigsawCell::kStyleCorner, JigsawCell::kJigsawShape), "puzzle_piece_1");
    EXPECT_EQ(getJigsawRes(JigsawCell::kStyleEdgeOdd, JigsawCell::kJigsawNotDone), "puzzle_piece_2_not_done");
    EXPECT_EQ(getJigsawRes(JigsawCell::kStyleInterior, JigsawCell::kJigsawDone), "puzzle_piece_4_done");
    // Values outside the enums give an empty name instead of one that no sheet contains.
    EXPECT_EQ(getJigsawRes(JigsawCell::JigsawStyle(4), JigsawCell::kJigsawShape), "");
    EXPECT_EQ(getJigsawRes(JigsawCell::kStyleCorner, JigsawCell::JigsawType(3)), "");
    // A won bottom-right piece of a 2 x 2 photo carries the corner's done frame of variant 3.
    EXPECT_EQ(piece(3, IVec2(2, 2), JigsawCell::kJigsawDone)->frameName(), "puzzle_piece_1_done_3.png");
    EXPECT_EQ(piece(4, IVec2(3, 3), JigsawCell::kJigsawDone)->frameName(), "puzzle_piece_4_done_1.png");
    EXPECT_EQ(piece(1, IVec2(3, 3), JigsawCell::kJigsawNotDone)->frameName(), "puzzle_piece_2_not_done.png");
    EXPECT_EQ(piece(3, IVec2(3, 3), JigsawCell::kJigsawShape)->frameName(), "puzzle_piece_3.png");
}

TEST_F(JigsawCellTest, AnotherTypeKeepsTheTurnFlipsPlaceAndScale) {
    // The top right corner of a 3 x 3 grid is mirrored, so a flip lost in the change of frame
    // would show.
    JigsawCell* cell = piece(2, IVec2(3, 3));
    ASSERT_NE(cell, nullptr);
    cell->setPosition(engine::Vec2(40, 50));
    // Different factors for x and y, so that mixing them up or resetting one is noticed.
    cell->setScale(0.5f, 0.7f);
    engine::SpriteFrame* shape = cell->getSpriteFrame();
    cell->setJigsawType(JigsawCell::kJigsawNotDone);
    EXPECT_EQ(cell->getType(), JigsawCell::kJigsawNotDone);
    EXPECT_EQ(cell->getSpriteFrame(), engine::SpriteFrameCache::shared().getSpriteFrameByName("puzzle_piece_1_not_done.png"));
    EXPECT_NE(cell->getSpriteFrame(), shape);
    EXPECT_TRUE(cell->isFlippedX());
    EXPECT_EQ(cell->getPosition(), engine::Vec2(40, 50));
    EXPECT_EQ(cell->getScaleX(), 0.5f);
    EXPECT_EQ(cell->getScaleY(), 0.7f);
    // The same type again changes nothing.
    engine::SpriteFrame* cover = cell->getSpriteFrame();
    cell->setJigsawType(JigsawCell::kJigsawNotDone);
    EXPECT_EQ(cell->getSpriteFrame(), cover);
}

TEST_F(JigsawCellTest, MissingFrameIsDrawnAsTheCoverWithALogLine) {
    auto& cache = engine::SpriteFrameCache::shared();
    // Has to happen before the piece is built, as the frame is looked up then. Piece 3 of a 2 x 2
    // grid is a corner of variant 3 and needs just this frame.
    cache.removeSpriteFrameByName("puzzle_piece_1_done_3.png");
    JigsawCell* cell = piece(3, IVec2(2, 2), JigsawCell::kJigsawDone);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isStandIn());
    EXPECT_EQ(cell->getSpriteFrame(), cache.getSpriteFrameByName("puzzle_piece_1_not_done.png"));
    // The cover takes the turn of the piece it replaces, so its outline still fits the place.
    EXPECT_EQ(cell->getRotation(), 180);
    EXPECT_TRUE(logs.contains("puzzle_piece_1_done_3.png missing"));
    // Its type stays what was asked for, so a later change shows the real frame again.
    cell->setJigsawType(JigsawCell::kJigsawShape);
    EXPECT_FALSE(cell->isStandIn());
    EXPECT_EQ(cell->getSpriteFrame(), cache.getSpriteFrameByName("puzzle_piece_1.png"));
}

TEST_F(JigsawCellTest, WithoutAnyFrameOfItsShapeAPlainBodyIsDrawn) {
    auto& cache = engine::SpriteFrameCache::shared();
    // With only the first frame gone the cover would be drawn. Both have to be missing to reach
    // the plain body.
    cache.removeSpriteFrameByName("puzzle_piece_4.png");
    cache.removeSpriteFrameByName("puzzle_piece_4_not_done.png");
    JigsawCell* cell = piece(6, IVec2(4, 4), JigsawCell::kJigsawShape);  // interior, turned
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isStandIn());
    // The body keeps the size of a real frame, so whatever places pieces by their size is not
    // affected.
    EXPECT_EQ(cell->getContentSize(), engine::Size(420, 420));
    int bodies = 0;
    // Each child that is a draw node adds one; exactly one body may be there.
    for (engine::Node* c : cell->getChildren()) bodies += dynamic_cast<engine::DrawNode*>(c) != nullptr;
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(cell->getRotation(), 90);
    EXPECT_TRUE(logs.contains("drawn as a plain body"));
    // Drawing it is safe.
    harness.stepFrame();
}

}  // namespace
