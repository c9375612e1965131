#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "picedit/PictureEditorState.h"
#include "scenario/Scenario.h"
#include "services/UndoStack.h"

namespace tessarok {

// Everything the editor changes: the type counts, the types that have picture
// storage (their slots beyond the count included, since a new square type takes
// over its slot's defense bonus) and the two special pictures.
struct EditedData {
    uint8_t SquareTypeCount = 0;
    uint8_t PieceTypeCount = 0;
    std::array<SquareType, PictureCapacity + 1> SquareTypes{};
    std::array<PieceType, PictureCapacity + 1> PieceTypes{};
    Picture VictoryMarker{};
    Picture DamageMarker{};
};

bool SameData(const EditedData& a, const EditedData& b);
EditedData TakeEditedData(const Scenario& scenario);
void PutEditedData(Scenario& scenario, const EditedData& data);

// Undo and redo of the editor's changes. A change is whatever one operation did
// to the data; the painting of one pen stroke (pen down to pen up) or of one drag
// counts as one change. Moving between pictures and kinds is no change.
class EditHistory {
public:
    static constexpr size_t kLevels = 200;

    // Around every operation that may change the data. A stroke's painting joins
    // the change its stroke began.
    void Before(const Scenario& scenario, const PictureEditorState& state, bool stroke = false);
    void After(const Scenario& scenario);
    // The next painting begins a new change.
    void EndStroke() { strokeOpen_ = false; }

    // Puts the data back as it was before the last change (or after the last
    // undone one) and shows the picture where it was made. False when there is
    // nothing to undo (redo).
    bool Undo(Scenario& scenario, PictureEditorState& state);
    bool Redo(Scenario& scenario, PictureEditorState& state);

    size_t UndoLevels() const { return changes_.UndoLevels(); }
    size_t RedoLevels() const { return changes_.RedoLevels(); }

private:
    struct Change {
        EditedData data;
        PictureKind kind = PictureKind::SquarePictures;
        uint8_t block = 0;
    };
    static Change Snapshot(const Scenario& scenario, const PictureEditorState& state);
    static void Show(const Scenario& scenario, PictureEditorState& state, const Change& change);
    // Takes the latest change back (undo) or forward, keeping its reverse.
    bool Move(bool undo, Scenario& scenario, PictureEditorState& state);

    UndoStack<Change> changes_{kLevels};
    std::optional<Change> pending_;
    bool pendingStroke_ = false;
    bool strokeOpen_ = false;
};

}  // namespace tessarok
