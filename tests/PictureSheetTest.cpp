/*
 * Checks the picture sheet layout. Pictures are numbered square types first, then piece types,
 * then the victory and damage markers, and each kind starts on a fresh row of twelve-pixel cells,
 * sixteen to a row. Each 10 by 10 picture sits one pixel inside its cell. The tests tie the row
 * and size counts, the two-way mapping between picture numbers, cells and pixel origins, and the
 * DrawSheet and ReadSheet conversions to one another, so a change to one must keep all of them in
 * step.
 */
#include "scenario/PictureSheet.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessarok {
namespace {

TEST(PictureSheet, RowsAndSizeDependOnlyOnTheCounts) {
    const struct {
        int pictures, rows;
    } rows[] = {{0, 0}, {1, 1}, {16, 1}, {17, 2}, {32, 2}, {33, 3}, {255, 16}};
    for (const auto& c : rows) EXPECT_EQ(SheetRowsFor(c.pictures), c.rows) << c.pictures;

    const struct {
        PictureCounts counts;
        SheetSize size;
    } sizes[] = {{{8, 4}, {192, 36}},  {{0, 0}, {192, 12}},  {{17, 0}, {192, 36}},
                 {{16, 16}, {192, 36}}, {{17, 33}, {192, 72}}, {{255, 255}, {192, 396}}};
    for (const auto& c : sizes)
        EXPECT_EQ(SheetSizeFor(c.counts), c.size) << c.counts.SquareTypes << " " << c.counts.PieceTypes;
}

TEST(PictureSheet, EachKindStartsOnItsOwnRow) {
    const struct {
        PictureCounts counts;
        int picture;
        SheetCell cell;
    } cases[] = {
        {{17, 3}, 0, {0, 0}},   // the first square type
        {{17, 3}, 15, {15, 0}}, {{17, 3}, 16, {0, 1}},  // the 17th square type wraps
        {{17, 3}, 17, {0, 2}},  // the first piece type, on a new row
        {{17, 3}, 19, {2, 2}},  {{17, 3}, 20, {0, 3}},  // the victory marker
        {{17, 3}, 21, {1, 3}},                          // the damage marker
        {{0, 0}, 0, {0, 0}},    {{0, 0}, 1, {1, 0}},    // no types: only the markers
        {{0, 2}, 0, {0, 0}},    {{0, 2}, 2, {0, 1}},    {{3, 0}, 3, {0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellOfPicture(c.picture, c.counts), c.cell)
            << c.counts.SquareTypes << " " << c.counts.PieceTypes << " picture " << c.picture;
}

TEST(PictureSheet, CellsAndPicturesAreOneToOne) {
    for (const PictureCounts counts : {PictureCounts{17, 3}, PictureCounts{0, 0}, PictureCounts{16, 16},
                                       PictureCounts{255, 255}, PictureCounts{1, 0}}) {
        const SheetSize size = SheetSizeFor(counts);
        int pictures = 0;
        // Walks every cell of the sheet, including those no picture uses, which PictureInCell must
        // report as empty.
        for (int row = 0; row < size.Height / SheetCellSize; ++row)
            for (int column = 0; column < SheetColumns; ++column) {
                const auto picture = PictureInCell({column, row}, counts);
                if (!picture) continue;
                ++pictures;
                EXPECT_EQ(CellOfPicture(*picture, counts), (SheetCell{column, row}));
            }
        EXPECT_EQ(pictures, counts.Total());
    }
    const PictureCounts counts{17, 3};
    // With {17, 3}, row 1 holds only picture 16, row 2 holds three piece types and row 3 holds two
    // markers. These cells, cells beyond the 16 columns or the 4 rows, and negative cells
    // therefore hold nothing.
    for (const SheetCell empty : {SheetCell{1, 1}, SheetCell{3, 2}, SheetCell{2, 3}, SheetCell{0, 4},
                                  SheetCell{16, 0}, SheetCell{-1, 0}, SheetCell{0, -1}})
        EXPECT_FALSE(PictureInCell(empty, counts)) << empty.Column << "," << empty.Row;
    EXPECT_EQ(PictureInCell({15, 1}, counts), std::optional<int>());
    EXPECT_EQ(PictureInCell({0, 1}, counts), std::optional<int>(16));
    EXPECT_EQ(PictureInCell({1, 3}, counts), std::optional<int>(21));
}

TEST(PictureSheet, APictureSitsInsideItsCellsGutter) {
    // An origin is the cell times 12 plus the one-pixel gutter: picture 21 is cell {1, 3}, so its
    // origin is {13, 37}.
    EXPECT_EQ(PictureOrigin(0, {17, 3}), (SheetPixel{1, 1}));
    EXPECT_EQ(PictureOrigin(17, {17, 3}), (SheetPixel{1, 25}));
    EXPECT_EQ(PictureOrigin(21, {17, 3}), (SheetPixel{13, 37}));
}

// Picture p's pixel (row r, column c) is p * 7 + r * 10 + c, wrapped to a byte.
std::string NumberedPictures(PictureCounts counts) {
    std::string pictures;
    for (int p = 0; p < counts.Total(); ++p)
        for (int i = 0; i < 100; ++i) pictures += static_cast<char>((p * 7 + i) & 0xFF);
    return pictures;
}

TEST(PictureSheet, DrawingPutsEveryPixelInItsPlaceAndGuttersInTheGutterColour) {
    const PictureCounts counts{17, 3};
    const std::string pictures = NumberedPictures(counts);
    const std::vector<uint8_t> sheet = DrawSheet(pictures, counts);
    const SheetSize size = SheetSizeFor(counts);
    ASSERT_EQ(sheet.size(), static_cast<size_t>(size.Width * size.Height));
    // Marks each picture pixel, so that every other pixel, gutters and unused cells alike, can be
    // checked for the gutter colour.
    std::vector<bool> covered(sheet.size(), false);
    for (int p = 0; p < counts.Total(); ++p) {
        const SheetPixel origin = PictureOrigin(p, counts);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) {
                const size_t at = static_cast<size_t>(origin.Y + r) * size.Width + origin.X + c;
                EXPECT_EQ(sheet[at], static_cast<uint8_t>(p * 7 + r * 10 + c)) << p << " " << r << " " << c;
                covered[at] = true;
            }
    }
    int gutter = 0;
    for (size_t i = 0; i < sheet.size(); ++i)
        if (!covered[i]) {
            EXPECT_EQ(sheet[i], SheetGutterColour) << i;
            ++gutter;
        }
    // With {17, 3} the sheet is 192 by 48, or 9216 pixels, of which 22 pictures take 2200, leaving
    // 7016 in the gutter colour.
    EXPECT_EQ(gutter, size.Width * size.Height - counts.Total() * 100);
}

TEST(PictureSheet, ReadingGivesThePicturesBackAndIgnoresTheGutters) {
    for (const PictureCounts counts : {PictureCounts{17, 3}, PictureCounts{0, 0}, PictureCounts{255, 255}}) {
        const std::string pictures = NumberedPictures(counts);
        std::vector<uint8_t> sheet = DrawSheet(pictures, counts);
        sheet[0] = 200;                  // a gutter pixel
        sheet[sheet.size() - 1] = 201;   // an unused cell
        // ReadSheet takes only the 10 by 10 pixels at each picture's origin, so the two changed
        // pixels must not show in the result.
        EXPECT_EQ(ReadSheet(sheet, counts), pictures);
    }
}

TEST(PictureSheet, WrongSizesAreRefused) {
    const PictureCounts counts{2, 1};
    // {2, 1} is five pictures, so exactly 500 bytes are needed. The sheet must be exactly 192 by
    // 36, and both larger and smaller sheets are refused.
    EXPECT_THROW(DrawSheet(std::string(499, '\0'), counts), std::invalid_argument);
    EXPECT_NO_THROW(DrawSheet(std::string(500, '\0'), counts));
    EXPECT_THROW(ReadSheet(std::vector<uint8_t>(192 * 36 - 1), counts), std::invalid_argument);
    EXPECT_THROW(ReadSheet(std::vector<uint8_t>(192 * 48), counts), std::invalid_argument);
    // A sheet of one colour reads back as every picture in that colour.
    EXPECT_EQ(ReadSheet(std::vector<uint8_t>(192 * 36, 3), counts), std::string(500, '\3'));
}

}  // namespace
}  // namespace tessarok
