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

const Button kSquareTypeBox = CreateArea(64, 184, 74, 194);
const Button kTerrainPenBox = CreateArea(80, 184, 88, 194);

}  // namespace

void TerrainEditor::DrawStatusLine() {
    const PointerHidden hidden = o.PointerOutOf(0, 184, 319, 199);
    o.lib.graphics.FillRect(0, 184, 319, 199, 15);
    o.lib.fonts.SetFont(1);
    o.lib.fonts.DrawText("Terrain", 0, 0, 184);
    drawTypeBox();
    drawPen();
}

void TerrainEditor::drawTypeBox() { o.DrawStatusPicture(o.scenario->SquareTypes[o.state.CurrentSquareType].Picture, 64); }

void TerrainEditor::drawPen() { o.DrawPenIndicator(80, o.state.TerrainPenDown); }

void TerrainEditor::paint(int x, int y) {
    PaintSquare(*o.scenario, x, y, o.state.CurrentSquareType);
    o.RedrawSquare(x, y);
}

void TerrainEditor::paintIfPenDown() {
    if (o.state.TerrainPenDown) paint(o.state.TerrainCursor.X, o.state.TerrainCursor.Y);
}

void TerrainEditor::nextType(bool next) {
    int& type = o.state.CurrentSquareType;
    type = next ? NextInCycle(type, o.scenario->SquareTypeCount) : PreviousInCycle(type, o.scenario->SquareTypeCount);
    drawTypeBox();
    paintIfPenDown();
}

void TerrainEditor::togglePen() {
    bool& pen = o.state.TerrainPenDown;
    if (pen) {
        pen = false;
    } else {
        pen = true;
        drawTypeBox();
        paintIfPenDown();
    }
    drawPen();
}

void TerrainEditor::paintSquare(Cursor square) {
    o.state.TerrainCursor = square;
    const Cursor& c = o.state.TerrainCursor;
    if (o.scenario->Board[c.X][c.Y].Type != o.state.CurrentSquareType) paint(c.X, c.Y);
}

void TerrainEditor::Drag(Cursor square) { paintSquare(square); }

void TerrainEditor::LeftClick(int px, int py) {
    if (InsideButton(o.ViewArea(EditorView::Terrain), px, py)) {
        paintSquare(o.SquareAt(EditorView::Terrain, px, py));
    } else if (InsideButton(o.ViewArea(EditorView::Piece), px, py)) {
        Run(EditorCommand::SwitchMode);
    } else if (InsideButton(kSquareTypeBox, px, py)) {
        nextType(true);
    } else if (InsideButton(kTerrainPenBox, px, py)) {
        togglePen();
    }
}

void TerrainEditor::RightClick(int px, int py) {
    if (InsideButton(o.ViewArea(EditorView::Terrain), px, py)) o.CentreEditorView(EditorView::Terrain, px, py);
    else if (InsideButton(kSquareTypeBox, px, py)) nextType(false);
}

void TerrainEditor::toggleVictorySquare() {
    const Cursor c = o.state.TerrainCursor;
    if (ToggleVictorySquare(*o.scenario, c.X, c.Y) != VictoryToggle::ListFull) {
        o.RedrawSquare(c.X, c.Y);
        return;
    }
    PlaySoundEffect(o.lib.platform, o.lib.settings, SoundSignal::VictorySquaresFull);
    MessageBox(o.lib, "Out of Victory Squares",
               "Out of Victory Squares.  Only " + std::to_string(MaxVictorySquares) +
                   " victory squares are allowed in a scenario.",
               DialogKind::Acknowledge);
}

void TerrainEditor::EditVictorySquareValue() {
    Scenario& s = *o.scenario;
    const Cursor c = o.state.TerrainCursor;
    if (!s.Board[c.X][c.Y].IsVictorySquare) {
        PlaySoundEffect(o.lib.platform, o.lib.settings, SoundSignal::NoVictorySquare);
        ErrorDialog(o.lib, "Orvane", "EditVictorySquareValue", "No victory point square to edit", DialogKind::Acknowledge);
        return;
    }
    const int entry = FirstVictoryEntry(s, c.X, c.Y);
    if (entry == 0) return;  // a mark without its entry cannot come from a file
    VictorySquare& v = s.VictorySquares[entry];
    o.EnterTextScreen();
    const std::string value = std::to_string(v.Value);
    o.lib.text.WriteAt(1, 3, "Current victory point square value: " + std::string(3 - std::min<size_t>(3, value.size()), ' ') + value, 11, 1);
    Form form;
    form.Title = "Editing Victory Square Value";
    form.FieldCount = 1;
    FormField& f = form.Fields[1];
    f = NumberFormField("    New Victory point square value:", 1, 37, 4, "___", v.Value);
    form.Exits = KeySet{KeyEnter, KeyEscape, KeyAltX};
    form.Mouse = false;
    RunForm(o.lib.editors, o.lib.text, o.lib.keyboard, o.lib.mouse, form);
    SetVictoryValue(v, f.Number);
    o.LeaveTextScreen();
}

void TerrainEditor::Key(uint8_t c, bool extended) {
    Scenario& s = *o.scenario;
    EditorState& e = o.state;
    Cursor& cursor = e.TerrainCursor;
    if (extended) {
        if (const std::optional<KeyDirection> d = DirectionOfKey({c, true})) {
            if (!StepAllowed(s, cursor, d->dx, d->dy)) return;
            cursor.X += d->dx;
            cursor.Y += d->dy;
            paintIfPenDown();
            o.FollowCursor(EditorView::Terrain, cursor);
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
            e.CurrentSquareType = s.Board[cursor.X][cursor.Y].Type;
            drawTypeBox();
            paintIfPenDown();
            break;
        case 'q': nextType(true); break;
        case 'a': nextType(false); break;
        case CharCtrlQ:
            if (RaiseSquareType(s, cursor.X, cursor.Y)) o.RedrawSquare(cursor.X, cursor.Y);
            break;
        case CharCtrlA:
            if (LowerSquareType(s, cursor.X, cursor.Y)) o.RedrawSquare(cursor.X, cursor.Y);
            break;
        case '2':
            if (AddRow(s, e)) o.RedrawBoard();
            break;
        case '6':
            if (AddColumn(s, e)) o.RedrawBoard();
            break;
        case '8':
            if (RemoveLastRow(s, e)) o.RedrawBoard();
            break;
        case '4':
            if (RemoveLastColumn(s, e)) o.RedrawBoard();
            break;
        case 'v': toggleVictorySquare(); break;
        case 'e': Run(EditorCommand::Edit); break;
        case 'V': o.ToggleVictoryDisplay(); break;
        case 'S': Run(EditorCommand::Save); break;
        default: break;
    }
}

void TerrainEditor::Run(EditorCommand command) {
    switch (command) {
        case EditorCommand::SwitchMode:
            o.state.EditMode = EditMode::PieceMode;
            Leave();
            break;
        case EditorCommand::Quit: o.ConfirmExit(); break;
        case EditorCommand::Save: o.Save(); break;
        case EditorCommand::Edit: EditVictorySquareValue(); break;
    }
}

void TerrainEditor::Blink() {
    const Cursor c = o.state.TerrainCursor;
    o.FillSquare(EditorView::Terrain, c.X, c.Y, 0);
    o.BlinkWait(100);
    o.DrawViewSquare(EditorView::Terrain, c.X, c.Y);
    o.BlinkWait(50);
}

}  // namespace tessarok
