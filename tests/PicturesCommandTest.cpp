/*
 * Runs the tessarok-pictures command end to end through RunPicturesCommand in a temporary current
 * folder holding copies of the bundled scenarios. Each test checks the exit status, both output
 * streams and the files left behind. Export turns a scenario's pictures into an indexed PNG sheet.
 * Import writes such a sheet back into the scenario's .SQR file, and with --nearest it also takes
 * a full-colour sheet whose colours are matched to the default palette. The tests pin the cell
 * layout, the message and status of each refusal, the files that must never be written, and that a
 * refused import leaves the .SQR bytes as they were.
 */
#include "tools/PicturesCommand.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/PngFile.h"
#include "scenario/PictureSheet.h"
#include "scenario/ScenarioReader.h"
#include "tests/TestSupport.h"
#include "tools/NearestColours.h"

namespace tessarok {
namespace {

using testing::ReadFile;
using testing::TemporaryFolder;
using testing::WriteFile;

// Tests copy their scenarios from here, so the bundled files themselves are never changed.
const std::filesystem::path kBundled = TESSAROK_SCENARIOS_DIR;

// A scenario is three files named SCEN<id> with .INF, .DAT and .SQR. std::filesystem::copy_file
// throws if a target already exists, so each copy needs a fresh folder.
void CopyScenario(const std::string& id, const std::filesystem::path& into = ".") {
    for (const char* extension : {".INF", ".DAT", ".SQR"})
        std::filesystem::copy_file(kBundled / ("SCEN" + id + extension), into / ("SCEN" + id + extension));
}

struct Outcome {
    int status;
    std::string out, err;
};

// Keeps the status and both streams of one run, so a test can check that a failure writes nothing
// to the output stream and one line to the error stream.
Outcome RunCommand(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = RunPicturesCommand(arguments, out, err);
    return {status, out.str(), err.str()};
}

// The PNG with one chunk's data replaced, its length and check sum made right;
// for files our writer would never make.
std::string ReplaceChunk(const std::string& png, const std::string& type, const std::string& data) {
    // The four bytes before a chunk's type are its big-endian length; the first match of the type
    // is taken as the chunk.
    const size_t at = png.find(type) - 4;
    const size_t oldLength = (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
                             (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
    auto bigEndian = [](uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                           static_cast<char>(value)};
    };
    // A PNG chunk's check sum is a CRC-32 over its type and data, not its length.
    const std::string body = type + data;
    const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    // The old chunk spans its data plus 12 bytes of length, type and check sum, so everything from
    // at + 12 + oldLength onwards is the rest of the file.
    return png.substr(0, at) + bigEndian(static_cast<uint32_t>(data.size())) + body + bigEndian(crc) +
           png.substr(at + 12 + oldLength);
}

// The default palette as a vector, the form EncodeIndexedPng takes.
std::vector<Rgb> OurPalette() { return {DefaultPalette8().begin(), DefaultPalette8().end()}; }

IndexedImage ReadSheetImage(const std::string& file) {
    DecodedPng png;
    // An empty reason means the file was read. The 1000 by 1000 limits are above any sheet these
    // tests make, so the pixels are filled in.
    EXPECT_EQ(DecodePng(ReadFile(file), 1000, 1000, png), "");
    EXPECT_TRUE(png.indexed);
    return png.image;
}

TEST(PicturesCommand, ExportThenImportGivesTheSameSqrBytes) {
    for (const char* id : {"0001", "0002", "0003"}) {
        TemporaryFolder folder;
        CopyScenario(id);
        const std::string inf = std::string("SCEN") + id + ".INF", sqr = std::string("SCEN") + id + ".SQR";
        const std::string before = ReadFile(sqr);
        const Outcome exported = RunCommand({"export", inf, "sheet.png"});
        ASSERT_EQ(exported.status, 0) << id << exported.err;
        EXPECT_EQ(exported.err, "");
        // Every bundled scenario tested here fits one row of square types and one row of piece
        // types, giving three rows of cells.
        EXPECT_NE(exported.out.find("192 by 36 pixels"), std::string::npos) << exported.out;
        const Outcome imported = RunCommand({"import", inf, "sheet.png"});
        ASSERT_EQ(imported.status, 0) << id << imported.err;
        EXPECT_EQ(imported.err, "");
        EXPECT_EQ(ReadFile(sqr), before) << id;
        // No intermediate file may be left in the folder once the round trip is done.
        for (const auto& entry : std::filesystem::directory_iterator("."))
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST(PicturesCommand, TheSheetHoldsThePicturesInTheDocumentedCells) {
    TemporaryFolder folder;
    CopyScenario("0002");
    ASSERT_EQ(RunCommand({"export", "SCEN0002.INF", "sheet.png"}).status, 0);
    const IndexedImage image = ReadSheetImage("sheet.png");
    Scenario s;
    SilentProgress quiet;
    ReadScenario(s, "SCEN0002.INF", ReaderProgram::Game, quiet);
    const PictureCounts counts{s.SquareTypeCount, s.PieceTypeCount};
    ASSERT_EQ(image.width, 192);
    ASSERT_EQ(image.height, 36);
    // Pixels are stored row by row, one palette index each, 192 to a row.
    auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; };
    // Square type 3 in the top row's third cell, piece type 2 on the second row,
    // the damage marker in the second cell of the last row.
    for (int i = 0; i < 100; ++i) {
        // Types are numbered from 1, so square type 3 is picture 2 in cell column 2. Each pixel i
        // lands at column i % 10 and row i / 10 past the one-pixel gutter.
        EXPECT_EQ(at(2 * 12 + 1 + i % 10, 1 + i / 10), s.SquareTypes[3].Picture[i]);
        EXPECT_EQ(at(1 * 12 + 1 + i % 10, 12 + 1 + i / 10), s.PieceTypes[2].Picture[i]);
        EXPECT_EQ(at(1 * 12 + 1 + i % 10, 24 + 1 + i / 10), s.DamageMarker[i]);
    }
    EXPECT_EQ(at(0, 0), SheetGutterColour);
    EXPECT_EQ(at(191, 35), SheetGutterColour);
    // SCEN0002 has 10 square types and 6 piece types, so its 18 pictures take one row each plus
    // the marker row.
    EXPECT_EQ(counts.Total(), 18);
}

TEST(PicturesCommand, AnEditedPixelArrivesInItsPictureAndPlace) {
    TemporaryFolder folder;
    CopyScenario("0002");
    ASSERT_EQ(RunCommand({"export", "SCEN0002.INF", "sheet.png"}).status, 0);
    Scenario before;
    SilentProgress quiet;
    ReadScenario(before, "SCEN0002.INF", ReaderProgram::Game, quiet);
    const PictureCounts counts{before.SquareTypeCount, before.PieceTypeCount};

    IndexedImage image = ReadSheetImage("sheet.png");
    const int pieceType = 3, row = 4, column = 7;  // the pixel in row 4, column 7 of piece type 3
    // Piece type 3 comes after all the square types: with 10 of them it is picture 12, which
    // PictureOrigin places in cell {2, 1}.
    const SheetPixel origin = PictureOrigin(before.SquareTypeCount + pieceType - 1, counts);
    // Picks a colour that differs from the present one, so the edit is a real change.
    const uint8_t colour = before.PieceTypes[pieceType].Picture[row * 10 + column] == 200 ? 201 : 200;
    image.pixels[static_cast<size_t>(origin.Y + row) * image.width + origin.X + column] = colour;
    // Written back with the default palette, so import takes it as an indexed sheet without
    // --nearest.
    WriteFile("sheet.png", EncodeIndexedPng(image, OurPalette()));
    ASSERT_EQ(RunCommand({"import", "SCEN0002.INF", "sheet.png"}).status, 0);

    Scenario after;
    ReadScenario(after, "SCEN0002.INF", ReaderProgram::Game, quiet);
    Picture expected = before.PieceTypes[pieceType].Picture;
    expected[row * 10 + column] = colour;
    EXPECT_EQ(after.PieceTypes[pieceType].Picture, expected);
    // Every other picture, markers included, must come back unchanged.
    for (int t = 1; t <= before.SquareTypeCount; ++t) EXPECT_EQ(after.SquareTypes[t].Picture, before.SquareTypes[t].Picture);
    for (int t = 1; t <= before.PieceTypeCount; ++t)
        if (t != pieceType) {
            EXPECT_EQ(after.PieceTypes[t].Picture, before.PieceTypes[t].Picture) << t;
        }
    EXPECT_EQ(after.VictoryMarker, before.VictoryMarker);
    EXPECT_EQ(after.DamageMarker, before.DamageMarker);
}

TEST(PicturesCommand, BadSheetsAreRefusedAndLeaveTheSqrFileAlone) {
    TemporaryFolder folder;
    CopyScenario("0001");
    ASSERT_EQ(RunCommand({"export", "SCEN0001.INF", "good.png"}).status, 0);
    const std::string good = ReadFile("good.png");
    const IndexedImage image = ReadSheetImage("good.png");

    // One extra row of cells, filled with the gutter colour, makes the sheet 192 by 48.
    IndexedImage taller = image;
    taller.height += 12;
    taller.pixels.resize(taller.pixels.size() + 12 * 192, SheetGutterColour);
    // Same size as the sheet, but with three channels per pixel, every one of them 40.
    RgbImage rgb{image.width, image.height, std::vector<uint8_t>(image.pixels.size() * 3, 40)};
    std::vector<Rgb> otherPalette = OurPalette();
    // Only entry 17 differs, and the message must name it with both its colours.
    otherPalette[17] = Rgb{1, 2, 3};
    std::string shortPalette;  // 200 of our entries, while the gutters and 255 use higher ones
    for (int i = 0; i < 200; ++i)
        shortPalette += {static_cast<char>(OurPalette()[i].r), static_cast<char>(OurPalette()[i].g),
                         static_cast<char>(OurPalette()[i].b)};

    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"wrong size", EncodeIndexedPng(taller, OurPalette()),
         "wrong.png is 192 by 48 pixels, but the sheet of SCEN0001.INF (8 square types, 4 piece types and the 2 "
         "markers) is 192 by 36 pixels."},
        {"RGB", EncodePng(rgb), "wrong.png is not an 8-bit indexed image"},
        {"another palette", EncodeIndexedPng(image, otherPalette),
         "wrong.png does not have the default palette: colour 17 is 1,2,3 instead of 20,20,20 (import it with "
         "--nearest"},
        {"index beyond a short palette", ReplaceChunk(good, "PLTE", shortPalette),
         "wrong.png uses colour 255, which its palette does not have."},
        {"truncated", good.substr(0, good.size() / 2), "wrong.png is not a PNG image that can be read"},
        {"not a PNG", "SCEN0001.INF is a text file\r\n", "wrong.png is not a PNG image that can be read (Not a PNG file)."},
    };
    const std::string sqr = ReadFile("SCEN0001.SQR");
    for (const auto& c : cases) {
        WriteFile("wrong.png", c.bytes);
        const Outcome outcome = RunCommand({"import", "SCEN0001.INF", "wrong.png"});
        // Every refusal must give status 1, nothing on the output stream and one error line that
        // starts with the program's name, and must leave the .SQR bytes unchanged.
        EXPECT_EQ(outcome.status, 1) << c.name;
        EXPECT_EQ(outcome.out, "") << c.name;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << c.name << ": " << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << c.name << ": " << outcome.err;
        EXPECT_EQ(outcome.err.rfind("tessarok-pictures: ", 0), 0u) << c.name;
        EXPECT_EQ(ReadFile("SCEN0001.SQR"), sqr) << c.name;
    }
}

TEST(PicturesCommand, ASheetWithFewerPaletteEntriesOfOurOwnIsTaken) {
    TemporaryFolder folder;
    CopyScenario("0001");
    ASSERT_EQ(RunCommand({"export", "SCEN0001.INF", "sheet.png"}).status, 0);
    const IndexedImage image = ReadSheetImage("sheet.png");
    // The highest index the sheet uses. uint8_t promotes to int, so 255 + 1u gives 256 entries
    // rather than wrapping to 0.
    const uint8_t highest = *std::max_element(image.pixels.begin(), image.pixels.end());
    std::vector<Rgb> entries = OurPalette();
    entries.resize(highest + 1u);
    WriteFile("sheet.png", EncodeIndexedPng(image, entries));
    const std::string sqr = ReadFile("SCEN0001.SQR");
    const Outcome outcome = RunCommand({"import", "SCEN0001.INF", "sheet.png"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // A palette cut short but matching the default one at every index in use imports to the same
    // bytes.
    EXPECT_EQ(ReadFile("SCEN0001.SQR"), sqr);
}

TEST(PicturesCommand, DataFilesAreFoundAsTheGameFindsThemInTheScenariosFolder) {
    TemporaryFolder folder;
    std::filesystem::create_directory("campaign");
    CopyScenario("0002", "campaign");
    // A scenario that shares SCEN0002's pictures through its data name, in any letter case.
    WriteFile("campaign/SCEN0009.INF", "Borrowed\r\nVersion 1.00\r\nscen0002\r\n");
    const std::string sqr = ReadFile("campaign/SCEN0002.SQR");
    std::string after = sqr;
    after += "kept";  // bytes after the pictures are not ours to drop
    WriteFile("campaign/SCEN0002.SQR", after);

    const Outcome exported = RunCommand({"export", "campaign/SCEN0009.INF", "sheet.png"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_TRUE(std::filesystem::exists("sheet.png"));
    // The exported sheet equals one drawn from the .SQR file as it was before the four bytes were
    // appended.
    EXPECT_EQ(ReadSheetImage("sheet.png").pixels, DrawSheet(sqr, {10, 6}));
    const Outcome imported = RunCommand({"import", "campaign/SCEN0009.INF", "sheet.png"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Import replaces only the pictures, so the appended bytes are still at the end.
    EXPECT_EQ(ReadFile("campaign/SCEN0002.SQR"), after);
    // Finding the data files must not leave the process in another folder.
    EXPECT_EQ(std::filesystem::current_path(), folder.path());
}

TEST(PicturesCommand, ScenarioFaultsAreTheReadersMessages) {
    TemporaryFolder folder;
    CopyScenario("0001");
    WriteFile("SCEN0005.INF", "Broken\r\nVersion 1.00\r\nMISSING\r\n");
    // This sheet is not a PNG, so SCEN0005's expected .DAT message shows that import stops at the
    // scenario fault before it reads the sheet.
    WriteFile("sheet.png", ReadFile("SCEN0001.SQR"));
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"export", "SCEN0007.INF", "sheet.png"}, "tessarok-pictures: SCEN0007.INF: The scenario file SCEN0007.INF cannot be read.\n"},
        {{"import", "SCEN0005.INF", "sheet.png"}, "tessarok-pictures: SCEN0005.INF: The .DAT file MISSING.DAT cannot be read.\n"},
        {{"import", "nowhere/SCEN0001.INF", "sheet.png"}, "tessarok-pictures: The folder nowhere cannot be opened.\n"},
        {{"import", "SCEN0001.INF", "absent.png"}, "tessarok-pictures: absent.png does not exist.\n"},
        {{"import", "SCEN0001.INF", "."}, "tessarok-pictures: . is a folder, not a file.\n"},
        {{"export", "SCEN0001.INF", "no/such/folder/sheet.png"}, "tessarok-pictures: no/such/folder/sheet.png cannot be written: "},
    };
    const std::string sqr = ReadFile("SCEN0001.SQR");
    for (const auto& c : cases) {
        const Outcome outcome = RunCommand(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.arguments[1];
        // Compared as a prefix, since the unwritable path's message ends with the system's own
        // reason.
        EXPECT_EQ(outcome.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
    EXPECT_EQ(ReadFile("SCEN0001.SQR"), sqr);
}

TEST(PicturesCommand, NeverWritesOverAScenarioFileOrItsOwnInput) {
    TemporaryFolder folder;
    CopyScenario("0001");
    CopyScenario("0002");
    // hard.png is the same file as SCEN0001.DAT and soft.png points to SCEN0001.SQR, so only the
    // file's identity, not its name, can reveal them.
    std::filesystem::create_hard_link("SCEN0001.DAT", "hard.png");
    std::filesystem::create_symlink("SCEN0001.SQR", "soft.png");
    // Names ending in .INF, .DAT or .SQR are refused in any letter case, whether or not the file
    // exists or belongs to this scenario.
    const std::string refused = " is a scenario file's name (.INF, .DAT or .SQR): a picture sheet is not written over it.\n";
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"export", "SCEN0001.INF", "SCEN0001.INF"}, "SCEN0001.INF" + refused},
        {{"export", "SCEN0001.INF", "./scen0001.inf"}, "./scen0001.inf" + refused},
        {{"export", "SCEN0001.INF", "SCEN0001.Dat"}, "SCEN0001.Dat" + refused},
        {{"export", "SCEN0001.INF", "SCEN0002.SQR"}, "SCEN0002.SQR" + refused},  // another scenario's
        {{"export", "SCEN0001.INF", "new.sqr"}, "new.sqr" + refused},            // not there yet
        {{"export", "SCEN0001.INF", "bad\tname.INF"}, "bad\\x09name.INF" + refused},
        {{"export", "SCEN0001.INF", "hard.png"},
         "hard.png is the scenario's own .DAT file: a picture sheet is not written over it.\n"},
        {{"export", "SCEN0001.INF", "soft.png"},
         "soft.png is the scenario's own .SQR file: a picture sheet is not written over it.\n"},
        {{"import", "SCEN0001.INF", "SCEN0001.SQR"},
         "SCEN0001.SQR is the scenario's own .SQR file, which import would write over.\n"},
        {{"import", "SCEN0001.INF", "soft.png"},
         "soft.png is the scenario's own .SQR file, which import would write over.\n"},
        {{"import", "SCEN0001.INF", "sheet\n.png"}, "sheet\\x0A.png has a control character in its name.\n"},
    };
    // Every file's bytes are read before and after, through the links too, so a write through
    // either link would show.
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        before[entry.path().filename().string()] = ReadFile(entry.path().filename().string());
    for (const auto& c : cases) {
        const Outcome outcome = RunCommand(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.arguments[2];
        // The messages must match exactly. Control characters in names are shown as \x with two
        // upper-case hex digits, so a tab becomes \x09.
        EXPECT_EQ(outcome.err, "tessarok-pictures: " + c.err);
        EXPECT_EQ(outcome.out, "");
    }
    std::map<std::string, std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        after[entry.path().filename().string()] = ReadFile(entry.path().filename().string());
    EXPECT_EQ(after, before);
    // The symbolic link itself must not have been replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink("soft.png"));
    // A sheet of another name in the same folder is written as always.
    EXPECT_EQ(RunCommand({"export", "SCEN0001.INF", "SCEN0001.png"}).status, 0);
}

TEST(PicturesCommand, NamesWithControlCharactersAreShownEscaped) {
    TemporaryFolder folder;
    CopyScenario("0001");
    // ESC is a control character: export accepts this name but shows it escaped in its output.
    const Outcome exported = RunCommand({"export", "SCEN0001.INF", "sheet\x1b[2J.png"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out.substr(0, 18), "sheet\\x1B[2J.png: ");
    // DEL, 0x7F, is escaped in the same way.
    EXPECT_EQ(RunCommand({"export", "\x7f/SCEN0001.INF", "s.png"}).err,
              "tessarok-pictures: The folder \\x7F cannot be opened.\n");
}

TEST(PicturesCommand, CommandLine) {
    // A wrong command line: status 2, what is wrong, then the usage.
    const struct {
        std::vector<std::string> arguments;
        const char* reason;  // none for --help
    } cases[] = {
        {{}, "export or import is needed"},
        {{"-h"}, nullptr},
        {{"--help"}, nullptr},
        {{"export"}, "export takes a scenario's .INF file and a sheet"},
        {{"export", "SCEN0001.INF"}, "export takes a scenario's .INF file and a sheet"},
        {{"draw", "SCEN0001.INF", "sheet.png"}, "unknown command \"draw\""},
        {{"--draw", "SCEN0001.INF", "sheet.png"}, "unknown option \"--draw\""},
        {{"export", "SCEN0001.INF", "sheet.png", "more"}, "export takes a scenario's .INF file and a sheet"},
        {{"import", "", "sheet.png"}, "import takes a scenario's .INF file and a sheet"},
        {{"--version", "x"}, "--version goes alone, without other arguments"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunCommand(c.arguments);
        // Help goes to the output stream with status 0. Every other case writes its reason and
        // then the usage to the error stream with status 2.
        EXPECT_EQ(outcome.status, c.reason ? 2 : 0) << c.arguments.size();
        EXPECT_EQ(outcome.out, c.reason ? "" : kPicturesUsage);
        EXPECT_EQ(outcome.err, c.reason ? "tessarok-pictures: " + std::string(c.reason) + "\n" + kPicturesUsage : "");
    }
    const Outcome version = RunCommand({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version line starts with the program and project names, and the version itself follows.
    EXPECT_EQ(version.out.rfind("tessarok-pictures (Tessarok) ", 0), 0u) << version.out;
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1) << version.out;
    EXPECT_EQ(version.err, "");
}

}  // namespace
}  // namespace tessarok

namespace tessarok {
namespace {

// Pixels as an image editor saves them: RGBA, one colour each.
std::vector<uint8_t> Rgba(std::initializer_list<std::array<uint8_t, 4>> pixels) {
    std::vector<uint8_t> out;
    for (const auto& p : pixels)
        for (const uint8_t channel : p) out.push_back(channel);
    return out;
}

TEST(NearestPaletteIndices, TransparencyBlackAndNearColours) {
    const auto& palette = DefaultPalette8();
    // Pixels are compared with this palette entry; the near case below shifts its red and green
    // channels by a few steps.
    const Rgb red = palette[40];
    const struct {
        std::array<uint8_t, 4> pixel;
        uint8_t current, expected;
        bool moved;
        const char* why;
    } cases[] = {
        {{0, 0, 0, 0}, 7, 255, false, "fully transparent is 255"},
        {{10, 200, 30, 0}, 7, 255, false, "whatever its colour"},
        {{0, 0, 0, 255}, 255, 255, false, "black where it was transparent stays transparent"},
        {{0, 0, 0, 255}, 0, 0, false, "black where it was black stays black"},
        {{0, 0, 0, 255}, 250, 250, false, "and another black index stays that index"},
        {{0, 0, 0, 255}, 40, 0, false, "new black is the lowest black, never 255"},
        {{red.r, red.g, red.b, 255}, 3, 40, false, "an exact palette colour takes its index"},
        {{red.r, red.g, red.b, 128}, 3, 40, false, "half transparent counts as its colour"},
        {{static_cast<uint8_t>(red.r - 3), static_cast<uint8_t>(red.g + 2), red.b, 255}, 3, 40, true,
         "a colour near one of ours moves to it"},
    };
    for (const auto& c : cases) {
        // One pixel with its present index. The result gives the new index and whether the colour
        // was only near an entry rather than exact.
        const NearestIndices result = NearestPaletteIndices(Rgba({c.pixel}), {c.current}, palette);
        ASSERT_EQ(result.Indices.size(), 1u);
        EXPECT_EQ(result.Indices[0], c.expected) << c.why;
        EXPECT_EQ(result.Moved[0], c.moved) << c.why;
    }
}

// The exported sheet as a full-colour editor saves it: every index turned into
// its colour, index 255 as black like the others.
RgbImage AsColours(const IndexedImage& image) {
    RgbImage out{image.width, image.height, {}};
    for (const uint8_t index : image.pixels) {
        // Index 255 becomes black just as index 0 does, so the colours alone cannot tell them
        // apart; NearestPaletteIndices settles each one from the pixel's present index.
        const Rgb& colour = DefaultPalette8()[index];
        out.rgb.push_back(colour.r);
        out.rgb.push_back(colour.g);
        out.rgb.push_back(colour.b);
    }
    return out;
}

TEST(PicturesCommand, AFullColourSheetComesBackWithNearest) {
    TemporaryFolder folder;
    CopyScenario("0002");
    const std::string before = ReadFile("SCEN0002.SQR");
    ASSERT_EQ(RunCommand({"export", "SCEN0002.INF", "sheet.png"}).status, 0);
    RgbImage colours = AsColours(ReadSheetImage("sheet.png"));
    WriteFile("colours.png", EncodePng(colours));

    // Refused without the option, with a message that names it.
    const Outcome refused = RunCommand({"import", "SCEN0002.INF", "colours.png"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--nearest"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadFile("SCEN0002.SQR"), before);

    // Unchanged, it brings back the very same pictures, transparency and blacks included.
    const Outcome same = RunCommand({"import", "--nearest", "SCEN0002.INF", "colours.png"});
    ASSERT_EQ(same.status, 0) << same.err;
    // Every colour matches exactly, so no pixel counts as moved.
    EXPECT_NE(same.out.find("colours.png: 0 pixels took the nearest colour of the palette"), std::string::npos)
        << same.out;
    EXPECT_EQ(ReadFile("SCEN0002.SQR"), before);

    // One pixel of the first square type painted a colour near palette 40, and
    // a gutter pixel painted too, which does not count.
    const Rgb red = DefaultPalette8()[40];
    // Pixel (1, 1) is the first pixel of the first square type, which is byte 0 of the .SQR file.
    colours.rgb[(1 * colours.width + 1) * 3 + 0] = static_cast<uint8_t>(red.r - 3);
    colours.rgb[(1 * colours.width + 1) * 3 + 1] = static_cast<uint8_t>(red.g + 2);
    colours.rgb[(1 * colours.width + 1) * 3 + 2] = red.b;
    // Pixel (0, 0) is in the gutter: its red channel changes, but it is neither read back nor
    // counted.
    colours.rgb[0] = 77;
    WriteFile("colours.png", EncodePng(colours));
    const Outcome moved = RunCommand({"import", "--nearest", "SCEN0002.INF", "colours.png"});
    ASSERT_EQ(moved.status, 0) << moved.err;
    EXPECT_NE(moved.out.find("colours.png: 1 pixel took the nearest colour of the palette"), std::string::npos)
        << moved.out;
    std::string expected = before;
    // Only the edited pixel changes, to index 40, the nearest entry.
    expected[0] = static_cast<char>(40);
    EXPECT_EQ(ReadFile("SCEN0002.SQR"), expected);

    // --nearest belongs to import only, so with export it is a command-line error with status 2.
    EXPECT_EQ(RunCommand({"export", "--nearest", "SCEN0002.INF", "x.png"}).status, 2);
}

}  // namespace
}  // namespace tessarok
