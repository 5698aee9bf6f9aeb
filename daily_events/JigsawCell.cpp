// A jigsaw piece: its place in the grid, its shape and orientation, its frame and the stand-in
// drawn when a frame is missing from the loaded sheets.
#include "daily_events/JigsawCell.h"

#include "engine/base/Log.h"
#include "engine/render/DrawNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/Format.h"

namespace {

// The picture around a body: the frames are 420 × 420 around their 300 × 300 body.
constexpr float kStandInFrame = 420;

// An empty name counts as missing without a lookup; frameName returns one when the style or type
// has no resource.
bool hasFrame(const std::string& name) {
    return !name.empty() && engine::SpriteFrameCache::shared().getSpriteFrameByName(name) != nullptr;
}

}  // namespace

std::string getJigsawRes(JigsawCell::JigsawStyle style, JigsawCell::JigsawType type) {
    if (style < 0 || style > 3) return "";
    // Styles count from 0 but the frame names from 1, so style 3 with the done type gives
    // "puzzle_piece_4_done".
    std::string name = "puzzle_piece_" + std::to_string(int(style) + 1);
    switch (type) {
        case JigsawCell::kJigsawDone: return name + "_done";
        case JigsawCell::kJigsawNotDone: return name + "_not_done";
        case JigsawCell::kJigsawShape: return name;
    }
    return "";
}

bool JigsawCell::init() {
    if (!engine::Sprite::init()) return false;
    // Reads fields that ResearchAttris fills, so that must have run first; a zero turn and absent
    // flips leave the sprite as it is.
    if (pieceRotation_ != 0) setRotation(pieceRotation_);
    if (flipX_) setFlippedX(true);
    if (flipY_) setFlippedY(true);
    return true;
}

bool JigsawCell::init(int index, IVec2 size, JigsawType type) {
    index_ = index;
    size_ = size;
    type_ = type;
    // The order is fixed: ResearchAttris switches on place_, and showFrame needs the style and
    // variant it sets to build the frame name.
    place_ = findPlaceInJigsaw(index, size);
    ResearchAttris(index, size);
    return showFrame(true);
}

std::string JigsawCell::frameName() const {
    const std::string base = getJigsawRes(style_, type_);
    if (base.empty()) return "";
    // Only done frames differ by variant; the other types share one frame per shape. A won
    // top-edge piece in column 1 asks for "puzzle_piece_2_done_1.png".
    if (type_ == kJigsawDone) return base + vantor::format("_%c.png", variant_);
    return base + ".png";
}

bool JigsawCell::showFrame(bool initialising) {
    std::string name = frameName();
    std::string shown = name;
    if (!hasFrame(shown)) {
        // The cover has the same outline as every frame of its shape, so as a stencil it still
        // lets the photo through the piece, and over the photo it reads as "not won yet".
        shown = getJigsawRes(style_, kJigsawNotDone) + ".png";
        // An empty name from here on means that not even the cover is loaded, and the plain body
        // is drawn.
        if (!hasFrame(shown)) shown.clear();
        engine::log("jigsaw piece %d: frame %s missing, drawn as %s", index_, name.c_str(),
                    shown.empty() ? "a plain body" : shown.c_str());
    }
    standIn_ = shown != name;
    if (!shown.empty()) {
        // The first call has to set up the sprite itself; later calls only swap the picture, which
        // keeps the piece's turn, flips and place.
        if (initialising) {
            if (!initWithSpriteFrameName(shown)) return false;
        } else {
            setSpriteFrame(shown);
        }
        // A body drawn while no frame was loaded would otherwise stay on top of the real one.
        if (plainBody_) {
            plainBody_->removeFromParent();
            plainBody_ = nullptr;
        }
        return true;
    }
    if (initialising && !init()) return false;
    setContentSize(engine::Size(kStandInFrame, kStandInFrame));
    if (!plainBody_) {
        plainBody_ = engine::DrawNode::create();
        if (!plainBody_) return true;
        // The margin is (420 - 300) / 2 = 60, so the body runs from 60 to 360 on both axes.
        const float m = (kStandInFrame - kBodySize) / 2;
        plainBody_->drawSolidRect(engine::Vec2(m, m), engine::Vec2(m + kBodySize, m + kBodySize),
                                  engine::Color4F(engine::Color4B(201, 211, 228, 255)));
        addChild(plainBody_);
    }
    return true;
}

JigsawCell::JigsawPlace JigsawCell::findPlaceInJigsaw(int index, IVec2 size) {
    const int c = size.x, r = size.y;
    // Also keeps the division and remainder below from running with zero columns.
    if (c <= 0 || r <= 0 || index < 0 || index >= c * r) return kOutside;
    const int column = index % c, row = index / c;
    // Corners are tested before edges because a corner meets an edge's test as well. In a 3 × 3
    // grid index 7 is column 1, row 2, so it falls through to the bottom edge.
    if (row == 0 && column == 0) return kTopLeft;
    if (row == 0 && column == c - 1) return kTopRight;
    if (row == r - 1 && column == 0) return kBottomLeft;
    if (row == r - 1 && column == c - 1) return kBottomRight;
    if (row == 0) return kTopEdge;
    if (row == r - 1) return kBottomEdge;
    if (column == 0) return kLeftEdge;
    if (column == c - 1) return kRightEdge;
    return kInterior;
}

void JigsawCell::ResearchAttris(int index, IVec2 size) {
    const int c = size.x, r = size.y;
    // Outside the grid the style, turn and flips keep their earlier values.
    if (c <= 0 || r <= 0 || index < 0 || index >= c * r) return;
    const int column = index % c, row = index / c;
    const bool cOdd = c % 2 != 0, rOdd = r % 2 != 0;
    auto set = [this](JigsawStyle style, float rotation, bool flipX, bool flipY, char variant) {
        style_ = style;
        pieceRotation_ = rotation;
        flipX_ = flipX;
        flipY_ = flipY;
        variant_ = variant;
    };
    // An edge piece takes the style whose tabs point the way its neighbours need.
    auto edge = [](bool second) { return second ? kStyleEdgeEven : kStyleEdgeOdd; };
    // Shapes alternate from the top left, so what the far sides need depends on whether the column
    // and row counts are odd. On the bottom edge, column 1 takes the odd edge style in a 3 × 3
    // grid but the even one in a 4 × 4 grid. Changing one case alone breaks the fit with its
    // neighbours.
    switch (place_) {
        case kTopLeft: set(kStyleCorner, 0, false, false, '1'); break;
        case kBottomLeft:
            if (rOdd) set(kStyleCorner, 0, false, true, '3');
            else set(kStyleCorner, -90, false, false, '2');
            break;
        case kTopRight:
            if (cOdd) set(kStyleCorner, 0, true, false, '1');
            else set(kStyleCorner, 90, false, false, '4');
            break;
        case kBottomRight:
            if (cOdd != rOdd) set(kStyleCorner, 90, true, false, '4');
            else set(kStyleCorner, 180, false, false, '3');
            break;
        case kTopEdge: set(edge(column % 2 == 0), 0, false, false, '1'); break;
        case kBottomEdge: set(edge(rOdd ? column % 2 == 0 : column % 2 == 1), 180, false, false, '3'); break;
        case kLeftEdge: set(edge(row % 2 == 1), -90, false, false, '2'); break;
        case kRightEdge: set(edge(cOdd ? row % 2 == 1 : row % 2 == 0), 90, false, false, '4'); break;
        case kInterior:
            // Interior pieces share one shape and form a checkerboard: cells with an odd sum of
            // row and column get a quarter turn.
            if ((row + column) % 2 == 0) set(kStyleInterior, 0, false, false, '1');
            else set(kStyleInterior, 90, false, false, '2');
            break;
        case kOutside: break;
    }
}

void JigsawCell::setJigsawType(JigsawType type) {
    if (type == type_) return;
    type_ = type;
    showFrame(false);
}
