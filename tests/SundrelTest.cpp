#include <gtest/gtest.h>

#include <filesystem>

#include "config/Sundrel.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;
using testing::RunScript;
using testing::TemporaryFolder;
using testing::WriteFile;

// Row n (1-based) of a text dump written by the runner.
std::string DumpRow(const std::string& file, int n) {
    const std::string text = ReadFile(file);
    size_t start = 0;
    for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

std::string TrimmedRow(const std::string& file, int n) {
    std::string row = DumpRow(file, n);
    return row.erase(row.find_last_not_of(' ') + 1);
}

// The text inside the frame on that row, without the blanks after it.
std::string MenuLine(const std::string& file, int n) {
    std::string row = DumpRow(file, n);
    const std::string bar = "│";
    if (row.starts_with(bar)) row.erase(0, bar.size());
    if (row.ends_with(bar)) row.erase(row.size() - bar.size());
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

class SundrelTest : public ::testing::Test {
protected:
    HeadlessResult Run(const std::string& script) { return RunScript(&RunSundrel, script); }
    TemporaryFolder folder_;
};

TEST_F(SundrelTest, WithoutAFileShowsTheDefaultsAndYWritesThem) {
    const HeadlessResult r = Run("text menu.txt\nchar Y\ntext end.txt\nscreen end.bin\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(DumpRow("menu.txt", 3), "│                        Tessarok Configuration Editor                         │");
    EXPECT_EQ(MenuLine("menu.txt", 6), "  A. Mouse: on");
    EXPECT_EQ(MenuLine("menu.txt", 7), "  B. Sound: on");
    EXPECT_EQ(MenuLine("menu.txt", 8), "  C. Informational Messages: off");
    EXPECT_EQ(MenuLine("menu.txt", 10), "  Y. Save then exit");
    EXPECT_EQ(MenuLine("menu.txt", 11), "  Z. Exit without saving");
    EXPECT_EQ(ReadFile("TESSAROK.CFG"), "Mouse=on\r\nSound=on\r\nInfoMessages=off\r\n");
    // The program ends on a cleared screen in light cyan on blue.
    std::string cleared;
    for (int i = 0; i < 2000; ++i) cleared += std::string(" \x1B", 2);
    EXPECT_EQ(ReadFile("end.bin"), cleared);
}

TEST_F(SundrelTest, ZLeavesTheFileUntouched) {
    const std::string original = "mouse=ON\nSOUND=off\n";
    WriteFile("TESSAROK.CFG", original);
    EXPECT_EQ(Run("char a\nchar Z\n").status, 0);
    EXPECT_EQ(ReadFile("TESSAROK.CFG"), original);
    EXPECT_EQ(Run("char a\nchar y\n").status, 0);
    EXPECT_EQ(ReadFile("TESSAROK.CFG"), "Mouse=off\r\nSound=off\r\nInfoMessages=off\r\n");
}

TEST_F(SundrelTest, FlippingRewritesTheLineWithATrailingBlank) {
    Run("char C\nscreen 1.bin\nchar C\nscreen 2.bin\nchar c\nscreen 3.bin\nchar z\n");
    auto row8 = [](const std::string& file) {
        std::string screen = ReadFile(file), row;
        for (int column = 0; column < 80; ++column) row += screen[(7 * 80 + column) * 2];
        return row.substr(2, 33);
    };
    EXPECT_EQ(row8("1.bin"), " C. Informational Messages: on   ");
    EXPECT_EQ(row8("2.bin"), " C. Informational Messages: off  ");
    EXPECT_EQ(row8("3.bin"), " C. Informational Messages: on   ");
    EXPECT_EQ(ReadFile("3.bin")[(7 * 80 + 31) * 2 + 1], '\x1B');  // light cyan on blue
}

TEST_F(SundrelTest, ClicksOnTheMenuLines) {
    // Row 8 reaches to column 34; column 35 and row 9 are outside every target.
    Run("tclick 35 8\ntclick 20 9\ntclick 17 6\ntclick 34 8\ntclick 3 7\ntclick 16 6\ntclick 20 10\n");
    EXPECT_EQ(ReadFile("TESSAROK.CFG"), "Mouse=off\r\nSound=off\r\nInfoMessages=on\r\n");
}

TEST_F(SundrelTest, ClickOnExitWithoutSaving) {
    EXPECT_EQ(Run("tclick 3 6\ntclick 25 11\n").status, 0);
    EXPECT_FALSE(std::filesystem::exists("TESSAROK.CFG"));
}

TEST_F(SundrelTest, RightClicksAndClicksWithoutAMouseDoNothing) {
    EXPECT_EQ(Run("trclick 3 6\ntext after.txt\n").status, kStatusScriptDone);
    EXPECT_EQ(MenuLine("after.txt", 6), "  A. Mouse: on");
    EXPECT_EQ(Run("nomouse\ntclick 3 6\ntclick 3 10\nchar b\nchar y\n").status, 0);
    EXPECT_EQ(ReadFile("TESSAROK.CFG"), "Mouse=on\r\nSound=off\r\nInfoMessages=off\r\n");
}

TEST_F(SundrelTest, OtherKeysDoNothing) {
    WriteFile("TESSAROK.CFG", "Sound=off\r\n");
    // Shift-F6 (scan code 0x59, the code of Y) and Alt-3 (0x7A, z) after a letter
    // must not act as those letters.
    const HeadlessResult r = Run(
        "screen before.bin\ntype 0123456789\nkey Up\nkey Down\nkey Left\nkey Right\nkey F1\nkey F10\nkey F12\n"
        "key Enter\nkey Esc\nkey Space\nkey Tab\nchar q\nscan 0x59\nscan 0x7A\nctrl Y\ntype -=!x\nkey Alt-Y\n"
        "screen after.bin\n");
    EXPECT_EQ(r.status, kStatusScriptDone);
    EXPECT_EQ(ReadFile("before.bin"), ReadFile("after.bin"));
    EXPECT_EQ(ReadFile("TESSAROK.CFG"), "Sound=off\r\n");
}

TEST_F(SundrelTest, AltXFromTheWindowsCloseBoxLeavesWithoutSaving) {
    EXPECT_EQ(Run("char a\nkey Alt-X\n").status, 0);
    EXPECT_FALSE(std::filesystem::exists("TESSAROK.CFG"));
}

TEST_F(SundrelTest, BadLinesDoNotStopTheRestFromApplying) {
    WriteFile("TESSAROK.CFG", "Mouse=off\r\nVolume=on\r\nSound = off\r\nInfoMessages=ON\r\n");
    // The reports stay on the screen until a key: the menu comes after it.
    EXPECT_EQ(Run("text report.txt\n").status, kStatusScriptDone);
    EXPECT_EQ(TrimmedRow("report.txt", 6), "Error in line 2: Invalid parameter: Volume");
    // The file has just switched the mouse off: the prompt asks for a key.
    EXPECT_NE(DumpRow("report.txt", 25).find("Press any key to continue"), std::string::npos);
    Run("text report.txt\nkey Space\ntext menu.txt\n");
    EXPECT_EQ(MenuLine("menu.txt", 6), "  A. Mouse: off");
    EXPECT_EQ(MenuLine("menu.txt", 7), "  B. Sound: on");
    EXPECT_EQ(MenuLine("menu.txt", 8), "  C. Informational Messages: on");
}

TEST_F(SundrelTest, AFolderAsTheFileIsReportedAndTheDefaultsStand) {
    std::filesystem::create_directory("TESSAROK.CFG");
    EXPECT_EQ(Run("text report.txt\nclick 8 8\ntext menu.txt\nchar z\n").status, 0);
    EXPECT_EQ(TrimmedRow("report.txt", 6), "Error: TESSAROK.CFG is a folder, not a file.");
    EXPECT_EQ(TrimmedRow("report.txt", 7), "TESSAROK.CFG ignored.");
    EXPECT_EQ(MenuLine("menu.txt", 6), "  A. Mouse: on");
    EXPECT_EQ(MenuLine("menu.txt", 8), "  C. Informational Messages: off");
}

TEST_F(SundrelTest, AFailedSaveEndsWithAnErrorAndKeepsWhatWasThere) {
    std::filesystem::create_directory("TESSAROK.CFG");  // cannot be replaced by a file
    WriteFile("TESSAROK.CFG/keep", "x");
    // Each run first passes the report that the folder is no file.
    // The report waits for the user: without a key the script runs out.
    EXPECT_EQ(Run("key Space\nchar y\ntext report.txt\n").status, kStatusScriptDone);
    auto row = [](int n) {
        std::string text = DumpRow("report.txt", n);
        return text.erase(text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(row(1), "An error has occurred:");
    EXPECT_EQ(row(3), "TESSAROK.CFG cannot be written: Is a directory.");
    EXPECT_EQ(row(5), "The settings were not saved; nothing was changed.");
    EXPECT_NE(DumpRow("report.txt", 25).find("Click left mouse button to continue"), std::string::npos);
    std::filesystem::remove("sound.log");
    EXPECT_EQ(Run("key Space\nchar y\ntext report.txt\nkey Enter\n").status, 1);
    EXPECT_NE(ReadFile("sound.log").find("5000 500"), std::string::npos);  // the error signal
    EXPECT_EQ(ReadFile("TESSAROK.CFG/keep"), "x");
    // With the mouse off, the prompt asks for a key and a click does not end it.
    EXPECT_EQ(Run("key Space\nchar a\nchar y\nclick 10 10\ntext report.txt\n").status, kStatusScriptDone);
    EXPECT_EQ(DumpRow("report.txt", 25).find("Click"), std::string::npos);
    EXPECT_EQ(Run("key Space\nchar a\nchar y\nchar x\n").status, 1);
    EXPECT_EQ(ReadFile("TESSAROK.CFG/keep"), "x");
    // No temporary file is left behind.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace tessarok
