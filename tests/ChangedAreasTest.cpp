// What a present sends: the changed parts of a display gathered into few
// rectangles, far-apart changes kept apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/ChangedAreas.h"

namespace tessarok {
namespace {

// A display drawn as text, '#' for a changed pixel, gathered with that join.
std::vector<Area> Gather(const std::vector<std::string>& rows, int join, size_t most = 16) {
    ChangedAreas areas(join, most);
    for (size_t y = 0; y < rows.size(); ++y)
        areas.addRow(static_cast<int>(y), static_cast<int>(rows[y].size()),
                     [&](int x) { return rows[y][static_cast<size_t>(x)] == '#'; });
    std::vector<Area> found = areas.finish();
    std::sort(found.begin(), found.end(),
              [](const Area& a, const Area& b) { return std::tie(a.top, a.left) < std::tie(b.top, b.left); });
    return found;
}

TEST(ChangedAreasTest, GathersChangesIntoRectangles) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        int join;
        std::vector<Area> expected;
    } cases[] = {
        {"nothing changed", {"......", "......"}, 2, {}},
        {"one pixel", {"......", "...#..", "......"}, 2, {{3, 1, 3, 1}}},
        {"a frame is one rectangle, its inside included",
         {"........", ".####...", ".#..#...", ".####..."},
         2,
         {{1, 1, 4, 3}}},
        // Pelliton's flicker: the cursor's pixel in the picture, its full-size
        // copy, the palette's frame: three rectangles, not the box of all three.
        {"far-apart changes stay apart",
         {"##......#...........", "##..................", "..............####..", "..............#..#..",
          "..............####.."},
         2,
         {{0, 0, 1, 1}, {8, 0, 8, 0}, {14, 2, 17, 4}}},
        {"a gap narrower than the join is sent", {"#.#...#"}, 2, {{0, 0, 2, 0}, {6, 0, 6, 0}}},
        {"a gap as wide as the join is not", {"#..#"}, 2, {{0, 0, 0, 0}, {3, 0, 3, 0}}},
        {"rows next to each other that nearly overlap join", {"##....", "...##."}, 2, {{0, 0, 4, 1}}},
        {"a row between two changes keeps them apart", {"##", "..", "##"}, 2, {{0, 0, 1, 0}, {0, 2, 1, 2}}},
        {"a U joined by its foot is one rectangle", {"#.......#", "#.......#", "#########"}, 2, {{0, 0, 8, 2}}},
        {"a hook that reaches back to a finished rectangle",
         {"#........", "#.....#..", "......#..", "..######."},
         2,
         {{0, 0, 7, 3}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Gather(c.rows, c.join), c.expected) << c.what;
}

TEST(ChangedAreasTest, ManyRectanglesBecomeTheirBoundingBox) {
    // Four far-apart pixels with room for three rectangles.
    EXPECT_EQ(Gather({"#...#...#...#"}, 2, 3), (std::vector<Area>{{0, 0, 12, 0}}));
    // Every other row with changes all along it: sorting them out would cost
    // more than sending them.
    std::vector<std::string> dither;
    for (int y = 0; y < 40; ++y) dither.push_back(y % 2 == 0 ? "#...#...#...#...#" : ".................");
    EXPECT_EQ(Gather(dither, 2), (std::vector<Area>{{0, 0, 16, 38}}));
}

TEST(ChangedAreasTest, ComparesRowsOfBytesAndStartsAfreshAfterFinishing) {
    const uint8_t was[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    const uint8_t now[8] = {1, 2, 2, 1, 1, 1, 1, 3};
    ChangedAreas areas(2);
    areas.addRow(5, 8, now, was);
    areas.addRow(6, 8, was, was);
    EXPECT_EQ(areas.finish(), (std::vector<Area>{{1, 5, 2, 5}, {7, 5, 7, 5}}));
    EXPECT_EQ(areas.finish(), std::vector<Area>{});
    areas.addRow(0, 8, now, was);
    EXPECT_EQ(areas.finish().size(), 2u);
}

TEST(ChangedAreasTest, RowsOfBytesGiveTheRunsThatTheByteTestGives) {
    // Rows of a screen's width with changes at every offset from the 8-byte
    // steps the comparison takes, near and far apart, and at both ends.
    constexpr int kWidth = 320;
    std::mt19937 draws(20261213);
    for (int trial = 0; trial < 2000; ++trial) {
        std::vector<uint8_t> was(kWidth, 7), now(kWidth, 7);
        const int changes = static_cast<int>(draws() % 6);
        for (int c = 0; c < changes; ++c) {
            const int at = static_cast<int>(draws() % kWidth);
            const int length = 1 + static_cast<int>(draws() % 12);
            for (int x = at; x < std::min(kWidth, at + length); ++x) now[static_cast<size_t>(x)] = 9;
        }
        if (trial % 7 == 0) now[kWidth - 1] = 9;
        if (trial % 11 == 0) now[0] = 9;
        for (const int join : {1, 2, 8}) {
            ChangedAreas bytes(join), words(join);
            bytes.addRow(3, kWidth, [&](int x) { return now[static_cast<size_t>(x)] != was[static_cast<size_t>(x)]; });
            words.addRow(3, kWidth, now.data(), was.data());
            ASSERT_EQ(words.finish(), bytes.finish()) << "trial " << trial << ", join " << join;
        }
    }
}

}  // namespace
}  // namespace tessarok
