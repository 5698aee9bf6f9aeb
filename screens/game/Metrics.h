// Where the 9 x 9 board lies on the visible area, and conversions between cells and points.
#pragma once

#include "engine/base/Types.h"
#include "model/IVec2.h"

class Metrics {
public:
    // The one instance, measured from the visible size when first asked for; it never changes.
    static Metrics* shared();
    // The board's place for a visible area of that size (centred across, its top by the height).
    explicit Metrics(const engine::Size& visible);

    // Side of one cell in design points (80).
    float getCellSize() const { return cellSize_; }
    // y of the board's top edge (y grows upwards) and x of its left edge.
    float getBoardTop() const { return boardTop_; }
    float getBoardLeft() const { return boardLeft_; }

    // The cell's lower-left corner.
    engine::Vec2 getCellOrigin(const IVec2& cell) const;
    // The cell's centre.
    engine::Vec2 getCellCenter(const IVec2& cell) const;
    // The cell under a point of the board's parent: -1 left of or above the board, no upper
    // bound (callers test 0..8 themselves).
    IVec2 getCellIndex(const engine::Vec2& point) const;

private:
    float cellSize_ = 80.0f;
    float boardTop_ = 0;
    float boardLeft_ = 0;
};
