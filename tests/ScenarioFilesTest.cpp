/*
 * Checks the reading and writing of a scenario's three files: the .INF text with rules, board,
 * sides and victory squares, the .DAT text of square and piece types, and the binary .SQR
 * pictures. The fixture writes the small scenario's files before each test. LoadMessage reads them
 * with ReadScenario and turns a ScenarioError into its message, so most tests edit one line and
 * compare the message. The tests cover byte-exact writers, read-then-write round trips, and the
 * differing messages and limits of the game and its two editors. They also cover data file names,
 * the description and number readers, copying data files and failed writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "scenario/ScenarioError.h"
#include "scenario/ScenarioReader.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/TextFileReader.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;
using testing::ReplaceLine;
using testing::TemporaryFolder;
using testing::WriteFile;

// Keeps each progress text in the order the reader reports it, so a test can compare the whole
// sequence.
class RecordedProgress : public LoadProgress {
public:
    void Step(std::string_view text) override { steps.emplace_back(text); }
    std::vector<std::string> steps;
};

// Reads SCEN0001.INF; gives the message of the failure, or "" when it loads.
std::string LoadMessage(ReaderProgram program, Scenario* into = nullptr) {
    auto scenario = std::make_unique<Scenario>();
    RecordedProgress progress;
    try {
        ReadScenario(*scenario, "SCEN0001.INF", program, progress);
    } catch (const ScenarioError& e) {
        return e.what();
    }
    // The result is copied out only after a load succeeds, so a failed load leaves the caller's
    // scenario as it was.
    if (into != nullptr) *into = *scenario;
    return "";
}

class ScenarioFilesTest : public ::testing::Test {
protected:
    void SetUp() override { testing::WriteScenarioFiles(testing::SmallScenario(), "SCEN0001.INF"); }
    // Replaces one line of the .INF file, counted from 1, and writes the file back; edits build on
    // one another within a test.
    void EditInf(int line, const std::string& text) {
        WriteFile("SCEN0001.INF", ReplaceLine(ReadFile("SCEN0001.INF"), line, text));
    }
    void EditDat(int line, const std::string& text) {
        WriteFile("SCEN0001.DAT", ReplaceLine(ReadFile("SCEN0001.DAT"), line, text));
    }
    TemporaryFolder folder_;
};

TEST_F(ScenarioFilesTest, WritersProduceTheFormatsByteForByte) {
    EXPECT_EQ(ReadFile("SCEN0001.INF"),
              "Two Rivers\r\nVersion 1.00\r\ndefault\r\nZone of control rule=Yes\r\nHalf damage rule=No\r\n"
              "Terrain modifies defense rule=Yes\r\nCombat victory generates VPs rule=No\r\n12\r\n4\r\n3\r\n"
              "1 1 2 3 \r\n1 2 3 3 \r\n2 1 1 3 \r\n2\r\nNorth\r\n2\r\n1\r\n1 1\r\n2\r\n2 1\r\nSouth\r\n1\r\n1\r\n"
              "4 3\r\n2\r\n2 2 5\r\n3 3 10\r\n3\r\nTwo sides meet at a ford.\r\n\r\nHold the bridge.\r\n-----\r\n");
    // The .DAT file starts with 3 square types and 2 piece types; each square type has a name line
    // and one line of two numbers, each piece type a name line and two lines of two numbers.
    EXPECT_EQ(ReadFile("SCEN0001.DAT"),
              "3 2\r\nGrass\r\n1 0\r\nForest\r\n2 2\r\nWater\r\n9 -5\r\nInfantry\r\n2 1\r\n4 5\r\nCavalry\r\n4 2\r\n6 3\r\n");
    const std::string sqr = ReadFile("SCEN0001.SQR");
    // 700 bytes of pictures; the reader refuses 699 and ignores anything after 700, as
    // PictureFileLength checks.
    ASSERT_EQ(sqr.size(), 700u);
    EXPECT_EQ(sqr[0], 1);
    EXPECT_EQ(sqr[299], 3);
    EXPECT_EQ(static_cast<uint8_t>(sqr[300]), 101);
    EXPECT_EQ(static_cast<uint8_t>(sqr[555]), 14);  // the victory marker's pixel 55
    EXPECT_EQ(static_cast<uint8_t>(sqr[600]), 12);
}

TEST_F(ScenarioFilesTest, ReadThenWriteGivesTheSameFiles) {
    // Both the game's and Orvane's reading must give a model that formats back to the same three
    // files byte for byte.
    for (ReaderProgram program : {ReaderProgram::Game, ReaderProgram::Orvane}) {
        Scenario s;
        ASSERT_EQ(LoadMessage(program, &s), "");
        EXPECT_EQ(FormatInfFile(s, "SCEN0001.INF"), ReadFile("SCEN0001.INF"));
        EXPECT_EQ(FormatDatFile(s), ReadFile("SCEN0001.DAT"));
        EXPECT_EQ(FormatSqrFile(s), ReadFile("SCEN0001.SQR"));
        // And the model itself came through.
        EXPECT_EQ(s.Sides[1].Pieces[2].Name, "Cavalry");
        EXPECT_EQ(s.Sides[1].Pieces[2].MovementPoints, 4);
        EXPECT_TRUE(s.Sides[2].Pieces[1].Alive);
        // South has one piece, so its second piece slot reads as not alive.
        EXPECT_FALSE(s.Sides[2].Pieces[2].Alive);
        EXPECT_EQ(s.Board[4][3].OccupantSide, 2);
        EXPECT_EQ(s.Board[2][1].OccupantPiece, 2);
        EXPECT_TRUE(s.Board[3][3].IsVictorySquare);
        EXPECT_FALSE(s.Board[3][2].IsVictorySquare);
        EXPECT_EQ(s.SquareTypes[3].DefenseBonus, -5);
        EXPECT_EQ(s.Header.Version, "1.00");
        EXPECT_EQ(s.Header.DescriptionLineCount, 3);
        // The four rule lines in order read Yes, No, Yes, No.
        EXPECT_EQ(s.Rules, (RuleSet{true, false, true, false}));
    }
    // Saved under another number with its own data files, line 3 names them.
    Scenario s;
    ASSERT_EQ(LoadMessage(ReaderProgram::Orvane, &s), "");
    EXPECT_EQ(ReplaceLine(FormatInfFile(s, "SCEN0002.INF"), 3, "default"), ReadFile("SCEN0001.INF"));
    EXPECT_NE(FormatInfFile(s, "SCEN0002.INF").find("\r\nSCEN0001\r\n"), std::string::npos);
}

TEST_F(ScenarioFilesTest, ProgressTextsOfEachProgram) {
    RecordedProgress game, orvane, pelliton;
    Scenario s;
    ReadScenario(s, "SCEN0001.INF", ReaderProgram::Game, game);
    ReadScenario(s, "SCEN0001.INF", ReaderProgram::Orvane, orvane);
    ReadScenario(s, "SCEN0001.INF", ReaderProgram::Pelliton, pelliton);
    EXPECT_EQ(game.steps, (std::vector<std::string>{
                              "Tessarok version 1.00", "Please wait...  Loading Game Data",
                              "Loading general scenario information.", "Reading terrain data.",
                              "Reading terrain bitmaps.", "Reading unit data.", "Reading unit bitmaps.",
                              "Reading board.", "Reading unit placement.", "Reading victory square data."}));
    EXPECT_EQ(orvane.steps, (std::vector<std::string>{
                                "Tessarok Editor", "Please wait... Loading Data.",
                                "Loading general scenario information.", "Loading terrain information.",
                                "Loading terrain bitmaps.", "Loading unit information.", "Loading unit bitmaps.",
                                "Loading board layout.", "Loading unit placement information.",
                                "Loading victory square information."}));
    EXPECT_EQ(pelliton.steps,
              (std::vector<std::string>{"Tessarok Terrain and Piece Editor", "Please wait...  Loading Data."}));
}

TEST_F(ScenarioFilesTest, MessagesOfTheGame) {
    const std::string name23(23, 'n');
    // Each case replaces one line of either the .INF or the .DAT file and gives the exact message
    // the game must report.
    const struct {
        const char* what;
        bool inf;  // else the .DAT file
        int line;
        std::string text;
        std::string message;
    } cases[] = {
        {"name of 23", true, 1, name23, "The scenario name must be 22 characters or less."},
        {"version 1.01", true, 2, "Version 1.01", "The scenario can only be used with version 1.01 of Tessarok or higher."},
        {"version 1.0x", true, 2, "Version 1.0x", "Error converting version number in line 2."},
        {"rule with blanks", true, 4, "Zone of control rule = yes", "Line 4 should read: \"Zone of control rule=[yes|no]\""},
        {"rule 7", true, 7, "Combat victory generates VPs rule=maybe",
         "Line 7 should read: \"Combat victory generates VPs rule=[yes|no]\""},
        {"wide", true, 9, "51", "Board is too wide."},
        {"tall", true, 10, "51", "Board is too tall."},
        {"square types", false, 1, "256 2", "Too many square types."},
        {"piece types", false, 1, "3 256", "Too many piece types."},
        {"square name", false, 2, std::string(21, 's'),
         "Square Name \"" + std::string(21, 's') + "\" is too long.  Max=20 characters."},
        {"piece name", false, 8, "Heavy Infantry II",
         "Piece Name \"Heavy Infantry II\" is too long.  Max=16 characters."},
        {"pieces", true, 22, "51", "South side has too many pieces."},
        {"victory squares", true, 25, "11", "Too many victory squares."},
        // What else would break the game.
        {"no number", true, 9, "four", "Expected a number in SCEN0001.INF, line 9."},
        {"sides 1", true, 14, "1", "The number of sides in SCEN0001.INF, line 14, must be 2 to 5, not 1."},
        {"sides 6", true, 14, "6", "The number of sides in SCEN0001.INF, line 14, must be 2 to 5, not 6."},
        {"width 0", true, 9, "0", "The board in SCEN0001.INF, line 9, must be at least 1 square wide."},
        {"height -1", true, 10, "-1", "The board in SCEN0001.INF, line 10, must be at least 1 square tall."},
        {"cell type 0", true, 12, "1 0 3 3 ", "Square type 0 in SCEN0001.INF, line 12, does not exist."},
        {"cell type 4", true, 13, "2 1 1 4 ", "Square type 4 in SCEN0001.INF, line 13, does not exist."},
        {"piece type 0", true, 17, "0", "Piece type 0 in SCEN0001.INF, line 17, does not exist."},
        {"piece type 3", true, 19, "3", "Piece type 3 in SCEN0001.INF, line 19, does not exist."},
        {"piece off", true, 18, "5 1", "The piece at 5, 1 in SCEN0001.INF, line 18, is off the board."},
        {"piece at 0", true, 24, "0 3", "The piece at 0, 3 in SCEN0001.INF, line 24, is off the board."},
        {"two on one", true, 24, "2 1", "Two pieces stand on 2, 1 in SCEN0001.INF, line 24."},
        {"victory off", true, 27, "3 4 10", "The victory square at 3, 4 in SCEN0001.INF, line 27, is off the board."},
        {"negative round limit", true, 8, "-1", "The number -1 in SCEN0001.INF, line 8, is out of range (0 to 65535)."},
        {"round limit", true, 8, "65536", "The number 65536 in SCEN0001.INF, line 8, is out of range (0 to 65535)."},
        {"victory value", true, 26, "2 2 70000",
         "The number 70000 in SCEN0001.INF, line 26, is out of range (0 to 65535)."},
        {"movement cost", false, 3, "256 0", "The number 256 in SCEN0001.DAT, line 3, is out of range (0 to 255)."},
        {"defense bonus", false, 7, "9 128", "The number 128 in SCEN0001.DAT, line 7, is out of range (-128 to 127)."},
        {"negative strength", false, 10, "4 -5",
         "The number -5 in SCEN0001.DAT, line 10, is out of range (0 to 255)."},
        {"negative count", false, 1, "-3 2", "The number -3 in SCEN0001.DAT, line 1, is out of range (0 to 255)."},
        {"data name path", true, 3, "../elsewhere",
         "The data name \"../elsewhere\" in SCEN0001.INF, line 3, must be a plain file name in this folder."},
        {"data name drive", true, 3, "C:DATA",
         "The data name \"C:DATA\" in SCEN0001.INF, line 3, must be a plain file name in this folder."},
    };
    // Both files are read once and every case starts from these copies, so one case's edit never
    // carries into the next.
    const std::string inf = ReadFile("SCEN0001.INF"), dat = ReadFile("SCEN0001.DAT");
    for (const auto& c : cases) {
        WriteFile("SCEN0001.INF", c.inf ? ReplaceLine(inf, c.line, c.text) : inf);
        WriteFile("SCEN0001.DAT", c.inf ? dat : ReplaceLine(dat, c.line, c.text));
        EXPECT_EQ(LoadMessage(ReaderProgram::Game), c.message) << c.what;
    }
}

// Orvane accepts a 17-character piece name and cuts a 21-character square name to 20 characters,
// where the game refuses both; Pelliton keeps the long piece name too.
TEST_F(ScenarioFilesTest, TheEditorsDiffer) {
    EditDat(8, "Heavy Infantry II");  // 17 characters
    EditDat(2, std::string(21, 's'));
    Scenario s;
    EXPECT_EQ(LoadMessage(ReaderProgram::Orvane, &s), "");
    EXPECT_EQ(s.PieceTypes[1].Name, "Heavy Infantry II");
    EXPECT_EQ(s.SquareTypes[1].Name, std::string(20, 's'));
    EXPECT_EQ(LoadMessage(ReaderProgram::Pelliton, &s), "");
    EXPECT_EQ(s.PieceTypes[1].Name, "Heavy Infantry II");

    EditInf(24, "2 1");  // two pieces on one square: the editor may load it
    EXPECT_EQ(LoadMessage(ReaderProgram::Orvane), "");
    // South's count of 51 still fails in Orvane, which names the side by its number.
    EditInf(22, "51");
    EXPECT_EQ(LoadMessage(ReaderProgram::Orvane), "Side 2 has too many pieces.");
    // Pelliton reads only lines 1 to 3 and takes any name.
    EditInf(1, std::string(30, 'n'));
    EXPECT_EQ(LoadMessage(ReaderProgram::Pelliton), "");
}

TEST_F(ScenarioFilesTest, LimitsThatStillLoad) {
    EditInf(1, std::string(22, 'n'));
    // A version with no decimals is accepted and kept as written.
    EditInf(2, "Version 1");
    Scenario s;
    EXPECT_EQ(LoadMessage(ReaderProgram::Game, &s), "");
    EXPECT_EQ(s.Header.Version, "1");
    for (const char* version : {"Version 1.0", "Version 0.9", "Version 1.00"}) {
        EditInf(2, version);
        EXPECT_EQ(LoadMessage(ReaderProgram::Game), "") << version;
    }
    // An empty version, one with a trailing blank or one in letters cannot be converted.
    for (const char* version : {"Version ", "Version", "Version 1.0 ", "Version one"}) {
        EditInf(2, version);
        EXPECT_EQ(LoadMessage(ReaderProgram::Game), "Error converting version number in line 2.") << version;
    }
    EditInf(2, "Version 1.00");
    // Rule words are matched without regard to letter case.
    EditInf(4, "ZONE OF CONTROL RULE=YES");
    EditInf(5, "half damage rule=yes");
    // 16 characters, the longest piece name the game accepts.
    EditDat(8, std::string(16, 'p'));
    // Numbers apart by many blanks and tabs; a board row split over two lines.
    EditInf(11, "1    1\t 2\r\n 3 ");
    EditInf(13, "1 2 3 3 9 9 9");  // after the last number of a row the rest is not read
    ASSERT_EQ(LoadMessage(ReaderProgram::Game, &s), "");
    EXPECT_TRUE(s.Rules.ZoneOfControl);
    EXPECT_TRUE(s.Rules.HalfDamage);
    EXPECT_EQ(s.Board[4][1].Type, 3);
    EXPECT_EQ(s.Board[3][2].Type, 3);
}

TEST_F(ScenarioFilesTest, DataFileNames) {
    // Only the lowercase word default means the .INF file's own name; Default, like any other
    // text, names the shared data files directly.
    EXPECT_EQ(ResolveDataFiles("SCEN0007.INF", "default").Dat, "SCEN0007.DAT");
    EXPECT_EQ(ResolveDataFiles("SCEN0007.INF", "default").Sqr, "SCEN0007.SQR");
    EXPECT_EQ(ResolveDataFiles("SCEN0007.INF", "Default").Dat, "Default.DAT");
    EXPECT_EQ(ResolveDataFiles("SCEN0007.INF", "Default").Sqr, "Default.SQR");

    EditInf(3, "Default");
    // The .SQR file is looked for before the .DAT file, so its absence is reported first.
    EXPECT_EQ(LoadMessage(ReaderProgram::Game), "The .SQR file Default.SQR does not exist.");
    std::filesystem::rename("SCEN0001.SQR", "default.sqr");  // found whatever the case
    EXPECT_EQ(LoadMessage(ReaderProgram::Game), "The .DAT file Default.DAT does not exist.");
    std::filesystem::rename("SCEN0001.DAT", "DEFAULT.dat");
    Scenario s;
    EXPECT_EQ(LoadMessage(ReaderProgram::Game, &s), "");
    // The name recorded is that of the file found on disk, with its own letter case.
    EXPECT_EQ(s.Header.DatFileName, "DEFAULT.dat");
    // Saving keeps naming the shared files.
    EXPECT_NE(FormatInfFile(s, "SCEN0001.INF").find("\r\nDEFAULT\r\n"), std::string::npos);
    std::filesystem::remove("DEFAULT.dat");
    // Pelliton reports the missing file as unreadable, in other words than the game's.
    EXPECT_EQ(LoadMessage(ReaderProgram::Pelliton), "The .DAT file Default.DAT cannot be read.");
}

TEST_F(ScenarioFilesTest, PictureFileLength) {
    WriteFile("SCEN0001.SQR", ReadFile("SCEN0001.SQR") + "extra bytes are ignored");
    EXPECT_EQ(LoadMessage(ReaderProgram::Game), "");
    // 699 bytes is one short of the 700 the pictures need.
    WriteFile("SCEN0001.SQR", ReadFile("SCEN0001.SQR").substr(0, 699));
    EXPECT_EQ(LoadMessage(ReaderProgram::Game), "The .SQR file SCEN0001.SQR ends too early.");
    EXPECT_EQ(LoadMessage(ReaderProgram::Pelliton), "The .SQR file SCEN0001.SQR ends too early.");
}

TEST_F(ScenarioFilesTest, TooManyPiecesNameTheSide) {
    // A side of 51 pieces: the game names the side, the editors its number.
    std::string inf = ReadFile("SCEN0001.INF");
    inf = ReplaceLine(inf, 16, "51");
    WriteFile("SCEN0001.INF", inf);
    EXPECT_EQ(LoadMessage(ReaderProgram::Game), "North side has too many pieces.");
    EXPECT_EQ(LoadMessage(ReaderProgram::Orvane), "Side 1 has too many pieces.");
}

TEST_F(ScenarioFilesTest, EndOfFileWhereANumberIsExpected) {
    const std::string inf = ReadFile("SCEN0001.INF");
    WriteFile("SCEN0001.INF", inf.substr(0, inf.find("South")));
    EXPECT_EQ(LoadMessage(ReaderProgram::Game),
              "Expected a number in SCEN0001.INF, line 21, but the file ends there.");
}

// Reads text as a description and returns its lines. Index 0 of Description is skipped because
// lines start at 1, and nextLine receives the reader's line after the call.
std::vector<std::string> Description(const std::string& text, int* nextLine = nullptr) {
    WriteFile("description.txt", text);
    auto in = TextFileReader::Open("description.txt", "description.txt");
    ScenarioHeader header;
    ReadDescription(*in, header);
    if (nextLine != nullptr) *nextLine = in->Line();
    return {header.Description.begin() + 1, header.Description.begin() + 1 + header.DescriptionLineCount};
}

TEST(ReadDescription, TerminatorLimitAndEarlyEnd) {
    TemporaryFolder folder;
    std::string lines22, lines23;
    for (int i = 1; i <= 23; ++i) (i <= 22 ? lines22 : lines23) += "line " + std::to_string(i) + "\r\n";
    lines23 = lines22 + lines23;
    EXPECT_EQ(Description(lines22 + "-----\r\n").size(), 22u);
    int next = 0;
    EXPECT_EQ(Description(lines23 + "-----\r\n", &next).size(), 23u);
    EXPECT_EQ(next, 24);  // the terminator after 23 lines is never read
    EXPECT_EQ(Description("only\r\n-----\r\nafter\r\n"), std::vector<std::string>{"only"});
    // The terminator must match exactly; with a trailing blank it counts as a description line.
    EXPECT_EQ(Description("----- \r\n-----\r\n"), std::vector<std::string>{"----- "});
    // A file that ends early reads as empty lines up to the limit.
    const auto early = Description("one\r\ntwo");
    ASSERT_EQ(early.size(), 23u);
    EXPECT_EQ(early[1], "two");
    EXPECT_EQ(early[22], "");
}

TEST(TextFileReader, NumbersAndLines) {
    TemporaryFolder folder;
    // The first line mixes blanks, a tab, signed numbers and trailing words; then come an empty
    // line, a line with 7, a 300-character line and a last line without a line end.
    WriteFile("n.txt", "  12\t-3 +4 rest is skipped\r\n\r\n 7\r\n" + std::string(300, 'x') + "\r\nlast");
    auto in = TextFileReader::Open("n.txt", "n.txt");
    ASSERT_TRUE(in.has_value());
    EXPECT_EQ(in->ReadNumber(), 12);
    EXPECT_EQ(in->ReadNumber(), -3);
    int line = 0;
    // The optional pointer receives the line the number was found on.
    EXPECT_EQ(in->ReadNumber(&line), 4);
    EXPECT_EQ(line, 1);
    in->EndOfLine();
    EXPECT_EQ(in->ReadNumber(&line), 7);  // over an empty line
    EXPECT_EQ(line, 3);
    in->EndOfLine();
    // Only the first 255 characters of a longer line are returned, and the rest of that line is
    // dropped, since the next read gives "last".
    EXPECT_EQ(in->ReadLine(), std::string(255, 'x'));
    EXPECT_EQ(in->ReadLine(), "last");
    EXPECT_TRUE(in->AtEnd());
    // Past the end, ReadLine returns an empty string rather than failing.
    EXPECT_EQ(in->ReadLine(), "");
    // Open reports a missing file as an empty optional rather than by throwing.
    EXPECT_FALSE(TextFileReader::Open("missing.txt", "missing.txt").has_value());
}

}  // namespace
}  // namespace tessarok

namespace tessarok {
namespace {

TEST_F(ScenarioFilesTest, DataFileCopiesForANewScenario) {
    std::vector<FileReplacement> files;
    // The .SQR bytes come first, then the .DAT bytes, each paired with its path under the new
    // number; an empty result means success.
    EXPECT_EQ(DataFileCopies({"SCEN0001", "0009", {}}, files), "");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].Path, "SCEN0009.SQR");
    EXPECT_EQ(files[0].Bytes, ReadFile("SCEN0001.SQR"));
    EXPECT_EQ(files[1].Path, "SCEN0009.DAT");
    EXPECT_EQ(files[1].Bytes, ReadFile("SCEN0001.DAT"));
    // A missing source is skipped; the other file is still copied.
    std::filesystem::remove("SCEN0001.SQR");
    files.clear();
    EXPECT_EQ(DataFileCopies({"SCEN0001", "0010", {}}, files), "");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].Path, "SCEN0010.DAT");
    // Another scenario's file is never a target, whatever its letter case.
    WriteFile("scen0011.dat", "another scenario's");
    files.clear();
    // A target that exists already stops the copy, and the message names the file as it is found
    // on disk.
    EXPECT_EQ(DataFileCopies({"SCEN0001", "0011", {}}, files), "scen0011.dat exists already");
}

TEST_F(ScenarioFilesTest, AFailedWriteLeavesTheOldFilesWhole) {
    Scenario s;
    ASSERT_EQ(LoadMessage(ReaderProgram::Orvane, &s), "");
    const std::string dat = ReadFile("SCEN0001.DAT");
    s.SquareTypes[1].Name = "Meadow";
    // The .SQR target is a directory named blocked, and blocked.INF is a directory too, so both
    // writes must fail.
    s.Header.SqrFileName = "blocked";
    std::filesystem::create_directory("blocked");
    std::filesystem::create_directory("blocked.INF");
    // WriteInfFile reports failure as a non-empty message rather than an exception.
    EXPECT_NE(WriteInfFile(s, "blocked.INF"), "");
    EXPECT_NE(WriteDataFiles(s), "");
    EXPECT_EQ(ReadFile("SCEN0001.DAT"), dat);  // the pair changes together or not at all
    EXPECT_TRUE(std::filesystem::is_directory("blocked"));
    // A failed write must also remove its temporary files, counted here by .tmp in their names.
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().string().find(".tmp") != std::string::npos) ++leftovers;
    EXPECT_EQ(leftovers, 0);
}

TEST(BundledScenarios, LoadAndAreInTheWritersOwnFormat) {
    const std::filesystem::path bundled = TESSAROK_SCENARIOS_DIR;
    // A fresh folder for each scenario, since copy_file by default refuses to overwrite an
    // existing target.
    for (const char* id : {"0001", "0002", "0003"}) {
        TemporaryFolder folder;
        // Each bundled scenario is copied under the SCEN0001 names that LoadMessage reads.
        for (const char* extension : {".INF", ".DAT", ".SQR"})
            std::filesystem::copy_file(bundled / (std::string("SCEN") + id + extension),
                                       std::string("SCEN0001") + extension);
        Scenario s;
        ASSERT_EQ(LoadMessage(ReaderProgram::Game, &s), "") << id;
        EXPECT_EQ(FormatInfFile(s, "SCEN0001.INF"), ReadFile("SCEN0001.INF")) << id;
        EXPECT_EQ(FormatDatFile(s), ReadFile("SCEN0001.DAT")) << id;
        EXPECT_EQ(FormatSqrFile(s), ReadFile("SCEN0001.SQR")) << id;
    }
}

}  // namespace
}  // namespace tessarok
