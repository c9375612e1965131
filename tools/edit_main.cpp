// tessarok-edit FILE.INF EDITS: applies a list of edits (terrain, victory
// square values, pieces) to a scenario and saves its .INF file as the scenario
// editor would. Made for tuning a scenario's balance between arena runs, so that
// the changes are kept as a list that can be read and replayed.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileReading.h"
#include "platform/FilesTogether.h"
#include "scenario/ScenarioError.h"
#include "scenario/ScenarioReader.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/ScenarioWarnings.h"
#include "services/CommandLine.h"

namespace {

constexpr const char* kUsage =
    "usage: tessarok-edit [-h|--help] [--version] FILE.INF EDITS\n"
    "Reads the scenario as the game does, makes the edits listed in the file EDITS\n"
    "in order, and saves FILE.INF as the scenario editor would. One edit a line;\n"
    "blank lines and lines starting with # are skipped:\n"
    "  terrain X Y TYPE        the square (X, Y) becomes square type TYPE\n"
    "  value X Y VALUE         the victory square on (X, Y) is worth VALUE\n"
    "  move SIDE SLOT X Y      the side's piece in that slot goes to (X, Y)\n"
    "  type SIDE SLOT TYPE     the side's piece in that slot becomes piece type TYPE\n"
    "  add SIDE TYPE X Y       a new piece of the side, in its next slot\n"
    "  remove SIDE SLOT        the piece leaves; the side's later pieces move up a slot\n"
    "  line N TEXT             description line N (1 to 23) becomes TEXT\n"
    "A wrong edit names its line and nothing is saved. Warnings the checker would\n"
    "give about the result are printed. Exit status: 0 saved, 1 not, 2 a wrong\n"
    "command line.\n";

// A type of its own for problems with the edits. Edit catches only this type to name the edit's
// line; other errors reach main and exit 1.
struct EditError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws EditError with the message when ok is false. Each Apply branch makes all its checks
// before it changes the scenario.
void Require(bool ok, const std::string& what) {
    if (!ok) throw EditError(what);
}

std::string SquareName(int x, int y) {
    std::ostringstream out;
    out << "(" << x << ", " << y << ")";
    return out.str();
}

void RequireEmptySquare(const tessarok::Scenario& s, int x, int y) {
    // The board check comes first, so Board is never indexed off the board. A square counts as
    // taken when its OccupantSide is not 0.
    Require(s.IsOnBoard(x, y), SquareName(x, y) + " is not on the board");
    Require(s.Board[x][y].OccupantSide == 0,
            "a piece stands on " + SquareName(x, y) + " already");
}

void RequireSlot(const tessarok::Scenario& s, int side, int slot) {
    // The side is checked before Sides[side] is read for its piece count. Slots run from 1 to that
    // count.
    Require(side >= 1 && side <= s.SideCount, "there is no side " + std::to_string(side));
    Require(slot >= 1 && slot <= s.Sides[side].PieceCount,
            "side " + std::to_string(side) + " has no piece in slot " + std::to_string(slot));
}

void RequirePieceType(const tessarok::Scenario& s, int type) {
    Require(type >= 1 && type <= s.PieceTypeCount, "there is no piece type " + std::to_string(type));
}

// Puts every piece of the side back on the board from its slot, after slots moved.
void ReplaceSide(tessarok::Scenario& s, int side) {
    // Places every remaining piece again under its current slot number, so slots 1 to PieceCount
    // match the pieces after they moved up.
    tessarok::Side& own = s.Sides[side];
    for (int i = 1; i <= own.PieceCount; ++i) {
        const tessarok::Piece& p = own.Pieces[i];
        s.PlacePiece(side, i, p.Type, p.X, p.Y);
    }
}

void Apply(tessarok::Scenario& s, const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    // line is handled before any numbers are parsed, because its text may hold any words.
    if (verb == "line") {
        int number = 0;
        Require(static_cast<bool>(in >> number) && number >= 1 && number <= tessarok::MaxDescriptionLines,
                "line takes a line number from 1 to " + std::to_string(tessarok::MaxDescriptionLines));
        std::string text;
        std::getline(in, text);
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        Require(text.size() <= 255, "a description line holds at most 255 characters");
        s.Header.Description[static_cast<size_t>(number)] = text;
        s.Header.DescriptionLineCount = static_cast<uint8_t>(std::max<int>(s.Header.DescriptionLineCount, number));
        return;
    }
    std::vector<int> n;
    // Every further word must be a whole int. from_chars must succeed and use up the word, so
    // "3x", "+3" and out-of-range numbers are refused.
    for (std::string word; in >> word;) {
        int value = 0;
        const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
        Require(problem == std::errc() && end == word.data() + word.size(), "\"" + word + "\" is not a number");
        n.push_back(value);
    }
    // Each verb takes an exact count of numbers; extra numbers are an error, not ignored.
    const auto arity = [&](size_t count) {
        Require(n.size() == count, verb + " takes " + std::to_string(count) + " numbers");
    };
    if (verb == "terrain") {
        arity(3);
        Require(s.IsOnBoard(n[0], n[1]), SquareName(n[0], n[1]) + " is not on the board");
        Require(n[2] >= 1 && n[2] <= s.SquareTypeCount, "there is no square type " + std::to_string(n[2]));
        s.Board[n[0]][n[1]].Type = static_cast<uint8_t>(n[2]);
    } else if (verb == "value") {
        arity(3);
        // The coordinates are not checked against the board, so a square off the board simply
        // matches no victory square. Only the first victory square found on that square is
        // changed.
        Require(n[2] >= 0 && n[2] <= 65535, "a value lies between 0 and 65535");
        for (int v = 1; v <= s.VictorySquareCount; ++v)
            if (s.VictorySquares[v].X == n[0] && s.VictorySquares[v].Y == n[1]) {
                s.VictorySquares[v].Value = static_cast<uint16_t>(n[2]);
                return;
            }
        throw EditError("no victory square lies on " + SquareName(n[0], n[1]));
    } else if (verb == "move") {
        arity(4);
        RequireSlot(s, n[0], n[1]);
        RequireEmptySquare(s, n[2], n[3]);
        tessarok::Piece& p = s.Sides[n[0]].Pieces[n[1]];
        // The old square is cleared before the piece is placed on its new square under the same
        // slot and type. A move onto the piece's own square is refused, because that square is
        // taken.
        s.Board[p.X][p.Y].OccupantSide = 0;
        s.PlacePiece(n[0], n[1], p.Type, n[2], n[3]);
    } else if (verb == "type") {
        arity(3);
        RequireSlot(s, n[0], n[1]);
        RequirePieceType(s, n[2]);
        const tessarok::Piece& p = s.Sides[n[0]].Pieces[n[1]];
        // The piece keeps its slot and its square; only its type changes.
        s.PlacePiece(n[0], n[1], n[2], p.X, p.Y);
    } else if (verb == "add") {
        arity(4);
        Require(n[0] >= 1 && n[0] <= s.SideCount, "there is no side " + std::to_string(n[0]));
        RequirePieceType(s, n[1]);
        RequireEmptySquare(s, n[2], n[3]);
        tessarok::Side& own = s.Sides[n[0]];
        Require(own.PieceCount < tessarok::MaxPiecesPerSide, "side " + std::to_string(n[0]) + " has no free slot");
        // The count is raised first, so the new piece goes into the next slot: with 3 pieces, it
        // takes slot 4.
        ++own.PieceCount;
        s.PlacePiece(n[0], own.PieceCount, n[1], n[2], n[3]);
    } else if (verb == "remove") {
        arity(2);
        RequireSlot(s, n[0], n[1]);
        tessarok::Side& own = s.Sides[n[0]];
        // Removing a side's only piece is refused.
        Require(own.PieceCount > 1, "a side keeps at least one piece");
        const tessarok::Piece& gone = own.Pieces[n[1]];
        s.Board[gone.X][gone.Y].OccupantSide = 0;
        // Later slots move up one. With 4 pieces, removing slot 2 copies slot 3 into 2 and slot 4
        // into 3, clears slot 4, and leaves 3 pieces.
        for (int i = n[1]; i < own.PieceCount; ++i) own.Pieces[i] = own.Pieces[i + 1];
        own.Pieces[own.PieceCount] = tessarok::Piece{};
        --own.PieceCount;
        ReplaceSide(s, n[0]);
    } else {
        throw EditError("unknown edit \"" + verb + "\"");
    }
}

// Reads the edits before the current folder changes, so EDITS is found relative to the folder the
// command ran in. The .INF is then read and written by name inside its own folder. All edits are
// made in memory first, and the first wrong edit returns 1 before anything is written.
int Edit(const std::string& infArgument, const std::string& editsArgument) {
    const tessarok::FileContents edits = tessarok::ReadRegularFile(editsArgument);
    if (!edits.Read) {
        std::cout << tessarok::ShownName(editsArgument) << ": " << edits.Problem << "\n";
        return 1;
    }
    std::vector<std::string> lines;
    std::istringstream text(edits.Bytes);
    for (std::string line; std::getline(text, line);) lines.push_back(line);

    const std::filesystem::path path = infArgument;
    std::error_code error;
    // The folder changes only when the argument has a parent path; otherwise the .INF is taken
    // from the current folder.
    if (path.has_parent_path()) std::filesystem::current_path(path.parent_path(), error);
    if (error) {
        std::cout << tessarok::ShownName(infArgument) << ": the folder "
                  << tessarok::ShownName(path.parent_path().string()) << " cannot be opened\n";
        return 1;
    }
    const std::string inf = path.filename().string();
    auto scenario = std::make_unique<tessarok::Scenario>();
    tessarok::SilentProgress quiet;
    try {
        tessarok::ReadScenario(*scenario, inf, tessarok::ReaderProgram::Game, quiet);
    } catch (const tessarok::ScenarioError& failure) {
        std::cout << tessarok::ShownName(infArgument) << ": " << failure.what() << "\n";
        return 1;
    }
    for (size_t k = 0; k < lines.size(); ++k) {
        std::string line = lines[k];
        // A trailing carriage return is dropped, so files with CRLF line ends read the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines holding only spaces and tabs are skipped. So are lines whose first other character
        // is #, so comments may be indented.
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
        try {
            Apply(*scenario, line);
        } catch (const EditError& failure) {
            // k + 1 is the line's number in the edits file, counted from 1 with blank and comment
            // lines included.
            std::cout << tessarok::ShownName(editsArgument) << ":" << k + 1 << ": " << failure.what()
                      << "; nothing saved\n";
            return 1;
        }
    }
    // WriteInfFile returns an empty string on success and the problem otherwise, which ends with
    // status 1.
    if (const std::string problem = tessarok::WriteInfFile(*scenario, inf); !problem.empty()) {
        std::cout << tessarok::ShownName(infArgument) << ": " << problem << "\n";
        return 1;
    }
    // Warnings are printed after the save and do not change the exit status.
    for (const std::string& warning : tessarok::ScenarioWarnings(*scenario))
        std::cout << tessarok::ShownName(infArgument) << ": warning: " << warning << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        tessarok::FinishInterruptedSavesHere("tessarok-edit");
        // -h, --help and --version are honoured only as the sole argument.
        if (arguments.size() == 1 && (arguments[0] == "-h" || arguments[0] == "--help")) {
            std::cout << kUsage;
            return 0;
        }
        if (arguments.size() == 1 && arguments[0] == "--version") {
            std::cout << "tessarok-edit (Tessarok) " << tessarok::SuiteVersion() << "\n";
            return 0;
        }
        // With any other arguments, every word starting with a dash is refused with status 2. The
        // three lone options get GoesAlone's message. A file name therefore cannot start with a
        // dash.
        for (const std::string& a : arguments)
            if (a.starts_with("-")) {
                const bool alone = a == "-h" || a == "--help" || a == "--version";
                std::cerr << "tessarok-edit: "
                          << (alone ? tessarok::GoesAlone(a) : "unknown option \"" + a + "\"")
                          << "\n"
                          << kUsage;
                return 2;
            }
        // Exactly two arguments are needed: the .INF file and the edits file.
        if (arguments.size() != 2) {
            std::cerr << "tessarok-edit: a scenario's .INF file and a file of edits are needed\n" << kUsage;
            return 2;
        }
        return Edit(arguments[0], arguments[1]);
    } catch (const std::exception& failure) {
        // Anything thrown and not caught further in, including from FinishInterruptedSavesHere,
        // ends with its message and status 1.
        std::cerr << "tessarok-edit: " << failure.what() << "\n";
        return 1;
    }
}
