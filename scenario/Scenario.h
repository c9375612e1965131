#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scenario/Picture.h"

namespace tessarok {

// Limits of a scenario.
constexpr int MaxBoardSize = 50;
constexpr int MaxSquareTypes = 255;
constexpr int MaxPieceTypes = 255;
constexpr int MaxSides = 5;
constexpr int MaxPiecesPerSide = 50;
constexpr int MaxVictorySquares = 10;
constexpr int MaxDescriptionLines = 23;
constexpr size_t MaxScenarioNameLength = 22;
constexpr size_t MaxSquareTypeNameLength = 20;
constexpr size_t MaxPieceTypeNameLength = 16;
constexpr size_t MaxSideNameLength = 20;
// The round counter is 16 bits wide: the last round a game can play, also a
// game without a round limit.
constexpr int LastRound = 65535;

// A side's victory points. The most a game can give (squares held every round
// up to the last, the kills of every piece that can ever stand on the board)
// is far beyond 32 bits; see MostVictoryPoints.
using VictoryPointTotal = int64_t;

struct SquareType {
    std::string Name;
    uint8_t MovementCost = 0;
    int8_t DefenseBonus = 0;  // the only signed statistic
    tessarok::Picture Picture{};
};

struct PieceType {
    std::string Name;
    uint8_t MovementPoints = 0;
    uint8_t Attacks = 0;  // 0: never attacks
    uint8_t AttackStrength = 0;
    uint8_t DefenseStrength = 0;
    tessarok::Picture Picture{};
};

struct BoardSquare {
    uint8_t Type = 0;
    bool IsVictorySquare = false;
    uint8_t OccupantSide = 0;  // 0: empty
    uint8_t OccupantPiece = 0;
};

struct Piece {
    uint8_t Type = 0;
    uint8_t Side = 0;
    uint8_t Index = 0;
    std::string Name;
    int16_t X = 0, Y = 0;
    uint8_t MovementPoints = 0;
    uint8_t MovementPointsLeft = 0;
    uint8_t Attacks = 0;
    uint8_t AttacksLeft = 0;
    uint8_t AttackStrength = 0;
    uint8_t DefenseStrength = 0;
    bool Alive = false;
    bool Done = false;
    bool Damaged = false;
};

struct Side {
    std::string Name;
    uint8_t PieceCount = 0;  // slots 1 to PieceCount are in use
    VictoryPointTotal VictoryPoints = 0;
    bool Eliminated = false;
    uint16_t RoundEliminated = 0;
    std::array<Piece, MaxPiecesPerSide + 1> Pieces{};  // 1-based
};

struct VictorySquare {
    uint8_t X = 0, Y = 0;
    uint16_t Value = 0;
};

struct RuleSet {
    bool ZoneOfControl = false;
    bool HalfDamage = false;
    bool TerrainModifiesDefense = false;
    bool CombatVictoryGeneratesVPs = false;
    bool operator==(const RuleSet&) const = default;
};

struct ScenarioHeader {
    std::string Name;
    std::string Version;
    std::string DataName;  // "default" or the base name of the .DAT and .SQR files
    uint16_t RoundLimit = 0;  // 0: no limit
    uint16_t CombatVictoryPoints = 0;
    std::array<std::string, MaxDescriptionLines + 1> Description{};  // 1-based
    uint8_t DescriptionLineCount = 0;
    std::string InfFileName, DatFileName, SqrFileName;
};

struct BoardPosition {
    int X = 0, Y = 0;
    bool operator==(const BoardPosition&) const = default;
};

// The one scenario a program holds. Every table is 1-based; entry 0 is never used.
struct Scenario {
    ScenarioHeader Header;
    RuleSet Rules;
    uint8_t BoardWidth = 0, BoardHeight = 0;
    std::array<std::array<BoardSquare, MaxBoardSize + 1>, MaxBoardSize + 1> Board{};  // [X][Y]
    uint8_t SquareTypeCount = 0;
    std::array<SquareType, MaxSquareTypes + 1> SquareTypes{};
    uint8_t PieceTypeCount = 0;
    std::array<PieceType, MaxPieceTypes + 1> PieceTypes{};
    uint8_t SideCount = 0;
    std::array<Side, MaxSides + 1> Sides{};
    uint8_t VictorySquareCount = 0;
    std::array<VictorySquare, MaxVictorySquares + 1> VictorySquares{};
    tessarok::Picture VictoryMarker{};
    tessarok::Picture DamageMarker{};

    bool IsOnBoard(int x, int y) const { return x >= 1 && x <= BoardWidth && y >= 1 && y <= BoardHeight; }
    BoardSquare& SquareAt(int x, int y) { return Board[x][y]; }
    const BoardSquare& SquareAt(int x, int y) const { return Board[x][y]; }
    // The piece on a square; only meaningful while its OccupantSide is not 0.
    Piece& PieceAt(int x, int y);
    // Fills the slot from the piece type and puts the piece on its square.
    void PlacePiece(int side, int slot, int type, int x, int y);
};

// Touching or the same square.
bool IsAdjacent(BoardPosition a, BoardPosition b);

// The square in direction 1 to 8: up-left, up, up-right, left, right, down-left,
// down, down-right. It may lie off the board.
BoardPosition Neighbour(int x, int y, int direction);

}  // namespace tessarok
