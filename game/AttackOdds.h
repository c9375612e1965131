#pragma once

#include "scenario/Scenario.h"

namespace tessarok {

// The exact chances of an attack's outcomes. An attack takes two draws (the
// defender's, then the attacker's); when it misses, the strike back takes two
// more. Every draw is a whole number from 0 to 4, so each pair of draws is one
// of 25 equally likely pairs, and the outcomes are counted over the 5^4 = 625
// equally likely sets of four draws.
struct AttackOdds {
    static constexpr int Pairs = 25;
    static constexpr int Total = 625;
    int AttackPairs = 0;      // of the 25 pairs of the attack's draws, those that hit
    int StrikeBackPairs = 0;  // of the 25 pairs of the strike back's draws, those that hit
    // Out of Total; the three add up to it.
    int DefenderHit = 0;  // the attack succeeds
    int AttackerHit = 0;  // the attack misses and the strike back hits
    int NobodyHit = 0;

    bool operator==(const AttackOdds&) const = default;
};

// The odds from the strengths alone: the attacker's attack and defense, the
// defender's defense total before its draw (its square's bonus included, so
// possibly negative) and the defender's attack.
AttackOdds CountAttackOddsFromStrengths(int attack, int attackerDefense, int defense, int defenderAttack);

// The attacker against the defender where it stands, under the scenario's
// rules (the square's bonus counts while the terrain rule is on).
AttackOdds CountAttackOdds(const Scenario& s, const Piece& attacker, const Piece& defender);

// Of the 25 pairs of draws (r, q), those with r + high > q + low.
int PairsAbove(int high, int low);

}  // namespace tessarok
