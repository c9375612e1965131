#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarok {

// The picture sheet: every picture of a .SQR file laid out on one image, so that
// scenario authors can draw in any paint program that keeps indexed images.
// Rows of 16 cells of 12 by 12 pixels; a cell holds one 10 by 10 picture with a
// 1-pixel gutter all round. The square types fill rows from the top, the piece
// types start on a new row, and the victory marker and the damage marker share
// the last row. Gutters and unused cells are SheetGutterColour.
constexpr int SheetColumns = 16;
constexpr int SheetCellSize = 12;
constexpr int SheetPictureOffset = 1;  // from a cell's corner to its picture's
constexpr int SpecialPictureCount = 2;
constexpr uint8_t SheetGutterColour = 8;

// How many pictures of each kind the .SQR file holds, from the .DAT file's counts.
struct PictureCounts {
    int SquareTypes = 0;
    int PieceTypes = 0;
    int Total() const { return SquareTypes + PieceTypes + SpecialPictureCount; }
};

struct SheetCell {
    int Column = 0, Row = 0;  // 0-based, from the top left
    bool operator==(const SheetCell&) const = default;
};

struct SheetPixel {
    int X = 0, Y = 0;  // 0-based, from the top left
    bool operator==(const SheetPixel&) const = default;
};

struct SheetSize {
    int Width = 0, Height = 0;
    bool operator==(const SheetSize&) const = default;
};

// The rows a kind of that many pictures takes: none for none.
int SheetRowsFor(int pictures);

SheetSize SheetSizeFor(PictureCounts counts);

// The cell of a picture, by its place in the .SQR file (0-based: the square
// types, the piece types, the victory marker, the damage marker).
SheetCell CellOfPicture(int pictureIndex, PictureCounts counts);

// The picture a cell shows, by its place in the .SQR file; nothing for a cell
// left empty at the end of a kind's last row.
std::optional<int> PictureInCell(SheetCell cell, PictureCounts counts);

// The top-left pixel of a picture on the sheet.
SheetPixel PictureOrigin(int pictureIndex, PictureCounts counts);

// The sheet of the pictures, palette indices row after row; pictures holds the
// .SQR bytes, at least 100 per picture of the counts (std::invalid_argument if not).
std::vector<uint8_t> DrawSheet(std::string_view pictures, PictureCounts counts);

// The .SQR bytes of the pictures on a sheet of SheetSizeFor(counts); the gutters
// are not read. A sheet of another size throws std::invalid_argument.
std::string ReadSheet(const std::vector<uint8_t>& sheet, PictureCounts counts);

}  // namespace tessarok
