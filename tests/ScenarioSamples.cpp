/*
 * Builds sample scenarios for tests. SmallScenario fills a 4 × 3, two-side scenario completely.
 * Fixture turns that scenario into an all-grass field of the given size, with sides that start
 * with no pieces. Small helpers write the scenario's files, move or add pieces, add victory
 * squares, and replace one CRLF-ended line of a file's text. Sides, slots, types, squares and
 * board coordinates are all indexed from 1.
 */
#include "tests/ScenarioSamples.h"

#include "scenario/ScenarioWriter.h"

namespace tessarok::testing {

Scenario SmallScenario() {
    Scenario s;
    s.Header.Name = "Two Rivers";
    s.Header.DataName = "default";
    s.Header.InfFileName = "SCEN0001.INF";
    s.Header.DatFileName = "SCEN0001.DAT";
    s.Header.SqrFileName = "SCEN0001.SQR";
    s.Header.RoundLimit = 12;
    s.Header.CombatVictoryPoints = 3;
    s.Header.DescriptionLineCount = 3;
    s.Header.Description[1] = "Two sides meet at a ford.";
    s.Header.Description[2] = "";
    s.Header.Description[3] = "Hold the bridge.";
    s.Rules = {true, false, true, false};
    s.SquareTypeCount = 3;
    s.SquareTypes[1] = {"Grass", 1, 0, {}};
    s.SquareTypes[2] = {"Forest", 2, 2, {}};
    s.SquareTypes[3] = {"Water", 9, -5, {}};
    s.PieceTypeCount = 2;
    s.PieceTypes[1] = {"Infantry", 2, 1, 4, 5, {}};
    s.PieceTypes[2] = {"Cavalry", 4, 2, 6, 3, {}};
    // Each picture is filled with a value from its own type number, so the types can be told
    // apart.
    for (int t = 1; t <= 3; ++t) s.SquareTypes[t].Picture.fill(static_cast<uint8_t>(t));
    for (int t = 1; t <= 2; ++t) s.PieceTypes[t].Picture.fill(static_cast<uint8_t>(100 + t));
    s.VictoryMarker.fill(TransparentIndex);
    s.VictoryMarker[55] = 14;
    s.DamageMarker.fill(TransparentIndex);
    s.DamageMarker[0] = 12;
    s.BoardWidth = 4;
    s.BoardHeight = 3;
    // The table is indexed by [y - 1][x - 1] while Board is indexed by [x][y], so the first row y
    // = 1 is 1, 1, 2, 3.
    const int types[3][4] = {{1, 1, 2, 3}, {1, 2, 3, 3}, {2, 1, 1, 3}};
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 4; ++x) s.Board[x][y].Type = static_cast<uint8_t>(types[y - 1][x - 1]);
    s.SideCount = 2;
    s.Sides[1].Name = "North";
    s.Sides[1].PieceCount = 2;
    // Side 1 gets Infantry at (1, 1) and Cavalry at (2, 1); side 2 gets one Infantry at (4, 3).
    s.PlacePiece(1, 1, 1, 1, 1);
    s.PlacePiece(1, 2, 2, 2, 1);
    s.Sides[2].Name = "South";
    s.Sides[2].PieceCount = 1;
    s.PlacePiece(2, 1, 1, 4, 3);
    s.VictorySquareCount = 2;
    s.VictorySquares[1] = {2, 2, 5};
    s.VictorySquares[2] = {3, 3, 10};
    // These flags are set by hand to match the two VictorySquares entries.
    s.Board[2][2].IsVictorySquare = true;
    s.Board[3][3].IsVictorySquare = true;
    return s;
}

void WriteScenarioFiles(const Scenario& scenario, const std::string& infFileName) {
    WriteInfFile(scenario, infFileName);
    WriteDataFiles(scenario);
}

Piece& MovePieceTo(Scenario& scenario, int side, int slot, int x, int y) {
    Piece& piece = scenario.Sides[side].Pieces[slot];
    // Clearing OccupantSide marks the old square as empty; its OccupantPiece is left as it was.
    scenario.Board[piece.X][piece.Y].OccupantSide = 0;
    piece.X = static_cast<int16_t>(x);
    piece.Y = static_cast<int16_t>(y);
    scenario.Board[x][y].OccupantSide = static_cast<uint8_t>(side);
    scenario.Board[x][y].OccupantPiece = static_cast<uint8_t>(slot);
    return piece;
}

std::string ReplaceLine(const std::string& text, int n, const std::string& line) {
    size_t start = 0;
    // Skips n − 1 CRLFs to find where line n starts. For "A\r\nB\r\nC\r\n" with n = 3, start goes
    // to 3 and then 6, and end is 7, so "C" is replaced. The line must be followed by a CRLF,
    // since end is found the same way.
    for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
    const size_t end = text.find("\r\n", start);
    return text.substr(0, start) + line + text.substr(end);
}

// A plain field of grass for whole games: sides with one piece each unless a
// test adds more. Piece type 1 moves 20 and strikes hard; type 2 never attacks.
Scenario Fixture(int width, int height, int sides) {
    Scenario s = SmallScenario();
    s.Header.Name = "Fixture";
    s.Header.RoundLimit = 0;
    s.Header.DescriptionLineCount = 1;
    s.Header.Description[1] = "A test.";
    s.Rules = {};
    s.BoardWidth = static_cast<uint8_t>(width);
    s.BoardHeight = static_cast<uint8_t>(height);
    // Resets every square up to MaxBoardSize, not just width × height. This clears SmallScenario's
    // terrain, victory flags and occupants.
    for (int x = 1; x <= MaxBoardSize; ++x)
        for (int y = 1; y <= MaxBoardSize; ++y) s.Board[x][y] = BoardSquare{1, false, 0, 0};
    s.PieceTypes[1] = {"Lancer", 20, 1, 50, 0, {}};
    s.PieceTypes[2] = {"Wagon", 1, 0, 0, 0, {}};
    for (int p = 1; p <= 2; ++p) s.PieceTypes[p].Picture.fill(static_cast<uint8_t>(100 + p));
    s.SideCount = static_cast<uint8_t>(sides);
    // Every side is reset, so PieceCount starts at zero and Place fills the slots from 1.
    for (int side = 1; side <= MaxSides; ++side) s.Sides[side] = Side{};
    const char* names[5] = {"Red", "Blue", "Green", "Gold", "Grey"};
    for (int side = 1; side <= sides; ++side) s.Sides[side].Name = names[side - 1];
    s.VictorySquareCount = 0;
    return s;
}

void Place(Scenario& s, int side, int type, int x, int y) {
    // The pre-increment gives the next 1-based slot, so the first Place on a fresh side uses slot
    // 1.
    const int slot = ++s.Sides[side].PieceCount;
    s.PlacePiece(side, slot, type, x, y);
}

void AddVictorySquare(Scenario& s, int x, int y, int value) {
    // Appends at the next 1-based index. The board square's IsVictorySquare flag is not set.
    s.VictorySquares[++s.VictorySquareCount] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                                static_cast<uint16_t>(value)};
}

}  // namespace tessarok::testing
