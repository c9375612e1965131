/*
 * The terrain mode of the scenario editor: it paints square types onto the board by click, drag or
 * a lowered pen, moves the terrain cursor by keys, grows and shrinks the board, and marks victory
 * squares and edits their values. The cursor, the current square type and the pen flag live in
 * ctx.state, and the board lives in ctx.scenario. After each change the code redraws only what
 * changed: the one square, the type box, the pen indicator, or the whole board when a row or
 * column was added or removed. Switching to piece mode sets EditMode first and then calls Leave.
 */
#include <algorithm>
#include <string>

#include "scenedit/EditorModes.h"
#include "scenedit/PieceOps.h"
#include "scenedit/TerrainOps.h"
#include "screen/Forms.h"
#include "services/Dialogs.h"
#include "services/Sound.h"

namespace tessarok {

namespace {

// Hit areas on the status line: the type box matches the picture drawn at x 64, and the pen box
// matches the indicator drawn at x 80, both on rows 184 to 194.
const Button kSquareTypeBox = CreateArea(64, 184, 74, 194);
const Button kTerrainPenBox = CreateArea(80, 184, 88, 194);

}  // namespace

void TerrainEditor::DrawStatusLine() {
    const PointerHidden hidden = ctx.views.PointerOutOf(0, 184, 319, 199);
    ctx.lib.graphics.FillRect(0, 184, 319, 199, 15);
    ctx.lib.fonts.SetFont(1);
    ctx.lib.fonts.DrawText("Terrain", 0, 0, 184);
    drawTypeBox();
    drawPen();
}

void TerrainEditor::drawTypeBox() {
    ctx.views.DrawStatusPicture(ctx.scenario.SquareTypes[ctx.state.CurrentSquareType].Picture, 64);
}

void TerrainEditor::drawPen() { ctx.views.DrawPenIndicator(80, ctx.state.TerrainPenDown); }

void TerrainEditor::paint(int x, int y) {
    PaintSquare(ctx.scenario, x, y, ctx.state.CurrentSquareType);
    ctx.views.RedrawSquare(x, y);
}

// Called after every cursor move and type change, so a lowered pen leaves a trail of the current
// type behind the cursor.
void TerrainEditor::paintIfPenDown() {
    if (ctx.state.TerrainPenDown) paint(ctx.state.TerrainCursor.X, ctx.state.TerrainCursor.Y);
}

// Steps the current type forward or back in a cycle over SquareTypeCount types. When the pen is
// down, the square under the cursor takes the new type at once.
void TerrainEditor::nextType(bool next) {
    int& type = ctx.state.CurrentSquareType;
    type = next ? NextInCycle(type, ctx.scenario.SquareTypeCount) : PreviousInCycle(type, ctx.scenario.SquareTypeCount);
    drawTypeBox();
    paintIfPenDown();
}

// Lowering the pen paints the cursor square at once. Raising it changes nothing on the board and
// only redraws the indicator.
void TerrainEditor::togglePen() {
    bool& pen = ctx.state.TerrainPenDown;
    if (pen) {
        pen = false;
    } else {
        pen = true;
        drawTypeBox();
        paintIfPenDown();
    }
    drawPen();
}

// Moves the terrain cursor to the square. It paints only when the type differs, so dragging over
// squares already painted costs no redraw.
void TerrainEditor::paintSquare(Cursor square) {
    ctx.state.TerrainCursor = square;
    const Cursor& c = ctx.state.TerrainCursor;
    if (ctx.scenario.Board[c.X][c.Y].Type != ctx.state.CurrentSquareType) paint(c.X, c.Y);
}

void TerrainEditor::Drag(Cursor square) { paintSquare(square); }

// In the terrain view a click paints the square, and in the piece view it switches mode. On the
// type box it steps the type forward, and on the pen box it toggles the pen.
void TerrainEditor::LeftClick(int px, int py) {
    if (InsideButton(ctx.views.ViewArea(EditorView::Terrain), px, py)) {
        paintSquare(ctx.views.SquareAt(EditorView::Terrain, px, py));
    } else if (InsideButton(ctx.views.ViewArea(EditorView::Piece), px, py)) {
        Run(EditorCommand::SwitchMode);
    } else if (InsideButton(kSquareTypeBox, px, py)) {
        nextType(true);
    } else if (InsideButton(kTerrainPenBox, px, py)) {
        togglePen();
    }
}

// A right click centres the terrain view on the point, or steps the type backwards on the type
// box.
void TerrainEditor::RightClick(int px, int py) {
    EditorViews& views = ctx.views;
    if (InsideButton(views.ViewArea(EditorView::Terrain), px, py)) views.CentreEditorView(EditorView::Terrain, px, py);
    else if (InsideButton(kSquareTypeBox, px, py)) nextType(false);
}

// Added and Removed both need only the square redrawn. Only ListFull, when the list already holds
// MaxVictorySquares entries, gives the sound and the message.
void TerrainEditor::toggleVictorySquare() {
    const Cursor c = ctx.state.TerrainCursor;
    if (ToggleVictorySquare(ctx.scenario, c.X, c.Y) != VictoryToggle::ListFull) {
        ctx.views.RedrawSquare(c.X, c.Y);
        return;
    }
    PlaySoundEffect(ctx.lib.platform, ctx.lib.settings, SoundSignal::VictorySquaresFull);
    MessageBox(ctx.lib, "Out of Victory Squares",
               "Out of Victory Squares.  Only " + std::to_string(MaxVictorySquares) +
                   " victory squares are allowed in a scenario.",
               DialogKind::Acknowledge);
}

// Works only on a marked square and edits the first list entry found for it. Any other square gets
// a sound and an error dialogue.
void TerrainEditor::EditVictorySquareValue() {
    Scenario& s = ctx.scenario;
    const Cursor c = ctx.state.TerrainCursor;
    if (!s.Board[c.X][c.Y].IsVictorySquare) {
        PlaySoundEffect(ctx.lib.platform, ctx.lib.settings, SoundSignal::NoVictorySquare);
        ErrorDialog(ctx.lib, "Orvane", "EditVictorySquareValue", "No victory point square to edit",
                    DialogKind::Acknowledge);
        return;
    }
    const int entry = FirstVictoryEntry(s, c.X, c.Y);
    if (entry == 0) return;  // a mark without its entry cannot come from a file
    VictorySquare& v = s.VictorySquares[entry];
    ctx.editor.EnterTextScreen();
    const std::string value = std::to_string(v.Value);
    // The value is padded to three columns: 45 gets one space and shows as " 45". A value of four
    // or more digits gets no padding.
    ctx.lib.text.WriteAt(1, 3,
                         "Current victory point square value: " +
                             std::string(3 - std::min<size_t>(3, value.size()), ' ') + value,
                         11, 1);
    Form form;
    form.Title = "Editing Victory Square Value";
    form.FieldCount = 1;
    FormField& f = form.Fields[1];
    // Fields[1] is the only field, since FieldCount is 1.
    f = NumberFormField("    New Victory point square value:", 1, 37, 4, "___", v.Value);
    form.Exits = KeySet{KeyEnter, KeyEscape, KeyAltX};
    form.Mouse = false;
    RunForm(ctx.lib.editors, ctx.lib.text, ctx.lib.keyboard, ctx.lib.mouse, form);
    // Runs after the form returns. SetVictoryValue keeps the old value for a negative number and
    // otherwise rounds and caps the number.
    SetVictoryValue(v, f.Number);
    ctx.editor.LeaveTextScreen();
}

void TerrainEditor::Key(uint8_t c, bool extended) {
    Scenario& s = ctx.scenario;
    EditorState& e = ctx.state;
    Cursor& cursor = e.TerrainCursor;
    if (extended) {
        if (const std::optional<KeyDirection> d = DirectionOfKey({c, true})) {
            // A step that StepAllowed refuses leaves the cursor, the board and the view unchanged.
            if (!StepAllowed(s, cursor, d->dx, d->dy)) return;
            cursor.X += d->dx;
            cursor.Y += d->dy;
            // The square is painted before the view follows the cursor, so the view's redraw
            // already shows the new type.
            paintIfPenDown();
            ctx.views.FollowCursor(EditorView::Terrain, cursor);
        } else if (c == ScanF10) {
            Run(EditorCommand::SwitchMode);
        } else if (c == ScanAltX) {
            Run(EditorCommand::Quit);
        }
        return;
    }
    switch (c) {
        case CharEnter: togglePen(); break;
        case CharTab:
            // Tab takes the type of the square under the cursor as the current type. If the pen is
            // down it repaints the square, which changes nothing there.
            e.CurrentSquareType = s.Board[cursor.X][cursor.Y].Type;
            drawTypeBox();
            paintIfPenDown();
            break;
        case 'q': nextType(true); break;
        case 'a': nextType(false); break;
        case CharCtrlQ:
            if (RaiseSquareType(s, cursor.X, cursor.Y)) ctx.views.RedrawSquare(cursor.X, cursor.Y);
            break;
        case CharCtrlA:
            if (LowerSquareType(s, cursor.X, cursor.Y)) ctx.views.RedrawSquare(cursor.X, cursor.Y);
            break;
        // The digits follow the keypad's directions: 2 adds a row at the bottom and 6 a column at
        // the right, 8 removes the last row and 4 the last column. The board is redrawn only when
        // the size really changed.
        case '2':
            if (AddRow(s, e)) ctx.views.RedrawBoard();
            break;
        case '6':
            if (AddColumn(s, e)) ctx.views.RedrawBoard();
            break;
        case '8':
            if (RemoveLastRow(s, e)) ctx.views.RedrawBoard();
            break;
        case '4':
            if (RemoveLastColumn(s, e)) ctx.views.RedrawBoard();
            break;
        case 'v': toggleVictorySquare(); break;
        case 'e': Run(EditorCommand::Edit); break;
        case 'V': ctx.views.ToggleVictoryDisplay(); break;
        case 'S': Run(EditorCommand::Save); break;
        default: break;
    }
}

// SwitchMode sets the mode to piece mode before calling Leave.
void TerrainEditor::Run(EditorCommand command) {
    switch (command) {
        case EditorCommand::SwitchMode:
            ctx.state.EditMode = EditMode::PieceMode;
            Leave();
            break;
        case EditorCommand::Quit: ctx.editor.ConfirmExit(); break;
        case EditorCommand::Save: ctx.editor.Save(); break;
        case EditorCommand::Edit: EditVictorySquareValue(); break;
    }
}

// One blink of the terrain cursor: the square is filled with colour 0, then redrawn from the view,
// with a BlinkWait after each step.
void TerrainEditor::Blink() {
    const Cursor c = ctx.state.TerrainCursor;
    ctx.views.FillSquare(EditorView::Terrain, c.X, c.Y, 0);
    ctx.editor.BlinkWait(100);
    ctx.views.DrawViewSquare(EditorView::Terrain, c.X, c.Y);
    ctx.editor.BlinkWait(50);
}

}  // namespace tessarok
