#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessarok {

// Which of a side's two phases is playing.
enum class PhaseKind : uint8_t { Movement, Combat };

// What came of an attack.
enum class AttackOutcome : uint8_t { DefenderDamaged, DefenderKilled, AttackerDamaged, AttackerKilled, NobodyHit };

// One attack of the game: who attacked whom, the draws in the order they were
// made (the defender's, the attacker's, and in a strike back the defender's and
// the attacker's again), and what came of it.
struct AttackRecord {
    uint16_t Round = 0;
    uint8_t AttackerSide = 0, AttackerType = 0;
    uint8_t DefenderSide = 0, DefenderType = 0;
    std::vector<int> Draws;
    AttackOutcome Outcome = AttackOutcome::NobodyHit;
    bool operator==(const AttackRecord&) const = default;
};

// The log keeps the newest attacks only, so that a long game's log (and its
// saved file) stays small.
constexpr size_t MaxAttackLog = 100;

// Adds the record as the newest, dropping the oldest past the limit.
void LogAttack(std::vector<AttackRecord>& log, AttackRecord record);

}  // namespace tessarok
