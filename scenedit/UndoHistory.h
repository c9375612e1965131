#pragma once

#include <cstddef>
#include <memory>

#include "scenario/Scenario.h"
#include "services/UndoStack.h"

namespace tessarok {

// The parts of a scenario the editor changes: information, rules, board,
// sides with their pieces, victory squares and description.
struct EditedParts {
    ScenarioHeader Header;
    RuleSet Rules;
    uint8_t BoardWidth = 0, BoardHeight = 0;
    decltype(Scenario::Board) Board{};
    uint8_t SideCount = 0;
    decltype(Scenario::Sides) Sides{};
    uint8_t VictorySquareCount = 0;
    decltype(Scenario::VictorySquares) VictorySquares{};
};

std::unique_ptr<EditedParts> CaptureEditedParts(const Scenario& s);
void RestoreEditedParts(Scenario& s, const EditedParts& parts);
// Whether the scenario differs from the captured parts in anything a save
// would write or the editor shows (cells beyond the board included).
bool DiffersFrom(const Scenario& s, const EditedParts& parts);

// Undo and redo of whole changes, each recorded as the parts before it.
class UndoHistory {
public:
    static constexpr size_t kLevels = 200;

    // Keeps "before" as one change when the scenario now differs from it.
    void Record(std::unique_ptr<EditedParts> before, const Scenario& now);
    // False when there is nothing to undo (or redo); the scenario is unchanged then.
    bool Undo(Scenario& s);
    bool Redo(Scenario& s);
    size_t UndoLevels() const { return changes_.UndoLevels(); }
    size_t RedoLevels() const { return changes_.RedoLevels(); }

private:
    bool Restore(Scenario& s, std::optional<std::unique_ptr<EditedParts>> parts);

    UndoStack<std::unique_ptr<EditedParts>> changes_{kLevels};
};

}  // namespace tessarok
