#pragma once

#include <optional>

#include "scenedit/EditorState.h"
#include "services/Sound.h"

namespace tessarok {

// A piece by the side and slot that hold it; Side 0 is none.
struct PieceRef {
    int Side = 0, Slot = 0;
    explicit operator bool() const { return Side != 0; }
    bool operator==(const PieceRef&) const = default;
};

// The next and previous of 1 to count, round from the last to the first.
int NextInCycle(int current, int count);
int PreviousInCycle(int current, int count);

// Scans sides 1 to SideCount and their slots in order, and gives the last piece
// met on the square. The editor does not keep the squares' occupant fields.
PieceRef FindPieceAt(const Scenario& s, int x, int y);
// The same, passing over one piece (the carried one).
PieceRef FindOtherPieceAt(const Scenario& s, int x, int y, PieceRef except);

// Puts a new piece of the type in the side's next slot; false when the side
// already holds its 50 pieces.
bool AddPiece(Scenario& s, int side, int type, int x, int y);
// Takes the piece from its side; the side's later pieces move down a slot, in
// order. A carried piece further up that side moves down with them.
void RemovePiece(Scenario& s, EditorState& e, PieceRef piece);

// "w" and "s": a square steps through none, type 1, type 2 ... PieceTypeCount.
enum class TypeStep { Nothing, Changed, Added, Removed, SideFull };
TypeStep StepTypeUp(Scenario& s, EditorState& e);    // at the piece cursor
TypeStep StepTypeDown(Scenario& s, EditorState& e);  // at the piece cursor

// "Q" and "A": the piece at the cursor to the next or previous side, where it
// becomes that side's last piece.
enum class SideStep { Nothing, Changed, PastEnd, SideFull };
SideStep StepPieceSide(Scenario& s, EditorState& e, int delta);

// Tab: what picking up or putting down came to; the refusals carry their sound.
enum class CarryResult { PickedUp, PutDown, PenIsDown, SquareTaken, NothingThere };
CarryResult PickUpOrPutDown(const Scenario& s, EditorState& e);
// The signal of a refused Tab; nothing for a piece picked up or put down.
std::optional<SoundSignal> CarrySignal(CarryResult result);
// The carried piece goes with the cursor to (x, y).
void MoveCarriedPiece(Scenario& s, const EditorState& e, int x, int y);

// "+": a sixth side is refused. The new side has no pieces and no name yet.
bool AddSide(Scenario& s);
// "-": only the last side goes, never below two; the placement side follows.
bool RemoveLastSide(Scenario& s, EditorState& e);

}  // namespace tessarok
