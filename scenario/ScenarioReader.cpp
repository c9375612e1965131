/*
 * Loads a scenario from its .INF text file and the .DAT and .SQR data files it names, filling a
 * Scenario in place and reporting progress with texts chosen for the reading program. ReadScenario
 * resets the Scenario and reads the .INF header. It then resolves and fetches both data files, and
 * reads the rules, round limit and board size. Next it hands the .DAT text and .SQR bytes to
 * DataReader, and last it reads the board, sides, pieces, victory squares and description from the
 * .INF. The Pelliton program stops after the data files. Every refusal is thrown as ScenarioError
 * carrying the report text.
 */
#include "scenario/Letters.h"
#include "scenario/ScenarioReader.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "scenario/FileNames.h"
#include "scenario/ProgramVersion.h"
#include "scenario/ScenarioError.h"
#include "scenario/ScenarioFiles.h"
#include "scenario/TextFileReader.h"

namespace tessarok {

// Indexed 0 to 3 in the order the rule lines stand in the .INF file; the writer loops over them
// with the same index to produce those lines.
const char* const kRuleNames[4] = {"Zone of control rule", "Half damage rule", "Terrain modifies defense rule",
                                   "Combat victory generates VPs rule"};

namespace {

std::string Where(const TextFileReader& in, int line) { return in.Name() + ", line " + std::to_string(line); }

// A number for a field of the given range; anything outside it would not fit.
int64_t ReadField(TextFileReader& in, int64_t low, int64_t high, int* lineOut = nullptr) {
    int line = 0;
    // The line is passed out before the range check, so a caller gets the number's line even when
    // the value is then refused.
    const int64_t value = in.ReadNumber(&line);
    if (lineOut != nullptr) *lineOut = line;
    if (value < low || value > high)
        throw ScenarioError("The number " + in.NumberText() + " in " + Where(in, line) + ", is out of range (" +
                            std::to_string(low) + " to " + std::to_string(high) + ").");
    return value;
}

// A count whose upper limit has a message of its own.
int64_t ReadCount(TextFileReader& in, int64_t limit, const std::string& tooMany) {
    int line = 0;
    const int64_t value = in.ReadNumber(&line);
    // The limit is checked before the lower bound, so an oversized count gets the caller's own
    // message, while a negative one gets the generic range text, e.g. limit 20 and a value of -1
    // give "(0 to 20)".
    if (value > limit) throw ScenarioError(tooMany);
    if (value < 0)
        throw ScenarioError("The number " + in.NumberText() + " in " + Where(in, line) + ", is out of range (0 to " +
                            std::to_string(limit) + ").");
    return value;
}

// One text per loading stage. A null stage text is skipped when reporting, and a null title is
// replaced by the version line.
struct Texts {
    const char* title;
    const char* pleaseWait;
    const char* general;
    const char* terrainData;
    const char* terrainBitmaps;
    const char* unitData;
    const char* unitBitmaps;
    const char* board;
    const char* placement;
    const char* victorySquares;
};

// Game and Orvane each get their own table, and any other program falls to the Pelliton table. Its
// stage texts are all null, so it reports only its title and the wait text.
const Texts& TextsFor(ReaderProgram program) {
    static const Texts game = {nullptr,
                               "Please wait...  Loading Game Data",
                               "Loading general scenario information.",
                               "Reading terrain data.",
                               "Reading terrain bitmaps.",
                               "Reading unit data.",
                               "Reading unit bitmaps.",
                               "Reading board.",
                               "Reading unit placement.",
                               "Reading victory square data."};
    static const Texts orvane = {"Tessarok Editor",
                                 "Please wait... Loading Data.",
                                 "Loading general scenario information.",
                                 "Loading terrain information.",
                                 "Loading terrain bitmaps.",
                                 "Loading unit information.",
                                 "Loading unit bitmaps.",
                                 "Loading board layout.",
                                 "Loading unit placement information.",
                                 "Loading victory square information."};
    static const Texts pelliton = {"Tessarok Terrain and Piece Editor", "Please wait...  Loading Data.", nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return program == ReaderProgram::Game ? game : program == ReaderProgram::Orvane ? orvane : pelliton;
}

// The data and picture files, read as the .DAT grammar and the .SQR layout say.
class DataReader {
public:
    // Owns the .DAT text and .SQR bytes; Read moves the .DAT bytes into its text reader, so one
    // object serves a single Read.
    DataReader(Scenario& scenario, ReaderProgram program, LoadProgress& progress, const Texts& texts,
               std::string datBytes, std::string sqrBytes)
        : s_(scenario), program_(program), progress_(progress), texts_(texts), sqr_(std::move(sqrBytes)),
          datBytes_(std::move(datBytes)) {}

    // Follows the .DAT order: the two counts, then for each square type a name line and a cost and
    // defense line, then for each piece type a name line and two lines of two numbers. The .SQR
    // pictures are taken in step, all square types, then all piece types, then the victory and
    // damage markers. Each picture takes exactly picture.size() bytes from where the previous one
    // ended.
    void Read() {
        step(texts_.terrainData);
        auto dat = std::make_unique<TextFileReader>(std::move(datBytes_), s_.Header.DatFileName);

        // Types are numbered from 1, and the loops below fill entries 1 to the count.
        s_.SquareTypeCount = static_cast<uint8_t>(ReadCount(*dat, MaxSquareTypes, "Too many square types."));
        s_.PieceTypeCount = static_cast<uint8_t>(ReadCount(*dat, MaxPieceTypes, "Too many piece types."));
        dat->EndOfLine();
        for (int t = 1; t <= s_.SquareTypeCount; ++t) {
            SquareType& type = s_.SquareTypes[t];
            type.Name = typeName(dat->ReadLine(), MaxSquareTypeNameLength, "Square Name ");
            type.MovementCost = static_cast<uint8_t>(ReadField(*dat, 0, 255));
            // The defense bonus is signed, -128 to 127, while the other fields are 0 to 255, so
            // each cast keeps the value unchanged.
            type.DefenseBonus = static_cast<int8_t>(ReadField(*dat, -128, 127));
            dat->EndOfLine();
        }

        step(texts_.terrainBitmaps);
        for (int t = 1; t <= s_.SquareTypeCount; ++t) readPicture(s_.SquareTypes[t].Picture);

        step(texts_.unitData);
        for (int t = 1; t <= s_.PieceTypeCount; ++t) {
            PieceType& type = s_.PieceTypes[t];
            type.Name = typeName(dat->ReadLine(), MaxPieceTypeNameLength, "Piece Name ");
            type.MovementPoints = static_cast<uint8_t>(ReadField(*dat, 0, 255));
            type.Attacks = static_cast<uint8_t>(ReadField(*dat, 0, 255));
            // Each piece type spans three lines: name, movement points and attacks, attack and
            // defense strength.
            dat->EndOfLine();
            type.AttackStrength = static_cast<uint8_t>(ReadField(*dat, 0, 255));
            type.DefenseStrength = static_cast<uint8_t>(ReadField(*dat, 0, 255));
            dat->EndOfLine();
        }

        step(texts_.unitBitmaps);
        for (int t = 1; t <= s_.PieceTypeCount; ++t) readPicture(s_.PieceTypes[t].Picture);
        // The two marker pictures follow all piece pictures and are read even when both type
        // counts are zero.
        readPicture(s_.VictoryMarker);
        readPicture(s_.DamageMarker);
    }

private:
    void step(const char* text) {
        if (text != nullptr) progress_.Step(text);
    }

    // The game refuses a name over the limit; the editors keep its first 20 characters.
    std::string typeName(const std::string& name, size_t gameLimit, const char* what) {
        if (program_ == ReaderProgram::Game) {
            if (name.size() > gameLimit)
                throw ScenarioError(std::string(what) + "\"" + name + "\" is too long.  Max=" +
                                    std::to_string(gameLimit) + " characters.");
            return name;
        }
        // The editors cut to 20 characters whatever gameLimit is, so a 25-character name keeps its
        // first 20.
        return name.substr(0, 20);
    }

    void readPicture(Picture& picture) {
        // Refuses before copying, so no partial picture is stored; e.g. a 1000-byte file with
        // sqrAt_ at 900 and a 200-byte picture gives 1000 < 1100 and throws. Bytes after the last
        // picture are left unread and are not refused.
        if (sqr_.size() < sqrAt_ + picture.size())
            throw ScenarioError("The .SQR file " + s_.Header.SqrFileName + " ends too early.");
        std::copy_n(sqr_.begin() + static_cast<std::ptrdiff_t>(sqrAt_), picture.size(), picture.begin());
        sqrAt_ += picture.size();
    }

    Scenario& s_;
    ReaderProgram program_;
    LoadProgress& progress_;
    const Texts& texts_;
    std::string sqr_;
    std::string datBytes_;
    // Offset of the next unread .SQR byte; pictures are consumed strictly in sequence.
    size_t sqrAt_ = 0;
};

// A data file's bytes; "missing" is the message's ending for a file that cannot
// be opened, anything else that is refused (a folder, a device, too large) is
// named as what it is.
std::string ReadDataFile(ScenarioFiles& files, const std::string& kind, const std::string& name,
                         const std::string& shown, const char* missing) {
    FileContents file = files.Read(name);
    if (file.Read) return std::move(file.Bytes);
    // name is what gets read and shown is what the message names, so callers can show either the
    // case-matched name or the name as resolved.
    throw ScenarioError("The " + kind + " file " + ShownName(shown) + " " + (file.NotOpened ? missing : file.Problem) +
                        ".");
}

// Accepts e.g. "1.5", "-.5", "2." and "3e2"; refuses "", ".", "1e", "1.5x" and leading spaces, so
// strtod only ever sees text it reads whole.
bool ParseDecimal(const std::string& text, double& value) {
    // Sign, digits with an optional fraction, optional exponent; nothing else.
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (i != text.size()) return false;
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

}  // namespace

DataFileNames ResolveDataFiles(const std::string& infFileName, const std::string& dataName) {
    const std::string base =
        dataName == "default" ? infFileName.substr(0, infFileName.size() >= 4 ? infFileName.size() - 4 : 0) : dataName;
    return {base + ".DAT", base + ".SQR"};
}

std::string CheckVersion(const std::string& line) {
    // The number is everything after the first eight characters, the length of "Version ",
    // whatever those characters are. E.g. "Version 1.2" yields "1.2", and a value above this
    // program's version number is refused.
    const std::string number = line.size() > 8 ? line.substr(8) : std::string();
    double value = 0;
    if (!ParseDecimal(number, value)) throw ScenarioError("Error converting version number in line 2.");
    if (value > kProgramVersionNumber)
        throw ScenarioError("The scenario can only be used with version " + number + " of Tessarok or higher.");
    return number;
}

bool ReadRuleLine(const std::string& ruleName, const std::string& line, int lineNumber) {
    // Compared without regard to case and with no spaces allowed, so "ZONE OF CONTROL RULE=yes" is
    // true but "Zone of control rule = Yes" throws; lineNumber only feeds the message.
    const std::string upper = UpperCase(line);
    if (upper == UpperCase(ruleName) + "=YES") return true;
    if (upper == UpperCase(ruleName) + "=NO") return false;
    throw ScenarioError("Line " + std::to_string(lineNumber) + " should read: \"" + ruleName + "=[yes|no]\"");
}

void ReadDescription(TextFileReader& in, ScenarioHeader& header) {
    // Clears any earlier description first. Entries fill from index 1, and once
    // MaxDescriptionLines are stored the loop ends without consuming a "-----" line. Past the end
    // of the file the empty lines are stored until the limit.
    for (std::string& line : header.Description) line.clear();
    header.DescriptionLineCount = 0;
    while (header.DescriptionLineCount < MaxDescriptionLines) {
        std::string line = in.ReadLine();  // past the end: empty lines
        if (line == "-----") break;
        header.Description[++header.DescriptionLineCount] = std::move(line);
    }
}

void ReadScenario(Scenario& scenario, const std::string& infFileName, ReaderProgram program,
                  LoadProgress& progress) {
    FolderFiles folder;
    // The current folder is the file source for the programs.
    ReadScenario(scenario, infFileName, program, progress, folder);
}

void ReadScenario(Scenario& scenario, const std::string& infFileName, ReaderProgram program, LoadProgress& progress,
                  ScenarioFiles& files) {
    const Texts& texts = TextsFor(program);
    // Everything from the last scenario goes. Made afresh in place rather than
    // assigned from a new one, which would copy every table entry twice; the
    // fuzzer reads thousands of scenarios a second.
    static_assert(std::is_nothrow_default_constructible_v<Scenario>);
    // The static_assert makes this pair sound: a constructor that could throw would leave no live
    // object in the caller's storage after destroy_at.
    std::destroy_at(&scenario);
    std::construct_at(&scenario);
    Scenario& s = scenario;
    s.Header.InfFileName = infFileName;

    // The game's table has no title, so it shows "Tessarok version " followed by the program's
    // version text.
    progress.Step(texts.title != nullptr ? std::string(texts.title) : std::string("Tessarok version ") + kProgramVersion);
    progress.Step(texts.pleaseWait);
    if (texts.general != nullptr) progress.Step(texts.general);

    // Matching first finds a file whose name differs only in letter case; the header and messages
    // keep the name as given.
    FileContents infFile = files.Read(files.Match(infFileName));
    if (!infFile.Read)
        throw ScenarioError("The scenario file " + ShownName(infFileName) + " " +
                            (infFile.NotOpened ? std::string("cannot be read") : infFile.Problem) + ".");
    // The reader is named by infFileName, so line locations in messages use the name as given.
    auto in = std::make_unique<TextFileReader>(std::move(infFile.Bytes), infFileName);

    s.Header.Name = in->ReadLine();
    // Pelliton accepts a scenario name of any length.
    if (program != ReaderProgram::Pelliton && s.Header.Name.size() > MaxScenarioNameLength)
        throw ScenarioError("The scenario name must be 22 characters or less.");
    s.Header.Version = CheckVersion(in->ReadLine());
    // Taken before the data line is read, so a bad data name is reported at its own line.
    const int dataLine = in->Line();
    s.Header.DataName = in->ReadLine();
    if (!IsPlainFileName(s.Header.DataName))
        throw ScenarioError("The data name \"" + ShownName(s.Header.DataName) + "\" in " + Where(*in, dataLine) +
                            ", must be a plain file name in this folder.");
    const DataFileNames names = ResolveDataFiles(infFileName, s.Header.DataName);
    // The matched names go into the header, where the writer later takes them as the data files'
    // names.
    s.Header.DatFileName = files.Match(names.Dat);
    s.Header.SqrFileName = files.Match(names.Sqr);

    // Pelliton reads only the data files: no rules, board, sides or victory squares. The .DAT is
    // fetched before the .SQR, and messages show the matched names.
    if (program == ReaderProgram::Pelliton) {
        std::string dat = ReadDataFile(files, ".DAT", s.Header.DatFileName, s.Header.DatFileName, "cannot be read");
        std::string sqr = ReadDataFile(files, ".SQR", s.Header.SqrFileName, s.Header.SqrFileName, "cannot be read");
        DataReader(s, program, progress, texts, std::move(dat), std::move(sqr)).Read();
        return;
    }
    // Here the .SQR is fetched first, and both are fetched before any rule line is read, so a
    // missing data file is reported ahead of any later .INF error; messages show the names as
    // resolved.
    std::string sqr = ReadDataFile(files, ".SQR", s.Header.SqrFileName, names.Sqr, "does not exist");
    std::string dat = ReadDataFile(files, ".DAT", s.Header.DatFileName, names.Dat, "does not exist");

    s.Rules.ZoneOfControl = ReadRuleLine(kRuleNames[0], in->ReadLine(), 4);
    s.Rules.HalfDamage = ReadRuleLine(kRuleNames[1], in->ReadLine(), 5);
    s.Rules.TerrainModifiesDefense = ReadRuleLine(kRuleNames[2], in->ReadLine(), 6);
    s.Rules.CombatVictoryGeneratesVPs = ReadRuleLine(kRuleNames[3], in->ReadLine(), 7);

    // The round limit may be 0; the warnings treat 0 as a scenario without a limit.
    s.Header.RoundLimit = static_cast<uint16_t>(ReadField(*in, 0, 65535));
    in->EndOfLine();
    // Width first, then height, each a number on its own line; e.g. a width of 0 gives "must be at
    // least 1 square wide." and one above MaxBoardSize gives "Board is too wide."
    for (const bool width : {true, false}) {
        int line = 0;
        const int64_t size = in->ReadNumber(&line);
        in->EndOfLine();
        if (size > MaxBoardSize) throw ScenarioError(width ? "Board is too wide." : "Board is too tall.");
        if (size < 1)
            throw ScenarioError(std::string("The board in ") + Where(*in, line) + ", must be at least 1 square " +
                                (width ? "wide." : "tall."));
        (width ? s.BoardWidth : s.BoardHeight) = static_cast<uint8_t>(size);
    }

    // The data files are read after the board size and before the board, so the square type count
    // is known when each board square is checked.
    DataReader(s, program, progress, texts, std::move(dat), std::move(sqr)).Read();

    progress.Step(texts.board);
    // Rows from y = 1 down, one line each; each square must name a type from 1 to the count and is
    // set afresh from that type alone.
    for (int y = 1; y <= s.BoardHeight; ++y) {
        for (int x = 1; x <= s.BoardWidth; ++x) {
            int line = 0;
            const int64_t type = in->ReadNumber(&line);
            if (type < 1 || type > s.SquareTypeCount)
                throw ScenarioError("Square type " + in->NumberText() + " in " + Where(*in, line) +
                                    ", does not exist.");
            s.Board[x][y] = BoardSquare{static_cast<uint8_t>(type), false, 0, 0};
        }
        in->EndOfLine();
    }

    progress.Step(texts.placement);
    int sidesLine = 0;
    const int64_t sides = in->ReadNumber(&sidesLine);
    in->EndOfLine();
    // The side count stands on its own line and must lie from 2 to MaxSides.
    if (sides < 2 || sides > MaxSides)
        throw ScenarioError("The number of sides in " + Where(*in, sidesLine) + ", must be 2 to 5, not " +
                            in->NumberText() + ".");
    s.SideCount = static_cast<uint8_t>(sides);
    for (int side = 1; side <= s.SideCount; ++side) {
        Side& sd = s.Sides[side];
        // Longer side names are cut to MaxSideNameLength rather than refused.
        sd.Name = in->ReadLine().substr(0, MaxSideNameLength);
        // The game names the side in the message, while the editors give its number, e.g. "Side 2
        // has too many pieces."
        const std::string tooMany = program == ReaderProgram::Game
                                        ? sd.Name + " side has too many pieces."
                                        : "Side " + std::to_string(side) + " has too many pieces.";
        sd.PieceCount = static_cast<uint8_t>(ReadCount(*in, MaxPiecesPerSide, tooMany));
        in->EndOfLine();
        sd.Eliminated = false;
        sd.RoundEliminated = 0;
        // Each piece takes two lines, its type and then x and y; the type is checked before the
        // position is read.
        for (int slot = 1; slot <= sd.PieceCount; ++slot) {
            int line = 0;
            const int64_t type = in->ReadNumber(&line);
            in->EndOfLine();
            if (type < 1 || type > s.PieceTypeCount)
                throw ScenarioError("Piece type " + in->NumberText() + " in " + Where(*in, line) +
                                    ", does not exist.");
            // line is reused so a message points at the coordinate line; xText is kept because
            // reading y replaces NumberText.
            const int64_t x = in->ReadNumber(&line);
            const std::string xText = in->NumberText();
            const int64_t y = in->ReadNumber();
            in->EndOfLine();
            // Clamping to -1..99 before narrowing to int stops a huge number from being converted
            // into some unrelated int before the board check.
            if (!s.IsOnBoard(static_cast<int>(std::clamp<int64_t>(x, -1, 99)), static_cast<int>(std::clamp<int64_t>(y, -1, 99))))
                throw ScenarioError("The piece at " + xText + ", " + in->NumberText() + " in " +
                                    Where(*in, line) + ", is off the board.");
            // Only the game refuses a square already holding a piece; the editors place both. x
            // and y index the board only after the on-board check.
            if (program == ReaderProgram::Game && s.Board[x][y].OccupantSide != 0)
                throw ScenarioError("Two pieces stand on " + std::to_string(x) + ", " + std::to_string(y) + " in " +
                                    Where(*in, line) + ".");
            s.PlacePiece(side, slot, static_cast<int>(type), static_cast<int>(x), static_cast<int>(y));
        }
    }

    progress.Step(texts.victorySquares);
    s.VictorySquareCount = static_cast<uint8_t>(ReadCount(*in, MaxVictorySquares, "Too many victory squares."));
    in->EndOfLine();
    // Each entry is x, y and a point value on one line; it sets the flag on a board square already
    // read.
    for (int v = 1; v <= s.VictorySquareCount; ++v) {
        int line = 0;
        const int64_t x = in->ReadNumber(&line);
        const std::string xText = in->NumberText();
        const int64_t y = in->ReadNumber();
        if (!s.IsOnBoard(static_cast<int>(std::clamp<int64_t>(x, -1, 99)), static_cast<int>(std::clamp<int64_t>(y, -1, 99))))
            throw ScenarioError("The victory square at " + xText + ", " + in->NumberText() + " in " +
                                Where(*in, line) + ", is off the board.");
        const auto value = static_cast<uint16_t>(ReadField(*in, 0, 65535));
        in->EndOfLine();
        s.VictorySquares[v] = VictorySquare{static_cast<uint8_t>(x), static_cast<uint8_t>(y), value};
        s.Board[x][y].IsVictorySquare = true;
    }

    // The combat victory points come last before the description.
    s.Header.CombatVictoryPoints = static_cast<uint16_t>(ReadField(*in, 0, 65535));
    in->EndOfLine();
    ReadDescription(*in, s.Header);
}

// Applies the game's reading rules to the folder with no progress shown, into a heap Scenario.
// Only ScenarioError becomes the returned text; other exceptions pass on.
std::string GameReaderRefusal(const std::string& infFileName) {
    auto scenario = std::make_unique<Scenario>();
    SilentProgress quiet;
    try {
        ReadScenario(*scenario, infFileName, ReaderProgram::Game, quiet);
    } catch (const ScenarioError& refusal) {
        return refusal.what();
    }
    return {};
}

}  // namespace tessarok
