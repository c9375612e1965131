#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ProgramExit.h"
#include "scenario/Catalogue.h"
#include "services/ChooseScenario.h"
#include "services/Library.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;
using testing::WriteFile;

// A program that only chooses, and writes down what was chosen.
void ChooseProgram(Platform& platform) {
    Library library(platform);
    StartLibrary(library);
    WriteFile("chosen.txt", ChooseScenario(library));
    // Ends the run through ProgramExit, which RunScript reports as status 0.
    throw ProgramExit{0};
}

// Rows count from 1, and trailing spaces are trimmed.
std::string Row(const std::string& dump, int row) {
    size_t start = 0;
    for (int i = 1; i < row; ++i) start = dump.find('\n', start) + 1;
    std::string line = dump.substr(start, dump.find('\n', start) - start);
    // A row of spaces only gives npos + 1, which wraps to 0, so the whole line is erased and ""
    // comes back.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// prefix and the number in two digits
std::string Numbered(const char* prefix, int n) {
    char name[32];
    // Two digits at least: 5 gives "Scenario 05", and 45 stays "Scenario 45".
    std::snprintf(name, sizeof name, "%s%02d", prefix, n);
    return name;
}

class CatalogueTest : public ::testing::Test {
protected:
    void Scenario(int number, const std::string& name) {
        char file[16];
        // Four digits, so 1 gives "SCEN0001.INF", twelve characters plus the terminator in a
        // 16-byte buffer.
        std::snprintf(file, sizeof file, "SCEN%04d.INF", number);
        // The first line of the .INF file is the name shown in the list.
        WriteFile(file, name + "\r\nVersion 1.00\r\n");
    }
    std::string Chosen() { return ReadFile("chosen.txt"); }
    testing::TemporaryFolder folder_;
};

// Only .INF files with four digits in any letter case that are ordinary files are listed. The
// five-digit name, the .DAT file and the directory are left out. Typing 2 chooses the second
// entry, and the file name comes back in its own case.
TEST_F(CatalogueTest, SortedByNameWithNumbersRightAligned) {
    Scenario(1, "Zulu");
    Scenario(2, "Alpha");
    Scenario(3, "Mike");
    WriteFile("scen0004.inf", "Lower Case Name\r\n");  // letter case does not matter
    WriteFile("SCEN12345.INF", "Too long a name\r\n");
    WriteFile("SCEN0005.DAT", "not a description\r\n");
    std::filesystem::create_directory("SCEN0006.INF");  // not an ordinary file
    const HeadlessResult r =
        testing::RunScript(&ChooseProgram, "text list.txt\nchar 2\nshot list.png\nkey Enter\n");
    EXPECT_EQ(r.status, 0);
    // When TESSAROK_SHOTS is set, the screenshot is also kept under that folder.
    if (const char* shots = std::getenv("TESSAROK_SHOTS"))
        std::filesystem::copy_file("list.png", std::filesystem::path(shots) / "scenario-list.png",
                                   std::filesystem::copy_options::overwrite_existing);
    const std::string list = ReadFile("list.txt");
    EXPECT_EQ(Row(list, 1), std::string(30, ' ') + "Select a scenario:");  // from column 31
    EXPECT_EQ(Row(list, 2), "   1. Alpha");
    EXPECT_EQ(Row(list, 3), "   2. Lower Case Name");
    EXPECT_EQ(Row(list, 4), "   3. Mike");
    EXPECT_EQ(Row(list, 5), "   4. Zulu");
    EXPECT_EQ(Row(list, 6), "");
    // The prompt ends in a two-place input field.
    EXPECT_EQ(Row(list, 23), "Enter the number of a scenario:  ░░");
    EXPECT_EQ(Chosen(), "scen0004.inf");
}

// Forty-five files but only forty are listed: twenty rows per column, with entry 21 starting the
// right column.
TEST_F(CatalogueTest, FortyEntriesInTwoColumns) {
    for (int i = 1; i <= 45; ++i) Scenario(i, Numbered("Scenario ", i));
    const HeadlessResult r = testing::RunScript(&ChooseProgram, "text list.txt\ntype 40\nkey Enter\n");
    EXPECT_EQ(r.status, 0);
    const std::string list = ReadFile("list.txt");
    EXPECT_EQ(Row(list, 2), "   1. Scenario 01                         21. Scenario 21");
    EXPECT_EQ(Row(list, 21), "  20. Scenario 20                         40. Scenario 40");
    EXPECT_EQ(Row(list, 22), "");
    EXPECT_EQ(Chosen(), "SCEN0040.INF");
    EXPECT_EQ(BuildCatalogue(FindScenarioFiles()).size(), 40u);
}

// 0 and 9 are both refused and the field is emptied. The -2 submitted with Esc then chooses entry
// 2.
TEST_F(CatalogueTest, ZeroAndTooLargeAskAgainAndMinusCounts) {
    Scenario(1, "One");
    Scenario(2, "Two");
    Scenario(3, "Three");
    // 0, then 9 (too large), then Esc submitting -2.
    const HeadlessResult r = testing::RunScript(
        &ChooseProgram, "char 0\nkey Enter\ntext again.txt\nchar 9\nkey Enter\ntype -2\nkey Esc\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Row(ReadFile("again.txt"), 23), "Enter the number of a scenario:  ░░");  // empty again
    EXPECT_EQ(Chosen(), "SCEN0003.INF");  // entry 2 of One, Three, Two
}

// Row r of the left column is entry r - 1. Columns from 41 onward are the right column, so row 5
// there is 20 + 4 = 24, while column 40 is still left, giving entry 4.
TEST_F(CatalogueTest, ClicksChooseByRowAndColumn) {
    for (int i = 1; i <= 25; ++i) Scenario(i, Numbered("S", i));
    // Rows 1 and 23 choose nothing; row 5 on the right is entry 24.
    EXPECT_EQ(testing::RunScript(&ChooseProgram, "tclick 10 1\ntclick 10 23\ntclick 41 5\n").status, 0);
    EXPECT_EQ(Chosen(), "SCEN0024.INF");
    EXPECT_EQ(testing::RunScript(&ChooseProgram, "tclick 40 5\n").status, 0);
    EXPECT_EQ(Chosen(), "SCEN0004.INF");
}

// With one scenario, row 5 would be entry 4, which does not exist.
TEST_F(CatalogueTest, AClickPastTheEntriesAsksAgain) {
    Scenario(1, "Only");
    // Entry 4 does not exist: the form comes again; then the typed 1 counts.
    EXPECT_EQ(testing::RunScript(&ChooseProgram, "tclick 5 5\nchar 1\nkey Enter\n").status, 0);
    EXPECT_EQ(Chosen(), "SCEN0001.INF");
}

TEST_F(CatalogueTest, NoScenarioAtAll) {
    const HeadlessResult r = testing::RunScript(&ChooseProgram, "text none.txt\n");
    EXPECT_EQ(r.status, 0);
    const std::string none = ReadFile("none.txt");
    EXPECT_EQ(Row(none, 1), "There must be scenario files in the current directory.");
    EXPECT_EQ(Row(none, 2), "");
    EXPECT_EQ(Row(none, 3), "Scenario files are files that match \"SCEN????.INF\".");
    EXPECT_EQ(Row(none, 5), "There must be accompanying data files SCEN????.DAT and SCEN????.SQR.");
    // A beep is logged, and the program ends without choosing.
    EXPECT_EQ(ReadFile("sound.log"), "5000 500\n");
    EXPECT_FALSE(std::filesystem::exists("chosen.txt"));
}

// Names compare by character code, so "Abc" ('A' is 65) comes before "ab" ('a' is 97). A prefix
// comes before its longer name, and equal names keep the order in which they were found.
TEST_F(CatalogueTest, SelectionSortKeepsPrefixesFirstAndComparesCodes) {
    Scenario(1, "abc");
    Scenario(2, "ab");
    Scenario(3, "Abc");
    Scenario(4, "ab");
    const auto entries = BuildCatalogue(FindScenarioFiles());
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].ScenarioName, "Abc");
    EXPECT_EQ(entries[1].FileName, "SCEN0002.INF");  // equal names keep the first found first
    EXPECT_EQ(entries[2].FileName, "SCEN0004.INF");
    EXPECT_EQ(entries[3].ScenarioName, "abc");
}

}  // namespace
}  // namespace tessarok
