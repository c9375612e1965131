/*
 * Tests writes that leave each file either old or new. WriteFileAtomically replaces one file, and
 * WriteFilesTogether replaces a set. PrepareFilesTogether leaves temporaries plus a journal of the
 * renames still to do, and FinishInterruptedSaves completes the journals of ended processes. The
 * tests check that modes are kept and read-only files are refused, that no temporary or journal is
 * left, and that journals of running processes, or journals that are malformed or name the wrong
 * files, are left untouched.
 */
#include "platform/FilesTogether.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;
using testing::TemporaryFolder;
using testing::WriteFile;
namespace fs = std::filesystem;

// Masking with 07777 keeps the permission and setuid, setgid and sticky bits and drops the file
// type bits.
mode_t ModeOf(const char* name) {
    struct stat status {};
    EXPECT_EQ(::stat(name, &status), 0) << name;
    return status.st_mode & 07777;
}

// Counts the entries of the working folder, where the tests expect only their own files.
size_t EntryCount() { return static_cast<size_t>(std::distance(fs::directory_iterator("."), fs::directory_iterator())); }

TEST(WriteFileAtomically, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
    TemporaryFolder folder;
    WriteFile("TESSAROK.SAV", "old");
    ::chmod("TESSAROK.SAV", 0600);
    WriteFile("TESSAROK.CFG", "old");
    ::chmod("TESSAROK.CFG", 0664);
    // Under umask 027 a new file is expected to get 0640. Replaced files must keep 0600 and 0664
    // whatever the mask says.
    const mode_t oldMask = ::umask(027);
    EXPECT_EQ(WriteFileAtomically("TESSAROK.SAV", "new"), "");
    EXPECT_EQ(WriteFileAtomically("TESSAROK.CFG", "new"), "");
    EXPECT_EQ(WriteFileAtomically("NEW.TXT", "new"), "");
    ::umask(oldMask);
    EXPECT_EQ(ModeOf("TESSAROK.SAV"), 0600u);
    EXPECT_EQ(ModeOf("TESSAROK.CFG"), 0664u);
    EXPECT_EQ(ModeOf("NEW.TXT"), 0640u);
    EXPECT_EQ(ReadFile("TESSAROK.SAV"), "new");
}

// Root may write any file, but a file its owner made read-only is still kept.
TEST(WriteFileAtomically, AReadOnlyFileIsKeptWhoeverWeAre) {
    TemporaryFolder folder;
    // Even 0000 is refused, though root could write it. WriteFilesTogether also fails on it,
    // although OTHER.DAT comes first and is never created.
    for (const mode_t mode : {0444, 0400, 0000}) {
        WriteFile("TESSAROK.SAV", "kept");
        ::chmod("TESSAROK.SAV", mode);
        EXPECT_EQ(WriteFileAtomically("TESSAROK.SAV", "new"), "Permission denied") << mode;
        EXPECT_EQ(WriteFilesTogether({{"OTHER.DAT", "new"}, {"TESSAROK.SAV", "new"}}).Reason, "Permission denied");
        ::chmod("TESSAROK.SAV", 0600);
        EXPECT_EQ(ReadFile("TESSAROK.SAV"), "kept");
        EXPECT_EQ(EntryCount(), 1u) << "nothing else was made";
        fs::remove("TESSAROK.SAV");
    }
}

class FilesTogether : public ::testing::Test {
protected:
    // folder_ is constructed before this body runs, so the old pair is written inside the
    // temporary folder.
    FilesTogether() {
        WriteFile("SCEN0001.DAT", "old statistics");
        WriteFile("SCEN0001.SQR", "old pictures");
    }
    std::vector<FileReplacement> NewPair() const {
        return {{"SCEN0001.DAT", "new statistics"}, {"SCEN0001.SQR", "new pictures, longer"}};
    }
    void ExpectPair(const std::string& dat, const std::string& sqr) {
        EXPECT_EQ(ReadFile("SCEN0001.DAT"), dat);
        EXPECT_EQ(ReadFile("SCEN0001.SQR"), sqr);
        EXPECT_EQ(EntryCount(), 2u) << "no temporary or journal is left";
    }
    TemporaryFolder folder_;
};

TEST_F(FilesTogether, BothChangeAndNothingIsLeftBehind) {
    // Failed() is false on success. Reason holds the error text, which is printed if the write
    // failed.
    const WriteFailure failure = WriteFilesTogether(NewPair());
    EXPECT_FALSE(failure.Failed()) << failure.Reason;
    ExpectPair("new statistics", "new pictures, longer");
}

// The pair as it was found broken: the .SQR file cannot be replaced.
TEST_F(FilesTogether, WhenOneCannotBeWrittenNeitherChanges) {
    ::chmod("SCEN0001.SQR", 0444);
    // Reason and File name the file that could not be written. SCEN0001.DAT comes first in the
    // list and is still not changed.
    const WriteFailure failure = WriteFilesTogether(NewPair());
    EXPECT_EQ(failure.Reason, "Permission denied");
    EXPECT_EQ(failure.File, "SCEN0001.SQR");
    ::chmod("SCEN0001.SQR", 0644);
    ExpectPair("old statistics", "old pictures");

    fs::remove("SCEN0001.SQR");
    // A directory in place of the .SQR file also stops the pair, before the .DAT file is touched.
    fs::create_directory("SCEN0001.SQR");
    EXPECT_EQ(WriteFilesTogether(NewPair()).Reason, "Is a directory");
    EXPECT_EQ(ReadFile("SCEN0001.DAT"), "old statistics");
}

// A kill at any moment of the renames: the next start finishes them, so the pair
// is the new one; a kill before the journal leaves the old pair.
TEST_F(FilesTogether, AnInterruptedSaveIsFinishedByTheNextStart) {
    // renamed counts how many of the journal's moves were done before the cut, from none to both.
    for (size_t renamed = 0; renamed <= 2; ++renamed) {
        WriteFile("SCEN0001.DAT", "old statistics");
        WriteFile("SCEN0001.SQR", "old pictures");
        RandomTemporaryNames names;
        PendingReplacement pending;
        ASSERT_FALSE(PrepareFilesTogether(NewPair(), names, pending).Failed());
        ASSERT_TRUE(fs::exists(pending.Journal));
        for (size_t i = 0; i < renamed; ++i) fs::rename(pending.Moves[i].first, pending.Moves[i].second);
        // Cut short here; the journal is our own process's, which counts as ended.
        EXPECT_EQ(FinishInterruptedSaves("."),
                  std::vector<std::string>{"A save that was cut short was finished: SCEN0001.DAT, SCEN0001.SQR."})
            << renamed;
        ExpectPair("new statistics", "new pictures, longer");
        // The journal was removed when it was finished, so a second start has nothing to report.
        EXPECT_TRUE(FinishInterruptedSaves(".").empty());
    }
}

// Before it writes, any writer finishes what was cut short, rather than taking
// the pending temporaries for litter.
TEST_F(FilesTogether, TheNextWriteFinishesAPendingSaveFirst) {
    RandomTemporaryNames names;
    PendingReplacement pending;
    ASSERT_FALSE(PrepareFilesTogether(NewPair(), names, pending).Failed());
    // The pending journal is finished first, which gives the .DAT its new statistics, and then the
    // .SQR is written over once more.
    EXPECT_EQ(WriteFileAtomically("SCEN0001.SQR", "third pictures"), "");
    ExpectPair("new statistics", "third pictures");
}

TEST_F(FilesTogether, AJournalOfARunningProgramIsLeftToIt) {
    // The parent process is still running, so its journal counts as in use.
    const std::string journal = JournalName(::getppid());
    // A journal is a header line, one tab-separated temporary and target per rename, and a closing
    // end line.
    WriteFile(journal, "Tessarok save journal 1\nSCEN0001.DAT.tmp1-0123456789abcdef\tSCEN0001.DAT\nend\n");
    WriteFile("SCEN0001.DAT.tmp1-0123456789abcdef", "its new statistics");
    EXPECT_TRUE(FinishInterruptedSaves(".").empty());
    EXPECT_EQ(ReadFile("SCEN0001.DAT"), "old statistics");
    EXPECT_TRUE(fs::exists(journal));
}

// A journal nobody of ours wrote renames nothing, whatever it names.
TEST_F(FilesTogether, APlantedJournalRenamesNothing) {
    fs::create_directory("outside");
    WriteFile("outside/victim", "precious");
    WriteFile("SCEN0001.DAT.tmp1-0123456789abcdef", "planted");
    // A journal named after a process that has ended, so a valid one would be carried out.
    const std::string ended = JournalName(testing::EndedProcess());
    const std::string header = "Tessarok save journal 1\n";
    // Each text differs from a valid journal in one way, and each is refused with the same
    // message.
    for (const std::string& text : {
             header + "SCEN0001.DAT.tmp1-0123456789abcdef\toutside/victim\nend\n",   // out of the folder
             header + "outside/victim\tSCEN0001.DAT\nend\n",                          // not our temporary
             header + "SCEN0001.DAT.tmp1-0123456789abcdef\tSCEN0001.SQR\nend\n",     // another file's temporary
             header + "SCEN0001.DAT.tmp1-0123456789abcdef\tSCEN0001.DAT\n",           // no end
             header + "end\n",                                                        // nothing to do
             std::string("not a journal\n"),
         }) {
        WriteFile(ended, text);
        EXPECT_EQ(FinishInterruptedSaves("."),
                  std::vector<std::string>{ended + " is not a save journal of ours; it was left as it is."});
        // The outside file, both targets and the planted temporary are all unchanged.
        EXPECT_EQ(ReadFile("outside/victim"), "precious");
        EXPECT_EQ(ReadFile("SCEN0001.DAT"), "old statistics");
        EXPECT_EQ(ReadFile("SCEN0001.SQR"), "old pictures");
        EXPECT_EQ(ReadFile("SCEN0001.DAT.tmp1-0123456789abcdef"), "planted");
    }
}

}  // namespace
}  // namespace tessarok
