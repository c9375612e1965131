/*
 * Tests that WriteFileAtomically writes only the real target file. Taken temporary names (links,
 * dangling links and other files) are skipped and left untouched, and a target that is a link is
 * replaced rather than written through. A read-only file is refused, and stale temporaries of
 * ended processes are cleared. The same holds for the settings save, the scenario data write and
 * the sound log. GivenNames feeds chosen temporary names to the writer, PlantedLinks builds an
 * outside folder holding a file the links point at, and OtherEntries checks that nothing extra is
 * left behind.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <set>
#include <filesystem>

#include "config/Sundrel.h"
#include "scenario/ScenarioWriter.h"
#include "services/Settings.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;
using testing::TemporaryFolder;
using testing::WriteFile;
namespace fs = std::filesystem;

// Hands out the names it was given, one by one.
class GivenNames : public TemporaryNames {
public:
    explicit GivenNames(std::deque<fs::path> names) : names_(std::move(names)) {}
    // The target path is ignored; names come from the queue in order.
    fs::path Next(const fs::path&) override {
        asked++;
        // Once the queue is empty every call returns this same name, so a test that plants a link
        // there makes every name look taken.
        if (names_.empty()) return "work/never-free";
        fs::path name = names_.front();
        names_.pop_front();
        return name;
    }
    // Counts every call, including those past the end of the queue.
    int asked = 0;

private:
    std::deque<fs::path> names_;
};

// The names in the folder that are not in the list, as a sorted text.
std::string OtherEntries(const fs::path& folder, std::initializer_list<std::string> known) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    for (const auto& name : known) names.erase(name);
    std::string out;
    // std::set keeps the names sorted, and each is followed by a space; an empty result means no
    // unexpected entry.
    for (const auto& name : names) out += name + " ";
    return out;
}

// An outside folder that a planted link points into, and the one we write in.
class PlantedLinks : public ::testing::Test {
protected:
    // Paths are relative to the current directory, and folder_ is constructed before this body
    // runs.
    PlantedLinks() {
        fs::create_directory("outside");
        WriteFile("outside/victim", "precious");
        fs::create_directory("work");
    }
    TemporaryFolder folder_;
};

// Of the four names, the first three are taken and the fourth is free. So asked == 4 shows each
// taken name was tried once and then passed over.
TEST_F(PlantedLinks, TakenTemporaryNamesArePassedOverAndLeftAsTheyWere) {
    fs::create_symlink(fs::absolute("outside/victim"), "work/link");
    fs::create_symlink(fs::absolute("outside/created"), "work/dangling");
    WriteFile("work/someone", "not ours");
    GivenNames names({"work/link", "work/dangling", "work/someone", "work/free"});
    EXPECT_EQ(WriteFileAtomically("work/target", "new bytes", names), "");
    EXPECT_EQ(names.asked, 4);
    EXPECT_EQ(ReadFile("outside/victim"), "precious");
    // The dangling link must not have been followed to create its missing target.
    EXPECT_FALSE(fs::exists("outside/created"));
    EXPECT_EQ(ReadFile("work/someone"), "not ours");
    EXPECT_TRUE(fs::is_symlink("work/link"));
    EXPECT_TRUE(fs::is_symlink("work/dangling"));
    // symlink_status looks at the entry itself, so this proves the target is a regular file and
    // not a link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("work/target")));
    EXPECT_EQ(ReadFile("work/target"), "new bytes");
    // No temporary is left over: the free name was renamed onto the target.
    EXPECT_EQ(OtherEntries("work", {"link", "dangling", "someone", "target"}), "");
}

// With an empty queue every name is the planted link. The writer must give up after more than one
// try with a non-empty error and leave the old content.
TEST_F(PlantedLinks, WhenEveryNameIsTakenNothingIsWritten) {
    WriteFile("work/target", "old");
    fs::create_symlink(fs::absolute("outside/victim"), "work/never-free");
    GivenNames names({});
    EXPECT_NE(WriteFileAtomically("work/target", "new", names), "");
    EXPECT_GT(names.asked, 1);
    EXPECT_EQ(ReadFile("work/target"), "old");
    EXPECT_EQ(ReadFile("outside/victim"), "precious");
    EXPECT_EQ(OtherEntries("work", {"target", "never-free"}), "");
}

// Uses the default name source, with no GivenNames.
TEST_F(PlantedLinks, ATargetThatIsALinkIsReplacedNotWrittenThrough) {
    fs::create_symlink(fs::absolute("outside/victim"), "work/target");
    EXPECT_EQ(WriteFileAtomically("work/target", "new"), "");
    EXPECT_EQ(ReadFile("outside/victim"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("work/target")));
    EXPECT_EQ(ReadFile("work/target"), "new");
}

TEST_F(PlantedLinks, TemporaryNamesAreFreshEachTime) {
    RandomTemporaryNames names;
    const fs::path first = names.Next("work/TESSAROK.CFG"), second = names.Next("work/TESSAROK.CFG");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), fs::path("work"));
    // A temporary is named after the target, then ".tmp", the process id and a dash, in the
    // target's own folder.
    EXPECT_TRUE(first.filename().string().starts_with("TESSAROK.CFG.tmp" + std::to_string(::getpid()) + "-"));
}

TEST(WriteFileAtomically, AReadOnlyFileIsRefusedAndKept) {
    TemporaryFolder folder;
    WriteFile("SCEN0001.INF", "the author's own");
    ::chmod("SCEN0001.INF", 0444);
    // Runs as an ordinary user, since a superuser could write a 0444 file anyway. One directory
    // entry means no temporary was left.
    EXPECT_TRUE(testing::AsOrdinaryUser([] {
        return WriteFileAtomically("SCEN0001.INF", "overwritten") == "Permission denied" &&
               ReadFile("SCEN0001.INF") == "the author's own" &&
               std::distance(fs::directory_iterator("."), fs::directory_iterator()) == 1;
    }));
}

TEST_F(PlantedLinks, TemporariesLeftByAnEndedProcessAreRemovedByTheNextWrite) {
    // getppid gives the parent, a process that is still running.
    const std::string ended = std::to_string(testing::EndedProcess()), alive = std::to_string(::getppid());
    const std::string stale = "target.tmp" + ended + "-0123456789abcdef";
    // Each kept name differs from the stale pattern in one way: a living process id, another
    // target, fifteen hex digits, upper-case hex, no suffix, or no process id.
    const std::vector<std::string> kept = {
        "target.tmp" + alive + "-0123456789abcdef",   // its process may still be writing
        "other.tmp" + ended + "-0123456789abcdef",    // another file's
        "target.tmp" + ended + "-0123456789abcde",    // not a name we give
        "target.tmp" + ended + "-0123456789ABCDEF",
        "target.tmp" + ended,
        "target.tmp-0123456789abcdef",
    };
    WriteFile("work/" + stale, "half a write");
    for (const std::string& name : kept) WriteFile("work/" + name, "keep");
    // A link under a stale name is removed as an entry; what it points at is kept.
    fs::create_symlink(fs::absolute("outside/victim"), "work/target.tmp" + ended + "-fedcba9876543210");
    EXPECT_EQ(WriteFileAtomically("work/target", "whole"), "");
    EXPECT_EQ(ReadFile("work/target"), "whole");
    EXPECT_FALSE(fs::exists(fs::symlink_status("work/" + stale)));
    EXPECT_FALSE(fs::exists(fs::symlink_status("work/target.tmp" + ended + "-fedcba9876543210")));
    EXPECT_EQ(ReadFile("outside/victim"), "precious");  // the link went, not what it pointed to
    for (const std::string& name : kept) EXPECT_EQ(ReadFile("work/" + name), "keep") << name;
}

// The attack as it was found: links planted under the names a save of this
// process used to take, pointing outside the folder.
TEST_F(PlantedLinks, SundrelsSaveWritesTheRealFileOnly) {
    fs::current_path("work");
    // The planted name is the settings file name plus ".tmp" and this process id, with no dash
    // suffix.
    const std::string planted = std::string(kSettingsFileName) + ".tmp" + std::to_string(::getpid());
    fs::create_symlink(fs::absolute("../outside/victim"), planted);
    // The scripted keystrokes make the settings screen save.
    EXPECT_EQ(testing::RunScript(&RunSundrel, "char b\nchar y\n").status, 0);
    EXPECT_EQ(ReadFile("../outside/victim"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kSettingsFileName)));
    // Each setting is written on its own line with CRLF line ends.
    EXPECT_EQ(ReadFile(kSettingsFileName), "Mouse=on\r\nSound=off\r\nInfoMessages=off\r\n");
    // The planted link itself may stay; only the listed names may be present.
    EXPECT_EQ(OtherEntries(".", {kSettingsFileName, planted, "final.txt", "final.bin", "final.png"}), "");
}

TEST_F(PlantedLinks, AScenarioWriteWritesTheRealFilesOnly) {
    fs::current_path("work");
    Scenario s;
    s.Header.DatFileName = "SCEN0001.DAT";
    s.Header.SqrFileName = "SCEN0001.SQR";
    s.SquareTypeCount = 1;
    s.SquareTypes[1].Name = "Meadow";
    const std::string pid = std::to_string(::getpid());
    for (const char* name : {"SCEN0001.DAT", "SCEN0001.SQR"})
        fs::create_symlink(fs::absolute("../outside/victim"), name + (".tmp" + pid));
    // WriteDataFiles returns an empty string on success.
    EXPECT_EQ(WriteDataFiles(s), "");
    EXPECT_EQ(ReadFile("../outside/victim"), "precious");
    EXPECT_EQ(ReadFile("SCEN0001.DAT"), FormatDatFile(s));
    EXPECT_EQ(ReadFile("SCEN0001.SQR"), FormatSqrFile(s));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("SCEN0001.SQR")));
    EXPECT_EQ(OtherEntries(".", {"SCEN0001.DAT", "SCEN0001.SQR", "SCEN0001.DAT.tmp" + pid, "SCEN0001.SQR.tmp" + pid}),
              "");
}

TEST_F(PlantedLinks, TheRunnersSoundLogIsNotAppendedThroughALink) {
    fs::create_symlink(fs::absolute("outside/victim"), "work/sound.log");
    ScriptedPlatform platform(Script{}, "work");
    // The failure is expected at stopTone, not at startTone.
    platform.startTone(440);
    // Refused, and the run fails with the reason rather than going on unlogged.
    try {
        platform.stopTone();
        ADD_FAILURE() << "a tone was logged through a link";
    } catch (const ScriptError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot write sound.log"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile("outside/victim"), "precious");

    ScriptedPlatform plain(Script{}, "outside");  // a real log is appended to
    plain.startTone(440);
    plain.stopTone();
    plain.startTone(220);
    plain.stopTone();
    // Each finished tone adds one line to the log, in order.
    EXPECT_EQ(ReadFile("outside/sound.log"), "440 0\n220 0\n");
}

}  // namespace
}  // namespace tessarok
