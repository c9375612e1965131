/*
 * Finds scenario problems the game accepts and phrases each as one sentence. The checks share one
 * movement rule: a type can enter a square when the square's movement cost is at most the type's
 * movement points. ReachableByType floods outward under that rule from every square where a piece
 * of the type starts. ScenarioWarnings runs the four checks in a fixed order and joins their
 * findings.
 */
#include "scenario/ScenarioWarnings.h"

#include <vector>

#include "scenario/Letters.h"

namespace tessarok {
namespace {

// The cost comes from the square's terrain type, so x and y must be on the board.
int CostOf(const Scenario& s, int x, int y) { return s.SquareTypes[s.Board[x][y].Type].MovementCost; }

std::string At(int x, int y) { return std::to_string(x) + ", " + std::to_string(y); }

std::string Points(int n) { return std::to_string(n) + (n == 1 ? " movement point" : " movement points"); }

std::string PieceName(const Scenario& s, const Piece& p) {
    return "The " + s.PieceTypes[p.Type].Name + " of " + s.Sides[p.Side].Name + " at " + At(p.X, p.Y);
}

// Squares a piece of the type can get to from where the pieces of that type
// start; it enters a square when the square's cost is within its points, fresh
// every turn, whatever it stood on before.
using Reached = std::vector<std::vector<bool>>;

// Depth-first flood with an explicit stack; squares are marked when pushed, so each is expanded
// once. E.g. a 2-point type starting at 1,1 spreads over every connected square costing 0 to 2 and
// stops at cost-3 squares. A starting square counts as reached whatever its cost.
Reached ReachableByType(const Scenario& s, int type) {
    Reached reached(MaxBoardSize + 1, std::vector<bool>(MaxBoardSize + 1, false));
    std::vector<BoardPosition> open;
    for (int side = 1; side <= s.SideCount; ++side)
        for (int i = 1; i <= s.Sides[side].PieceCount; ++i) {
            const Piece& p = s.Sides[side].Pieces[i];
            // Off-board pieces are skipped, and a square shared by several starting pieces seeds
            // the search once.
            if (p.Type != type || !s.IsOnBoard(p.X, p.Y) || reached[p.X][p.Y]) continue;
            reached[p.X][p.Y] = true;
            open.push_back({p.X, p.Y});
        }
    const int points = s.PieceTypes[type].MovementPoints;
    while (!open.empty()) {
        const BoardPosition at = open.back();
        open.pop_back();
        for (int d = 1; d <= 8; ++d) {
            const BoardPosition n = Neighbour(at.X, at.Y, d);
            if (!s.IsOnBoard(n.X, n.Y) || reached[n.X][n.Y] || CostOf(s, n.X, n.Y) > points) continue;
            reached[n.X][n.Y] = true;
            open.push_back(n);
        }
    }
    return reached;
}

}  // namespace

std::vector<std::string> StrandedPieceWarnings(const Scenario& s) {
    std::vector<std::string> warnings;
    for (int side = 1; side <= s.SideCount; ++side)
        for (int i = 1; i <= s.Sides[side].PieceCount; ++i) {
            const Piece& p = s.Sides[side].Pieces[i];
            if (!s.IsOnBoard(p.X, p.Y)) continue;
            const int points = s.PieceTypes[p.Type].MovementPoints;
            const int cost = CostOf(s, p.X, p.Y);
            // A piece on a square too costly for it gets only this warning, not the cannot-leave
            // one as well.
            if (cost > points) {
                warnings.push_back(PieceName(s, p) + " stands on " + s.SquareTypes[s.Board[p.X][p.Y].Type].Name +
                                   " (movement cost " + std::to_string(cost) + "), which its " + Points(points) +
                                   " can never enter.");
                continue;
            }
            bool canLeave = false;
            // Stops at the first neighbour the piece could enter; positions off the board never
            // count as a way out.
            for (int d = 1; d <= 8 && !canLeave; ++d) {
                const BoardPosition n = Neighbour(p.X, p.Y, d);
                canLeave = s.IsOnBoard(n.X, n.Y) && CostOf(s, n.X, n.Y) <= points;
            }
            if (!canLeave)
                warnings.push_back(PieceName(s, p) + " can never leave its square: every square beside it costs more "
                                                     "than its " +
                                   Points(points) + ".");
        }
    return warnings;
}

std::vector<std::string> LongSideNameWarnings(const Scenario& s) {
    std::vector<std::string> warnings;
    // A round limit of 0 is taken as 99, e.g. side "North" gives "North Movement Phase, Round 99",
    // 30 characters.
    const int lastRound = s.Header.RoundLimit != 0 ? s.Header.RoundLimit : 99;
    for (int side = 1; side <= s.SideCount; ++side) {
        // The movement phase's line is the longer of the two.
        const std::string line = s.Sides[side].Name + " Movement Phase, Round " + std::to_string(lastRound);
        if (line.size() > kStatusLineWidth)
            warnings.push_back("The name of side " + std::to_string(side) + " makes the status line \"" + line +
                               "\" " + std::to_string(line.size()) + " characters long; it holds " +
                               std::to_string(kStatusLineWidth) + ".");
    }
    return warnings;
}

std::vector<std::string> UnreachableVictorySquareWarnings(const Scenario& s) {
    // Reachability is worked out once per type, with index 0 unused, rather than once per victory
    // square.
    std::vector<Reached> byType(s.PieceTypeCount + 1);
    for (int t = 1; t <= s.PieceTypeCount; ++t) byType[t] = ReachableByType(s, t);
    std::vector<std::string> warnings;
    for (int v = 1; v <= s.VictorySquareCount; ++v) {
        const VictorySquare& vs = s.VictorySquares[v];
        bool reachable = false;
        // A square counts as reachable when any type's flood reached it, including a type that
        // merely starts there.
        for (int t = 1; t <= s.PieceTypeCount && !reachable; ++t) reachable = byType[t][vs.X][vs.Y];
        if (!reachable)
            warnings.push_back("No piece can ever reach the victory square at " + At(vs.X, vs.Y) + " (" +
                               s.SquareTypes[s.Board[vs.X][vs.Y].Type].Name + ", movement cost " +
                               std::to_string(CostOf(s, vs.X, vs.Y)) + ").");
    }
    return warnings;
}

std::vector<std::string> SameSideNameWarnings(const Scenario& s) {
    std::vector<std::string> warnings;
    for (int a = 1; a <= s.SideCount; ++a)
        for (int b = a + 1; b <= s.SideCount; ++b)
            if (UpperCase(s.Sides[a].Name) == UpperCase(s.Sides[b].Name))
                warnings.push_back("Sides " + std::to_string(a) + " and " + std::to_string(b) +
                                   " have the same name, \"" + s.Sides[b].Name + "\".");
    return warnings;
}

std::vector<std::string> ScenarioWarnings(const Scenario& s) {
    std::vector<std::string> all;
    // The order of this list fixes the order of the combined findings.
    for (auto* find : {&StrandedPieceWarnings, &LongSideNameWarnings, &UnreachableVictorySquareWarnings,
                       &SameSideNameWarnings}) {
        std::vector<std::string> found = find(s);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

}  // namespace tessarok
