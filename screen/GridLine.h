#pragma once

#include <vector>

namespace tessarok {

struct GridCell {
    int X = 0, Y = 0;
    bool operator==(const GridCell&) const = default;
};

// The cells of a grid (board squares, picture pixels) that a straight line from
// one cell to another crosses, both ends included, each cell touching the one
// before it by a side or a corner. A drag reports only where the pointer was at
// each look; joining those places this way paints every cell it went over.
std::vector<GridCell> CellsAlongLine(GridCell from, GridCell to);

}  // namespace tessarok
