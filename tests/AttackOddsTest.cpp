#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "game/AttackOdds.h"
#include "game/GameRules.h"

namespace tessarok {
namespace {

// Two pieces side by side on grass, the defender on a square type of the given bonus.
struct Duel {
    std::unique_ptr<Scenario> s = std::make_unique<Scenario>();
    Piece* attacker = nullptr;
    Piece* defender = nullptr;

    Duel(int attack, int attackerDefense, int defenderAttack, int defense, int bonus, bool terrainRule = true) {
        s->BoardWidth = 3;
        s->BoardHeight = 1;
        s->SquareTypeCount = 2;
        s->SquareTypes[1] = {"Grass", 1, 0, {}};
        s->SquareTypes[2] = {"Slope", 1, static_cast<int8_t>(bonus), {}};
        for (int x = 1; x <= 3; ++x) s->Board[x][1].Type = 1;
        s->Board[2][1].Type = 2;
        s->PieceTypeCount = 1;
        s->PieceTypes[1] = {"Pike", 3, 1, 0, 0, {}};
        s->SideCount = 2;
        s->Rules.TerrainModifiesDefense = terrainRule;
        s->Sides[1].PieceCount = s->Sides[2].PieceCount = 1;
        s->PlacePiece(1, 1, 1, 1, 1);
        s->PlacePiece(2, 1, 1, 2, 1);
        attacker = &s->Sides[1].Pieces[1];
        defender = &s->Sides[2].Pieces[1];
        attacker->AttackStrength = static_cast<uint8_t>(attack);
        attacker->DefenseStrength = static_cast<uint8_t>(attackerDefense);
        defender->AttackStrength = static_cast<uint8_t>(defenderAttack);
        defender->DefenseStrength = static_cast<uint8_t>(defense);
    }
};

// Counted by hand. Of the 25 pairs (r, q) of draws, r - q takes the values
// -4..4 in 1, 2, 3, 4, 5, 4, 3, 2, 1 pairs; "r + high > q + low" holds for
// r - q > low - high: 25, 24, 22, 19, 15, 10, 6, 3, 1, 0 pairs for low - high
// = -5, -4, ..., 3, 4.
struct Case {
    const char* what;
    int attack, attackerDefense, defenderAttack, defense, bonus;
    AttackOdds expected;
};

TEST(AttackOdds, CountedByHand) {
    const std::array<Case, 6> cases{{
        // 5 against 5: the attack needs r > q, 10 pairs. The strike back: 2 (5 / 2)
        // against 5, low - high = 3, 1 pair.
        {"equal strengths", 5, 5, 5, 5, 0, {10, 1, 250, 15 * 1, 15 * 24}},
        // Defense 2 with bonus -3: a total of R - 1 against an attack of R + 0, low -
        // high = -1, 15 pairs. A defender of attack 1 strikes back with R + 0
        // against R + 0: 10 pairs.
        {"negative defense total, strike back of attack 1", 0, 0, 1, 2, -3, {15, 10, 375, 10 * 10, 10 * 15}},
        // The bonus counts: 6 + 2 against 6, low - high = 2, 3 pairs; strike back
        // 3 (7 / 2) against 3: 10 pairs.
        {"defense bonus", 6, 3, 7, 6, 2, {3, 10, 75, 22 * 10, 22 * 15}},
        // 10 against 2 always hits, so the strike back (4 against 0, 24 pairs) never comes.
        {"overwhelming", 10, 0, 9, 2, 0, {25, 24, 625, 0, 0}},
        // Nothing gets through; the strike back 4 against 0: low - high = -4, 24 pairs.
        {"hopeless", 0, 0, 9, 6, 0, {0, 24, 0, 25 * 24, 25 * 1}},
        // The strike back can never hit when half the defender's attack is 4 short.
        {"no strike back", 3, 4, 1, 3, 0, {10, 0, 250, 0, 375}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Duel duel(c.attack, c.attackerDefense, c.defenderAttack, c.defense, c.bonus);
        const AttackOdds odds = CountAttackOdds(*duel.s, *duel.attacker, *duel.defender);
        EXPECT_EQ(odds.AttackPairs, c.expected.AttackPairs);
        EXPECT_EQ(odds.StrikeBackPairs, c.expected.StrikeBackPairs);
        EXPECT_EQ(odds.DefenderHit, c.expected.DefenderHit);
        EXPECT_EQ(odds.AttackerHit, c.expected.AttackerHit);
        EXPECT_EQ(odds.NobodyHit, c.expected.NobodyHit);
        EXPECT_EQ(odds.DefenderHit + odds.AttackerHit + odds.NobodyHit, AttackOdds::Total);
    }
}

TEST(AttackOdds, TheBonusCountsOnlyUnderTheTerrainRule) {
    const Duel on(0, 0, 0, 2, -3, true);
    const Duel off(0, 0, 0, 2, -3, false);
    EXPECT_EQ(CountAttackOdds(*on.s, *on.attacker, *on.defender).AttackPairs, 15);  // R + 0 against R - 1
    EXPECT_EQ(CountAttackOdds(*off.s, *off.attacker, *off.defender).AttackPairs, 3);  // against R + 2
}

// The counts agree with the attack itself, played out over all 625 sets of draws.
TEST(AttackOdds, AgreeWithEveryDrawOfTheAttack) {
    for (int attack : {0, 1, 4, 7, 12})
        for (int attackerDefense : {0, 3, 6})
            for (int defenderAttack : {0, 1, 5, 9})
                for (int defense : {0, 2, 8})
                    for (int bonus : {-4, 0, 3}) {
                        const Duel duel(attack, attackerDefense, defenderAttack, defense, bonus);
                        AttackOdds played;
                        for (int draws = 0; draws < 625; ++draws) {
                            int rest = draws;
                            const auto draw = [&rest] {
                                const int r = rest % 5;
                                rest /= 5;
                                return r;
                            };
                            switch (ResolveAttackDraws(*duel.s, *duel.attacker, *duel.defender, draw)) {
                                case AttackResult::DefenderHit: ++played.DefenderHit; break;
                                case AttackResult::AttackerHit: ++played.AttackerHit; break;
                                case AttackResult::NobodyHit: ++played.NobodyHit; break;
                            }
                        }
                        const AttackOdds counted = CountAttackOdds(*duel.s, *duel.attacker, *duel.defender);
                        EXPECT_EQ(counted.DefenderHit, played.DefenderHit);
                        EXPECT_EQ(counted.AttackerHit, played.AttackerHit);
                        EXPECT_EQ(counted.NobodyHit, played.NobodyHit);
                    }
}

}  // namespace
}  // namespace tessarok
