/*
 * These functions change a Scenario's pieces and sides, together with the editor's carry state,
 * without drawing anything. Sides and slots count from 1, and each side's pieces fill slots 1 to
 * PieceCount with no gaps. RemovePiece keeps the slots packed and keeps CarriedSlot pointing at
 * the same piece. Piece fields copied from a type are refreshed whenever a piece is added or
 * retyped.
 */
#include "scenedit/PieceOps.h"

namespace tessarok {

// With count 3: 3 gives 1 and 1 gives 2. Any value above count also gives 1, and PreviousInCycle
// gives count for 1 or less.
int NextInCycle(int current, int count) { return current >= count ? 1 : current + 1; }

int PreviousInCycle(int current, int count) { return current < 2 ? count : current - 1; }

PieceRef FindOtherPieceAt(const Scenario& s, int x, int y, PieceRef except) {
    PieceRef found;
    for (int side = 1; side <= s.SideCount; ++side)
        for (int slot = 1; slot <= s.Sides[side].PieceCount; ++slot) {
            const Piece& p = s.Sides[side].Pieces[slot];
            // Later matches overwrite earlier ones, so the last piece in side-then-slot order wins
            // when several share a square.
            if (p.X == x && p.Y == y && !(PieceRef{side, slot} == except)) found = {side, slot};
        }
    return found;
}

PieceRef FindPieceAt(const Scenario& s, int x, int y) { return FindOtherPieceAt(s, x, y, PieceRef{}); }

bool AddPiece(Scenario& s, int side, int type, int x, int y) {
    Side& owner = s.Sides[side];
    if (owner.PieceCount >= MaxPiecesPerSide) return false;
    // The new slot is the count after the increment, so a side with 4 pieces puts the new one in
    // slot 5.
    const int slot = ++owner.PieceCount;
    Piece& p = owner.Pieces[slot];
    const PieceType& t = s.PieceTypes[type];
    p = Piece{};
    p.Type = static_cast<uint8_t>(type);
    p.Side = static_cast<uint8_t>(side);
    p.Index = static_cast<uint8_t>(slot);
    p.Name = t.Name;
    p.X = static_cast<int16_t>(x);
    p.Y = static_cast<int16_t>(y);
    // The turn counters start full, equal to the type's values.
    p.MovementPoints = p.MovementPointsLeft = t.MovementPoints;
    p.Attacks = p.AttacksLeft = t.Attacks;
    p.AttackStrength = t.AttackStrength;
    p.DefenseStrength = t.DefenseStrength;
    return true;
}

void RemovePiece(Scenario& s, EditorState& e, PieceRef piece) {
    Side& owner = s.Sides[piece.Side];
    // Removing slot 2 of 4 moves slots 3 and 4 down to 2 and 3 and renumbers their Index. Slot 4
    // is then cleared, and a carried slot 4 becomes 3.
    for (int slot = piece.Slot; slot < owner.PieceCount; ++slot) {
        owner.Pieces[slot] = owner.Pieces[slot + 1];
        owner.Pieces[slot].Index = static_cast<uint8_t>(slot);
    }
    owner.Pieces[owner.PieceCount] = Piece{};
    --owner.PieceCount;
    if (e.Carrying && e.CarriedSide == piece.Side) {
        if (e.CarriedSlot == piece.Slot) e.Carrying = false;
        else if (e.CarriedSlot > piece.Slot) --e.CarriedSlot;
    }
}

namespace {

void Retype(Scenario& s, PieceRef ref, int type) {
    Piece& p = s.Sides[ref.Side].Pieces[ref.Slot];
    const PieceType& t = s.PieceTypes[type];
    p.Type = static_cast<uint8_t>(type);
    p.Name = t.Name;
    p.MovementPoints = p.MovementPointsLeft = t.MovementPoints;
    p.Attacks = p.AttacksLeft = t.Attacks;
    p.AttackStrength = t.AttackStrength;
    p.DefenseStrength = t.DefenseStrength;
}

}  // namespace

TypeStep StepTypeUp(Scenario& s, EditorState& e) {
    const PieceRef ref = FindPieceAt(s, e.PieceCursor.X, e.PieceCursor.Y);
    // An empty square gets a type 1 piece of the placement side. At the highest type, stepping up
    // does nothing.
    if (!ref) return AddPiece(s, e.PlacementSide, 1, e.PieceCursor.X, e.PieceCursor.Y) ? TypeStep::Added : TypeStep::SideFull;
    const int type = s.Sides[ref.Side].Pieces[ref.Slot].Type;
    if (type >= s.PieceTypeCount) return TypeStep::Nothing;
    Retype(s, ref, type + 1);
    return TypeStep::Changed;
}

TypeStep StepTypeDown(Scenario& s, EditorState& e) {
    const PieceRef ref = FindPieceAt(s, e.PieceCursor.X, e.PieceCursor.Y);
    if (!ref) return TypeStep::Nothing;
    const int type = s.Sides[ref.Side].Pieces[ref.Slot].Type;
    // Stepping down from type 1 removes the piece, which closes the cycle none, 1, ...
    // PieceTypeCount.
    if (type <= 1) {
        RemovePiece(s, e, ref);
        return TypeStep::Removed;
    }
    Retype(s, ref, type - 1);
    return TypeStep::Changed;
}

SideStep StepPieceSide(Scenario& s, EditorState& e, int delta) {
    const PieceRef ref = FindPieceAt(s, e.PieceCursor.X, e.PieceCursor.Y);
    if (!ref) return SideStep::Nothing;
    const int target = ref.Side + delta;
    if (target < 1 || target > s.SideCount) return SideStep::PastEnd;
    // The target is checked for room before anything is removed, so a refused move loses no piece.
    // This is also why AddPiece's result is not checked below.
    if (s.Sides[target].PieceCount >= MaxPiecesPerSide) return SideStep::SideFull;
    // A copy is kept because RemovePiece shifts the slot that `ref` points at.
    const Piece moved = s.Sides[ref.Side].Pieces[ref.Slot];
    RemovePiece(s, e, ref);
    AddPiece(s, target, moved.Type, moved.X, moved.Y);
    return SideStep::Changed;
}

std::optional<SoundSignal> CarrySignal(CarryResult result) {
    switch (result) {
        case CarryResult::PenIsDown: return SoundSignal::RefusedWhileCarrying;
        case CarryResult::SquareTaken: return SoundSignal::CarriedOntoPiece;
        case CarryResult::NothingThere: return SoundSignal::NothingToPickUp;
        case CarryResult::PickedUp:
        case CarryResult::PutDown: break;
    }
    return std::nullopt;
}

CarryResult PickUpOrPutDown(const Scenario& s, EditorState& e) {
    const Cursor& c = e.PieceCursor;
    // A pen that is down refuses Tab, whether a piece is carried or not.
    if (e.PiecePenDown) return CarryResult::PenIsDown;
    if (e.Carrying) {
        if (FindOtherPieceAt(s, c.X, c.Y, {e.CarriedSide, e.CarriedSlot})) return CarryResult::SquareTaken;
        // The carried piece's X and Y already equal the cursor, so putting it down only ends
        // carrying.
        e.Carrying = false;
        return CarryResult::PutDown;
    }
    const PieceRef ref = FindPieceAt(s, c.X, c.Y);
    if (!ref) return CarryResult::NothingThere;
    e.Carrying = true;
    e.CarriedSide = ref.Side;
    e.CarriedSlot = ref.Slot;
    return CarryResult::PickedUp;
}

void MoveCarriedPiece(Scenario& s, const EditorState& e, int x, int y) {
    Piece& p = s.Sides[e.CarriedSide].Pieces[e.CarriedSlot];
    p.X = static_cast<int16_t>(x);
    p.Y = static_cast<int16_t>(y);
}

bool AddSide(Scenario& s) {
    if (s.SideCount >= MaxSides) return false;
    ++s.SideCount;
    // The new slot is reset, so any data left from a side removed earlier is gone.
    s.Sides[s.SideCount] = Side{};
    return true;
}

bool RemoveLastSide(Scenario& s, EditorState& e) {
    if (s.SideCount <= 2) return false;
    // The removed side's data stays in its slot; only the count and the editor state change here.
    if (e.PlacementSide == s.SideCount) e.PlacementSide = s.SideCount - 1;
    if (e.Carrying && e.CarriedSide == s.SideCount) e.Carrying = false;
    --s.SideCount;
    return true;
}

}  // namespace tessarok
