// Files that are not what they claim to be: folders, FIFOs, devices, huge files,
// names with control characters, numbers too large for any field.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/FileReading.h"
#include "scenario/FileNames.h"
#include "scenario/ScenarioError.h"
#include "scenario/ScenarioFiles.h"
#include "scenario/ScenarioReader.h"
#include "scenario/ScenarioWriter.h"
#include "services/Files.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;
using testing::ReplaceLine;
using testing::TemporaryFolder;
using testing::WriteFile;

// Loads SCEN0001.INF into a fresh scenario through the given file source. It returns the
// ScenarioError text, or an empty string when loading succeeds. Only ScenarioError is caught, so
// any other exception reaches the test.
std::string LoadMessage(ScenarioFiles& files, ReaderProgram program = ReaderProgram::Game) {
    auto scenario = std::make_unique<Scenario>();
    SilentProgress quiet;
    try {
        ReadScenario(*scenario, "SCEN0001.INF", program, quiet, files);
    } catch (const ScenarioError& e) {
        return e.what();
    }
    return "";
}

// Does the same through FolderFiles, reading the files of the current folder.
std::string LoadMessage(ReaderProgram program = ReaderProgram::Game) {
    FolderFiles folder;
    return LoadMessage(folder, program);
}

// Every name below is relative, so all the cases are made side by side in the temporary folder.
TEST(ReadRegularFile, RefusesWhatIsNoRegularFileAndNamesIt) {
    TemporaryFolder folder;
    WriteFile("plain.txt", "abc");
    std::filesystem::create_directory("folder.txt");
    ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
    std::filesystem::create_symlink("/dev/zero", "zero.txt");
    std::filesystem::create_symlink("plain.txt", "link.txt");
    // A socket cannot be opened at all; it is still named as what it is.
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // snprintf keeps the path within sun_path and always terminates it.
    std::snprintf(address.sun_path, sizeof address.sun_path, "socket.txt");
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    std::filesystem::create_symlink("socket.txt", "socketlink.txt");
    // NotOpened is false for folders, FIFOs, devices and sockets, which are refused by their kind.
    // It is true for a missing file, a control character in the name and an empty name.
    const struct {
        std::string name;
        bool read;
        bool notOpened;
        std::string problem;
    } cases[] = {
        {"plain.txt", true, false, ""},
        {"link.txt", true, false, ""},  // a link to a regular file is read as that file
        {"missing.txt", false, true, "does not exist"},
        {"folder.txt", false, false, "is a folder, not a file"},
        {"fifo.txt", false, false, "is a FIFO (named pipe), not a file"},
        {"zero.txt", false, false, "is a device, not a file"},
        {"/dev/null", false, false, "is a device, not a file"},
        {"socket.txt", false, false, "is a socket, not a file"},
        {"socketlink.txt", false, false, "is a socket, not a file"},
        {std::string("plain.txt\0x", 11), false, true, "has a control character in its name"},
        {"plain\n.txt", false, true, "has a control character in its name"},
        {"", false, true, "has no name"},
    };
    for (const auto& c : cases) {
        // Bytes must stay empty for every refused name; only the two readable names give "abc".
        const FileContents got = ReadRegularFile(c.name);
        EXPECT_EQ(got.Read, c.read) << ShownName(c.name);
        EXPECT_EQ(got.NotOpened, c.notOpened) << ShownName(c.name);
        EXPECT_EQ(got.Problem, c.problem) << ShownName(c.name);
        EXPECT_EQ(got.Bytes, c.read ? "abc" : "") << ShownName(c.name);
    }
    ::close(listening);
}

TEST(ReadRegularFile, RefusesAFileOverTheLimit) {
    TemporaryFolder folder;
    WriteFile("big.txt", std::string(1001, 'x'));
    // The limit is inclusive: 1001 bytes fail a limit of 1000 but pass a limit of 1001.
    EXPECT_EQ(ReadRegularFile("big.txt", 1000).Problem, "is larger than 1000 bytes");
    EXPECT_TRUE(ReadRegularFile("big.txt", 1001).Read);
    WriteFile("huge.txt", "");
    std::filesystem::resize_file("huge.txt", kLargestReadFile + 1);  // sparse: costs no disk
    // With no limit given, the default of kLargestReadFile applies, and the message reports it as
    // 16 MiB.
    EXPECT_EQ(ReadRegularFile("huge.txt").Problem, "is larger than 16 MiB");
}

TEST(ReadRegularFile, ShownNamesEscapeControlCharacters) {
    // A control byte is shown as \x and two upper-case hex digits, so NUL becomes \x00 and DEL
    // becomes \x7F; other bytes pass unchanged.
    EXPECT_EQ(ShownName(std::string(".\0", 2)), ".\\x00");
    EXPECT_EQ(ShownName("a\tb\x7F"), "a\\x09b\\x7F");
    EXPECT_EQ(ShownName("SCEN0001.INF"), "SCEN0001.INF");
    EXPECT_TRUE(HasControlCharacter(std::string("a\0", 2)));
    EXPECT_FALSE(HasControlCharacter("Caf\xE9"));  // code page 437 letters are fine
}

class UnsafeScenarioFilesTest : public ::testing::Test {
protected:
    // Every test starts from the small sample scenario written to disk as SCEN0001.INF together
    // with its data files.
    void SetUp() override { testing::WriteScenarioFiles(testing::SmallScenario(), "SCEN0001.INF"); }
    // Rewrites the .INF on disk with one line replaced by the given text.
    void EditInf(int line, const std::string& text) {
        WriteFile("SCEN0001.INF", ReplaceLine(ReadFile("SCEN0001.INF"), line, text));
    }
    // Members are built before SetUp runs, so the temporary folder exists by the time the files
    // are written into it.
    TemporaryFolder folder_;
};

TEST_F(UnsafeScenarioFilesTest, DataFilesThatAreNoFilesAreNamed) {
    // The message has the form "The .SQR file <name> <problem>." and is the same for each reader
    // program.
    std::filesystem::remove("SCEN0001.SQR");
    std::filesystem::create_directory("SCEN0001.SQR");
    EXPECT_EQ(LoadMessage(), "The .SQR file SCEN0001.SQR is a folder, not a file.");
    EXPECT_EQ(LoadMessage(ReaderProgram::Pelliton), "The .SQR file SCEN0001.SQR is a folder, not a file.");
    std::filesystem::remove("SCEN0001.SQR");
    std::filesystem::create_symlink("/dev/zero", "SCEN0001.SQR");
    EXPECT_EQ(LoadMessage(ReaderProgram::Orvane), "The .SQR file SCEN0001.SQR is a device, not a file.");
    std::filesystem::remove("SCEN0001.SQR");
    // The .SQR is a regular file again, so the expected message now comes from the .DAT FIFO.
    WriteFile("SCEN0001.SQR", std::string(1000, '\0'));
    std::filesystem::remove("SCEN0001.DAT");
    ASSERT_EQ(::mkfifo("SCEN0001.DAT", 0600), 0);
    EXPECT_EQ(LoadMessage(), "The .DAT file SCEN0001.DAT is a FIFO (named pipe), not a file.");
    EXPECT_EQ(LoadMessage(ReaderProgram::Pelliton), "The .DAT file SCEN0001.DAT is a FIFO (named pipe), not a file.");
}

TEST_F(UnsafeScenarioFilesTest, TheScenarioFileItself) {
    std::filesystem::rename("SCEN0001.INF", "other.inf");
    std::filesystem::create_directory("SCEN0001.INF");
    EXPECT_EQ(LoadMessage(), "The scenario file SCEN0001.INF is a folder, not a file.");
    std::filesystem::remove("SCEN0001.INF");
    // A missing scenario file is reported as "cannot be read", while a missing data file is
    // reported as "does not exist".
    EXPECT_EQ(LoadMessage(), "The scenario file SCEN0001.INF cannot be read.");
    WriteFile("SCEN0001.INF", "");
    std::filesystem::resize_file("SCEN0001.INF", kLargestReadFile + 1);
    EXPECT_EQ(LoadMessage(), "The scenario file SCEN0001.INF is larger than 16 MiB.");
}

TEST_F(UnsafeScenarioFilesTest, ADataNameWithAControlCharacterIsRefused) {
    // A NUL byte would reach the system as "." and name the folder itself.
    for (const std::string& name : {std::string(".\0", 2), std::string("SCEN0001\0", 9), std::string("SCEN\t0001")}) {
        EditInf(3, name);
        for (const ReaderProgram program : {ReaderProgram::Game, ReaderProgram::Orvane, ReaderProgram::Pelliton})
            EXPECT_EQ(LoadMessage(program), "The data name \"" + ShownName(name) +
                                                "\" in SCEN0001.INF, line 3, must be a plain file name in this folder.")
                << ShownName(name);
    }
    // IsPlainFileName also refuses a NUL in the middle of a name.
    EXPECT_FALSE(IsPlainFileName(std::string("a\0b", 3)));
    EXPECT_TRUE(IsPlainFileName("SCEN0001"));
}

// Each number is quoted exactly as written, sign and leading zeros included, and not as a
// converted value.
TEST_F(UnsafeScenarioFilesTest, NumbersTooLargeForAnyFieldAreQuotedAsWritten) {
    const struct {
        int line;
        std::string text, message;
    } cases[] = {
        {8, "99999999999999999999",
         "The number 99999999999999999999 in SCEN0001.INF, line 8, is out of range (0 to 65535)."},
        {11, "1 1 2 123456789012345678901234567890",
         "Square type 123456789012345678901234567890 in SCEN0001.INF, line 11, does not exist."},
        {14, "-99999999999999999999", "The number of sides in SCEN0001.INF, line 14, must be 2 to 5, not "
                                      "-99999999999999999999."},
        {16, "-00000000000000000000001", "The number -00000000000000000000001 in SCEN0001.INF, line 16, is out of "
                                         "range (0 to 50)."},
        {18, "1 77777777777777777777", "The piece at 1, 77777777777777777777 in SCEN0001.INF, line 18, is off the "
                                       "board."},
        {26, "+88888888888888888888 2 5", "The victory square at +88888888888888888888, 2 in SCEN0001.INF, line 26, "
                                          "is off the board."},
    };
    // Each case edits the untouched text, so only one line differs from the sample at a time.
    const std::string original = ReadFile("SCEN0001.INF");
    for (const auto& c : cases) {
        WriteFile("SCEN0001.INF", ReplaceLine(original, c.line, c.text));
        EXPECT_EQ(LoadMessage(), c.message) << c.text;
    }
}

TEST(MemoryFiles, TheReaderReadsFromMemoryAsFromTheFolder) {
    TemporaryFolder folder;
    const Scenario small = testing::SmallScenario();
    MemoryFiles memory;
    // These keys differ in case from the names the reader asks for. The lookup ignores case, but
    // the loaded header keeps the key's own spelling.
    memory.Files["scen0001.inf"] = FormatInfFile(small, "SCEN0001.INF");
    memory.Files["SCEN0001.dat"] = FormatDatFile(small);
    // Without the .SQR in memory, the reader reports it missing just as it would for a folder.
    EXPECT_EQ(LoadMessage(memory), "The .SQR file SCEN0001.SQR does not exist.");
    memory.Files["SCEN0001.SQR"] = FormatSqrFile(small);
    auto loaded = std::make_unique<Scenario>();
    SilentProgress quiet;
    ReadScenario(*loaded, "SCEN0001.INF", ReaderProgram::Orvane, quiet, memory);
    EXPECT_EQ(loaded->Header.DatFileName, "SCEN0001.dat");  // matched without regard to case
    // Writing the loaded scenario back gives the same .INF and .SQR text.
    EXPECT_EQ(FormatInfFile(*loaded, "SCEN0001.INF"), memory.Files["scen0001.inf"]);
    EXPECT_EQ(FormatSqrFile(*loaded), memory.Files["SCEN0001.SQR"]);
    EXPECT_TRUE(std::filesystem::is_empty("."));  // nothing was touched on disk
}

TEST(Files, SettingsAndCopiesRefuseWhatIsNoRegularFile) {
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    EXPECT_FALSE(ReadTextLines("fifo").has_value());  // would wait for a writer
    std::filesystem::create_symlink("/dev/zero", "zero");
    EXPECT_FALSE(ReadTextLines("zero").has_value());  // would read without end
    EXPECT_FALSE(CopyFile("zero", "copy"));
    EXPECT_FALSE(CopyFile("fifo", "copy"));
    EXPECT_FALSE(std::filesystem::exists("copy"));
    // A missing source counts as success and creates no copy.
    EXPECT_TRUE(CopyFile("missing", "copy"));
    EXPECT_FALSE(std::filesystem::exists("copy"));
}

}  // namespace
}  // namespace tessarok
