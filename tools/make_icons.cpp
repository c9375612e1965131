// Makes the four programs' icons from our own pictures, in the hicolor theme's
// layout: OUTDIR/SIZExSIZE/apps/PROGRAM.png for 16, 32, 48, 64, 128 and 256.
//
//   make_icons PICTURES.art OUTDIR
//
// Each icon is drawn once at 32 by 32 palette pixels: three by three of our
// 10 by 10 pictures with a dark line between them (the game: a piece on its
// board; Orvane: terrain with a victory square; Pelliton: one piece magnified
// on the editor's checks), or Sundrel's switches in the 8 by 8 font on the text
// screen's blue. Larger sizes are whole multiples; 16 and 48 average the pixels
// of 32 and 96.
#include <array>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Glyphs.h"
#include "platform/Palette.h"
#include "platform/PngFile.h"
#include "tools/PictureArt.h"

namespace {

constexpr int kSide = 32;
constexpr uint8_t kTransparent = 255;
constexpr uint8_t kDarkGrey = 8, kLightGrey = 7, kBlue = 1, kLightCyan = 11, kYellow = 14;
using Canvas = std::array<uint8_t, kSide * kSide>;

const std::string& Picture(const tessarok::PictureArt& art, const std::string& name) {
    const auto found = art.Pictures.find(name);
    if (found == art.Pictures.end()) throw std::runtime_error("the art has no picture named " + name);
    return found->second;
}

// Draws the picture with its top left at (x, y), each pixel scale by scale;
// transparent pixels leave what is there.
void Draw(Canvas& canvas, const std::string& picture, int x, int y, int scale = 1) {
    for (int row = 0; row < 10 * scale; ++row)
        for (int column = 0; column < 10 * scale; ++column) {
            const auto index = static_cast<uint8_t>(picture[static_cast<size_t>((row / scale) * 10 + column / scale)]);
            if (index != kTransparent) canvas[static_cast<size_t>((y + row) * kSide + x + column)] = index;
        }
}

// Three by three pictures (each a list drawn one over the other) with dark lines
// between them.
Canvas Board(const tessarok::PictureArt& art, const std::array<std::vector<std::string>, 9>& cells) {
    Canvas canvas;
    canvas.fill(kDarkGrey);
    for (int cell = 0; cell < 9; ++cell)
        for (const std::string& name : cells[static_cast<size_t>(cell)])
            Draw(canvas, Picture(art, name), (cell % 3) * 11, (cell / 3) * 11);
    return canvas;
}

Canvas Magnified(const tessarok::PictureArt& art, const std::string& name) {
    Canvas canvas;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            canvas[static_cast<size_t>(y * kSide + x)] = ((x / 4 + y / 4) % 2) ? kLightGrey : kDarkGrey;
    Draw(canvas, Picture(art, name), 1, 1, 3);
    return canvas;
}

Canvas Switches() {
    Canvas canvas;
    canvas.fill(kBlue);
    const char* rows[] = {"CFG", "M ON", "S ON", "I ON"};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; rows[row][column] != 0; ++column) {
            const auto code = static_cast<unsigned char>(rows[row][column]);
            for (int line = 0; line < 8; ++line) {
                const uint8_t bits = tessarok::Glyphs8x8[code * 8u + static_cast<unsigned>(line)];
                for (int bit = 0; bit < 8; ++bit)
                    if (bits & (0x80 >> bit))
                        canvas[static_cast<size_t>((row * 8 + line) * kSide + column * 8 + bit)] =
                            row == 0 ? kYellow : kLightCyan;
            }
        }
    return canvas;
}

// The canvas at size by size: a whole multiple of 32, or the average of the
// pixels of twice the size (16 from 32, 48 from 96).
tessarok::RgbImage Render(const Canvas& canvas, int size) {
    const auto& palette = tessarok::DefaultPalette8();
    const int drawn = size % kSide == 0 ? size : size * 2;
    const int scale = drawn / kSide, shrink = drawn / size;
    tessarok::RgbImage image;
    image.width = image.height = size;
    image.rgb.resize(static_cast<size_t>(size * size * 3));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int channel = 0; channel < 3; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < shrink; ++dy)
                    for (int dx = 0; dx < shrink; ++dx) {
                        const int px = (x * shrink + dx) / scale, py = (y * shrink + dy) / scale;
                        const tessarok::Rgb& colour = palette[canvas[static_cast<size_t>(py * kSide + px)]];
                        sum += channel == 0 ? colour.r : channel == 1 ? colour.g : colour.b;
                    }
                image.rgb[static_cast<size_t>((y * size + x) * 3 + channel)] =
                    static_cast<uint8_t>(sum / (shrink * shrink));
            }
    return image;
}

int Run(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << "usage: make_icons PICTURES.art OUTDIR\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: make_icons PICTURES.art OUTDIR\n";
        return 2;
    }
    const tessarok::PictureArt art = tessarok::ReadPictureArt(argv[1]);
    const std::vector<std::pair<std::string, Canvas>> icons = {
        {"tessarok", Board(art, {{{"Forest"}, {"Hills"}, {"Mountains"},
                                  {"Grass"}, {"Grass", "Infantry"}, {"Road"},
                                  {"Water"}, {"Bridge"}, {"Town", "Victory marker"}}})},
        {"orvane", Board(art, {{{"Grass"}, {"Forest"}, {"Hills"},
                                {"Road"}, {"Town", "Victory marker"}, {"Water"},
                                {"Swamp"}, {"Desert"}, {"Farmland"}}})},
        {"pelliton", Magnified(art, "Knights")},
        {"sundrel", Switches()},
    };
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::filesystem::path folder =
            std::filesystem::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder);
        for (const auto& [name, canvas] : icons) {
            const std::string failure =
                tessarok::WriteFileAtomically(folder / (name + ".png"), tessarok::EncodePng(Render(canvas, size)));
            if (!failure.empty()) throw std::runtime_error((folder / (name + ".png")).string() + ": " + failure);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "make_icons: " << failure.what() << "\n";
        return 1;
    }
}
