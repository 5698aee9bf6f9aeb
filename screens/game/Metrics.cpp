// Board geometry.
#include "screens/game/Metrics.h"

#include "engine/scene/Director.h"

Metrics* Metrics::shared() {
    static Metrics* metrics = new Metrics(engine::Director::shared().getVisibleSize());
    return metrics;
}

Metrics::Metrics(const engine::Size& visible) {
    const float h = visible.height;
    boardLeft_ = (visible.width - 9 * cellSize_) * 0.5f;
    // The board moves up on taller screens, less than the extra height, so the pad below it
    // keeps room; the offset is a whole number of points.
    const float k = static_cast<float>(static_cast<int>(((1624.0f - h) * -86.0f / 290.0f + 1246.0f) * 0.5f - 118.0f));
    boardTop_ = h * 0.5f + k;
}

engine::Vec2 Metrics::getCellOrigin(const IVec2& cell) const {
    return {boardLeft_ + cellSize_ * cell.x, boardTop_ - cellSize_ * (cell.y + 1)};
}

engine::Vec2 Metrics::getCellCenter(const IVec2& cell) const {
    return getCellOrigin(cell) + engine::Vec2(cellSize_ * 0.5f, cellSize_ * 0.5f);
}

IVec2 Metrics::getCellIndex(const engine::Vec2& point) const {
    const int x = point.x < boardLeft_ ? -1 : static_cast<int>((point.x - boardLeft_) / cellSize_);
    const int y = point.y > boardTop_ ? -1 : static_cast<int>((boardTop_ - point.y) / cellSize_);
    return {x, y};
}
