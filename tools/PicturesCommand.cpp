/*
 * Runs the tessarok-pictures command. RunPicturesCommand checks the arguments and calls Export or
 * Import, and any failure they throw becomes one line on err with status 1. Both commands read the
 * scenario with the picture editor's reader while InFolder has switched to the .INF file's folder.
 * Both refuse to write a sheet over the scenario's files. Export draws every picture onto one
 * indexed PNG in the default palette; Import decodes such a sheet, strictly or by nearest colour,
 * and replaces the picture bytes at the start of the .SQR file.
 */
#include "tools/PicturesCommand.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <memory>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/FileReading.h"
#include "platform/Palette.h"
#include "platform/PngFile.h"
#include "platform/SuiteVersion.h"
#include "scenario/PictureSheet.h"
#include "scenario/ScenarioError.h"
#include "scenario/ScenarioReader.h"
#include "scenario/ScenarioWriter.h"
#include "tools/NearestColours.h"

namespace tessarok {

// Printed to out for --help, and to err after any argument error.
const char* const kPicturesUsage =
    "usage: tessarok-pictures export SCENXXXX.INF SHEET.png\n"
    "       tessarok-pictures import [--nearest] SCENXXXX.INF SHEET.png\n"
    "       tessarok-pictures --help | --version\n"
    "export writes every picture of the scenario (square types, piece types, the\n"
    "victory marker and the damage marker) to one indexed PNG sheet in the default\n"
    "palette; import reads such a sheet back into the scenario's .SQR file. With\n"
    "--nearest, import also takes a sheet saved in full colour, giving each pixel\n"
    "the nearest colour of the palette.\n"
    "The sheet is never written over a scenario's .INF, .DAT or .SQR file, nor\n"
    "import's sheet over the .SQR file it reads into.\n"
    "The sheet's layout is described in docs/pictures.md.\n";

namespace {

// A failure that ends the command with its one line and status 1.
class PicturesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A sheet file far larger than any sheet we write is refused unread.
constexpr size_t kLargestFile = size_t{16} << 20;

// The game reads a scenario in its own folder, and so do we, going back after.
class InFolder {
public:
    // The folder in use is saved before the change so that the destructor can return to it; an
    // empty folder, as for an .INF named without one, changes nothing.
    explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        if (folder.empty()) return;
        std::error_code error;
        std::filesystem::current_path(folder, error);
        if (error) throw PicturesError("The folder " + ShownName(folder.string()) + " cannot be opened.");
    }
    // Errors are ignored because a destructor must not throw; if going back fails, the process
    // stays in the scenario's folder.
    ~InFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// Holds what both commands need from a scenario. It is gathered inside the scenario's folder and
// must stay usable after InFolder goes back.
struct ScenarioPictures {
    // The name as the .INF header gives it, relative to the scenario's folder.
    std::string sqrFileName;
    // The scenario's three files, for the refusal to write a sheet over them.
    std::vector<std::filesystem::path> files;
    PictureCounts counts;
    std::string pictures;  // the .SQR bytes the counts cover
};

// Read with the picture editor's reader, which looks at the .INF file's first
// three lines only and checks the .DAT and .SQR files as it would.
ScenarioPictures LoadPictures(const std::string& infFileName) {
    auto scenario = std::make_unique<Scenario>();
    SilentProgress quiet;
    // Must run inside an InFolder scope, because the header names the .DAT and .SQR files relative
    // to the current folder.
    ReadScenario(*scenario, infFileName, ReaderProgram::Pelliton, quiet);
    std::vector<std::filesystem::path> files;
    // The names are made absolute while still in the scenario's folder, so that comparisons with
    // the sheet hold after leaving it. The order is .INF, .DAT, .SQR, and Import relies on index 2
    // being the .SQR file.
    for (const std::string& name : {infFileName, scenario->Header.DatFileName, scenario->Header.SqrFileName})
        files.push_back(std::filesystem::absolute(name));
    // The pictures are the bytes FormatSqrFile produces from the scenario as read, not the raw
    // file.
    return {scenario->Header.SqrFileName, std::move(files), {scenario->SquareTypeCount, scenario->PieceTypeCount},
            FormatSqrFile(*scenario)};
}

std::string ReadWholeFile(const std::filesystem::path& path, const std::string& shown) {
    FileContents file = ReadRegularFile(path.string(), kLargestFile);
    if (file.Read) return std::move(file.Bytes);
    // An oversize sheet is told apart from other failures by the reader's problem text.
    if (!file.NotOpened && file.Problem.starts_with("is larger"))
        throw PicturesError(ShownName(shown) + " is too large for a picture sheet (over 16 MiB).");
    throw PicturesError(ShownName(shown) + " " + file.Problem + ".");
}

std::string Pixels(SheetSize size) { return std::to_string(size.Width) + " by " + std::to_string(size.Height); }

// For counts 3 and 5 this gives "3 square types, 5 piece types and the 2 markers".
std::string Describe(PictureCounts counts) {
    return std::to_string(counts.SquareTypes) + " square types, " + std::to_string(counts.PieceTypes) +
           " piece types and the 2 markers";
}

std::string Colour(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

std::vector<Rgb> SheetPalette() { return {DefaultPalette8().begin(), DefaultPalette8().end()}; }

// Whether the two names are one file (the same name, a link, another spelling
// of its folder); a name that does not exist is no other file.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// A sheet is never written under a scenario file's name, whether or not one is
// there yet: an .INF, .DAT or .SQR file of whatever scenario would be lost.
void RefuseScenarioFileName(const std::filesystem::path& sheet, const std::string& sheetName) {
    // The extension is upper-cased in ASCII so that names like sheet.inf are refused too. Only the
    // last extension counts, so SHEET.INF.png passes.
    std::string extension = sheet.extension().string();
    for (char& c : extension) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (extension == ".INF" || extension == ".DAT" || extension == ".SQR")
        throw PicturesError(ShownName(sheetName) +
                            " is a scenario file's name (.INF, .DAT or .SQR): a picture sheet is not written over it.");
}

void Export(const std::filesystem::path& inf, const std::string& sheetName, std::ostream& out) {
    // Made absolute before InFolder changes the current folder, so a relative sheet name means a
    // file where the command was run.
    const std::filesystem::path sheet = std::filesystem::absolute(sheetName);
    RefuseScenarioFileName(sheet, sheetName);
    ScenarioPictures loaded;
    {
        InFolder folder(inf.parent_path());
        loaded = LoadPictures(inf.filename().string());
    }
    // Catches the scenario's own files under any other name or through a link, which the extension
    // check alone cannot.
    for (const std::filesystem::path& own : loaded.files)
        if (SameFile(sheet, own))
            throw PicturesError(ShownName(sheetName) + " is the scenario's own " + own.extension().string() +
                                " file: a picture sheet is not written over it.");
    // The sheet's size follows from the counts alone, which is how Import can check a sheet's size
    // against the scenario.
    const SheetSize size = SheetSizeFor(loaded.counts);
    const IndexedImage image{size.Width, size.Height, DrawSheet(loaded.pictures, loaded.counts)};
    const std::string failure = WriteFileAtomically(sheet, EncodeIndexedPng(image, SheetPalette()));
    if (!failure.empty()) throw PicturesError(ShownName(sheetName) + " cannot be written: " + failure + ".");
    out << ShownName(sheetName) << ": the " << loaded.counts.Total() << " pictures of " << ShownName(inf.string())
        << " (" << Describe(loaded.counts) << "), " << Pixels(size) << " pixels\n";
}

// The sheet's pictures, after every check a user's file must pass.
std::string PicturesOnSheet(const std::string& bytes, const std::string& sheetShown, const std::string& infShown,
                            PictureCounts counts) {
    const SheetSize size = SheetSizeFor(counts);
    DecodedPng png;
    const std::string reason = DecodePng(bytes, size.Width, size.Height, png);
    if (!reason.empty()) throw PicturesError(sheetShown + " is not a PNG image that can be read (" + reason + ").");
    // A sheet that an editor resized or cropped fails here, and the message names both sizes.
    if (png.width != size.Width || png.height != size.Height)
        throw PicturesError(sheetShown + " is " + Pixels({png.width, png.height}) + " pixels, but the sheet of " +
                            infShown + " (" + Describe(counts) + ") is " + Pixels(size) + " pixels.");
    if (!png.indexed)
        throw PicturesError(sheetShown +
                            " is not an 8-bit indexed image; keep the exported sheet indexed with its palette, or "
                            "import it with --nearest to give each pixel the nearest colour of the palette.");
    // Only the sheet's own palette entries are compared, so a shorter palette passes if it matches
    // the start of ours.
    const auto& ours = DefaultPalette8();
    for (size_t i = 0; i < png.palette.size(); ++i)
        if (png.palette[i] != ours[i])
            throw PicturesError(sheetShown + " does not have the default palette: colour " + std::to_string(i) +
                                " is " + Colour(png.palette[i]) + " instead of " + Colour(ours[i]) +
                                " (import it with --nearest to give each pixel the nearest colour of the palette).");
    // A shorter palette leaves the higher indices without a colour, so any pixel that uses one is
    // refused.
    for (const uint8_t index : png.image.pixels)
        if (index >= png.palette.size())
            throw PicturesError(sheetShown + " uses colour " + std::to_string(index) +
                                ", which its palette does not have.");
    // ReadSheet takes the pictures' cells out of the sheet layout and leaves the gutters out.
    return ReadSheet(png.image.pixels, counts);
}

// The sheet's pictures from any PNG of the right size, each pixel given the
// nearest palette colour; says how many pixels of the pictures had to move.
std::string NearestPicturesOnSheet(const std::string& bytes, const std::string& sheetShown,
                                   const std::string& infShown, const ScenarioPictures& loaded, std::ostream& out) {
    const SheetSize size = SheetSizeFor(loaded.counts);
    DecodedPng png;
    // Decodes to RGBA whatever the PNG's colour type is, unlike the indexed decode of the strict
    // import.
    const std::string reason = DecodePngColours(bytes, size.Width, size.Height, png);
    if (!reason.empty()) throw PicturesError(sheetShown + " is not a PNG image that can be read (" + reason + ").");
    if (png.width != size.Width || png.height != size.Height)
        throw PicturesError(sheetShown + " is " + Pixels({png.width, png.height}) + " pixels, but the sheet of " +
                            infShown + " (" + Describe(loaded.counts) + ") is " + Pixels(size) + " pixels.");
    // Drawing the scenario's current pictures gives each pixel's present index in the same layout
    // as png.rgba.
    const NearestIndices nearest =
        NearestPaletteIndices(png.rgba, DrawSheet(loaded.pictures, loaded.counts), DefaultPalette8());
    // Only the pictures' pixels count, not the gutters: the same cells as the pictures.
    std::vector<uint8_t> moved(nearest.Moved.begin(), nearest.Moved.end());
    const std::string movedInPictures = ReadSheet(moved, loaded.counts);
    // After ReadSheet each picture pixel's moved flag is a 0 or 1 byte, so counting '\1' counts
    // the moved pixels.
    const auto count = std::count(movedInPictures.begin(), movedInPictures.end(), '\1');
    out << sheetShown << ": " << count << (count == 1 ? " pixel" : " pixels")
        << " took the nearest colour of the palette\n";
    return ReadSheet(nearest.Indices, loaded.counts);
}

void Import(const std::filesystem::path& inf, const std::string& sheetName, bool nearest, std::ostream& out) {
    const std::filesystem::path sheet = std::filesystem::absolute(sheetName);
    const std::string sheetShown = ShownName(sheetName);
    // InFolder stays in force for the whole import, because the .SQR file is read and written
    // under its name relative to the scenario's folder.
    InFolder folder(inf.parent_path());
    const ScenarioPictures loaded = LoadPictures(inf.filename().string());
    // The .SQR file is what import writes: it cannot be its own sheet.
    if (SameFile(sheet, loaded.files[2]))
        throw PicturesError(sheetShown + " is the scenario's own .SQR file, which import would write over.");
    // Read through the absolute path, so the sheet is found where the command was run even though
    // the folder has changed.
    const std::string bytes = ReadWholeFile(sheet, sheetName);
    const std::string pictures =
        nearest ? NearestPicturesOnSheet(bytes, sheetShown, ShownName(inf.string()), loaded, out)
                : PicturesOnSheet(bytes, sheetShown, ShownName(inf.string()), loaded.counts);
    // Whatever follows the pictures in the file is not ours to drop.
    const std::string old = ReadWholeFile(loaded.sqrFileName, loaded.sqrFileName);
    // Only the start of the old file is replaced. An old file of 5000 bytes with 4800 picture
    // bytes keeps its last 200, and an old file shorter than the pictures adds nothing.
    const std::string written = pictures + old.substr(std::min(old.size(), pictures.size()));
    const std::string failure = WriteFileAtomically(loaded.sqrFileName, written);
    if (!failure.empty()) throw PicturesError(ShownName(loaded.sqrFileName) + " cannot be written: " + failure + ".");
    out << ShownName(loaded.sqrFileName) << ": the " << loaded.counts.Total() << " pictures of " << sheetShown << "\n";
}

}  // namespace

// Returns 0 on success or help, 2 for wrong arguments with the usage on err, and 1 when export or
// import fails.
int RunPicturesCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (!arguments.empty() && (arguments[0] == "-h" || arguments[0] == "--help")) {
        out << kPicturesUsage;
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        out << VersionLine("tessarok-pictures") << "\n";
        return 0;
    }
    std::vector<std::string> rest = arguments;
    // --nearest is accepted only as import's first argument with exactly four arguments; anywhere
    // else it stays in place and fails the check below.
    const bool nearest = rest.size() == 4 && rest[0] == "import" && rest[1] == "--nearest";
    if (nearest) rest.erase(rest.begin() + 1);
    if (rest.size() != 3 || (rest[0] != "export" && rest[0] != "import") || rest[1].empty() || rest[2].empty()) {
        if (rest.empty())
            err << "tessarok-pictures: export or import is needed\n";
        else if (rest[0] == "--version")
            err << "tessarok-pictures: --version goes alone, without other arguments\n";
        else if (rest[0] != "export" && rest[0] != "import")
            err << "tessarok-pictures: unknown " << (rest[0].starts_with("-") ? "option" : "command") << " \""
                << rest[0] << "\"\n";
        else
            err << "tessarok-pictures: " << rest[0] << " takes a scenario's .INF file and a sheet\n";
        err << kPicturesUsage;
        return 2;
    }
    const std::filesystem::path inf = rest[1];
    try {
        if (rest[0] == "export")
            Export(inf, rest[2], out);
        else
            Import(inf, rest[2], nearest, out);
        return 0;
    } catch (const ScenarioError& failure) {
        err << "tessarok-pictures: " << ShownName(rest[1]) << ": " << failure.what() << "\n";
    } catch (const std::exception& failure) {
        err << "tessarok-pictures: " << failure.what() << "\n";
    }
    return 1;
}

}  // namespace tessarok
