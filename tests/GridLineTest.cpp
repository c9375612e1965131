/*
 * Tests CellsAlongLine, which lists the grid cells from one cell to another, both included. A
 * table fixes the exact cells for points, rows, columns, diagonals and shallow and steep lines in
 * both directions; a sweep checks that any line's cells are unbroken and number one more than the
 * longer of its two spans.
 */
#include "screen/GridLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tessarok {
namespace {

using Cells = std::vector<GridCell>;

struct LineCase {
    std::string what;
    GridCell from, to;
    Cells expected;
};

TEST(GridLine, CellsAlongLine) {
    // In the shallow and steep cases the halfway steps, at x 3 and y 3, both take the cell nearer
    // the destination.
    const LineCase cases[] = {
        {"one cell", {3, 4}, {3, 4}, {{3, 4}}},
        {"a neighbour", {3, 4}, {4, 4}, {{3, 4}, {4, 4}}},
        {"a whole row, as a drag across the board", {1, 2}, {9, 2},
         {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}}},
        {"a row leftwards", {5, 1}, {2, 1}, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        {"a column upwards", {7, 6}, {7, 3}, {{7, 6}, {7, 5}, {7, 4}, {7, 3}}},
        {"a diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"an anti-diagonal", {4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}, {1, 4}}},
        {"shallow", {1, 1}, {5, 2}, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}}},
        {"steep, backwards", {2, 5}, {1, 1}, {{2, 5}, {2, 4}, {1, 3}, {1, 2}, {1, 1}}},
    };
    for (const LineCase& c : cases) EXPECT_EQ(CellsAlongLine(c.from, c.to), c.expected) << c.what;
}

// Ends vary in steps of 3 across and 2 down around (5, 5), reaching negative coordinates and
// covering each slope and direction, including the zero-length line.
TEST(GridLine, EveryLineIsUnbrokenAndEndsWhereItShould) {
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y) {
            const GridCell from{5, 5}, to{5 + 3 * x, 5 + 2 * y};
            const Cells cells = CellsAlongLine(from, to);
            ASSERT_FALSE(cells.empty());
            EXPECT_EQ(cells.front(), from);
            EXPECT_EQ(cells.back(), to);
            // As many cells as the longer side needs, each one step from the last.
            EXPECT_EQ(cells.size(), static_cast<size_t>(std::max(std::abs(to.X - 5), std::abs(to.Y - 5))) + 1);
            for (size_t i = 1; i < cells.size(); ++i) {
                // Each step moves at most one cell in each direction, so diagonal moves are
                // allowed.
                EXPECT_LE(std::abs(cells[i].X - cells[i - 1].X), 1);
                EXPECT_LE(std::abs(cells[i].Y - cells[i - 1].Y), 1);
            }
        }
}

}  // namespace
}  // namespace tessarok
