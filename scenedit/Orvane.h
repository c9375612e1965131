#pragma once

#include <memory>
#include <optional>
#include <string>

#include "scenario/Scenario.h"
#include "scenedit/EditorState.h"
#include "scenedit/OrvaneOptions.h"
#include "scenedit/ScenarioInfo.h"
#include "scenedit/UndoHistory.h"
#include "screen/GridLine.h"
#include "services/Buttons.h"
#include "services/Library.h"

namespace tessarok {

class Platform;

constexpr int ViewTop = 20;
constexpr int EditorButtonRow = 171;
enum class EditorView { Terrain = 0, Piece = 160 };  // each view's left edge

class Orvane;

// What a key or a button asks of the mode; each mode runs it its own way (a
// carried piece refuses some).
enum class EditorCommand {
    SwitchMode,  // F10, a click on the other view
    Quit,        // Alt-X, the Quit button
    Save,        // S, the Save button
    Edit,        // e, the Edit button
};

// One of the two editing modes: its own part of a pass of the mode loop.
class EditorMode {
public:
    explicit EditorMode(Orvane& editor) : o(editor) {}
    virtual ~EditorMode() = default;
    virtual EditorView OwnView() const = 0;
    // Each time the mode loop starts.
    virtual void Enter() {
        leaving_ = false;
        DrawStatusLine();
    }
    virtual void DrawStatusLine() = 0;
    // The left button held over the own view, at each square the drag crossed.
    virtual void Drag(Cursor square) = 0;
    virtual void LeftClick(int px, int py) = 0;
    virtual void RightClick(int px, int py) = 0;
    // The mode's own key table, after the keys of both modes.
    virtual void Key(uint8_t character, bool extended) = 0;
    virtual void Run(EditorCommand command) = 0;
    virtual void Blink() = 0;
    // The mode has handed over to the other one; the mode loop starts it.
    bool Leaving() const { return leaving_; }

protected:
    void Leave() { leaving_ = true; }

    Orvane& o;

private:
    bool leaving_ = false;
};

// The scenario editor: its library, its one scenario and the editing state.
class Orvane {
public:
    explicit Orvane(Platform& platform);
    Orvane(const Orvane&) = delete;
    Orvane& operator=(const Orvane&) = delete;

    // The program's main line; ends by throwing ProgramExit.
    [[noreturn]] void RunOrvane(const OrvaneOptions& options);
    [[noreturn]] void RunOrvane() { RunOrvane(OrvaneOptions{}); }
    void EditorLoop();

    // --- Drawing of both views.
    Cursor& Origin(EditorView view) { return view == EditorView::Terrain ? state.TerrainOrigin : state.PieceOrigin; }
    bool IsVisible(EditorView view, int x, int y);
    int PixelX(EditorView view, int x) { return static_cast<int>(view) + 10 * (x - Origin(view).X); }
    int PixelY(EditorView view, int y) { return ViewTop + 10 * (y - Origin(view).Y); }
    Button ViewArea(EditorView view) const;
    // The square under a press in the view.
    Cursor SquareAt(EditorView view, int px, int py);
    void DrawTitleBar();
    void DrawViewSquare(EditorView view, int x, int y);
    void DrawVictoryMark(EditorView view, int x, int y);
    void DrawPlacedPiece(int x, int y, int type, int side);
    void DrawPieceOf(const Piece& piece) { DrawPlacedPiece(piece.X, piece.Y, piece.Type, piece.Side); }
    void RedrawSquare(int x, int y);
    void DrawTerrainView();
    void DrawPieceView();
    void DrawView(EditorView view) { view == EditorView::Terrain ? DrawTerrainView() : DrawPieceView(); }
    // The board area cleared and both views drawn again.
    void RedrawBoard();
    void FillSquare(EditorView view, int x, int y, uint8_t colour);
    // The status line's current type (its picture, row 186) and pen (an arrow, row 184).
    void DrawStatusPicture(const Picture& picture, int x);
    void DrawPenIndicator(int x, bool down);
    void ToggleVictoryDisplay();
    void FollowCursor(EditorView view, const Cursor& cursor);
    void CentreEditorView(EditorView view, int px, int py);
    // True when the pointer is over (or hangs into) the rectangle. Not asked
    // while a whole view is drawn under one look.
    bool PointerOver(int left, int top, int right, int bottom);
    // The pointer out of the way of drawing in the rectangle, shown again after.
    [[nodiscard]] PointerHidden PointerOutOf(int left, int top, int right, int bottom) {
        return PointerHidden(lib, PointerOver(left, top, right, bottom));
    }
    // The same for a square of a view; while the whole view is drawn, the view's
    // own guard shows the pointer at its end.
    [[nodiscard]] PointerHidden PointerOutOfSquare(EditorView view, int x, int y) {
        return PointerHidden(lib,
                             PointerOver(PixelX(view, x), PixelY(view, y), PixelX(view, x) + 9, PixelY(view, y) + 9),
                             !drawingView_);
    }

    // --- Shared commands.
    void ConfirmExit();
    void Save();
    // A text-screen form or editor over the saved graphics screen.
    void EnterTextScreen();
    void LeaveTextScreen();
    void UndoOrRedo(bool redo, EditorMode& mode);
    // Waits unless a key is waiting.
    void BlinkWait(uint16_t milliseconds);

    Library lib;
    std::unique_ptr<Scenario> scenario;
    EditorState state;
    SaveState save;
    UndoHistory history;
    std::string infFile;
    bool Editing = false;  // the editor loop has started
    Button QuitButton, SaveButton, SymbolButton, EditButton, HelpButton;

private:
    // The scenario list and the new-scenario question, then the chosen file loaded.
    void ChooseAndLoad();
    // A blank scenario, as if made by the new-scenario question, without a file.
    void StartBlank(const BlankScenarioRequest& request);
    void runPass(EditorMode& mode);
    void commonKey(uint8_t character, bool extended);
    // The drag goes on to the square under the pointer, over every square between.
    void dragTo(EditorMode& mode, Cursor square);
    // Records the drag's stroke; with its mode, the stroke first reaches the
    // square where the button was let go.
    void finishStroke(EditorMode* mode);
    // Waits for the release of a click whose press was counted (1 left, 2 right).
    void finishClick(int button);
    // Draws the view's squares under the pointer guard of the view.
    void drawSquares(EditorView view);
    std::unique_ptr<EditedParts> stroke_;
    // The square the drag reached at the previous look.
    std::optional<Cursor> dragFrom_;
    bool drawingView_ = false;  // the pointer is already seen to for the whole view
};

// The help pages on the graphics screen, as the title screen and F1 show them.
void ShowHelpPages(Library& library);

// The entry point for the window and the headless runner.
void RunOrvane(Platform& platform);
void RunOrvane(Platform& platform, const OrvaneOptions& options);

}  // namespace tessarok
