/*
 * Checks how the settings file is read, parsed, written and reported, along with the FileExists,
 * CopyFile, UpperCase and ReadTextLines helpers. ReadWith and ReadAfter run ReadSettings in a
 * fresh temporary folder against an idle platform's Console and capture the text screen, so each
 * test sees both the resulting Settings and any messages. Settings holds three flags in the order
 * Mouse, Sound, InfoMessages, with the defaults on, on, off. Rejected lines are each reported in a
 * block of rows while valid ones still apply; an unusable file is reported once and the defaults
 * stand.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "screen/Console.h"
#include "services/Files.h"
#include "services/Settings.h"
#include "config/Sundrel.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::TemporaryFolder;
using testing::TextRow;
using testing::WriteFile;

std::string Trimmed(std::string row) {
    // For a row of only blanks, find_last_not_of gives npos and npos + 1 wraps to 0, so the whole
    // row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

struct Reading {
    Settings settings;
    std::vector<std::string> screen;  // the rows written, trailing blanks cut
};

// A null file writes nothing, which gives the no-file case. The temporary folder lives until
// return, so the file stays in place through ReadSettings.
Reading ReadWith(const char* file) {
    TemporaryFolder folder;
    if (file != nullptr) WriteFile(kSettingsFileName, file);
    auto platform = testing::IdlePlatform();
    Console console(platform);
    Reading r;
    r.settings.Mouse = false;  // the reader must set the defaults itself
    ReadSettings(r.settings, console);
    // All 25 rows are kept, then trailing empty ones are dropped, so a silent read leaves screen
    // empty and a report ends at its last line.
    for (int row = 1; row <= 25; ++row) r.screen.push_back(Trimmed(TextRow(platform, row)));
    while (!r.screen.empty() && r.screen.back().empty()) r.screen.pop_back();
    return r;
}

// The reading after the setup has put something under the file's name.
Reading ReadAfter(const std::function<void()>& setup, bool* reported = nullptr) {
    // Like ReadWith, but the setup may put anything under the file's name. ReadSettings' result,
    // whether anything was reported, is handed back through reported when one is given.
    TemporaryFolder folder;
    setup();
    auto platform = testing::IdlePlatform();
    Console console(platform);
    Reading r;
    r.settings.Mouse = false;
    const bool any = ReadSettings(r.settings, console);
    if (reported != nullptr) *reported = any;
    for (int row = 1; row <= 25; ++row) r.screen.push_back(Trimmed(TextRow(platform, row)));
    while (!r.screen.empty() && r.screen.back().empty()) r.screen.pop_back();
    return r;
}

TEST(ReadSettings, ANameThatIsNoFileIsReportedOnceAndTheDefaultsStand) {
    const struct {
        std::function<void()> setup;
        const char* problem;  // nullptr: nothing to report
    } cases[] = {
        {[] {}, nullptr},
        {[] { WriteFile(kSettingsFileName, "Mouse=off\r\n"); }, nullptr},
        {[] { std::filesystem::create_directory(kSettingsFileName); }, "is a folder, not a file"},
        {[] { ASSERT_EQ(::mkfifo(kSettingsFileName, 0600), 0); }, "is a FIFO (named pipe), not a file"},
        {[] { std::filesystem::create_symlink("/dev/zero", kSettingsFileName); }, "is a device, not a file"},
        {[] { std::filesystem::create_symlink("missing.txt", kSettingsFileName); }, nullptr},
        {[] {
             WriteFile(kSettingsFileName, "Mouse=off\r\n");
             // (16 << 20) + 1 is one byte past 16 MiB, so the size check fires though the file
             // holds only a few real bytes.
             std::filesystem::resize_file(kSettingsFileName, (size_t{16} << 20) + 1);  // sparse
         },
         "is larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        // Starts true, so that for the silent cases the check only passes if ReadAfter stores
        // false.
        bool reported = true;
        const Reading r = ReadAfter(c.setup, &reported);
        const std::string name = c.problem ? c.problem : "(none)";
        EXPECT_EQ(reported, c.problem != nullptr) << name;
        if (c.problem == nullptr) {
            EXPECT_TRUE(r.screen.empty()) << name;
            continue;
        }
        // Even the oversized file, whose line is Mouse=off, leaves Mouse on: its line is not
        // applied.
        EXPECT_EQ(r.settings, Settings{}) << name;
        const std::vector<std::string> expected = {
            "", std::string("Error: TESSAROK.CFG ") + c.problem + ".", "TESSAROK.CFG ignored."};
        EXPECT_EQ(r.screen, expected) << name;
    }
    // A file we may not open is passed over in silence, as a missing one.
    EXPECT_TRUE(testing::AsOrdinaryUser([] {
        // Run as an ordinary user, because permission bits 0000 would not stop root from opening
        // the file.
        bool reported = true;
        const Reading r = ReadAfter(
            [] {
                WriteFile(kSettingsFileName, "Mouse=off\r\n");
                ::chmod(kSettingsFileName, 0000);
            },
            &reported);
        return !reported && r.screen.empty() && r.settings == Settings{};
    }));
}

// The result is false for a file that FormatSettingsFile wrote. It is true once one line
// (Sound=loud) is rejected, even though the Mouse=off before it is valid.
TEST(ReadSettings, TellsWhetherALineWasRejected) {
    bool reported = true;
    ReadAfter([] { WriteFile(kSettingsFileName, FormatSettingsFile(Settings{})); }, &reported);
    EXPECT_FALSE(reported);
    ReadAfter([] { WriteFile(kSettingsFileName, "Mouse=off\r\nSound=loud\r\n"); }, &reported);
    EXPECT_TRUE(reported);
}

TEST(ReadSettings, NoFileGivesTheDefaultsSilently) {
    const Reading r = ReadWith(nullptr);
    // The defaults: Mouse on, Sound on, InfoMessages off.
    EXPECT_EQ(r.settings, (Settings{true, true, false}));
    EXPECT_TRUE(r.screen.empty());
}

TEST(ReadSettings, ValidLinesInAnyCaseAndOrder) {
    // "mouse=Off" changes only Mouse from its default, so keys and values match in any case.
    EXPECT_EQ(ReadWith("mouse=Off").settings, (Settings{false, true, false}));
    EXPECT_EQ(ReadWith("INFOMESSAGES=on\r\nSound=OFF\r\n").settings, (Settings{true, false, true}));
    // The last valid line of a key wins; an invalid one changes nothing.
    EXPECT_EQ(ReadWith("Mouse=off\r\nMouse=on\r\nMouse=maybe\r\n").settings.Mouse, true);
    EXPECT_TRUE(ReadWith("Mouse=off\r\nSound=on\r\nInfoMessages=off\r\n").screen.empty());
}

TEST(ReadSettings, RejectedLinesAreReportedInFourLines) {
    const Reading r = ReadWith("Sound=off\r\n\r\nMOUSE ON\r\n");
    EXPECT_FALSE(r.settings.Sound);
    const std::vector<std::string> expected = {
        "", "Error in line 2: Equal sign not present", "Line 2:  \"\".", "Line 2 ignored.",
        "", "Error in line 3: Equal sign not present", "Line 3:  \"MOUSE ON\".", "Line 3 ignored."};
    EXPECT_EQ(r.screen, expected);
}

// Blanks stay part of the key or value, so " Mouse" and "on " are rejected. The split is at the
// first '=', so "ON=OFF" is the whole value, and an empty key or value is rejected too. Every case
// yields Key::None.
TEST(ParseSettingLine, Messages) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"", "Equal sign not present"},
        {"SOUND=yes", "Invalid setting: yes"},
        {"VOLUME=ON", "Invalid parameter: VOLUME"},
        {"MOUSE=ON=OFF", "Invalid setting: ON=OFF"},
        {"MOUSE =ON", "Invalid parameter: MOUSE "},
        {" Mouse=on", "Invalid parameter:  Mouse"},
        {"Mouse= on", "Invalid setting:  on"},
        {"Mouse=on ", "Invalid setting: on "},
        {"=on", "Invalid parameter: "},
        {"Mouse=", "Invalid setting: "},
    };
    for (const auto& c : cases) {
        const SettingLine parsed = ParseSettingLine(c.line);
        EXPECT_EQ(parsed.key, SettingLine::Key::None) << c.line;
        EXPECT_EQ(parsed.message, c.message) << c.line;
    }
}

TEST(ReadSettings, EmptyFileAndEmptyLastLine) {
    EXPECT_EQ(ReadWith("").screen.at(1), "Error in line 1: Equal sign not present");
    // Two line ends in a row at the end make an empty line; one does not.
    const Reading r = ReadWith("Mouse=off\r\n\r\n");
    ASSERT_EQ(r.screen.size(), 4u);
    EXPECT_EQ(r.screen[1], "Error in line 2: Equal sign not present");
    EXPECT_FALSE(r.settings.Mouse);
}

TEST(ReadSettings, LongLinesAreCutTo255Characters) {
    const std::string line = "Mouse=" + std::string(300, 'x');
    const Reading r = ReadWith((line + "\r\nSound=off\r\n").c_str());
    EXPECT_FALSE(r.settings.Sound);  // the next line still counts
    // The reported line holds 255 characters: 6 of the key and 249 x.
    std::string reported;
    // The quoted line wraps over several screen rows; joining the trimmed rows rebuilds it, since
    // no x is a blank.
    for (const std::string& row : r.screen) reported += row;
    // 249 x just before the closing quote, and no run of 250 anywhere, pin the cut at exactly 255
    // characters.
    EXPECT_NE(reported.find(std::string(249, 'x') + "\"."), std::string::npos);
    EXPECT_EQ(reported.find(std::string(250, 'x')), std::string::npos);
}

// CR LF, LF and a lone CR each end a line, and a final line end adds no empty line. In "\r\r\n"
// after b, the first CR closes b and the CR LF closes an empty line. Empty input gives one empty
// line; a missing file gives no value.
TEST(ReadTextLines, LineEnds) {
    TemporaryFolder folder;
    const struct {
        const char* bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {""}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r\r\n", {"a", "b", ""}},
    };
    for (const auto& c : cases) {
        WriteFile("lines.txt", c.bytes);
        EXPECT_EQ(ReadTextLines("lines.txt"), c.lines) << c.bytes;
    }
    EXPECT_FALSE(ReadTextLines("missing.txt").has_value());
}

TEST(FormatSettingsFile, ReadsBackWithoutAMessage) {
    for (int bits = 0; bits < 8; ++bits) {
        // Bits 0, 1 and 2 set Mouse, Sound and InfoMessages, so 0–7 cover all eight combinations.
        const Settings s{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        const std::string file = FormatSettingsFile(s);
        const Reading r = ReadWith(file.c_str());
        EXPECT_EQ(r.settings, s);
        EXPECT_TRUE(r.screen.empty());
    }
    EXPECT_EQ(FormatSettingsFile(Settings{}), "Mouse=on\r\nSound=on\r\nInfoMessages=off\r\n");
}

TEST(Files, ExistsUpperCaseAndCopy) {
    TemporaryFolder folder;
    EXPECT_FALSE(FileExists("nothing.dat"));
    WriteFile("source.dat", std::string(2500, 'q') + "end");
    EXPECT_TRUE(FileExists("source.dat"));
    EXPECT_TRUE(CopyFile("source.dat", "copy.dat"));
    EXPECT_EQ(testing::ReadFile("copy.dat"), std::string(2500, 'q') + "end");
    WriteFile("copy.dat", std::string(5000, 'z'));
    EXPECT_TRUE(CopyFile("source.dat", "copy.dat"));  // truncates
    // 2503 is the source's 2500 q plus "end", so nothing of the old 5000 bytes remains.
    EXPECT_EQ(testing::ReadFile("copy.dat").size(), 2503u);
    EXPECT_TRUE(CopyFile("nothing.dat", "other.dat"));
    EXPECT_FALSE(FileExists("other.dat"));
    // Only ASCII letters change; byte 0x82 passes through as it is.
    EXPECT_EQ(UpperCase("Mouse=on \x82z"), "MOUSE=ON \x82Z");
}

// FileExists needs only a file that can be read: a read-only one counts, while one without
// permission, a folder or a missing name does not. It runs as an ordinary user, because root could
// read locked.dat anyway.
TEST(Files, AFileThatCanBeReadExistsWhetherOrNotItCanBeWritten) {
    TemporaryFolder folder;
    WriteFile("plain.dat", "x");
    WriteFile("SCEN0001.INF", "x");
    ::chmod("SCEN0001.INF", 0444);
    WriteFile("locked.dat", "x");
    ::chmod("locked.dat", 0000);
    std::filesystem::create_directory("folder.dat");
    EXPECT_TRUE(testing::AsOrdinaryUser([] {
        return FileExists("plain.dat") && FileExists("SCEN0001.INF") && !FileExists("locked.dat") &&
               !FileExists("folder.dat") && !FileExists("missing.dat");
    }));
    // A running program cannot be opened for writing, even by root.
    EXPECT_TRUE(FileExists("/proc/self/exe"));
}

// For a 0444 file, ReadSettings applies its values and Sundrel's menu shows them. Sundrel's save,
// reached by the script's b and y, ends with status 1, reports the permission error and leaves the
// file's bytes unchanged.
TEST(ReadSettings, AReadOnlyFileIsHonoured) {
    TemporaryFolder folder;
    WriteFile(kSettingsFileName, "Sound=off\r\nInfoMessages=on\r\n");
    ::chmod(kSettingsFileName, 0444);
    EXPECT_TRUE(testing::AsOrdinaryUser([] {
        auto platform = testing::IdlePlatform();
        Console console(platform);
        Settings settings;
        ReadSettings(settings, console);
        return settings == Settings{true, false, true};
    }));
    // Sundrel shows the file's values, not the defaults.
    EXPECT_TRUE(testing::AsOrdinaryUser([] {
        testing::RunScript(&RunSundrel, "text menu.txt\n");
        const std::string menu = testing::ReadFile("menu.txt");
        return menu.find("B. Sound: off") != std::string::npos &&
               menu.find("C. Informational Messages: on") != std::string::npos;
    }));
    // Its save leaves the read-only file as it was and says so.
    EXPECT_TRUE(testing::AsOrdinaryUser([] {
        const HeadlessResult result = testing::RunScript(&RunSundrel, "char b\nchar y\ntext report.txt\nkey Enter\n");
        return result.status == 1 &&
               testing::ReadFile("report.txt").find("TESSAROK.CFG cannot be written: Permission denied.") !=
                   std::string::npos &&
               testing::ReadFile(kSettingsFileName) == "Sound=off\r\nInfoMessages=on\r\n";
    }));
}

}  // namespace
}  // namespace tessarok
