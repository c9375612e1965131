#pragma once

#include <memory>
#include <optional>
#include <string>

#include "picedit/EditHistory.h"
#include "picedit/PictureEditorState.h"
#include "scenario/Scenario.h"
#include "services/Buttons.h"
#include "screen/GridLine.h"
#include "services/Library.h"

namespace tessarok {

class Platform;

// What a key or a button asks of the picture editor; PictureCommandOfKey is the
// key table, Pelliton::RunCommand the one place each is carried out.
enum class PictureCommand {
    Quit,              // Alt-X, the Quit button
    NextPicture,       // Ctrl-Right, the Next button (after the last, a new type)
    PreviousPicture,   // Ctrl-Left, the Prev button
    SwitchKind,        // F10, the Next Type button
    Save,              // s, the Save button
    EditType,          // e, the Edit button
    RemoveType,        // r
    Copy,              // Ctrl-C, the Copy button
    Paste,             // Ctrl-V, the Paste button
    FillMode,          // the Fill button
    Help,              // F1, the Help button
    PiecesAndTerrain,  // F2
    Undo,              // u
    Redo,              // U
};
std::optional<PictureCommand> PictureCommandOfKey(const Keystroke& key);

constexpr const char* kPellitonTitle = "Tessarok Terrain and Piece Editor";

// The picture and statistics editor: its library, the loaded data and the state
// of its loop. A test or the random run can make as many as it likes.
class Pelliton {
public:
    explicit Pelliton(Platform& platform);
    Pelliton(const Pelliton&) = delete;
    Pelliton& operator=(const Pelliton&) = delete;

    // The program's main line; ends by throwing ProgramExit.
    [[noreturn]] void RunPelliton();

    // --- What tests and the random run look at.
    const Scenario& Data() const { return *scenario; }
    const PictureEditorState& State() const { return state; }
    const std::string& InfFileName() const { return infFileName; }
    // From the first drawing of the editor's screen on.
    bool Editing() const { return editing; }

private:
    // --- The editor (RunPictureEditor.cpp).
    void RunPictureEditor();
    // One pass of the loop: the pointer, the buttons, a waiting key, the cursors.
    void EditorPass();

    // --- The screen (EditorScreen.cpp).
    void DrawEditorScreen();
    void DrawStatusLine();
    void DrawBlockNumber();
    void DrawColourSample();
    void DrawPenMark();
    void DrawPalette();
    void DrawWholePicture();
    void DrawPixel(int column, int row, uint8_t colour);
    // Draws what the operations changed since the screen last showed the data.
    void ShowChanges();
    void FlickerCursors();

    // --- The data side (TypeDialogs.cpp).
    void EditTypeData();
    void AddType();
    void RemoveLastType();
    // False when a file could not be written (reported; the data stays in memory).
    bool SavePicturesAndData();
    void ConfirmExit();

    // The data form of the current type, its values applied.
    void RunTypeForm(PictureKind kind, int number);
    void FillMode();
    // The left button over the picture: a click paints its pixel, a drag every
    // pixel it crossed. `held`: the left button alone was down at the look that
    // counted its presses.
    void PaintWithPointer(bool held);
    void HandleKey();
    void RunCommand(PictureCommand command);
    void NextOrAddType();
    // An operation that may change the data, recorded for undo.
    template <typename Operation>
    void Change(Operation operation, bool stroke = false);

    // What the screen shows, for ShowChanges.
    struct Shown {
        bool valid = false;
        PictureKind kind = PictureKind::SquarePictures;
        uint8_t block = 0;
        uint8_t colour = 0;
        bool pen = false;
        Picture picture{};
        bool hasPicture = false;
    } shown_;
    // The fields the editor's files share (named as the data they hold).
    Library lib;
    std::unique_ptr<Scenario> scenario;
    PictureEditorState state;
    EditHistory history;
    std::string infFileName;
    bool editing = false;
    Button PrevButton, NextTypeButton, NextButton, CopyButton, FillButton;
    Button QuitButton, HelpButton, SaveButton, EditButton, PasteButton;
    Button PictureArea, PaletteArea;
    bool dragging_ = false;
    // The pixel the drag painted last while the pointer was over the picture.
    std::optional<GridCell> lastPixel_;
};

// The entry point for the window and the headless runner.
void RunPelliton(Platform& platform);

}  // namespace tessarok
