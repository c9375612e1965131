#pragma once

#include <memory>
#include <optional>
#include <string>

#include "scenario/Scenario.h"
#include "scenedit/EditorState.h"
#include "scenedit/EditorViews.h"
#include "scenedit/OrvaneOptions.h"
#include "scenedit/ScenarioInfo.h"
#include "scenedit/UndoHistory.h"
#include "screen/GridLine.h"
#include "services/Buttons.h"
#include "services/Library.h"

namespace tessarok {

class Platform;

constexpr int EditorButtonRow = 171;

// What a key or a button asks of the mode; each mode runs it its own way (a
// carried piece refuses some).
enum class EditorCommand {
    SwitchMode,  // F10, a click on the other view
    Quit,        // Alt-X, the Quit button
    Save,        // S, the Save button
    Edit,        // e, the Edit button
};

// What a mode may ask of the whole editor.
class EditorActions {
public:
    // Alt-X: asks, and whether to save first.
    virtual void ConfirmExit() = 0;
    virtual void Save() = 0;
    // A text-screen form or editor over the saved graphics screen.
    virtual void EnterTextScreen() = 0;
    virtual void LeaveTextScreen() = 0;
    // Waits unless a key is waiting.
    virtual void BlinkWait(uint16_t milliseconds) = 0;

protected:
    ~EditorActions() = default;
};

// The room a mode works in: the library, the scenario and the editing state,
// the drawing of the views, and the editor's own actions; nothing else of it.
struct ModeContext {
    Library& lib;
    Scenario& scenario;
    EditorState& state;
    EditorViews& views;
    EditorActions& editor;
};

// One of the two editing modes: its own part of a pass of the mode loop.
class EditorMode {
public:
    explicit EditorMode(ModeContext context) : ctx(context) {}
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

    ModeContext ctx;

private:
    bool leaving_ = false;
};

// The scenario editor: its library, its one scenario and the editing state.
// The modes see only their ModeContext.
class Orvane final : private EditorActions {
public:
    explicit Orvane(Platform& platform);
    Orvane(const Orvane&) = delete;
    Orvane& operator=(const Orvane&) = delete;

    // The program's main line; ends by throwing ProgramExit.
    [[noreturn]] void RunOrvane(const OrvaneOptions& options);
    [[noreturn]] void RunOrvane() { RunOrvane(OrvaneOptions{}); }

    // --- What tests and the random run look at.
    const Scenario& EditedScenario() const { return *scenario_; }
    const EditorState& State() const { return state_; }
    const SaveState& Saving() const { return save_; }
    const UndoHistory& History() const { return history_; }
    const Settings& CurrentSettings() const { return lib_.settings; }
    const std::string& InfFile() const { return infFile_; }
    // The editor loop has started.
    bool Editing() const { return editing_; }

private:
    void EditorLoop();
    // The scenario list and the new-scenario question, then the chosen file loaded.
    void ChooseAndLoad();
    // A blank scenario, as if made by the new-scenario question, without a file.
    void StartBlank(const BlankScenarioRequest& request);
    void runPass(EditorMode& mode);
    void commonKey(uint8_t character, bool extended);
    void UndoOrRedo(bool redo, EditorMode& mode);
    // The drag goes on to the square under the pointer, over every square between.
    void dragTo(EditorMode& mode, Cursor square);
    // Records the drag's stroke; with its mode, the stroke first reaches the
    // square where the button was let go.
    void finishStroke(EditorMode* mode);
    // Waits for the release of a click whose press was counted (1 left, 2 right).
    void finishClick(int button);

    void ConfirmExit() override;
    void Save() override;
    void EnterTextScreen() override;
    void LeaveTextScreen() override;
    void BlinkWait(uint16_t milliseconds) override;

    Library lib_;
    std::unique_ptr<Scenario> scenario_;
    EditorState state_;
    EditorViews views_;
    SaveState save_;
    UndoHistory history_;
    std::string infFile_;
    bool editing_ = false;
    Button quitButton_, saveButton_, symbolButton_, editButton_, helpButton_;
    std::unique_ptr<EditedParts> stroke_;
    // The square the drag reached at the previous look.
    std::optional<Cursor> dragFrom_;
};

// The help pages on the graphics screen, as the title screen and F1 show them.
void ShowHelpPages(Library& library);

// The entry point for the window and the headless runner.
void RunOrvane(Platform& platform);
void RunOrvane(Platform& platform, const OrvaneOptions& options);

}  // namespace tessarok
