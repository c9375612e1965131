/*
 * Converts between the packed 100-byte pictures of a .SQR file and one sheet image. FirstRows
 * fixes where each kind's rows begin. CellOfPicture and PictureInCell map between picture index
 * and cell in opposite directions, and PictureOrigin turns a cell into a pixel. DrawSheet and
 * ReadSheet copy bytes through those same positions in the same order.
 */
#include "scenario/PictureSheet.h"

#include <stdexcept>
#include <tuple>

#include "scenario/Picture.h"

namespace tessarok {
namespace {

constexpr int kPictureSide = 10;
constexpr int kPictureBytes = static_cast<int>(std::tuple_size_v<Picture>);
static_assert(kPictureBytes == kPictureSide * kPictureSide);

// Where each kind's rows begin.
struct KindRows {
    int pieces, specials;
};

// With 20 square types and 5 piece types, square types take rows 0 and 1, piece types start on row
// 2, and the two specials sit on row 3.
KindRows FirstRows(PictureCounts counts) {
    const int pieces = SheetRowsFor(counts.SquareTypes);
    return {pieces, pieces + SheetRowsFor(counts.PieceTypes)};
}

// The row is multiplied by the sheet's width, 16 * 12 = 192 pixels, and the column is added.
size_t PixelAt(SheetPixel origin, int row, int column) {
    return static_cast<size_t>(origin.Y + row) * (SheetColumns * SheetCellSize) + static_cast<size_t>(origin.X + column);
}

}  // namespace

// Rounds up: 16 pictures take one row, 17 take two, and 0 take none.
int SheetRowsFor(int pictures) { return (pictures + SheetColumns - 1) / SheetColumns; }

SheetSize SheetSizeFor(PictureCounts counts) {
    // The extra row holds the specials, so even with no types the sheet is 192 by 12.
    return {SheetColumns * SheetCellSize, (FirstRows(counts).specials + 1) * SheetCellSize};
}

SheetCell CellOfPicture(int pictureIndex, PictureCounts counts) {
    const KindRows rows = FirstRows(counts);
    int first = 0, within = pictureIndex;
    if (pictureIndex >= counts.SquareTypes + counts.PieceTypes) {
        first = rows.specials;
        within = pictureIndex - counts.SquareTypes - counts.PieceTypes;
    } else if (pictureIndex >= counts.SquareTypes) {
        first = rows.pieces;
        within = pictureIndex - counts.SquareTypes;
    }
    // With 20 square types, picture 17 lands in cell (1, 1), and picture 20, the first piece type,
    // in cell (0, 2).
    return {within % SheetColumns, first + within / SheetColumns};
}

std::optional<int> PictureInCell(SheetCell cell, PictureCounts counts) {
    if (cell.Column < 0 || cell.Column >= SheetColumns || cell.Row < 0) return std::nullopt;
    const KindRows rows = FirstRows(counts);
    auto inKind = [&](int firstRow, int count, int firstPicture) -> std::optional<int> {
        const int within = (cell.Row - firstRow) * SheetColumns + cell.Column;
        // A cell past the end of its kind's last row has no picture; with 20 square types, row 1
        // column 4 gives nothing.
        if (within >= count) return std::nullopt;
        return firstPicture + within;
    };
    if (cell.Row < rows.pieces) return inKind(0, counts.SquareTypes, 0);
    if (cell.Row < rows.specials) return inKind(rows.pieces, counts.PieceTypes, counts.SquareTypes);
    // There is a single row of specials; columns beyond 1 on it, and every row below it, give
    // nothing.
    if (cell.Row == rows.specials)
        return inKind(rows.specials, SpecialPictureCount, counts.SquareTypes + counts.PieceTypes);
    return std::nullopt;
}

SheetPixel PictureOrigin(int pictureIndex, PictureCounts counts) {
    const SheetCell cell = CellOfPicture(pictureIndex, counts);
    return {cell.Column * SheetCellSize + SheetPictureOffset, cell.Row * SheetCellSize + SheetPictureOffset};
}

std::vector<uint8_t> DrawSheet(std::string_view pictures, PictureCounts counts) {
    // Only the first Total() pictures are read, and any bytes after them are ignored.
    if (pictures.size() < static_cast<size_t>(counts.Total()) * kPictureBytes)
        throw std::invalid_argument("fewer pictures than the counts say");
    const SheetSize size = SheetSizeFor(counts);
    // Filling everything with the gutter colour covers gutters and unused cells at once; the loop
    // then overwrites only picture pixels.
    std::vector<uint8_t> sheet(static_cast<size_t>(size.Width) * size.Height, SheetGutterColour);
    for (int p = 0; p < counts.Total(); ++p) {
        const SheetPixel origin = PictureOrigin(p, counts);
        for (int row = 0; row < kPictureSide; ++row)
            for (int column = 0; column < kPictureSide; ++column)
                sheet[PixelAt(origin, row, column)] =
                    static_cast<uint8_t>(pictures[static_cast<size_t>(p) * kPictureBytes + row * kPictureSide + column]);
    }
    return sheet;
}

std::string ReadSheet(const std::vector<uint8_t>& sheet, PictureCounts counts) {
    const SheetSize size = SheetSizeFor(counts);
    if (sheet.size() != static_cast<size_t>(size.Width) * size.Height)
        throw std::invalid_argument("a sheet of another size");
    // Bytes come back picture by picture in file order, so reading a drawn sheet returns the
    // pictures it was drawn from.
    std::string pictures(static_cast<size_t>(counts.Total()) * kPictureBytes, '\0');
    for (int p = 0; p < counts.Total(); ++p) {
        const SheetPixel origin = PictureOrigin(p, counts);
        for (int row = 0; row < kPictureSide; ++row)
            for (int column = 0; column < kPictureSide; ++column)
                pictures[static_cast<size_t>(p) * kPictureBytes + row * kPictureSide + column] =
                    static_cast<char>(sheet[PixelAt(origin, row, column)]);
    }
    return pictures;
}

}  // namespace tessarok
