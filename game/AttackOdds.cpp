#include "game/AttackOdds.h"

#include "game/GameRules.h"

namespace tessarok {

int PairsAbove(int high, int low) {
    int count = 0;
    for (int r = 0; r <= 4; ++r)
        for (int q = 0; q <= 4; ++q) count += r + high > q + low ? 1 : 0;
    return count;
}

AttackOdds CountAttackOddsFromStrengths(int attack, int attackerDefense, int defense, int defenderAttack) {
    AttackOdds odds;
    // The attack hits when the attacker's total exceeds the defender's: a tie holds.
    odds.AttackPairs = PairsAbove(attack, defense);
    // The strike back hits when its total (half the defender's attack) exceeds
    // the attacker's defense total: a tie again favours the one struck.
    odds.StrikeBackPairs = PairsAbove(defenderAttack / 2, attackerDefense);
    const int misses = AttackOdds::Pairs - odds.AttackPairs;
    odds.DefenderHit = odds.AttackPairs * AttackOdds::Pairs;
    odds.AttackerHit = misses * odds.StrikeBackPairs;
    odds.NobodyHit = misses * (AttackOdds::Pairs - odds.StrikeBackPairs);
    return odds;
}

AttackOdds CountAttackOdds(const Scenario& s, const Piece& attacker, const Piece& defender) {
    return CountAttackOddsFromStrengths(attacker.AttackStrength, attacker.DefenseStrength,
                                        defender.DefenseStrength + DefenseBonusAt(s, defender.X, defender.Y),
                                        defender.AttackStrength);
}

}  // namespace tessarok
