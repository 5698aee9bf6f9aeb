// One jigsaw piece of an event photo: where it lies in the grid, which of the four shapes it
// uses, how that shape is turned or mirrored so that neighbours interlock, and which frame it
// shows (the bare shape for a stencil, the cover of a level not won, the frame of a won one).
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "model/IVec2.h"

namespace engine {
class DrawNode;
}

class JigsawCell : public engine::Sprite {
public:
    // Which frame of the piece shows.
    enum JigsawType : int {
        kJigsawShape = 0,    // the bare shape, a stencil for the photo
        kJigsawNotDone = 1,  // the cover over a level not yet won
        kJigsawDone = 2,     // the frame over a won level
    };
    // The four shapes: 0 the corner, 1 and 2 the two edges, 3 the interior.
    enum JigsawStyle : int { kStyleCorner = 0, kStyleEdgeOdd = 1, kStyleEdgeEven = 2, kStyleInterior = 3 };
    // Where the piece lies; row 0 is the top row.
    enum JigsawPlace : int {
        kTopLeft = 0,
        kBottomLeft = 1,
        kTopRight = 2,
        kBottomRight = 3,
        kTopEdge = 4,
        kBottomEdge = 5,
        kLeftEdge = 6,
        kRightEdge = 7,
        kInterior = 8,
        kOutside = 9,
    };

    // The body of every piece in design units; a piece's picture is larger (its tabs stick out)
    // and scaling maps the body onto one cell of the grid.
    static constexpr float kBodySize = 300;

    JigsawCell() = default;

    using engine::Sprite::init;
    // Applies the turn and the flips worked out for the piece.
    bool init() override;
    // The piece of index (row-major from the top left) in a grid of size.x columns and size.y
    // rows, showing the frame of type. A missing frame is logged and the piece shows its cover
    // (or, without that too, a plain body), so it is never a hole; true unless the sprite
    // cannot be made at all.
    bool init(int index, IVec2 size, JigsawType type);

    // The place of index in the grid.
    JigsawPlace findPlaceInJigsaw(int index, IVec2 size);
    // Sets the shape, turn, flips and done-frame variant from the stored place.
    void ResearchAttris(int index, IVec2 size);
    // Shows the frame of another type, keeping turn, flips, position and scale.
    void setJigsawType(JigsawType type);

    JigsawType getType() const { return type_; }
    JigsawStyle getStyle() const { return style_; }
    JigsawPlace getPlace() const { return place_; }
    int getIndex() const { return index_; }
    IVec2 getGridSize() const { return size_; }
    char getVariant() const { return variant_; }
    bool getFlipX() const { return flipX_; }
    bool getFlipY() const { return flipY_; }
    // The name of the frame the piece's type asks for.
    std::string frameName() const;
    // Whether the piece shows a stand-in because its frame is missing.
    bool isStandIn() const { return standIn_; }

private:
    // Shows the frame of the current type, or the stand-in; false when no sprite could be set up.
    bool showFrame(bool initialising);

    JigsawType type_ = kJigsawShape;
    JigsawStyle style_ = kStyleCorner;
    JigsawPlace place_ = kTopLeft;
    int index_ = 0;
    IVec2 size_{0, 0};
    char variant_ = '0';
    float pieceRotation_ = 0;
    bool flipX_ = false, flipY_ = false;
    bool standIn_ = false;
    engine::DrawNode* plainBody_ = nullptr;
};

// "puzzle_piece_1" to "puzzle_piece_4" for style 0 to 3 with "_done" (type 2), "_not_done"
// (type 1) or nothing (type 0) after it; "" for any other style or type.
std::string getJigsawRes(JigsawCell::JigsawStyle style, JigsawCell::JigsawType type);
