/*
 * Snapshots and restores the editable part of a scenario and records undoable changes around
 * editor operations. Before takes a snapshot, and After compares it with the data and records it
 * only when something changed. A pen stroke records only its first change; later paints are
 * skipped until EndStroke, a non-stroke Before, or an undo or redo closes the stroke. Undo and
 * redo put a stored snapshot back and return the editor to the kind and block where that change
 * was made.
 */
#include "picedit/EditHistory.h"

#include <algorithm>

#include "picedit/PictureOps.h"

namespace tessarok {
namespace {

bool SameSquare(const SquareType& a, const SquareType& b) {
    return a.Name == b.Name && a.MovementCost == b.MovementCost && a.DefenseBonus == b.DefenseBonus &&
           a.Picture == b.Picture;
}

bool SamePiece(const PieceType& a, const PieceType& b) {
    return a.Name == b.Name && a.MovementPoints == b.MovementPoints && a.Attacks == b.Attacks &&
           a.AttackStrength == b.AttackStrength && a.DefenseStrength == b.DefenseStrength && a.Picture == b.Picture;
}

}  // namespace

// Compares every slot of both arrays, including those beyond the counts, since a restore writes
// back every slot.
bool SameData(const EditedData& a, const EditedData& b) {
    return a.SquareTypeCount == b.SquareTypeCount && a.PieceTypeCount == b.PieceTypeCount &&
           a.VictoryMarker == b.VictoryMarker && a.DamageMarker == b.DamageMarker &&
           std::equal(a.SquareTypes.begin(), a.SquareTypes.end(), b.SquareTypes.begin(), SameSquare) &&
           std::equal(a.PieceTypes.begin(), a.PieceTypes.end(), b.PieceTypes.begin(), SamePiece);
}

EditedData TakeEditedData(const Scenario& s) {
    EditedData d;
    d.SquareTypeCount = s.SquareTypeCount;
    d.PieceTypeCount = s.PieceTypeCount;
    // Copies as many slots as EditedData holds, including index 0 and the unused ones above the
    // count.
    std::copy_n(s.SquareTypes.begin(), d.SquareTypes.size(), d.SquareTypes.begin());
    std::copy_n(s.PieceTypes.begin(), d.PieceTypes.size(), d.PieceTypes.begin());
    d.VictoryMarker = s.VictoryMarker;
    d.DamageMarker = s.DamageMarker;
    return d;
}

void PutEditedData(Scenario& s, const EditedData& d) {
    s.SquareTypeCount = d.SquareTypeCount;
    s.PieceTypeCount = d.PieceTypeCount;
    std::copy(d.SquareTypes.begin(), d.SquareTypes.end(), s.SquareTypes.begin());
    std::copy(d.PieceTypes.begin(), d.PieceTypes.end(), s.PieceTypes.begin());
    s.VictoryMarker = d.VictoryMarker;
    s.DamageMarker = d.DamageMarker;
}

EditHistory::Change EditHistory::Snapshot(const Scenario& s, const PictureEditorState& st) {
    return Change{TakeEditedData(s), st.CurrentKind, st.Block};
}

void EditHistory::Before(const Scenario& s, const PictureEditorState& st, bool stroke) {
    pendingStroke_ = stroke;
    // Inside an open stroke nothing is snapshotted, so After finds no pending change and the paint
    // joins the change the stroke began.
    if (stroke && strokeOpen_) {
        pending_.reset();
        return;
    }
    strokeOpen_ = false;
    pending_ = Snapshot(s, st);
}

void EditHistory::After(const Scenario& s) {
    if (!pending_) return;
    // An operation that left the data unchanged records nothing and leaves no stroke open.
    if (!SameData(pending_->data, TakeEditedData(s))) {
        changes_.Record(std::move(*pending_));
        strokeOpen_ = pendingStroke_;
    }
    pending_.reset();
}

void EditHistory::Show(const Scenario& s, PictureEditorState& st, const Change& change) {
    st.CurrentKind = change.kind;
    const int count = KindCount(s, change.kind);
    // The block is clamped to the restored count, and 0 is raised to 1 when pictures exist: a
    // change made at block 5, shown with 3 types, lands on block 3.
    st.Block = static_cast<uint8_t>(std::min<int>(change.block, count));
    if (st.Block == 0 && count > 0) st.Block = 1;
    EnterPicture(s, st);
}

bool EditHistory::Move(bool undo, Scenario& s, PictureEditorState& st) {
    // Any open stroke or pending snapshot is dropped, so the next paint after the jump starts a
    // fresh change.
    strokeOpen_ = false;
    pending_.reset();
    // The way back leads to the same picture.
    auto present = [&](const Change& change) {
        // Takes the current data but labels it with the change's own kind and block.
        Change now = Snapshot(s, st);
        now.kind = change.kind;
        now.block = change.block;
        return now;
    };
    const std::optional<Change> change = undo ? changes_.Undo(present) : changes_.Redo(present);
    if (!change) return false;
    PutEditedData(s, change->data);
    Show(s, st, *change);
    return true;
}

bool EditHistory::Undo(Scenario& s, PictureEditorState& st) { return Move(true, s, st); }

bool EditHistory::Redo(Scenario& s, PictureEditorState& st) { return Move(false, s, st); }

}  // namespace tessarok
