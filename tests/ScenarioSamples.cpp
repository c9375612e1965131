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
    for (int t = 1; t <= 3; ++t) s.SquareTypes[t].Picture.fill(static_cast<uint8_t>(t));
    for (int t = 1; t <= 2; ++t) s.PieceTypes[t].Picture.fill(static_cast<uint8_t>(100 + t));
    s.VictoryMarker.fill(TransparentIndex);
    s.VictoryMarker[55] = 14;
    s.DamageMarker.fill(TransparentIndex);
    s.DamageMarker[0] = 12;
    s.BoardWidth = 4;
    s.BoardHeight = 3;
    const int types[3][4] = {{1, 1, 2, 3}, {1, 2, 3, 3}, {2, 1, 1, 3}};
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 4; ++x) s.Board[x][y].Type = static_cast<uint8_t>(types[y - 1][x - 1]);
    s.SideCount = 2;
    s.Sides[1].Name = "North";
    s.Sides[1].PieceCount = 2;
    s.PlacePiece(1, 1, 1, 1, 1);
    s.PlacePiece(1, 2, 2, 2, 1);
    s.Sides[2].Name = "South";
    s.Sides[2].PieceCount = 1;
    s.PlacePiece(2, 1, 1, 4, 3);
    s.VictorySquareCount = 2;
    s.VictorySquares[1] = {2, 2, 5};
    s.VictorySquares[2] = {3, 3, 10};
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
    scenario.Board[piece.X][piece.Y].OccupantSide = 0;
    piece.X = static_cast<int16_t>(x);
    piece.Y = static_cast<int16_t>(y);
    scenario.Board[x][y].OccupantSide = static_cast<uint8_t>(side);
    scenario.Board[x][y].OccupantPiece = static_cast<uint8_t>(slot);
    return piece;
}

std::string ReplaceLine(const std::string& text, int n, const std::string& line) {
    size_t start = 0;
    for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
    const size_t end = text.find("\r\n", start);
    return text.substr(0, start) + line + text.substr(end);
}

}  // namespace tessarok::testing
