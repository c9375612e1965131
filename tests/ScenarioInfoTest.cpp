/*
 * Tests the editor's new-scenario dialogue, the general information form, the rule question and
 * the saving of the .INF file. Each test runs against a scripted platform whose script supplies
 * the keys and asks for text or screen dumps at chosen moments. A Session pairs that platform with
 * a started Library. Tests compare the dumps with expected strings, or with screens drawn by a
 * fresh MessageBox or ErrorDialog. Each fixture works in a temporary folder, so copies, refusals
 * and failed writes can be checked directly on disk. DrawBackground has to run before the dialog
 * whenever a test checks afterwards that the graphics screen was restored.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "scenario/ScenarioReader.h"
#include "scenedit/SaveChoices.h"
#include "scenedit/ScenarioInfo.h"
#include "services/Dialogs.h"
#include "services/Library.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

// Progress sink that ignores every step, so reading a scenario in a test draws and logs nothing.
class NoProgress : public LoadProgress {
public:
    void Step(std::string_view) override {}
};

// The lines of a text dump of the runner ("text FILE"): 25 lines of 80 characters.
std::vector<std::string> TextDump(const std::string& name) {
    std::vector<std::string> rows;
    std::istringstream in(ReadFile(name));
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    // Pads a short dump with empty rows (or drops extra ones), so indexing up to row 24 is always
    // in range.
    rows.resize(25);
    return rows;
}

// Strips only trailing spaces, because a text dump pads each row to 80 characters. Leading spaces
// stay, so the tests can check indentation.
std::string Trimmed(std::string row) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

// One program run's machine and library over a script, in a fresh folder.
struct Session {
    // The output folder is where the platform writes dump files and sound.log; by default that is
    // the current folder.
    explicit Session(const std::string& script, const std::string& output = ".")
        : platform(ParseScript(script), output), lib(platform) {
        StartLibrary(lib);
        lib.ProgramTitle = "Tessarok Editor";
    }
    // Something on the graphics screen for the dialogs to restore.
    void DrawBackground() {
        lib.graphics.SetGraphicsMode();
        // Colours 16 to 115 repeat by row, for example y = 150 gives 16 + 50 = 66. The screen is
        // therefore far from uniform, and any pixel a dialog fails to restore shows up in the
        // later comparison.
        for (int y = 0; y < 200; ++y) lib.graphics.HorizontalLine(0, 319, y, static_cast<uint8_t>(16 + y % 100));
        // Snapshot that the tests compare with the screen after a dialog closes.
        background = platform.screen();
    }
    ScriptedPlatform platform;
    Library lib;
    // Stays zeroed unless DrawBackground is called.
    GraphicsScreen background{};
};

// The frame of a dialog and what is inside it, from a screen dump.
std::string BoxArea(const std::string& dump) {
    std::string area;
    // 64000 is 320 × 200 at one byte per pixel; a dump of any other size gives an empty area.
    if (dump.size() != 64000) return area;
    // Takes columns 10 to 309 of rows 10 to 189, which is 180 rows of 300 bytes. The first slice
    // starts at 10 × 320 + 10 = 3210.
    for (int y = 10; y <= 189; ++y) area += dump.substr(static_cast<size_t>(y * 320 + 10), 300);
    return area;
}

// The screen a message box shows with that title and text, drawn by the box itself.
std::string MessageBoxScreen(const std::string& title, const std::string& text, DialogKind kind) {
    // Draws into its own folder, so its dump cannot overwrite the files of the test that called
    // it.
    fs::create_directory("expected");
    {
        // The script dumps the box's screen once it is drawn, then answers "y" to close it.
        ScriptedPlatform platform(ParseScript("screen box.bin\nchar y\n"), "expected");
        Library lib(platform);
        StartLibrary(lib);
        lib.graphics.SetGraphicsMode();
        MessageBox(lib, title, text, kind);
    }
    // The inner scope has already ended the platform and library before the dump is read.
    return ReadFile("expected/box.bin");
}

void CopyBundled(const std::string& id) {
    // Copies the .INF, .DAT and .SQR files of the bundled scenario into the current folder under
    // their own names.
    for (const char* extension : {".INF", ".DAT", ".SQR"})
        fs::copy_file(fs::path(TESSAROK_SCENARIOS_DIR) / ("SCEN" + id + extension), "SCEN" + id + extension);
}

// Reads with the rules of the given program, which is the game by default, and shows no progress.
std::unique_ptr<Scenario> Read(const std::string& inf, ReaderProgram program = ReaderProgram::Game) {
    auto s = std::make_unique<Scenario>();
    NoProgress quiet;
    ReadScenario(*s, inf, program, quiet);
    return s;
}

// ---------------------------------------------------------------- new scenario

class NewScenario : public ::testing::Test {
protected:
    // folder_ is constructed before SetUp runs, so every test starts with the three files of
    // scenario 0001 beside it.
    void SetUp() override { CopyBundled("0001"); }
    testing::TemporaryFolder folder_;
};

// Loads the old scenario as the editor does after the dialogue and saves it.
std::unique_ptr<Scenario> LoadAsEditor(const std::string& newName, SaveState& state) {
    // Reads with the editor's rules. The flag records whether the data-name line was "default",
    // and the scenario is renamed only when the dialogue chose a new one.
    auto s = Read("SCEN0001.INF", ReaderProgram::Orvane);
    state.LoadedWithDefaultDataName = s->Header.DataName == "default";
    if (state.NewScenario) s->Header.Name = newName;
    return s;
}

TEST_F(NewScenario, OwnCopiesOfTheDataFilesAndDefault) {
    const std::string original = ReadFile("SCEN0001.INF");
    // Script steps: dump the question and answer yes, then dump and type the ID, then dump and
    // type the name, then dump the sharing question and answer no. The last Enter closes the
    // completion box that SaveInfo shows.
    Session run("text ask.txt\nchar y\ntext id.txt\ntype AB12\nkey Enter\ntext name.txt\ntype New Ford\nkey Enter\n"
            "text share.txt\nchar n\n"
            "key Enter\n");
    SaveState state;
    const std::string name = NewScenarioDialogue(run.lib, "SCEN0001.INF", state);
    EXPECT_EQ(name, "New Ford");
    EXPECT_TRUE(state.NewScenario);
    EXPECT_EQ(state.NewInfFileName, "SCENAB12.INF");
    EXPECT_FALSE(state.ShareOldFiles);

    const auto ask = TextDump("ask.txt");
    EXPECT_EQ(Trimmed(ask[0]), "Make a new scenario based on Ford of the Little Run?");
    EXPECT_EQ(Trimmed(ask[24]), "Click left mouse button for \"Yes\" or the right button for \"No\".");
    const auto id = TextDump("id.txt");
    EXPECT_EQ(Trimmed(id[0]), "        Four-character ID for the old scenario:  0001");
    EXPECT_EQ(Trimmed(id[1]), "Enter a four-character ID for your new scenario:");
    const auto named = TextDump("name.txt");
    EXPECT_EQ(Trimmed(named[1]), "Enter a four-character ID for your new scenario: AB12");
    EXPECT_EQ(Trimmed(named[2]), "");
    EXPECT_EQ(Trimmed(named[3]), "          Name of the old scenario:  Ford of the Little Run");
    EXPECT_EQ(Trimmed(named[4]), "Enter the name of your new scenario:");
    const auto share = TextDump("share.txt");
    EXPECT_EQ(Trimmed(share[0]), "Use image and statistic files from old scenario?");
    EXPECT_EQ(Trimmed(share[1]), "  (Choose \"No\" if in doubt)");

    // Only a save writes, and it writes the three files together.
    for (const char* name : {"SCENAB12.INF", "SCENAB12.DAT", "SCENAB12.SQR"}) EXPECT_FALSE(fs::exists(name)) << name;

    auto s = LoadAsEditor(name, state);
    EXPECT_TRUE(SaveInfo(run.lib, *s, state));
    EXPECT_EQ(ReadFile("SCENAB12.DAT"), ReadFile("SCEN0001.DAT"));
    EXPECT_EQ(ReadFile("SCENAB12.SQR"), ReadFile("SCEN0001.SQR"));
    // With its own copies, the new .INF differs from the old one only in its first line, the name;
    // the "default" data line stays.
    EXPECT_EQ(ReadFile("SCENAB12.INF"), testing::ReplaceLine(original, 1, "New Ford"));
    EXPECT_EQ(ReadFile("SCEN0001.INF"), original);
    const auto back = Read("SCENAB12.INF");
    EXPECT_EQ(back->Header.Name, "New Ford");
    EXPECT_EQ(back->Header.DatFileName, "SCENAB12.DAT");
    EXPECT_EQ(back->BoardWidth, s->BoardWidth);
    EXPECT_EQ(back->Sides[2].PieceCount, s->Sides[2].PieceCount);
}

// The copies are made once, by the first save, and never over files that
// appeared since the identifier was taken.
TEST_F(NewScenario, TheFirstSaveCopiesOnceAndNeverOverAnotherFile) {
    const std::string oldDat = ReadFile("SCEN0001.DAT");
    // The three final Enters acknowledge the boxes shown by the three SaveInfo calls below, one of
    // which is an error.
    Session run("char y\ntype AB12\nkey Enter\ntype New Ford\nkey Enter\nchar n\nkey Enter\nkey Enter\nkey Enter\n");
    SaveState state;
    const std::string name = NewScenarioDialogue(run.lib, "SCEN0001.INF", state);
    auto s = LoadAsEditor(name, state);

    // A lower-case name checks that the collision test ignores case, and the file must survive the
    // refused save untouched.
    testing::WriteFile("scenab12.dat", "made meanwhile");
    EXPECT_FALSE(SaveInfo(run.lib, *s, state));
    EXPECT_EQ(ReadFile("scenab12.dat"), "made meanwhile");
    EXPECT_FALSE(fs::exists("SCENAB12.INF"));
    EXPECT_FALSE(fs::exists("SCENAB12.SQR"));

    // With the clashing file gone, the second save makes the copy.
    fs::remove("scenab12.dat");
    EXPECT_TRUE(SaveInfo(run.lib, *s, state));
    EXPECT_EQ(ReadFile("SCENAB12.DAT"), oldDat);
    // Changing the old .DAT afterwards leaves the copy as it was: the copy is made only once.
    testing::WriteFile("SCEN0001.DAT", oldDat + "changed since");
    EXPECT_TRUE(SaveInfo(run.lib, *s, state));
    EXPECT_EQ(ReadFile("SCENAB12.DAT"), oldDat);
}

TEST_F(NewScenario, SharedDataFilesAreNamedNotCopied) {
    const std::string original = ReadFile("SCEN0001.INF");
    ASSERT_NE(original.find("\r\ndefault\r\n"), std::string::npos);
    Session run("char y\ntype AB12\nkey Enter\ntype New Ford\nkey Enter\nchar y\nkey Enter\n");
    SaveState state;
    const std::string name = NewScenarioDialogue(run.lib, "SCEN0001.INF", state);
    EXPECT_TRUE(state.ShareOldFiles);
    EXPECT_FALSE(fs::exists("SCENAB12.DAT"));
    EXPECT_FALSE(fs::exists("SCENAB12.SQR"));

    auto s = LoadAsEditor(name, state);
    EXPECT_TRUE(SaveInfo(run.lib, *s, state));
    EXPECT_EQ(ReadFile("SCENAB12.INF"),
              testing::ReplaceLine(testing::ReplaceLine(original, 1, "New Ford"), 3, "SCEN0001"));
    const auto back = Read("SCENAB12.INF");
    EXPECT_EQ(back->Header.DatFileName, "SCEN0001.DAT");
    EXPECT_EQ(back->SquareTypeCount, s->SquareTypeCount);
}

TEST_F(NewScenario, NoEditsTheChosenScenarioInPlace) {
    const std::string original = ReadFile("SCEN0001.INF");
    // Answering no returns an empty name, keeps NewScenario false and leaves ShareOldFiles true.
    // Saving then rewrites the original byte for byte.
    Session run("char n\nkey Enter\n");
    SaveState state;
    EXPECT_EQ(NewScenarioDialogue(run.lib, "SCEN0001.INF", state), "");
    EXPECT_FALSE(state.NewScenario);
    EXPECT_TRUE(state.ShareOldFiles);
    auto s = LoadAsEditor("", state);
    EXPECT_TRUE(SaveInfo(run.lib, *s, state));
    EXPECT_EQ(ReadFile("SCEN0001.INF"), original);  // "default" stays "default"
}

TEST_F(NewScenario, RefusedIdsAreAskedForAgain) {
    // A lower-case .inf file must still block the upper-case ID typed below.
    testing::WriteFile("scenxy12.inf", "another scenario\r\n");
    // Data files that another scenario names, without an .INF file of their own.
    testing::WriteFile("scenabcd.dat", "another scenario's statistics");
    testing::WriteFile("SCENQRST.Sqr", "another scenario's pictures");
    // After each refused ID, the message screen is dumped and "x", standing for any key,
    // continues. The A/12 case puts a path separator inside the ID.
    Session run("char y\n"
            "type AB1\nkey Enter\ntext short.txt\nchar x\n"
            "type 0001\nkey Enter\ntext exists.txt\nchar x\n"
            "type XY12\nkey Enter\ntext case.txt\nchar x\n"
            "type ABCD\nkey Enter\ntext dat.txt\nchar x\n"
            "type qrst\nkey Enter\ntext sqr.txt\nchar x\n"
            "type A/12\nkey Enter\ntext slash.txt\nchar x\n"
            "text again.txt\n"
            "type AB12\nkey Enter\ntype Copy\nkey Enter\nchar y\n");
    SaveState state;
    EXPECT_EQ(NewScenarioDialogue(run.lib, "SCEN0001.INF", state), "Copy");
    EXPECT_EQ(state.NewInfFileName, "SCENAB12.INF");
    const struct {
        const char* dump;
        const char* typed;
        const char* message;
    } refusals[] = {
        {"short.txt", "AB1", "The ID must be four characters long."},
        {"exists.txt", "0001", "That scenario ID already exists.  Please choose another."},
        {"case.txt", "XY12", "That scenario ID already exists.  Please choose another."},
        {"dat.txt", "ABCD", "That scenario ID already exists.  Please choose another."},
        {"sqr.txt", "qrst", "That scenario ID already exists.  Please choose another."},
        {"slash.txt", "A/12", "The ID must be made of letters and digits only."},
    };
    // Every refusal screen keeps the two question lines, leaves one blank row, and shows the
    // reason followed by the prompt to continue.
    for (const auto& r : refusals) {
        const auto rows = TextDump(r.dump);
        EXPECT_EQ(Trimmed(rows[0]), "        Four-character ID for the old scenario:  0001") << r.dump;
        EXPECT_EQ(Trimmed(rows[1]), std::string("Enter a four-character ID for your new scenario: ") + r.typed)
            << r.dump;
        EXPECT_EQ(Trimmed(rows[2]), "") << r.dump;
        EXPECT_EQ(Trimmed(rows[3]), r.message) << r.dump;
        EXPECT_EQ(Trimmed(rows[4]), "Press a key to continue") << r.dump;
    }
    // After the key the question starts again on a cleared screen.
    const auto again = TextDump("again.txt");
    EXPECT_EQ(Trimmed(again[1]), "Enter a four-character ID for your new scenario:");
    EXPECT_EQ(Trimmed(again[3]), "");
    // SCENA is the folder part that "SCENA/12.INF" would have used.
    EXPECT_FALSE(fs::exists("SCENA"));  // the slash made no folder or file
}

TEST_F(NewScenario, TheNameIsCutTo22AndBackspaceTakesBack) {
    // The two Backspaces remove "12" from AB12, so the ID becomes AB34. The long name then has to
    // be cut to its first 22 characters.
    Session run("char y\ntype AB12\nkey Backspace\nkey Backspace\ntype 34\nkey Enter\n"
            "type The Long Road to the Old Mill\nkey Enter\nchar y\n");
    SaveState state;
    const std::string name = NewScenarioDialogue(run.lib, "SCEN0001.INF", state);
    EXPECT_EQ(name, "The Long Road to the O");
    EXPECT_EQ(name.size(), 22u);
    EXPECT_EQ(state.NewInfFileName, "SCENAB34.INF");
}

TEST_F(NewScenario, ControlKeysAndExtendedKeysTypeNothing) {
    // Ctrl-A, Left, Esc, Tab and F1 add nothing to either field, leaving the ID AB12 and the name
    // X.
    Session run("char y\nctrl A\ntype AB\nkey Left\nkey Esc\nkey Tab\ntype 12\nkey Enter\ntype X\nkey F1\nkey Enter\nchar y\n");
    SaveState state;
    EXPECT_EQ(NewScenarioDialogue(run.lib, "SCEN0001.INF", state), "X");
    EXPECT_EQ(state.NewInfFileName, "SCENAB12.INF");
}

// ---------------------------------------------------------------- information form

class InfoForm : public ::testing::Test {
protected:
    testing::TemporaryFolder folder_;
    Scenario s_ = testing::SmallScenario();  // "Two Rivers", 12 rounds, 3 combat points
};

// Builds a script that repeats one command the given number of times, one line each.
std::string Repeat(const std::string& command, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += command + "\n";
    return out;
}

TEST_F(InfoForm, ZeroRoundsAndAnEmptyNameKeepTheOldValuesAndEscAppliesTheRest) {
    // Ten Dels empty the ten-character name, two Backspaces plus "0" set the rounds to zero, and
    // Backspace plus "7" set the combat points. Esc then leaves the form with the valid values
    // applied.
    Session run(Repeat("key Del", 10) + "key Tab\nkey Backspace\nkey Backspace\nchar 0\nkey Tab\nkey Backspace\nchar 7\n" +
            "screen form.bin\ntext form.txt\nkey Esc\n");
    run.DrawBackground();
    int titleBars = 0;
    EditGeneralInfo(run.lib, s_, [&] { ++titleBars; });
    EXPECT_EQ(s_.Header.Name, "Two Rivers");
    EXPECT_EQ(s_.Header.RoundLimit, 12);
    EXPECT_EQ(s_.Header.CombatVictoryPoints, 7);
    // The name did not change, so the title-bar callback was never called.
    EXPECT_EQ(titleBars, 0);
    EXPECT_EQ(run.platform.displayMode(), DisplayMode::Graphics);
    EXPECT_EQ(run.platform.screen(), run.background);
    EXPECT_EQ(run.lib.keyboard.CurrentKey, KeyEscape);

    const auto rows = TextDump("form.txt");
    // The form title starts at column 25 of the first row.
    EXPECT_EQ(rows[0].find("Editing General Scenario Info"), 25u);
    EXPECT_EQ(Trimmed(rows[2]), "Old Scenario Name: Two Rivers");
    EXPECT_EQ(rows[3].substr(0, 19), "New Scenario Name: ");
    EXPECT_EQ(Trimmed(rows[5]), "Old number of rounds in scenario:   12");
    EXPECT_EQ(rows[6].substr(0, 33), "New number of rounds in scenario:");
    EXPECT_EQ(rows[8].substr(0, 33), "      Combat Victory Point Value:");
    const std::string cells = ReadFile("form.bin");
    ASSERT_EQ(cells.size(), 4000u);
    // Each text cell is a character byte followed by an attribute byte, 80 × 25 × 2 = 4000 bytes,
    // with 1-based column and row. For example, (20, 4) reads byte (3 × 80 + 19) × 2 + 1 = 519.
    auto attribute = [&](int column, int row) { return static_cast<uint8_t>(cells[((row - 1) * 80 + column - 1) * 2 + 1]); };
    EXPECT_EQ(attribute(1, 3), 0x1B);   // light cyan on blue
    EXPECT_EQ(attribute(20, 4), 0x0F);  // the fields, white on black
    EXPECT_EQ(attribute(35, 7), 0x0F);
    EXPECT_EQ(attribute(35, 9), 0x0F);
}

TEST_F(InfoForm, ANewNameRedrawsTheTitleBarOnTheRestoredScreen) {
    // Ten Dels clear the name before "Dry Ford" is typed, and Tab moves to the rounds, which
    // become 25. Enter closes the form.
    Session run(Repeat("key Del", 10) + "type Dry Ford\nkey Tab\nkey Backspace\nkey Backspace\ntype 25\nkey Enter\n");
    run.DrawBackground();
    int titleBars = 0;
    // The callback runs once, after the screen is restored and the new name is stored.
    EditGeneralInfo(run.lib, s_, [&] {
        ++titleBars;
        EXPECT_EQ(run.platform.displayMode(), DisplayMode::Graphics);
        EXPECT_EQ(run.platform.screen(), run.background);
        EXPECT_EQ(s_.Header.Name, "Dry Ford");
    });
    EXPECT_EQ(titleBars, 1);
    EXPECT_EQ(s_.Header.Name, "Dry Ford");
    EXPECT_EQ(s_.Header.RoundLimit, 25);
    EXPECT_EQ(s_.Header.CombatVictoryPoints, 3);
}

TEST_F(InfoForm, TheNameFieldHoldsAtMost22AndAltXAlsoApplies) {
    // End puts the cursor after "Two Rivers", so the typed text would overflow the 22-character
    // field. Two Tabs reach the combat points, where "-5" is typed. Alt-X closes the form and
    // applies the values.
    Session run("key End\ntype  of the Long Valley Road\nkey Tab\nkey Tab\nkey Backspace\nchar -\nchar 5\nkey Alt-X\n");
    EditGeneralInfo(run.lib, s_, [] {});
    EXPECT_EQ(s_.Header.Name.size(), 22u);
    EXPECT_EQ(s_.Header.CombatVictoryPoints, 3);  // a negative number keeps the old value
}

TEST_F(InfoForm, ARenamedNewScenarioSavesAndReportsItsNewName) {
    // The first Enter closes the form; the completion box is dumped and the second Enter
    // acknowledges it.
    Session run(Repeat("key Del", 10) + "type Dry Ford\nkey Enter\nscreen saved.bin\nkey Enter\n");
    run.DrawBackground();
    EditGeneralInfo(run.lib, s_, [] {});
    testing::WriteScenarioFiles(testing::SmallScenario(), "SCEN0001.INF");
    SaveState state;
    state.NewScenario = true;
    state.NewInfFileName = "SCENAB12.INF";
    state.LoadedWithDefaultDataName = true;
    EXPECT_TRUE(SaveInfo(run.lib, s_, state));
    EXPECT_EQ(Read("SCENAB12.INF")->Header.Name, "Dry Ford");
    // Only the box area is compared, since the two screens were drawn over different backgrounds.
    EXPECT_TRUE(BoxArea(ReadFile("saved.bin")) == BoxArea(MessageBoxScreen("Scenario Save Completed:",
                                                      "Dry Ford has been saved to SCENAB12.INF.",
                                                      DialogKind::Acknowledge)));
}

// ---------------------------------------------------------------- rules

TEST(AskRule, EveryAnswerSetsTheRuleAndTheTitleShowsTheOldValue) {
    testing::TemporaryFolder folder;
    const struct {
        bool old;
        const char* answer;
        bool now;
    } cases[] = {{false, "y", true}, {true, "y", true}, {true, "n", false}, {false, "n", false}};
    for (const auto& c : cases) {
        Session run(std::string("screen rule.bin\nchar ") + c.answer + "\n");
        run.DrawBackground();
        bool rule = c.old;
        AskRule(run.lib, "Zone of control rule", rule);
        EXPECT_EQ(rule, c.now) << c.old << c.answer;
        EXPECT_EQ(run.platform.screen(), run.background);
        // The box title shows the value the rule had before the question.
        const std::string title = std::string("Old rule:  Zone of control rule=") + (c.old ? "Yes" : "No");
        EXPECT_TRUE(BoxArea(ReadFile("rule.bin")) == BoxArea(MessageBoxScreen(title, "Choose new rule value:  Zone of control rule= ?", DialogKind::Question)))
            << c.old << c.answer;
    }
}

TEST(AskRule, TheQuestionWaitsForYesOrNo) {
    testing::TemporaryFolder folder;
    // Enter, Esc, "q" and Up are passed over until "Y" answers; an upper-case letter counts.
    Session run("key Enter\nkey Esc\nchar q\nkey Up\nchar Y\n");
    run.DrawBackground();
    bool rule = false;
    AskRule(run.lib, "Half damage rule", rule);
    EXPECT_TRUE(rule);
}

// ---------------------------------------------------------------- saving

class Saving : public ::testing::Test {
protected:
    // s_ is built before SetUp, so each Saving test starts with its files written as SCEN0001.
    void SetUp() override { testing::WriteScenarioFiles(s_, "SCEN0001.INF"); }
    // Saves the scenario over the file it was loaded from.
    bool SaveInPlace(Library& lib) {
        SaveState state;
        // Without NewScenario set, the save goes to the scenario's own .INF name.
        state.LoadedWithDefaultDataName = true;
        return SaveInfo(lib, s_, state);
    }
    testing::TemporaryFolder folder_;
    Scenario s_ = testing::SmallScenario();
};

TEST_F(Saving, ASavedScenarioReadsBackWithTheSoundAndTheBox) {
    s_.Header.Version = "1.0";  // kept as it was
    s_.Rules.HalfDamage = true;
    s_.Header.RoundLimit = 40;
    Session run("screen done.bin\nkey Enter\n");
    run.DrawBackground();
    EXPECT_TRUE(SaveInPlace(run.lib));
    EXPECT_EQ(run.platform.screen(), run.background);
    // The success sound logs three entries, unlike the single entry of the error sound in the
    // failure tests.
    EXPECT_EQ(ReadFile("sound.log"), "500 100\n250 100\n375 100\n");
    EXPECT_TRUE(BoxArea(ReadFile("done.bin")) == BoxArea(MessageBoxScreen("Scenario Save Completed:",
                                                     "Two Rivers has been saved to SCEN0001.INF.",
                                                     DialogKind::Acknowledge)));
    const std::string saved = ReadFile("SCEN0001.INF");
    // 34 is 12 for "Two Rivers\r\n", plus 13 for "Version 1.0\r\n", plus 9 for "default\r\n".
    EXPECT_EQ(saved.substr(0, 34), "Two Rivers\r\nVersion 1.0\r\ndefault\r\n");
    const auto back = Read("SCEN0001.INF");
    EXPECT_TRUE(back->Rules.HalfDamage);
    EXPECT_EQ(back->Header.RoundLimit, 40);
    EXPECT_EQ(back->Header.DescriptionLineCount, 3);
    EXPECT_EQ(back->Header.Description[3], "Hold the bridge.");
    // No file with ".tmp" in its name may be left in the folder after the save.
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(Saving, ASideWithoutPiecesRefusesTheSave) {
    const std::string before = ReadFile("SCEN0001.INF");
    // A side left with no pieces makes SaveInfo refuse, so the changed name never reaches the
    // file.
    s_.Sides[2].PieceCount = 0;
    s_.Header.Name = "Changed";
    Session run("screen refused.bin\nkey Enter\n");
    run.DrawBackground();
    EXPECT_FALSE(SaveInPlace(run.lib));
    EXPECT_EQ(ReadFile("SCEN0001.INF"), before);
    EXPECT_EQ(ReadFile("sound.log"), "5000 500\n");
    EXPECT_EQ(run.platform.screen(), run.background);
    const std::string shown = ReadFile("refused.bin");
    ASSERT_EQ(shown.size(), 64000u);
    // Pixel (300, 11) lies inside the error dialog's frame, where the interior is black.
    EXPECT_EQ(static_cast<uint8_t>(shown[11 * 320 + 300]), 0);  // the error dialog's black interior
}

TEST_F(Saving, ATargetThatCannotBeWrittenIsReportedAndNothingIsLost) {
    // A folder where the file should go: no one, not even root, can write it.
    fs::create_directory("SCENAB12.INF");
    SaveState state;
    state.LoadedWithDefaultDataName = true;
    state.NewScenario = true;
    state.NewInfFileName = "SCENAB12.INF";
    Session run("screen failed.bin\nkey Enter\n");
    run.DrawBackground();
    EXPECT_FALSE(SaveInfo(run.lib, s_, state));
    EXPECT_TRUE(fs::is_directory("SCENAB12.INF"));
    EXPECT_EQ(ReadFile("sound.log"), "5000 500\n");
    EXPECT_EQ(run.platform.screen(), run.background);
    const std::string shown = ReadFile("failed.bin");
    ASSERT_EQ(shown.size(), 64000u);
    EXPECT_EQ(static_cast<uint8_t>(shown[11 * 320 + 300]), 0);
    // The report names the file and the reason.
    fs::create_directory("expected");
    {
        ScriptedPlatform platform(ParseScript("screen dialog.bin\nkey Enter\n"), "expected");
        Library lib(platform);
        StartLibrary(lib);
        lib.graphics.SetGraphicsMode();
        // Draws the report the test expects, including the text of the system error for writing
        // onto a folder.
        ErrorDialog(lib, "Orvane", "SaveInfo",
                    "Save Failed because SCENAB12.INF could not be written: Is a directory.", DialogKind::Acknowledge);
    }
    const std::string expected = ReadFile("expected/dialog.bin");
    // Checks pixel by pixel inside the frame, so a mismatch reports the first differing x, y.
    for (int y = 11; y < 189; ++y)
        for (int x = 11; x < 309; ++x)
            ASSERT_EQ(shown[y * 320 + x], expected[y * 320 + x]) << x << "," << y;
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(Saving, AReadOnlyFolderLeavesTheOldFileWhole) {
    const std::string before = ReadFile("SCEN0001.INF");
    // The sound log goes where the ordinary user may write it.
    fs::create_directory("out");
    // The ordinary user must be able to write sound.log here while the working folder is closed to
    // it.
    fs::permissions("out", fs::perms::all);
    // Others may read and enter the folder but not write in it; root, who may,
    // runs the save as an ordinary user.
    fs::permissions(".", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    s_.Header.Name = "Changed";
    const bool refused = testing::AsOrdinaryUser(
        [this] {
            // If the identity did not change, the lambda returns false so the test fails rather
            // than passing as root.
            if (::geteuid() == 0) return false;
            std::error_code notOwner;  // as "nobody" the folder is closed to us already
            // Takes write away from the owner too. The error is ignored because a non-owner cannot
            // change the mode.
            fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec, notOwner);
            // Dumps and sound.log go to the writable "out" folder.
            Session run("key Enter\n", "out");
            run.DrawBackground();
            return !SaveInPlace(run.lib);
        },
        false);
    // Gives the owner back full access before the old file is read.
    fs::permissions(".", fs::perms::owner_all);
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadFile("SCEN0001.INF"), before);
}

// Files may grow to the size while it lives; one past it fails to be written,
// for every user, root too.
class FileSizeLimit {
public:
    // Ignores SIGXFSZ, so exceeding the limit makes the write fail with an error instead of ending
    // the process.
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Only the soft limit is lowered; the hard limit stays, so the old soft limit can be
        // restored.
        rlimit small = old_;
        small.rlim_cur = bytes;
        // If setrlimit fails, Active reports false and the test asserts on it.
        active_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        // The old size limit is restored before the signal handler, so no write after this point
        // can raise the signal.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Active() const { return active_; }

private:
    rlimit old_{};
    void (*handler_)(int);
    bool active_ = false;
};

TEST_F(Saving, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
    const std::string before = ReadFile("SCEN0001.INF");
    // The old file is longer than the 64-byte limit, so no complete rewrite of it can fit.
    ASSERT_GT(before.size(), 64u);
    s_.Header.Name = "Changed";
    Session run("key Enter\n");
    run.DrawBackground();
    bool saved = true;
    {
        // The limit lasts only for the save; it is lifted before the files are read and the folder
        // is listed.
        const FileSizeLimit limit(64);
        ASSERT_TRUE(limit.Active());
        saved = SaveInPlace(run.lib);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFile("SCEN0001.INF"), before);
    EXPECT_EQ(ReadFile("sound.log"), "5000 500\n");  // the error signal before the dialog
    EXPECT_EQ(run.platform.screen(), run.background);
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(Saving, AScenarioTheGameWouldRefuseIsNamedAfterTheCompletionBox) {
    // Puts side 2's first piece, type 1, on (2, 1), where SmallScenario placed side 1's second
    // piece.
    s_.PlacePiece(2, 1, 1, 2, 1);  // onto side 1's cavalry: the editor allows it, the game does not
    // The first Enter closes the completion box; the game's refusal is dumped next and the second
    // Enter closes it.
    Session run("key Enter\nscreen warning.bin\nkey Enter\n");
    run.DrawBackground();
    EXPECT_TRUE(SaveInPlace(run.lib));
    const std::string problem = GameReaderRefusal("SCEN0001.INF");
    // An rfind from position 0 returning 0 means the message starts with this prefix.
    EXPECT_EQ(problem.rfind("Two pieces stand on 2, 1 in SCEN0001.INF, line ", 0), 0u) << problem;
    EXPECT_TRUE(BoxArea(ReadFile("warning.bin")) == BoxArea(MessageBoxScreen("The game cannot open this scenario", problem, DialogKind::Acknowledge)));
    EXPECT_EQ(run.platform.screen(), run.background);
    // The editor's own reader still opens it.
    EXPECT_EQ(Read("SCEN0001.INF", ReaderProgram::Orvane)->Sides[2].Pieces[1].X, 2);
}

}  // namespace
}  // namespace tessarok
