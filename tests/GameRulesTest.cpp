#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <limits>
#include <memory>

#include "game/GameRules.h"

namespace tessarok {
namespace {

// A board of grass (cost 1) with a few dearer squares, two piece types and
// three sides; tests place what they need.
std::unique_ptr<Scenario> Field(int width = 10, int height = 10) {
    auto s = std::make_unique<Scenario>();
    s->BoardWidth = static_cast<uint8_t>(width);
    s->BoardHeight = static_cast<uint8_t>(height);
    s->SquareTypeCount = 4;
    s->SquareTypes[1] = {"Grass", 1, 0, {}};
    s->SquareTypes[2] = {"Hills", 3, 0, {}};
    s->SquareTypes[3] = {"Mountains", 4, -3, {}};
    s->SquareTypes[4] = {"Ford", 0, 0, {}};
    s->PieceTypeCount = 2;
    s->PieceTypes[1] = {"Infantry", 3, 1, 5, 5, {}};
    s->PieceTypes[2] = {"Guard", 5, 2, 7, 7, {}};
    for (int x = 1; x <= width; ++x)
        for (int y = 1; y <= height; ++y) s->Board[x][y].Type = 1;
    s->SideCount = 3;
    for (int side = 1; side <= 3; ++side) s->Sides[side].Name = "Side " + std::to_string(side);
    return s;
}

Piece& Put(Scenario& s, int side, int type, int x, int y) {
    const int slot = ++s.Sides[side].PieceCount;
    s.PlacePiece(side, slot, type, x, y);
    Piece& p = s.Sides[side].Pieces[slot];
    p.MovementPointsLeft = p.MovementPoints;
    return p;
}

// Draws taken from a list, in order.
std::function<int()> Draws(std::deque<int> values) {
    auto list = std::make_shared<std::deque<int>>(std::move(values));
    return [list] {
        const int v = list->front();
        list->pop_front();
        return v;
    };
}

int CountHits(const Scenario& s, const Piece& a, const Piece& d) {
    int hits = 0;
    for (int rd = 0; rd < 5; ++rd)
        for (int ra = 0; ra < 5; ++ra)
            hits += ResolveAttackDraws(s, a, d, Draws({rd, ra, 0, 4})) == AttackResult::DefenderHit;
    return hits;
}

TEST(Combat, EqualStrengthsHitInTenOfTwentyFivePairs) {
    auto s = Field();
    Piece& a = Put(*s, 1, 1, 2, 2);
    Piece& d = Put(*s, 2, 1, 3, 2);
    EXPECT_EQ(CountHits(*s, a, d), 10);
}

TEST(Combat, ANegativeDefenseTotalComparesWithItsSign) {
    auto s = Field();
    s->Rules.TerrainModifiesDefense = true;
    s->Board[3][2].Type = 3;  // bonus -3
    Piece& a = Put(*s, 1, 1, 2, 2);
    Piece& d = Put(*s, 2, 1, 3, 2);
    a.AttackStrength = 0;
    d.DefenseStrength = 2;  // total R - 1
    EXPECT_EQ(CountHits(*s, a, d), 15);
    // With the terrain rule off the bonus does not count: R + 2 against R.
    s->Rules.TerrainModifiesDefense = false;
    EXPECT_EQ(CountHits(*s, a, d), 3);
}

TEST(Combat, TheDefenderDrawsFirstAndStrikesBack) {
    auto s = Field();
    Piece& a = Put(*s, 1, 1, 2, 2);
    Piece& d = Put(*s, 2, 1, 3, 2);
    // Defender 4 + 5 = 9 against attacker 0 + 5 = 5: no hit; strike back C = 4 + 2, E = 0 + 5.
    EXPECT_EQ(ResolveAttackDraws(*s, a, d, Draws({4, 0, 4, 0})), AttackResult::AttackerHit);
    // E equal to C: nobody is hit (ties favour the defender only in the attack).
    EXPECT_EQ(ResolveAttackDraws(*s, a, d, Draws({4, 0, 3, 0})), AttackResult::NobodyHit);
    EXPECT_EQ(ResolveAttackDraws(*s, a, d, Draws({0, 1, 9, 9})), AttackResult::DefenderHit);
    // A defender of attack strength 1 strikes back with R + 0.
    d.AttackStrength = 1;
    a.DefenseStrength = 0;
    EXPECT_EQ(ResolveAttackDraws(*s, a, d, Draws({4, 0, 3, 2})), AttackResult::AttackerHit);
    EXPECT_EQ(ResolveAttackDraws(*s, a, d, Draws({4, 0, 3, 3})), AttackResult::NobodyHit);
}

TEST(Combat, HalfDamageThenKillWithVictoryPoints) {
    auto s = Field();
    s->Rules.HalfDamage = true;
    s->Rules.CombatVictoryGeneratesVPs = true;
    s->Header.CombatVictoryPoints = 5;
    Piece& killer = Put(*s, 1, 1, 2, 2);
    Piece& v = Put(*s, 2, 2, 3, 2);
    Piece& other = Put(*s, 2, 1, 5, 5);
    EXPECT_EQ(HitPieceRule(*s, v), HitResult::Damaged);
    EXPECT_EQ(v.MovementPoints, 2);
    EXPECT_EQ(v.AttackStrength, 3);
    EXPECT_EQ(v.DefenseStrength, 3);
    EXPECT_EQ(v.Attacks, 2);
    EXPECT_EQ(HitPieceRule(*s, v), HitResult::Killed);
    EXPECT_FALSE(KillPieceRule(*s, v, killer));
    EXPECT_EQ(s->Board[3][2].OccupantSide, 0);
    // A kill by a strike back counts for the defender's side just the same.
    EXPECT_TRUE(KillPieceRule(*s, other, killer));
    EXPECT_EQ(s->Sides[1].VictoryPoints, 10);
    s->Rules.HalfDamage = false;
    Piece& fresh = Put(*s, 3, 1, 8, 8);
    EXPECT_EQ(HitPieceRule(*s, fresh), HitResult::Killed);
}

TEST(Combat, EliminationNamesTheLastSideLeft) {
    auto s = Field();
    EXPECT_EQ(EliminateSideRule(*s, 2, 4), 0);  // two sides still in play
    EXPECT_EQ(s->Sides[2].RoundEliminated, 4);
    EXPECT_EQ(EliminateSideRule(*s, 3, 5), 1);
}

TEST(Combat, CanAttackOnlyLiveEnemiesNextToIt) {
    auto s = Field();
    Piece& a = Put(*s, 1, 1, 5, 5);
    EXPECT_FALSE(CanAttack(*s, a, 1));
    Put(*s, 1, 1, 6, 6);
    EXPECT_FALSE(CanAttack(*s, a, 1));
    Piece& enemy = Put(*s, 2, 1, 4, 4);
    EXPECT_TRUE(CanAttack(*s, a, 1));
    KillPieceRule(*s, enemy, a);
    EXPECT_FALSE(CanAttack(*s, a, 1));
}

TEST(Movement, CostsAgainstThePointsLeft) {
    auto s = Field();
    s->Board[3][2].Type = 3;  // cost 4
    s->Board[2][3].Type = 2;  // cost 3
    Piece& p = Put(*s, 1, 1, 2, 2);  // 3 points
    EXPECT_FALSE(CanStep(*s, p, 1, 0));
    EXPECT_TRUE(CanStep(*s, p, 0, 1));
    MovePiece(*s, p, 0, 1);
    EXPECT_EQ(p.MovementPointsLeft, 0);
    EXPECT_EQ(s->Board[2][3].OccupantPiece, p.Index);
    EXPECT_EQ(s->Board[2][2].OccupantSide, 0);
    // Edges and occupied squares.
    Piece& corner = Put(*s, 1, 1, 1, 1);
    EXPECT_FALSE(CanStep(*s, corner, -1, 0));
    EXPECT_FALSE(CanStep(*s, corner, 0, -1));
    Put(*s, 2, 1, 2, 1);
    EXPECT_FALSE(CanStep(*s, corner, 1, 0));
}

TEST(Movement, ZoneOfControl) {
    auto s = Field();
    Piece& p = Put(*s, 1, 2, 2, 2);  // 5 points
    Piece& enemy = Put(*s, 2, 1, 5, 2);
    s->Rules.ZoneOfControl = true;
    MovePiece(*s, p, 1, 0);  // (3,2): not next to the enemy
    EXPECT_EQ(p.MovementPointsLeft, 4);
    MovePiece(*s, p, 1, 0);  // (4,2): next to it
    EXPECT_EQ(p.MovementPointsLeft, 0);
    // Starting next to an enemy, a step away is free to go on.
    p.MovementPointsLeft = 5;
    MovePiece(*s, p, -1, 0);
    EXPECT_EQ(p.MovementPointsLeft, 4);
    // Off, or against a dead enemy, nothing stops.
    s->Rules.ZoneOfControl = false;
    MovePiece(*s, p, 1, 0);
    EXPECT_EQ(p.MovementPointsLeft, 3);
    s->Rules.ZoneOfControl = true;
    MovePiece(*s, p, -1, 0);
    KillPieceRule(*s, enemy, p);
    MovePiece(*s, p, 1, 0);
    EXPECT_EQ(p.MovementPointsLeft, 1);
}

// Moves as the phase does: a step, and Done when the points are gone.
std::function<void(int, int)> Mover(Scenario& s, Piece& p, std::vector<Step>* steps) {
    return [&s, &p, steps](int dx, int dy) {
        MovePiece(s, p, dx, dy);
        steps->push_back({dx, dy});
        if (p.MovementPointsLeft == 0) p.Done = true;
    };
}

TEST(StepTowards, SideStepsWhenBlocked) {
    auto s = Field();
    Piece& p = Put(*s, 1, 2, 5, 5);
    s->Board[6][5].Type = 3;    // the target costs 4
    p.MovementPointsLeft = 3;   // more than it has left, not more than its full points
    std::vector<Step> steps;
    StepTowards(*s, p, 6, 5, Mover(*s, p, &steps));
    // Up-right first; from there down is too dear, and down-left would go back to
    // where it started, so down-right; then down-left, and its points are gone.
    EXPECT_EQ(steps, (std::vector<Step>{{1, -1}, {1, 1}, {-1, 1}}));
    EXPECT_TRUE(p.Done);
}

TEST(StepTowards, ABlockedDiagonalTriesAcrossThenDown) {
    auto s = Field();
    Piece& p = Put(*s, 1, 1, 5, 5);
    Put(*s, 1, 1, 6, 6);  // own piece on the diagonal
    std::vector<Step> steps;
    StepTowards(*s, p, 6, 6, Mover(*s, p, &steps));
    ASSERT_GE(steps.size(), 1u);
    EXPECT_EQ(steps[0], (Step{1, 0}));
}

TEST(StepTowards, EndsOnSquaresThatCostNothing) {
    auto s = Field();
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y) s->Board[x][y].Type = 4;  // all free
    s->Board[6][5].Type = 3;  // but the target costs 4
    Piece& p = Put(*s, 1, 1, 5, 5);
    std::vector<Step> steps;
    // Free side-steps would go round the target for ever; no square is entered twice.
    StepTowards(*s, p, 6, 5, Mover(*s, p, &steps));
    EXPECT_EQ(steps, (std::vector<Step>{{1, -1}, {1, 1}, {-1, 1}}));
    EXPECT_FALSE(p.Done);
}

TEST(CheapestPath, AroundDearSquaresAndWithinThePointsLeft) {
    auto s = Field();
    Piece& p = Put(*s, 1, 2, 2, 5);  // 5 points
    for (int y = 4; y <= 7; ++y) s->Board[4][y].Type = 3;  // a ridge of cost 4
    // Over the ridge costs 6; round its top end, through (4,3), costs 4.
    const std::vector<Step> path = CheapestPath(*s, p, 5, 5);
    int cost = 0;
    int x = p.X, y = p.Y;
    for (const Step& st : path) {
        x += st.dx;
        y += st.dy;
        cost += s->SquareTypes[s->Board[x][y].Type].MovementCost;
    }
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(cost, 4);
    EXPECT_TRUE(CheapestPath(*s, p, 10, 10).empty());  // too far for 5 points
    EXPECT_TRUE(CheapestPath(*s, p, 2, 5).empty());    // its own square
    Put(*s, 2, 1, 8, 5);
    EXPECT_TRUE(CheapestPath(*s, p, 8, 5).empty());  // occupied
}

TEST(CheapestPath, AnEnemysZoneEndsTheMove) {
    auto s = Field();
    s->Rules.ZoneOfControl = true;
    Piece& p = Put(*s, 1, 2, 2, 5);   // 5 points
    Put(*s, 2, 1, 4, 2);              // its zone covers (3..5, 1..3)
    for (int y = 4; y <= 10; ++y) s->Board[4][y].Type = 3;  // the way round below is dear
    // (6,2) lies behind the zone: the only cheap way passes through it.
    EXPECT_TRUE(CheapestPath(*s, p, 6, 2).empty());
    EXPECT_EQ(CheapestPath(*s, p, 3, 3).size(), 2u);  // into the zone, as the last square
    s->Rules.ZoneOfControl = false;
    EXPECT_FALSE(CheapestPath(*s, p, 6, 2).empty());
}

// A zone on the mover's own row or column ends its move there as anywhere else:
// the cheap straight way passes the zone, every way round is too dear.
TEST(CheapestPath, AZoneOnTheMoversOwnRowOrColumnEndsTheMoveToo) {
    const struct {
        const char* along;
        int fromX, fromY, toX, toY;
        int dearLeft, dearRight, dearTop, dearBottom;
    } cases[] = {
        {"row", 2, 5, 6, 5, 3, 5, 6, 10},
        {"column", 5, 2, 5, 6, 6, 10, 3, 5},
    };
    for (const auto& c : cases) {
        auto s = Field();
        s->Rules.ZoneOfControl = true;
        Piece& p = Put(*s, 1, 2, c.fromX, c.fromY);  // 5 points
        Put(*s, 2, 1, 4, 4);                         // its zone covers (3..5, 3..5)
        for (int x = c.dearLeft; x <= c.dearRight; ++x)
            for (int y = c.dearTop; y <= c.dearBottom; ++y) s->Board[x][y].Type = 3;
        EXPECT_TRUE(CheapestPath(*s, p, c.toX, c.toY).empty()) << c.along;
        s->Rules.ZoneOfControl = false;
        EXPECT_EQ(CheapestPath(*s, p, c.toX, c.toY).size(), 4u) << c.along;
    }
}

TEST(Reinforcement, FirstFreeDirectionAndSlot) {
    auto s = Field();
    s->VictorySquareCount = 2;
    s->VictorySquares[1] = {5, 5, 3};
    s->VictorySquares[2] = {1, 1, 5};
    s->Board[5][5].IsVictorySquare = true;
    Piece& holder = Put(*s, 1, 1, 5, 5);
    holder.MovementPoints = 1;  // damaged: the type's own points count
    s->Board[4][4].Type = 2;    // up-left costs 3: Infantry has 3, allowed
    Put(*s, 2, 1, 5, 4);        // up is taken
    std::vector<BoardPosition> placed = ReinforceRule(*s, 1);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], (BoardPosition{4, 4}));
    EXPECT_EQ(s->Sides[1].PieceCount, 2);
    EXPECT_EQ(s->Sides[1].Pieces[2].MovementPointsLeft, 0);
    // A dead slot is reused first.
    s->Sides[1].Pieces[2].Alive = false;
    s->Board[4][4].OccupantSide = 0;
    s->Board[4][4].Type = 3;  // now too dear: the next direction, up-right
    placed = ReinforceRule(*s, 1);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], (BoardPosition{6, 4}));
    EXPECT_EQ(s->Sides[1].PieceCount, 2);
    EXPECT_EQ(s->Sides[1].Pieces[2].X, 6);
}

TEST(Reinforcement, NothingWhenBlockedOrFull) {
    auto s = Field(1, 2);
    s->VictorySquareCount = 1;
    s->VictorySquares[1] = {1, 1, 1};
    Put(*s, 1, 1, 1, 1);
    Put(*s, 2, 1, 1, 2);  // the only neighbour on the board is taken
    EXPECT_TRUE(ReinforceRule(*s, 1).empty());

    auto t = Field();
    t->VictorySquareCount = 1;
    t->VictorySquares[1] = {5, 5, 1};
    Put(*t, 1, 1, 5, 5);
    for (int y = 6; y <= 10; ++y)
        for (int x = 1; x <= 10; ++x)
            if (t->Sides[1].PieceCount < 50) Put(*t, 1, 1, x, y);
    EXPECT_EQ(t->Sides[1].PieceCount, 50);
    EXPECT_TRUE(ReinforceRule(*t, 1).empty());  // every slot holds a live piece
    KillPieceRule(*t, t->Sides[1].Pieces[30], t->Sides[1].Pieces[1]);
    EXPECT_EQ(ReinforceRule(*t, 1).size(), 1u);
    EXPECT_TRUE(t->Sides[1].Pieces[30].Alive);  // its slot was reused
}

TEST(Scoring, VictorySquaresOverTenRoundsAndTheEliminationAward) {
    auto s = Field();
    s->VictorySquareCount = 2;
    s->VictorySquares[1] = {2, 2, 3};
    s->VictorySquares[2] = {8, 8, 5};
    Put(*s, 1, 1, 2, 2);
    Put(*s, 1, 1, 8, 8);
    for (int round = 1; round <= 10; ++round) ScoreVictorySquaresRule(*s);
    EXPECT_EQ(s->Sides[1].VictoryPoints, 80);
    // Victory in round 4 of 10 with squares worth 8 in all: rounds 5 to 10 are awarded.
    s->Header.RoundLimit = 10;
    s->Sides[2].VictoryPoints = 0;
    AwardRemainingRounds(*s, 2, 5);
    EXPECT_EQ(s->Sides[2].VictoryPoints, 6 * 8);
    s->Header.RoundLimit = 0;
    AwardRemainingRounds(*s, 3, 5);
    EXPECT_EQ(s->Sides[3].VictoryPoints, 0);
}

// The largest scenario the files allow: ten squares worth 65535, 65535 rounds,
// 65535 points a kill.
std::unique_ptr<Scenario> AtTheLimits(int sides) {
    auto s = Field();
    s->SideCount = static_cast<uint8_t>(sides);
    s->Header.RoundLimit = LastRound;
    s->Header.CombatVictoryPoints = 65535;
    s->Rules.CombatVictoryGeneratesVPs = true;
    s->VictorySquareCount = MaxVictorySquares;
    for (int v = 1; v <= MaxVictorySquares; ++v) s->VictorySquares[v] = {static_cast<uint8_t>(v), 1, 65535};
    for (int v = 1; v <= MaxVictorySquares; ++v) Put(*s, 1, 1, v, 1);
    return s;
}

TEST(Scoring, TotalsAtTheLimitsOfTheFiles) {
    // A side holding all ten squares through every round, then an elimination
    // award in the last round (nothing left to award) and in the first.
    auto s = AtTheLimits(2);
    for (int round = 1; round <= LastRound; ++round) ScoreVictorySquaresRule(*s);
    const VictoryPointTotal allSquares = VictoryPointTotal{10} * 65535 * 65535;
    EXPECT_EQ(s->Sides[1].VictoryPoints, allSquares);
    EXPECT_GT(allSquares, std::numeric_limits<int32_t>::max());
    AwardRemainingRounds(*s, 1, LastRound + 1);
    EXPECT_EQ(s->Sides[1].VictoryPoints, allSquares);
    AwardRemainingRounds(*s, 2, 1);
    EXPECT_EQ(s->Sides[2].VictoryPoints, allSquares);
    // Kills on top: the winner's points are the leader's; shares are whole.
    KillPieceRule(*s, s->Sides[1].Pieces[1], Put(*s, 2, 1, 1, 2));
    const Totals t = ComputeTotals(*s);
    EXPECT_EQ(t.Total, 2 * allSquares + 65535);
    EXPECT_EQ(t.BestSide, 2);
    EXPECT_EQ(t.Best, allSquares + 65535);
    EXPECT_FALSE(t.Tie);
    EXPECT_EQ(t.Rows[0].Share, 50);
    EXPECT_EQ(t.Rows[1].Points, allSquares + 65535);
}

TEST(Scoring, TheMostVictoryPointsARoundAllows) {
    const VictoryPointTotal squares = 10 * 65535;
    const struct {
        const char* what;
        int sides;
        bool combatPoints;
        int round;
        VictoryPointTotal most;
    } cases[] = {
        {"the first round, squares only", 2, false, 1, 0},
        {"the third round, squares only", 2, false, 3, 2 * squares},
        {"the first round with kills", 2, true, 1, 2 * (50 + 10) * VictoryPointTotal{65535}},
        {"the last round with kills", 5, true, LastRound,
         squares * (LastRound - 1) + 5 * (50 + VictoryPointTotal{LastRound} * 10) * 65535},
        {"a game over", 5, true, LastRound + 1, 257709834000},
    };
    for (const auto& c : cases) {
        auto s = AtTheLimits(c.sides);
        s->Rules.CombatVictoryGeneratesVPs = c.combatPoints;
        EXPECT_EQ(MostVictoryPoints(*s, c.round), c.most) << c.what;
    }
    EXPECT_EQ(MostVictoryPointsOfAnyGame, 257709834000);
}

TEST(Totals, TiesAmongTheLeadersAndShares) {
    auto s = Field();
    const struct {
        int points[3];
        bool tie;
        int best;
    } cases[] = {{{10, 10, 4}, true, 1}, {{10, 10, 12}, false, 3}, {{4, 10, 10}, true, 2}, {{0, 5, 0}, false, 2}};
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) s->Sides[i + 1].VictoryPoints = c.points[i];
        const Totals t = ComputeTotals(*s);
        EXPECT_EQ(t.Tie, c.tie) << c.points[0] << c.points[1] << c.points[2];
        if (!c.tie) {
            EXPECT_EQ(t.BestSide, c.best);
        }
    }
    s->SideCount = 2;
    s->Sides[1].VictoryPoints = 1;
    s->Sides[2].VictoryPoints = 2;
    const Totals t = ComputeTotals(*s);
    EXPECT_EQ(t.Rows[0].Share, 33);
    EXPECT_EQ(t.Rows[1].Share, 67);
}

TEST(RoundOrder, EveryPermutationCanComeUp) {
    Random random(7);
    std::set<std::vector<int>> seen;
    int firstIsOne = 0;
    for (int i = 0; i < 600; ++i) {
        const std::vector<int> order = RoundOrder(3, random);
        ASSERT_EQ(order.size(), 3u);
        seen.insert(order);
        firstIsOne += order[0] == 1;
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_GT(firstIsOne, 150);
    EXPECT_LT(firstIsOne, 250);
}

}  // namespace
}  // namespace tessarok
