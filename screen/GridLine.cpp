#include "screen/GridLine.h"

#include <cstdlib>

namespace tessarok {

std::vector<GridCell> CellsAlongLine(GridCell from, GridCell to) {
    // Bresenham's walk: one step along the longer axis each time, and one along
    // the shorter whenever the error carried so far reaches half a cell.
    const int dx = std::abs(to.X - from.X), dy = -std::abs(to.Y - from.Y);
    const int stepX = from.X < to.X ? 1 : -1, stepY = from.Y < to.Y ? 1 : -1;
    std::vector<GridCell> cells;
    cells.reserve(static_cast<size_t>(dx > -dy ? dx : -dy) + 1);
    int error = dx + dy;
    for (GridCell at = from;;) {
        cells.push_back(at);
        if (at == to) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.X += stepX;
        }
        if (twice <= dx) {
            error += dx;
            at.Y += stepY;
        }
    }
    return cells;
}

}  // namespace tessarok
