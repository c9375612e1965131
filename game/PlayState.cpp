/*
 * Bounds the attack log: before the append, the oldest records go until the newest leaves exactly
 * MaxAttackLog.
 */
#include "game/PlayState.h"

#include <utility>

namespace tessarok {

void LogAttack(std::vector<AttackRecord>& log, AttackRecord record) {
    if (log.size() >= MaxAttackLog) log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log.size() - MaxAttackLog + 1));
    log.push_back(std::move(record));
}

}  // namespace tessarok
