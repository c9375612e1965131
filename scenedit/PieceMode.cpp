/*
 * PieceEditor is the piece mode of the editor. It turns keys, clicks, drags and the cursor blink
 * into calls on PieceOps, which change the Scenario and EditorState. After each call it redraws
 * only the squares and status boxes that changed. While a piece is carried, its X and Y follow the
 * piece cursor. Delete, the type and side steps, removing a side, switching mode, quitting and
 * saving are then refused, each with its own sound. The status line shows the placement side's
 * name and colour, the current type's picture and the pen state.
 */
#include <string>

#include "scenedit/EditorModes.h"
#include "scenedit/PieceOps.h"
#include "screen/Forms.h"
#include "services/Dialogs.h"
#include "services/SideColour.h"
#include "services/Sound.h"

namespace tessarok {
namespace {

// Click areas on the status line. The side box's colour frame is drawn at 224 to 231 by drawSide,
// and the type picture and pen indicator are drawn at x 235 and 250.
const Button kSideBox = CreateArea(224, 184, 234, 194);
const Button kPieceTypeBox = CreateArea(235, 184, 245, 194);
const Button kPiecePenBox = CreateArea(250, 184, 258, 194);

// Pads the number on the left to two characters: 5 gives " 5", 12 gives "12", and 123 stays "123".
std::string RightAligned2(int n) {
    std::string text = std::to_string(n);
    return std::string(text.size() < 2 ? 2 - text.size() : 0, ' ') + text;
}

// A one-field name form on the text screen; gives the text however it was left.
std::string AskSideName(Library& lib, const std::string& title, const std::string& label, int fieldColumn,
                        const std::string& start) {
    Form form;
    form.Title = title;
    form.FieldCount = 1;
    FormField& f = form.Fields[1];
    // Fields are used from index 1 here, and FieldCount is 1.
    f = TextFormField(label, 1, fieldColumn, 3, static_cast<int>(MaxSideNameLength), start);
    form.Exits = KeySet{KeyEnter, KeyEscape, KeyAltX};
    form.Mouse = false;
    RunForm(lib.editors, lib.text, lib.keyboard, lib.mouse, form);
    return f.Value;
}

}  // namespace

// The mode always starts with nothing carried, whatever the state held before.
void PieceEditor::Enter() {
    ctx.state.Carrying = false;
    EditorMode::Enter();
}

void PieceEditor::DrawStatusLine() {
    // The pointer stays hidden over the whole status strip while `hidden` is in scope, so drawing
    // does not leave pointer traces.
    const PointerHidden hidden = ctx.views.PointerOutOf(0, 184, 319, 199);
    ctx.lib.graphics.FillRect(0, 184, 319, 199, 15);
    drawSide();
    ctx.lib.fonts.SetFont(1);
    ctx.lib.fonts.DrawText("Pieces", 0, 160, 184);
    drawTypeBox();
    drawPen();
}

void PieceEditor::drawSide() {
    const int side = ctx.state.PlacementSide;
    // The hidden area reaches x 234 so that it also covers the colour frame at 224 to 231, not
    // only the name area that is filled.
    const PointerHidden hidden = ctx.views.PointerOutOf(0, 184, 234, 199);
    ctx.lib.graphics.FillRect(0, 184, 159, 199, 15);
    ctx.lib.fonts.SetFont(1);
    // The side number, cast to a byte, is passed as the text colour, so each side's name is drawn
    // in its own colour.
    ctx.lib.fonts.DrawText(ctx.scenario.Sides[side].Name, static_cast<uint8_t>(side), 0, 184);
    ctx.lib.graphics.FrameRect(224, 186, 231, 195, SideColour(side));
}

void PieceEditor::drawTypeBox() {
    ctx.views.DrawStatusPicture(ctx.scenario.PieceTypes[ctx.state.CurrentPieceType].Picture, 235);
}

void PieceEditor::drawPen() { ctx.views.DrawPenIndicator(250, ctx.state.PiecePenDown); }

// Draws the square's terrain and then, if asked, whichever piece FindPieceAt reports there.
// Passing false is for a square whose piece has just gone.
void PieceEditor::redrawPieceSquare(int x, int y, bool withPiece) {
    ctx.views.DrawViewSquare(EditorView::Piece, x, y);
    if (!withPiece) return;
    if (const PieceRef p = FindPieceAt(ctx.scenario, x, y))
        ctx.views.DrawPieceOf(ctx.scenario.Sides[p.Side].Pieces[p.Slot]);
}

void PieceEditor::reportSideFull() {
    sound(SoundSignal::SideFull);
    ErrorDialog(ctx.lib, "Orvane", "AddPieceAtCursor",
                "No more pieces can be added to the current side since the limit of " +
                    std::to_string(MaxPiecesPerSide) + " pieces has been reached.",
                DialogKind::Acknowledge);
}

// AddPiece refuses only when the side already holds MaxPiecesPerSide pieces. In that case nothing
// is drawn, and the sound and dialog are shown instead.
void PieceEditor::AddPieceAtCursor(int side, int type) {
    const Cursor c = ctx.state.PieceCursor;
    if (!AddPiece(ctx.scenario, side, type, c.X, c.Y)) {
        reportSideFull();
        return;
    }
    ctx.views.DrawViewSquare(EditorView::Piece, c.X, c.Y);
    ctx.views.DrawPlacedPiece(c.X, c.Y, type, side);
}

void PieceEditor::moveCarriedTo(int x, int y) {
    Scenario& s = ctx.scenario;
    const Piece& carried = s.Sides[ctx.state.CarriedSide].Pieces[ctx.state.CarriedSlot];
    // The old position is copied first, because `carried` refers to the piece whose X and Y
    // MoveCarriedPiece overwrites.
    const int oldX = carried.X, oldY = carried.Y;
    MoveCarriedPiece(s, ctx.state, x, y);
    ctx.views.DrawViewSquare(EditorView::Piece, oldX, oldY);
    // The old square is redrawn, and then any other piece that shared it is drawn again. The
    // carried piece is skipped there so that it appears only at its new square.
    if (const PieceRef other = FindOtherPieceAt(s, oldX, oldY, {ctx.state.CarriedSide, ctx.state.CarriedSlot}))
        ctx.views.DrawPieceOf(s.Sides[other.Side].Pieces[other.Slot]);
    ctx.views.DrawPieceOf(carried);
}

// No bounds check is made here; Key calls StepAllowed before stepping. With the pen down, every
// empty square stepped onto gets a piece of the current side and type, and a taken square only
// sounds.
void PieceEditor::step(int dx, int dy) {
    EditorState& e = ctx.state;
    e.PieceCursor.X += dx;
    e.PieceCursor.Y += dy;
    if (e.PiecePenDown) {
        if (FindPieceAt(ctx.scenario, e.PieceCursor.X, e.PieceCursor.Y))
            sound(SoundSignal::SquareTaken);
        else
            AddPieceAtCursor(e.PlacementSide, e.CurrentPieceType);
    }
    ctx.views.FollowCursor(EditorView::Piece, e.PieceCursor);
    // The carried piece moves after the view follows, so it is drawn in the view as it now
    // scrolls.
    if (e.Carrying) moveCarriedTo(e.PieceCursor.X, e.PieceCursor.Y);
}

void PieceEditor::placeAt(Cursor square) {
    EditorState& e = ctx.state;
    e.PieceCursor = square;
    // The carried piece goes with the cursor, so it is only ever put down by
    // Tab, which looks at the square first.
    if (e.Carrying)
        moveCarriedTo(e.PieceCursor.X, e.PieceCursor.Y);
    else if (!FindPieceAt(ctx.scenario, e.PieceCursor.X, e.PieceCursor.Y))
        AddPieceAtCursor(e.PlacementSide, e.CurrentPieceType);
}

// Dragging over the piece view acts like a click on each square it reaches.
void PieceEditor::Drag(Cursor square) { placeAt(square); }

// A click in the terrain view asks to switch mode, which Run refuses while a piece is carried.
void PieceEditor::LeftClick(int px, int py) {
    if (InsideButton(ctx.views.ViewArea(EditorView::Piece), px, py)) {
        placeAt(ctx.views.SquareAt(EditorView::Piece, px, py));
    } else if (InsideButton(ctx.views.ViewArea(EditorView::Terrain), px, py)) {
        Run(EditorCommand::SwitchMode);
    } else if (InsideButton(kSideBox, px, py)) {
        nextSide(true);
    } else if (InsideButton(kPieceTypeBox, px, py)) {
        nextType(true);
    } else if (InsideButton(kPiecePenBox, px, py)) {
        togglePen();
    }
}

// Right clicks step the side and type backwards. The pen box has no right-click action.
void PieceEditor::RightClick(int px, int py) {
    EditorViews& views = ctx.views;
    if (InsideButton(views.ViewArea(EditorView::Piece), px, py)) views.CentreEditorView(EditorView::Piece, px, py);
    else if (InsideButton(kSideBox, px, py)) nextSide(false);
    else if (InsideButton(kPieceTypeBox, px, py)) nextType(false);
}

// Lifting the pen is always allowed. Putting it down is silently refused while carrying, and when
// it is put down a piece is dropped at once on the cursor square, as step would do.
void PieceEditor::togglePen() {
    EditorState& e = ctx.state;
    if (e.PiecePenDown) {
        e.PiecePenDown = false;
        drawPen();
        return;
    }
    if (e.Carrying) return;
    e.PiecePenDown = true;
    drawTypeBox();
    if (FindPieceAt(ctx.scenario, e.PieceCursor.X, e.PieceCursor.Y))
        sound(SoundSignal::SquareTaken);
    else
        AddPieceAtCursor(e.PlacementSide, e.CurrentPieceType);
    drawPen();
}

void PieceEditor::nextSide(bool next) {
    int& side = ctx.state.PlacementSide;
    // Both cycle through 1 to SideCount. With 3 sides, next from 3 gives 1 and previous from 1
    // gives 3.
    side = next ? NextInCycle(side, ctx.scenario.SideCount) : PreviousInCycle(side, ctx.scenario.SideCount);
    drawSide();
}

void PieceEditor::nextType(bool next) {
    int& type = ctx.state.CurrentPieceType;
    type = next ? NextInCycle(type, ctx.scenario.PieceTypeCount) : PreviousInCycle(type, ctx.scenario.PieceTypeCount);
    drawTypeBox();
}

void PieceEditor::pickUpOrPutDown() {
    // Only refusals make a sound; a pick-up or put-down is silent, and the blink shows it.
    if (const std::optional<SoundSignal> refusal = CarrySignal(PickUpOrPutDown(ctx.scenario, ctx.state)))
        sound(*refusal);
}

bool PieceEditor::refusedWhileCarrying() {
    if (!ctx.state.Carrying) return false;
    sound(SoundSignal::RefusedWhileCarrying);
    return true;
}

void PieceEditor::addSide() {
    Scenario& s = ctx.scenario;
    // At MaxSides the key does nothing and shows no message.
    if (s.SideCount >= MaxSides) return;
    if (!MessageBox(ctx.lib, "New Side Confirmation", "Add a new side?", DialogKind::Question)) return;
    ctx.editor.EnterTextScreen();
    AddSide(s);
    // After AddSide, SideCount is the new side's number. An empty entry leaves the new side
    // without a name.
    s.Sides[s.SideCount].Name =
        AskSideName(ctx.lib, "Entering New Side Name", "Name for side #" + RightAligned2(s.SideCount) + ":", 20, "");
    ctx.editor.LeaveTextScreen();
}

void PieceEditor::removeLastSide() {
    Scenario& s = ctx.scenario;
    // Two sides always remain. The confirmation names the last side, since only that one can go.
    if (s.SideCount <= 2) return;
    if (!MessageBox(ctx.lib, "Remove Side Confirmation",
                    "Remove side #" + std::to_string(s.SideCount) + " (" + s.Sides[s.SideCount].Name + ") ?",
                    DialogKind::Question))
        return;
    const int placement = ctx.state.PlacementSide;
    RemoveLastSide(s, ctx.state);
    // RemoveLastSide moves the placement side down when it was the removed side. Only then does
    // the side box change, but the whole piece view is redrawn because the removed side's pieces
    // disappear.
    if (ctx.state.PlacementSide != placement) drawSide();
    ctx.views.DrawPieceView();
}

void PieceEditor::editSideName() {
    Scenario& s = ctx.scenario;
    const int side = ctx.state.PlacementSide;
    ctx.editor.EnterTextScreen();
    const std::string label = "Enter new name for side #" + RightAligned2(side) + ":";
    const std::string name = AskSideName(ctx.lib, "Editing Side Name", label, 30, s.Sides[side].Name);
    ctx.editor.LeaveTextScreen();
    // The form gives back its text however it was left, so an empty entry is the only way to keep
    // the old name.
    if (name.empty()) return;
    s.Sides[side].Name = name;
    drawSide();
}

void PieceEditor::Key(uint8_t c, bool extended) {
    Scenario& s = ctx.scenario;
    EditorState& e = ctx.state;
    const Cursor cursor = e.PieceCursor;
    if (extended) {
        if (const std::optional<KeyDirection> d = DirectionOfKey({c, true})) {
            // Arrow-type keys are handled before the switch. A step that StepAllowed refuses is
            // ignored silently.
            if (StepAllowed(s, cursor, d->dx, d->dy)) step(d->dx, d->dy);
            return;
        }
        switch (c) {
            case ScanF10: Run(EditorCommand::SwitchMode); break;
            case ScanAltX: Run(EditorCommand::Quit); break;
            case ScanInsert:
                // While a piece is carried, it sits on the cursor square, so Insert adds nothing
                // there.
                if (!FindPieceAt(s, cursor.X, cursor.Y)) AddPieceAtCursor(e.PlacementSide, e.CurrentPieceType);
                break;
            case ScanDelete:
                if (refusedWhileCarrying()) break;
                if (const PieceRef p = FindPieceAt(s, cursor.X, cursor.Y)) {
                    RemovePiece(s, e, p);
                    redrawPieceSquare(cursor.X, cursor.Y, false);
                }
                break;
            default: break;
        }
        return;
    }
    switch (c) {
        case CharTab: pickUpOrPutDown(); break;
        case CharEnter: togglePen(); break;
        case CharCtrlQ: nextSide(true); break;
        case CharCtrlA: nextSide(false); break;
        case 'q': nextType(true); break;
        case 'a': nextType(false); break;
        case 'w':
        case 's': {
            if (refusedWhileCarrying()) break;
            const TypeStep result = c == 'w' ? StepTypeUp(s, e) : StepTypeDown(s, e);
            // SideFull shows the limit dialog, and Removed clears the square. Changed and Added
            // redraw the square with its piece, and Nothing draws nothing.
            if (result == TypeStep::SideFull) reportSideFull();
            else if (result == TypeStep::Removed) redrawPieceSquare(cursor.X, cursor.Y, false);
            else if (result != TypeStep::Nothing) redrawPieceSquare(cursor.X, cursor.Y, true);
            break;
        }
        case 'Q':
        case 'A': {
            if (refusedWhileCarrying()) break;
            // Q moves the piece to the next side number and A to the previous one; there is no
            // wrap around, and going past either end only sounds.
            const SideStep result = StepPieceSide(s, e, c == 'Q' ? 1 : -1);
            if (result == SideStep::PastEnd) sound(SoundSignal::PastLastSide);
            else if (result == SideStep::SideFull) reportSideFull();
            else if (result == SideStep::Changed) redrawPieceSquare(cursor.X, cursor.Y, true);
            break;
        }
        case '+': addSide(); break;
        case '-':
            if (!refusedWhileCarrying()) removeLastSide();
            break;
        case 'e': Run(EditorCommand::Edit); break;
        case 'V': ctx.views.ToggleVictoryDisplay(); break;
        case 'S': Run(EditorCommand::Save); break;
        default: break;
    }
}

void PieceEditor::Run(EditorCommand command) {
    // Carrying is read once, so every case below tests the state as it was before the command.
    const bool carrying = ctx.state.Carrying;
    switch (command) {
        case EditorCommand::SwitchMode:
            if (carrying) {
                sound(SoundSignal::SwitchWhileCarrying);
                break;
            }
            // The mode is set before Leave, so whatever runs on leaving sees terrain mode as the
            // next one.
            ctx.state.EditMode = EditMode::TerrainMode;
            Leave();
            break;
        case EditorCommand::Quit:
            if (!carrying) {
                ctx.editor.ConfirmExit();
                break;
            }
            sound(SoundSignal::QuitWhileCarrying);
            MessageBox(ctx.lib, "Can't quit with a piece grabbed",
                       "You cannot exit Orvane while a piece is grabbed.  Hit \"Tab\" over an empty space to drop "
                       "the grabbed piece.",
                       DialogKind::Acknowledge);
            break;
        case EditorCommand::Save:
            if (!carrying) {
                ctx.editor.Save();
                break;
            }
            sound(SoundSignal::Error);
            ErrorDialog(ctx.lib, "Orvane", "EditPieces", "Save Failed because a piece is currently grabbed",
                        DialogKind::Acknowledge);
            break;
        case EditorCommand::Edit: editSideName(); break;
    }
}

// Without a carried piece, an occupied square hides its piece for 100 ms and shows it for 50 ms.
// An empty square is filled with colour 0 and then restored, 100 ms each. With a carried piece,
// the terrain and any other piece under it are shown, and then the carried piece on top. The waits
// grow from 100/50 to 150/100 when another piece shares the square.
void PieceEditor::Blink() {
    Scenario& s = ctx.scenario;
    EditorState& e = ctx.state;
    const Cursor c = e.PieceCursor;
    const EditorView view = EditorView::Piece;
    if (!e.Carrying) {
        if (const PieceRef p = FindPieceAt(s, c.X, c.Y)) {
            ctx.views.DrawViewSquare(view, c.X, c.Y);
            ctx.lib.platform.delay(100);
            ctx.views.DrawPieceOf(s.Sides[p.Side].Pieces[p.Slot]);
            ctx.lib.platform.delay(50);
        } else {
            ctx.views.FillSquare(view, c.X, c.Y, 0);
            ctx.lib.platform.delay(100);
            ctx.views.DrawViewSquare(view, c.X, c.Y);
            ctx.lib.platform.delay(100);
        }
        return;
    }
    const Piece& carried = s.Sides[e.CarriedSide].Pieces[e.CarriedSlot];
    const PieceRef other = FindOtherPieceAt(s, c.X, c.Y, {e.CarriedSide, e.CarriedSlot});
    ctx.views.DrawViewSquare(view, c.X, c.Y);
    if (other) ctx.views.DrawPieceOf(s.Sides[other.Side].Pieces[other.Slot]);
    ctx.editor.BlinkWait(other ? 150 : 100);
    ctx.views.DrawPieceOf(carried);
    ctx.editor.BlinkWait(other ? 100 : 50);
}

}  // namespace tessarok
