/*
 * Drives tessarok, sundrel, Orvane and Pelliton with seeded random input and checks them after
 * every settled event. RandomEvent and RandomEditorEvent turn draws from Random into script text,
 * and RandomEvents numbers those events by script line. RandomFeed parses the events lazily into a
 * sliding window of commands, shared by every ScriptedPlatform of a run. RunRandomInput restarts
 * the chosen program whenever it ends, each run picking up at the first command the previous one
 * left. On the first exception it writes the failing run's lines as a replay file, regenerated by
 * WriteRandomScript from the same seed.
 */
#include "tools/RandomInput.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include "config/Sundrel.h"
#include "game/Game.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramExit.h"
#include "platform/ScriptedPlatform.h"
#include "picedit/Pelliton.h"
#include "platform/Watchdog.h"
#include "scenario/Invariants.h"
#include "scenario/ScenarioReader.h"
#include "scenedit/EditorInvariants.h"
#include "scenedit/Orvane.h"
#include "services/Files.h"
#include "services/Random.h"
#include "tools/RandomPelliton.h"

namespace tessarok {
namespace {

// A command and its argument (appending sidesteps a false warning of GCC 12
// about "literal" + temporary strings).
std::string Command(const char* verb, const std::string& argument) {
    std::string command(verb);
    command += argument;
    return command;
}

// Thrown by the settled hook's checks; RunRandomInput catches it with every other std::exception
// and turns it into the report's failure.
struct BrokenInvariant : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// RandomEvent picks from these on 45 of every 100 rolls, and from kOtherKeys on 15.
const char* const kUsualKeys[] = {"key Enter", "key Esc", "key Tab", "key Space", "key Up", "key Down", "key Left",
                                  "key Right", "char 1",  "char 2",  "char 3",    "char y",   "char n",   "char c",
                                  "key PgDn",  "key PgUp", "key Home", "key End"};
const char* const kOtherKeys[] = {"key Backspace", "key Ins",   "key Del",    "key F1",        "key F2",
                                  "key F10",       "key Alt-S", "key Alt-M",  "key Alt-X",     "key Ctrl-Left",
                                  "key Ctrl-Right", "key F11",  "key F12",    "char i",        "char j",
                                  "char k",        "char l",    "char a",     "char b",        "char z",
                                  "key Alt-C"};

// Orvane's keys of both modes, with the answers its questions take.
const char* const kEditorKeys[] = {
    "key Up",   "key Down", "key Left", "key Right", "key Home", "key End", "key PgUp", "key PgDn", "key Enter",
    "key Tab",  "key Esc",  "key Ins",  "key Del",   "key F10",  "key F1",  "key F2",   "key Alt-X", "key Alt-S",
    "char q",   "char a",   "char w",   "char s",    "char Q",   "char A",  "char v",   "char V",    "char e",
    "char S",   "char u",   "char U",   "char 2",    "char 4",   "char 6",  "char 8",   "char +",    "char -",
    "char y",   "char n",   "char y",   "char n",    "char E",   "char D",  "ctrl Q",   "ctrl A",    "ctrl Z",
    "ctrl H",   "ctrl T",   "ctrl C",   "char x",    "char 1",   "key Backspace"};

// Splits a roll of 0..99. 62 pick a listed key (char y and char n are listed twice, so they come
// twice as often), 3 a capital letter, 2 a character code, 1 a scan code, 14 a click, 6 a right
// click, 9 a drag, and 3 a wait below 3000.
std::string RandomEditorEvent(Random& r) {
    const uint32_t roll = r.Below(100);
    auto point = [&r]() {
        // Mostly on the two views, the status line's boxes and the buttons.
        int x = 0, y = 0;
        // Six points in ten fall in x 0..309, y 20..169; two in ten fall in x 60..259, y 184..195;
        // the rest fall anywhere on the 320 by 200 screen.
        const uint32_t where = r.Below(10);
        if (where < 6) {
            x = static_cast<int>(r.Below(310));
            y = 20 + static_cast<int>(r.Below(150));
        } else if (where < 8) {
            x = 60 + static_cast<int>(r.Below(200));
            y = 184 + static_cast<int>(r.Below(12));
        } else {
            x = static_cast<int>(r.Below(320));
            y = static_cast<int>(r.Below(200));
        }
        return std::to_string(x) + " " + std::to_string(y);
    };
    if (roll < 62) return kEditorKeys[r.Below(std::size(kEditorKeys))];
    if (roll < 65) return Command("char ", std::string(1, static_cast<char>('A' + r.Below(26))));
    if (roll < 67) return Command("code ", std::to_string(1 + r.Below(255)));
    if (roll < 68) return Command("scan ", std::to_string(1 + r.Below(255)));
    if (roll < 82) return Command("click ", point());
    if (roll < 88) return Command("rclick ", point());
    if (roll < 97) {
        std::string drag = Command("down left ", point());
        std::string to;
        // One to four moves. to keeps the last point, so the button goes up where the drag ended:
        // two moves give down a, move b, move c, up c, four lines in all.
        for (uint32_t i = 0, n = 1 + r.Below(4); i < n; ++i) drag += Command("\nmove ", to = point());
        return drag + Command("\nup left ", to);
    }
    return Command("wait ", std::to_string(r.Below(3000)));
}

// Rolls for the game, for sundrel, and for the third of Pelliton's events not given to
// RandomPellitonEvent: 45 usual keys, 15 other keys, 6 a control or plain capital letter, 3 a
// character code, 2 a scan code, 17 a click, 6 a right click, 3 a one-move drag and 3 a wait.
std::string RandomEvent(Random& r, RandomProgram program) {
    if (program == RandomProgram::Orvane) return RandomEditorEvent(r);
    // Pelliton mostly gets input aimed at its own keys and places.
    if (program == RandomProgram::Pelliton && r.Below(3) != 0) return RandomPellitonEvent(r);
    const uint32_t roll = r.Below(100);
    auto point = [&r](bool aim) {
        // Mostly where something can be hit: the board, the buttons, the menu lines.
        int x = 0, y = 0;
        // Every call passes aim. So half the points land in x 140..299, y 20..179, a quarter in x
        // 0..103, y 158..183, and a quarter anywhere.
        if (aim && r.Below(2) == 0) {
            x = 140 + static_cast<int>(r.Below(160));
            y = 20 + static_cast<int>(r.Below(160));
        } else if (aim && r.Below(2) == 0) {
            x = static_cast<int>(r.Below(104));
            y = 158 + static_cast<int>(r.Below(26));
        } else {
            x = static_cast<int>(r.Below(320));
            y = static_cast<int>(r.Below(200));
        }
        return std::to_string(x) + " " + std::to_string(y);
    };
    if (roll < 45) return kUsualKeys[r.Below(std::size(kUsualKeys))];
    if (roll < 60) {
        const std::string key = kOtherKeys[r.Below(std::size(kOtherKeys))];
        // Leaving the scenario too often would keep every game short.
        if (program == RandomProgram::Game && key == "key Alt-X" && r.Below(4) != 0) return "key Esc";
        return key;
    }
    if (roll < 66) return Command(r.Below(2) == 0 ? "ctrl " : "char ", std::string(1, static_cast<char>('A' + r.Below(26))));
    if (roll < 69) return Command("code ", std::to_string(1 + r.Below(255)));
    if (roll < 71) return Command("scan ", std::to_string(1 + r.Below(255)));
    if (roll < 88) return Command("click ", point(true));
    if (roll < 94) return Command("rclick ", point(true));
    if (roll < 97) {
        const std::string from = point(true), to = point(true);
        return Command("down left ", from) + Command("\nmove ", to) + Command("\nup left ", to);
    }
    return Command("wait ", std::to_string(r.Below(3000)));
}

// What the screen shows, in a few bytes: enough to tell screens and phases apart.
std::string Signature(const Platform& p) {
    std::string s;
    if (p.displayMode() == DisplayMode::Text) {
        // Only each cell's character goes into the signature.
        s = "T";
        for (const TextCell& cell : p.textCells()) s += static_cast<char>(cell.character);
    } else {
        // Takes rows 0..15 and row 184 to the end of the 320-wide screen, plus the pixel at (11,
        // 11). Screens that differ only elsewhere in rows 16..183 therefore count as one.
        const GraphicsScreen& screen = p.screen();
        s = "G";
        s.append(screen.begin(), screen.begin() + 16 * 320);  // the title bar
        s.append(screen.begin() + 184 * 320, screen.end());   // the status line
        s += static_cast<char>(screen[11 * 320 + 11]);        // a dialog's interior
    }
    // Only the hash is kept in RunRandomInput's set of screens, so two signatures with equal
    // hashes count once.
    return std::to_string(std::hash<std::string>{}(s));
}

// What a saved .INF file must give back: everything the editor changes.
std::string SavedDifference(const Scenario& held, const Scenario& read) {
    // Each count is compared before its loop, so the loops index only elements both scenarios
    // have. The first difference is named: if only the type of square (3, 4) differs, the result
    // is "the square (3, 4)". Equal scenarios give the empty string.
    const ScenarioHeader &a = held.Header, &b = read.Header;
    if (a.Name != b.Name || a.RoundLimit != b.RoundLimit || a.CombatVictoryPoints != b.CombatVictoryPoints)
        return "the information";
    if (!(held.Rules == read.Rules)) return "the rules";
    if (a.DescriptionLineCount != b.DescriptionLineCount) return "the description's line count";
    for (int i = 1; i <= a.DescriptionLineCount; ++i)
        if (a.Description[i] != b.Description[i]) return "description line " + std::to_string(i);
    if (held.BoardWidth != read.BoardWidth || held.BoardHeight != read.BoardHeight) return "the board size";
    for (int x = 1; x <= held.BoardWidth; ++x)
        for (int y = 1; y <= held.BoardHeight; ++y)
            if (held.Board[x][y].Type != read.Board[x][y].Type ||
                held.Board[x][y].IsVictorySquare != read.Board[x][y].IsVictorySquare)
                return "the square (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    if (held.SideCount != read.SideCount) return "the side count";
    for (int side = 1; side <= held.SideCount; ++side) {
        const Side &s = held.Sides[side], &t = read.Sides[side];
        if (s.Name != t.Name || s.PieceCount != t.PieceCount) return "side " + std::to_string(side);
        for (int i = 1; i <= s.PieceCount; ++i)
            if (s.Pieces[i].Type != t.Pieces[i].Type || s.Pieces[i].X != t.Pieces[i].X || s.Pieces[i].Y != t.Pieces[i].Y)
                return "piece " + std::to_string(i) + " of side " + std::to_string(side);
    }
    if (held.VictorySquareCount != read.VictorySquareCount) return "the victory square count";
    for (int v = 1; v <= held.VictorySquareCount; ++v) {
        const VictorySquare &s = held.VictorySquares[v], &t = read.VictorySquares[v];
        if (s.X != t.X || s.Y != t.Y || s.Value != t.Value) return "victory square " + std::to_string(v);
    }
    return {};
}

// Reading back a saved file reports no progress.
struct NoProgress : LoadProgress {
    void Step(std::string_view) override {}
};

// When each .INF file of the folder was last written, to see what a save wrote.
using InfTimes = std::map<std::string, std::filesystem::file_time_type>;

// Keyed by file name alone, with the suffix matched in any case. CheckEditor reads those names
// relative to the current folder, which RunRandomInput sets to the run's folder.
InfTimes InfFileTimes(const std::filesystem::path& folder) {
    InfTimes times;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= 4 && UpperCase(name.substr(name.size() - 4)) == ".INF")
            times[name] = entry.last_write_time();
    }
    return times;
}

// After every event in Orvane: its invariants, and a file it has just saved
// (the completion box is still open) read back and compared.
void CheckEditor(const Orvane& editor, InfTimes& times, RandomRunReport& report) {
    // Outside editing nothing is checked and the times are left as they were, so a change made
    // meanwhile is compared at the next check made while editing.
    if (!editor.Editing()) return;
    const Scenario& s = editor.EditedScenario();
    if (const std::string wrong = CheckEditorInvariants(s, editor.State()); !wrong.empty())
        throw BrokenInvariant(wrong);
    const InfTimes now = InfFileTimes(std::filesystem::current_path());
    // Equal maps mean no .INF file was added or rewritten since the last check.
    if (now == times) return;
    // A new scenario is saved under the name asked for; otherwise the save rewrites the file being
    // edited.
    const std::string target = editor.Saving().NewScenario ? editor.Saving().NewInfFileName : editor.InfFile();
    for (const auto& [name, time] : now) {
        const auto before = times.find(name);
        // Unchanged files are passed over; a file not seen before counts as written.
        if (before != times.end() && before->second == time) continue;
        // Names are compared in capitals, so a different case of the target is no failure; any
        // other written .INF file is.
        if (UpperCase(name) != UpperCase(target)) throw BrokenInvariant("Orvane wrote " + name + ", not " + target);
        auto read = std::make_unique<Scenario>();
        NoProgress quiet;
        ReadScenario(*read, name, ReaderProgram::Orvane, quiet);
        if (const std::string wrong = SavedDifference(s, *read); !wrong.empty())
            throw BrokenInvariant("the saved " + name + " reads back with a different " + wrong);
        ++report.saves;
    }
    // Recorded only after every written file passed, since a failure above ends the run by
    // exception.
    times = now;
}

}  // namespace

namespace {

// The random script, made an event at a time: the time line, then the events,
// each one line or a drag of several. The same seed gives the same script.
class RandomEvents {
public:
    // The three draws for the time come first, so every event depends on them too; hours run
    // 0..23, minutes and seconds 0..59.
    RandomEvents(RandomProgram program, uint64_t seed, long events) : r_(seed), program_(program), left_(events) {
        std::snprintf(time_, sizeof time_, "%02u:%02u:%02u", r_.Below(24), r_.Below(60), r_.Below(60));
    }
    const char* Time() const { return time_; }
    // The next event's text (lines apart by line feeds) and the number of its
    // first line, or false when all are made.
    bool Next(std::string& event, long& firstLine) {
        if (left_ <= 0) return false;
        --left_;
        event = RandomEvent(r_, program_);
        firstLine = line_;
        line_ += 1 + static_cast<long>(std::count(event.begin(), event.end(), '\n'));
        return true;
    }

private:
    Random r_;
    RandomProgram program_;
    long left_;
    long line_ = 2;  // the first event's
    char time_[16] = {};
};

// The commands of a random script made as the program asks for them, the old
// ones forgotten, so that a run of any length holds only a few in memory.
class RandomFeed : public CommandFeed {
public:
    RandomFeed(RandomProgram program, uint64_t seed, long events) : events_(program, seed, events) {
        // The time line goes through the same parser as a script's, so the feed's time matches
        // what WriteRandomScript writes first.
        time = ParseScript(std::string("time ") + events_.Time() + "\n").time;
    }
    const ScriptCommand* At(size_t index) override {
        // Indices go back by one at most: everything before that is done with.
        while (index > first_ + 1 && !window_.empty()) {
            window_.pop_front();
            ++first_;
        }
        // Events are made until the window reaches index; one event can add several commands.
        while (index >= first_ + window_.size()) {
            std::string event;
            long line = 0;
            if (!events_.Next(event, line)) return nullptr;
            for (ScriptCommand command : ParseScript(event).commands) {
                command.line = static_cast<int>(line + command.line - 1);
                window_.push_back(std::move(command));
            }
        }
        // An index already dropped gives null, as does one past the last event.
        return index < first_ ? nullptr : &window_[index - first_];
    }

private:
    RandomEvents events_;
    std::deque<ScriptCommand> window_;
    size_t first_ = 0;  // the index of window_.front()
};

}  // namespace

void WriteRandomScript(std::ostream& out, RandomProgram program, uint64_t seed, long events, long fromLine,
                       long toLine) {
    RandomEvents made(program, seed, events);
    out << "time " << made.Time() << "\n";
    std::string event;
    long line = 0;
    // The loop stops at the first event that starts after toLine. The time line above is written
    // whatever the range.
    while (made.Next(event, line) && line <= toLine) {
        // A replay starts at the given line, inside a drag if need be.
        size_t at = 0;
        for (long l = line; at <= event.size() && l <= toLine; ++l) {
            const size_t end = std::min(event.find('\n', at), event.size());
            if (l >= fromLine) out << std::string_view(event).substr(at, end - at) << "\n";
            at = end + 1;
        }
    }
}

std::string RandomScript(RandomProgram program, uint64_t seed, long events, long fromLine, long toLine) {
    std::ostringstream script;
    WriteRandomScript(script, program, seed, events, fromLine, toLine);
    return script.str();
}

RandomRunReport RunRandomInput(RandomProgram program, uint64_t seed, long events,
                               const std::filesystem::path& folder) {
    RandomRunReport report;
    // The programs and CheckEditor work relative to the current folder, so it is switched to the
    // run's folder and restored before returning.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::set<std::string> screens;
    // One feed serves every run, each ScriptedPlatform starting at its own index.
    const auto script = std::make_shared<RandomFeed>(program, seed, events);
    const char* name = program == RandomProgram::Game       ? "tessarok"
                       : program == RandomProgram::Orvane   ? "orvane"
                       : program == RandomProgram::Pelliton ? "pelliton"
                                                            : "sundrel";
    InfTimes infTimes = InfFileTimes(folder);
    size_t next = 0;
    long lastLine = 1;  // of the last command handed to a program
    // Each pass is one run of the program from command next; the loop ends when the feed is used
    // up or a run has failed.
    while (script->At(next) != nullptr && !report.failed) {
        ScriptedPlatform platform(script, next, folder);
        ++report.runs;
        const long firstLine = script->At(next)->line;
        // The replay is a --script command line that ParseRandomArguments reads back, starting at
        // the run's first line.
        const std::string replay = "tessarok-random --script " + std::string(name) + " " + std::to_string(events) +
                                   " " + std::to_string(seed) + " " + std::to_string(firstLine);
        // The watchdog is handed the seed and the replay command as its text.
        Watchdog watchdog(platform, std::chrono::seconds(30), "seed " + std::to_string(seed) + "; replay: " + replay);
        std::unique_ptr<Game> game;
        std::unique_ptr<Orvane> editor;
        std::unique_ptr<Pelliton> pelliton;
        PellitonWatch pellitonWatch;
        std::array<VictoryPointTotal, MaxSides + 1> points{};
        int resumed = 0;  // a saved game loaded may hold fewer points than the game it replaced
        // Runs after each event once the program has settled; a throw from here ends the run as a
        // failure.
        platform.setSettledHook([&] {
            screens.insert(Signature(platform));
            if (editor) {
                CheckEditor(*editor, infTimes, report);
                return;
            }
            if (pelliton) pellitonWatch.Check(*pelliton);
            if (!game || game->PlayedScenario().SideCount == 0) return;
            const Scenario& s = game->PlayedScenario();
            if (const std::string wrong = CheckInvariants(s); !wrong.empty()) throw BrokenInvariant(wrong);
            // A change in the count of resumed saved games forgets the points seen before.
            if (game->SavedGamesResumed() != resumed) {
                resumed = game->SavedGamesResumed();
                points = {};
            }
            // Points may drop only when all of them become zero; otherwise a side going from 5 to
            // 3 throws. The new values are the floor for the next check.
            bool allZero = true;
            for (int side = 1; side <= s.SideCount; ++side) allZero = allZero && s.Sides[side].VictoryPoints == 0;
            for (int side = 1; side <= s.SideCount; ++side) {
                if (!allZero && s.Sides[side].VictoryPoints < points[side])
                    throw BrokenInvariant("the victory points of side " + std::to_string(side) + " fell");
                points[side] = s.Sides[side].VictoryPoints;
            }
            report.highestRound = std::max<int>(report.highestRound, game->State().CurrentRound);
        });
        try {
            if (program == RandomProgram::Game) {
                game = std::make_unique<Game>(platform);
                game->RunGame();
            } else if (program == RandomProgram::Orvane) {
                editor = std::make_unique<Orvane>(platform);
                editor->RunOrvane();
            } else if (program == RandomProgram::Pelliton) {
                pelliton = std::make_unique<Pelliton>(platform);
                pellitonWatch.Run(*pelliton);
            } else {
                RunSundrel(platform);
            }
        } catch (const ProgramExit&) {
        } catch (const ScriptExhausted&) {
        } catch (const std::exception& error) {
            // ProgramExit and ScriptExhausted end a run normally. Any other exception fails it,
            // and the outer loop then stops, so only one failure is recorded.
            report.failed = true;
            report.failure = std::string(error.what()) + " (seed " + std::to_string(seed) + ", run " +
                             std::to_string(report.runs) + ")";
            report.reproduction = folder / ("random-" + std::to_string(seed) + ".script");
            // The failing run's lines, up to the last one it was handed.
            const ScriptCommand* last = platform.nextCommand() > next ? script->At(platform.nextCommand() - 1) : nullptr;
            WriteFileAtomically(report.reproduction,
                                RandomScript(program, seed, events, firstLine, last ? last->line : firstLine));
        }
        // A run that took nothing at all would start again for ever.
        next = std::max(platform.nextCommand(), next + 1);
        // At(next - 1) is still in the window, which keeps one command before the latest index
        // asked for.
        if (const ScriptCommand* last = script->At(next - 1)) lastLine = last->line;
    }
    // On a failure this counts the script lines after the time line, up to the last one handed
    // out; otherwise it is all the events asked for.
    report.events = report.failed ? lastLine - 1 : events;
    report.screens = screens.size();
    std::filesystem::current_path(previous);
    return report;
}

}  // namespace tessarok
