/*
 * Fuzzes each of the four programs with twenty thousand random events in a temporary folder that
 * holds copies of the bundled scenario files. Each run must neither fail nor stop early, and must
 * reach enough distinct screens, rounds, runs or saves. Further tests check that random scripts
 * repeat for a seed and can be replayed from one line up to another. They also check that scripts
 * are streamed out in bounded memory and that the random tool's arguments are parsed or refused
 * with a reason. The last test checks that CheckInvariants reports broken board and piece
 * bookkeeping.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <streambuf>

#include "scenario/Invariants.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"
#include "tools/RandomArguments.h"
#include "tools/RandomInput.h"

namespace tessarok {
namespace {

// A folder with our bundled scenarios, as a player's would be.
class RandomInputTest : public ::testing::Test {
protected:
    // Only .INF, .DAT and .SQR files are copied, and the match on the extension is case-sensitive,
    // so a lowercase ".inf" is skipped.
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(TESSAROK_SCENARIOS_DIR))
            if (entry.path().extension() == ".INF" || entry.path().extension() == ".DAT" ||
                entry.path().extension() == ".SQR")
                std::filesystem::copy_file(entry.path(), folder_.path() / entry.path().filename());
    }
    RandomRunReport Run(RandomProgram program, uint64_t seed) {
        // The seed is fixed by each test, so any failure repeats on the next run.
        const RandomRunReport r = RunRandomInput(program, seed, 20000, folder_.path());
        std::cout << "[ random    ] " << r.events << " events, " << r.runs << " runs, " << r.screens
                  << " distinct screens, up to round " << r.highestRound << ", " << r.saves
                  << " saves read back\n";
        // On failure the report's reproduction file is printed with the headless command that
        // replays it.
        EXPECT_FALSE(r.failed) << r.failure << "\nreplay with: tessarok-headless PROGRAM "
                               << r.reproduction.string();
        // A run that stops short of 20000 events fails here even when the report is not marked
        // failed.
        EXPECT_EQ(r.events, 20000);
        return r;
    }
    testing::TemporaryFolder folder_;
};

TEST_F(RandomInputTest, TheGameSurvivesTwentyThousandRandomEvents) {
    const RandomRunReport r = Run(RandomProgram::Game, 20261212);
    // It got past the title and the list into games, and played rounds.
    EXPECT_GE(r.screens, 20u);
    EXPECT_GE(r.highestRound, 3);
}

TEST_F(RandomInputTest, SundrelSurvivesTwentyThousandRandomEvents) {
    const RandomRunReport r = Run(RandomProgram::Sundrel, 20261212);
    EXPECT_EQ(r.screens, 8u);  // every combination of the three switches
    // More than 100 runs means the program was started over many times within the events.
    EXPECT_GT(r.runs, 100);
}

TEST_F(RandomInputTest, OrvaneSurvivesTwentyThousandRandomEvents) {
    const RandomRunReport r = Run(RandomProgram::Orvane, 20261212);
    // Both modes, the forms, the help pages and the dialogs were reached, and
    // saved files were read back.
    EXPECT_GE(r.screens, 50u);
    EXPECT_GE(r.saves, 1);
}

TEST_F(RandomInputTest, PellitonSurvivesTwentyThousandRandomEvents) {
    const RandomRunReport r = Run(RandomProgram::Pelliton, 20261212);
    // It drew, switched kinds, opened forms, dialogs and help, and saved.
    EXPECT_GE(r.screens, 50u);
    EXPECT_GT(r.runs, 1);
}

TEST(RandomScript, IsReproducibleAndReplaysFromALine) {
    const std::string all = RandomScript(RandomProgram::Game, 5, 300);
    EXPECT_EQ(all, RandomScript(RandomProgram::Game, 5, 300));
    EXPECT_NE(all, RandomScript(RandomProgram::Game, 6, 300));
    const std::string tail = RandomScript(RandomProgram::Game, 5, 300, 101);
    const size_t line101 = [&] {
        size_t at = 0;
        for (int i = 1; i < 101; ++i) at = all.find('\n', at) + 1;
        return at;
    }();
    EXPECT_EQ(tail, all.substr(0, all.find('\n') + 1) + all.substr(line101));
    EXPECT_NO_THROW(ParseScript(all));
    // A failed run's replay ends at the last line it was handed.
    const size_t line151 = [&] {
        size_t at = 0;
        for (int i = 1; i < 151; ++i) at = all.find('\n', at) + 1;
        return at;
    }();
    EXPECT_EQ(RandomScript(RandomProgram::Game, 5, 300, 101, 150),
              all.substr(0, all.find('\n') + 1) + all.substr(line101, line151 - line101));
}

// The peak of the memory the process has held, in kB.
long PeakMemory() {
    // VmHWM in this Linux status file is the resident set's high-water mark, which is what the
    // memory test compares.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    // -1 when the file or the line is absent.
    return -1;
}

// Counts what is written and keeps nothing.
class CountingBuffer : public std::streambuf {
public:
    long long count = 0;

protected:
    // No put area is ever set, so every single character arrives here; returning c rather than eof
    // reports the write as done.
    int_type overflow(int_type c) override {
        ++count;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        count += n;
        return n;
    }
};

// Two million events must give over 15 MB of output while the peak resident memory grows by less
// than 4096 kB, so the script cannot be built whole before it is written.
TEST(RandomScript, IsWrittenAsItIsMadeInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed blocks, which would raise the peak and fail the bound.
    GTEST_SKIP() << "the sanitizer's quarantine holds freed memory on purpose";
#endif
    CountingBuffer counted;
    std::ostream out(&counted);
    const long before = PeakMemory();
    WriteRandomScript(out, RandomProgram::Orvane, 7, 2'000'000);
    // Some 20 MB of script went by; almost none of it stayed.
    EXPECT_GT(counted.count, 15'000'000);
    EXPECT_LT(PeakMemory() - before, 4096);
}

// An empty argument list gives 200000 events and seed 20261212, and every Help, Version and Run
// row carries those defaults where nothing overrides them.
TEST(RandomArguments, AreCheckedAndRefusedWithTheReason) {
    using Action = RandomArguments::Action;
    const struct {
        std::vector<std::string> arguments;
        Action action;
        long events;
        uint64_t seed;
        const char* problem;  // the start of it
    } cases[] = {
        {{}, Action::Run, 200000, 20261212, ""},
        {{"500"}, Action::Run, 500, 20261212, ""},
        {{"500", "0"}, Action::Run, 500, 0, ""},
        {{"100000000", "18446744073709551615"}, Action::Run, 100000000, 18446744073709551615ULL, ""},
        {{"--help"}, Action::Help, 200000, 20261212, ""},
        {{"-h"}, Action::Help, 200000, 20261212, ""},
        {{"--version"}, Action::Version, 200000, 20261212, ""},
        {{"abc"}, Action::Wrong, 0, 0, "EVENTS must be a whole number from 1 to 100000000, not \"abc\""},
        {{"-5"}, Action::Wrong, 0, 0, "EVENTS must be"},
        {{"+5"}, Action::Wrong, 0, 0, "EVENTS must be"},
        {{"100k"}, Action::Wrong, 0, 0, "EVENTS must be"},
        {{"0"}, Action::Wrong, 0, 0, "EVENTS must be"},
        {{" 5"}, Action::Wrong, 0, 0, "EVENTS must be"},
        {{"100000001"}, Action::Wrong, 0, 0, "EVENTS must be"},
        {{"999999999999"}, Action::Wrong, 0, 0, "EVENTS must be"},
        {{"99999999999999999999999"}, Action::Wrong, 0, 0, "EVENTS must be"},
        {{"10", "18446744073709551616"}, Action::Wrong, 0, 0, "SEED must be a whole number"},
        {{"10", "1e5"}, Action::Wrong, 0, 0, "SEED must be"},
        {{"10", "1", "2"}, Action::Wrong, 0, 0, "too many arguments"},
        {{"--events", "10"}, Action::Wrong, 0, 0, "unknown option \"--events\""},
        {{"--script", "chess", "10", "1", "1"}, Action::Wrong, 0, 0, "unknown program \"chess\""},
        {{"--script", "orvane", "10", "1"}, Action::Wrong, 0, 0, "--script takes PROGRAM EVENTS SEED LINE"},
        {{"--script", "orvane", "10", "1", "0"}, Action::Wrong, 0, 0, "LINE must be"},
        {{"--script", "orvane", "10", "x", "1"}, Action::Wrong, 0, 0, "SEED must be"},
        {{"--script", "orvane", "12", "3", "4"}, Action::Script, 12, 3, ""},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        const RandomArguments got = ParseRandomArguments(c.arguments);
        EXPECT_EQ(got.action, c.action) << shown;
        // An empty expected problem is a prefix of any text, so for accepted rows this holds
        // trivially and the later check demands the problem be empty.
        EXPECT_TRUE(got.problem.starts_with(c.problem)) << shown << ": " << got.problem;
        if (c.action == Action::Wrong) {
            EXPECT_FALSE(got.problem.empty()) << shown;
            continue;
        }
        EXPECT_TRUE(got.problem.empty()) << shown;
        // Help and Version rows list default numbers, but they are not compared.
        if (c.action == Action::Help || c.action == Action::Version) continue;
        EXPECT_EQ(got.events, c.events) << shown;
        EXPECT_EQ(got.seed, c.seed) << shown;
    }
    const RandomArguments script = ParseRandomArguments({"--script", "pelliton", "12", "3", "4"});
    EXPECT_EQ(script.program, RandomProgram::Pelliton);
    EXPECT_EQ(script.fromLine, 4);
    // The name "tessarok" selects RandomProgram::Game.
    EXPECT_EQ(ParseRandomArguments({"--script", "tessarok", "1", "1", "1"}).program, RandomProgram::Game);
}

TEST(CheckInvariants, FindsWhatIsWrong) {
    auto s = std::make_unique<Scenario>(testing::SmallScenario());
    EXPECT_EQ(CheckInvariants(*s), "");
    s->Board[1][1].OccupantSide = 0;  // a live piece its cell does not name
    EXPECT_NE(CheckInvariants(*s), "");
    s->Board[1][1].OccupantSide = 1;
    s->Sides[1].Pieces[1].Alive = false;  // an occupant without its live piece
    EXPECT_NE(CheckInvariants(*s), "");
    s->Sides[1].Pieces[1].Alive = true;
    s->Board[4][1].IsVictorySquare = true;  // a flag on a square not listed
    EXPECT_NE(CheckInvariants(*s), "");
    s->Board[4][1].IsVictorySquare = false;
    // A square type of 9 must be reported as well.
    s->Board[2][3].Type = 9;
    EXPECT_NE(CheckInvariants(*s), "");
    s->Board[2][3].Type = 1;
    // With every change undone the scenario is clean again, which shows each earlier report came
    // from that one change.
    EXPECT_EQ(CheckInvariants(*s), "");
}

}  // namespace
}  // namespace tessarok
