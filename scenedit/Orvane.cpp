#include "scenedit/Orvane.h"

#include "services/PiecesAndTerrain.h"
#include "platform/Platform.h"
#include "scenedit/DescriptionEditor.h"
#include "scenedit/EditorModes.h"
#include "services/ChooseScenario.h"
#include "services/Dialogs.h"
#include "services/ErrorReport.h"
#include "services/Sound.h"
#include "services/TitleScreen.h"

namespace tessarok {

Orvane::Orvane(Platform& platform)
    : lib_(platform), scenario_(std::make_unique<Scenario>()), views_(lib_, *scenario_, state_) {}

void Orvane::RunOrvane(const OrvaneOptions& options) {
    StartLibrary(lib_);
    StartSettingsAndSeed(lib_);
    lib_.ProgramTitle = "Tessarok Editor";
    lib_.platform.setTitle(lib_.ProgramTitle);
    lib_.Buffer();
    if (options.NewScenario) {
        StartBlank(*options.NewScenario);
    } else {
        if (TitleScreen(lib_)) ShowHelpPages(lib_);
        ChooseAndLoad();
    }
    lib_.graphics.SetGraphicsMode();
    views_.DrawTitleBar();
    EditorLoop();
    EndProgram(lib_);
}

void Orvane::ChooseAndLoad() {
    infFile_ = ChooseScenario(lib_);
    const std::string newName = NewScenarioDialogue(lib_, infFile_, save_);
    HideMouse(lib_);
    ShowStandardTextScreen(lib_);
    LoadScenario(lib_, *scenario_, infFile_, ReaderProgram::Orvane);
    save_.LoadedWithDefaultDataName = scenario_->Header.DataName == "default";
    if (save_.NewScenario && !newName.empty()) scenario_->Header.Name = newName;
}

void Orvane::StartBlank(const BlankScenarioRequest& request) {
    MakeBlankScenario(*scenario_, request);
    infFile_ = scenario_->Header.InfFileName;
    // As a new scenario with its own data files: the first save_ writes the
    // .INF file and the data files together.
    save_.NewScenario = true;
    save_.NewInfFileName = infFile_;
    save_.ShareOldFiles = false;
    save_.LoadedWithDefaultDataName = true;
    save_.CopyDataBytes = DefaultDataFiles();
}

void Orvane::EditorLoop() {
    state_ = StartEditorState(*scenario_);
    editing_ = true;
    quitButton_ = CreateButton("Quit", 15, 9, 10, 0, EditorButtonRow);
    saveButton_ = CreateButton("Save", 15, 9, 10, 38, EditorButtonRow);
    symbolButton_ = CreateButton("VS Symb", 15, 9, 14, 76, EditorButtonRow);
    editButton_ = CreateButton("Edit", 15, 9, 10, 138, EditorButtonRow);
    helpButton_ = CreateButton("Help", 15, 9, 12, 281, EditorButtonRow);
    for (const Button* b : {&quitButton_, &saveButton_, &symbolButton_, &editButton_, &helpButton_})
        DrawButton(lib_, *b);
    CountReleases(lib_, 1);
    CountReleases(lib_, 2);
    views_.DrawTerrainView();
    views_.DrawPieceView();
    ShowMouse(lib_);
    const ModeContext context{lib_, *scenario_, state_, views_, *this};
    TerrainEditor terrain(context);
    PieceEditor pieces(context);
    while (!state_.QuitRequested) {
        EditorMode& mode = state_.EditMode == EditMode::TerrainMode ? static_cast<EditorMode&>(terrain) : pieces;
        mode.Enter();
        while (!mode.Leaving() && !state_.QuitRequested) runPass(mode);
    }
    finishStroke(nullptr);
}

namespace {

struct Press {
    bool made = false;
    int x = 0, y = 0;
};

bool Inside(const Button& b, const Press& p) {
    return p.made && InsideButton(b, p.x, p.y);
}

}  // namespace

void Orvane::runPass(EditorMode& mode) {
    bool held = false;
    if (lib_.settings.Mouse) {
        // Every press counts, however short, also one made and let go while the
        // program slept. The press that begins a drag is the drag's own, not a
        // click besides. Whether the button is held comes from the same look as
        // the count, so that a press is never seen held before it is counted.
        CountPresses(lib_, 1);
        const MouseState& m = lib_.mouse.State();
        const Press left{m.PressCount != 0, m.PressX, m.PressY};
        const uint8_t buttons = m.Buttons;
        held = buttons != 0;
        lib_.mouse.ReadPointer();
        const Button view = views_.ViewArea(mode.OwnView());
        if (buttons == 1 && InsideButton(view, m.PointerX, m.PointerY) && (!left.made || Inside(view, left))) {
            if (left.made) {
                // A new press is a new change, even when the release of the one
                // before it came and went unseen.
                finishStroke(&mode);
                dragFrom_ = views_.SquareAt(mode.OwnView(), left.x, left.y);
            }
            dragTo(mode, views_.SquareAt(mode.OwnView(), m.PointerX, m.PointerY));
            return;
        }
        // A press seen here came after the drag's release: the last release is
        // the click's, not the drag's.
        finishStroke(left.made ? nullptr : &mode);
        if (left.made) {
            finishClick(1);
            // Pressed and let go on another square of the view between two looks:
            // a whole drag, from the press to the release.
            const Cursor pressed = views_.SquareAt(mode.OwnView(), left.x, left.y);
            if (buttons == 0 && Inside(view, left) && m.ReleaseCount != 0 &&
                InsideButton(view, m.PointerX, m.PointerY) &&
                views_.SquareAt(mode.OwnView(), m.PointerX, m.PointerY) != pressed) {
                dragFrom_ = pressed;
                dragTo(mode, views_.SquareAt(mode.OwnView(), m.PointerX, m.PointerY));
                finishStroke(nullptr);
                return;
            }
            auto before = CaptureEditedParts(*scenario_);
            if (Inside(quitButton_, left)) mode.Run(EditorCommand::Quit);
            else if (Inside(saveButton_, left)) mode.Run(EditorCommand::Save);
            else if (Inside(symbolButton_, left)) views_.ToggleVictoryDisplay();
            else if (Inside(editButton_, left)) mode.Run(EditorCommand::Edit);
            else if (Inside(helpButton_, left)) OpenHelp(lib_, ShowHelpPages);
            else mode.LeftClick(left.x, left.y);
            history_.Record(std::move(before), *scenario_);
            if (mode.Leaving() || state_.QuitRequested) return;
        }
        CountPresses(lib_, 2);
        const Press right{m.PressCount != 0, m.PressX, m.PressY};
        if (right.made) {
            finishClick(2);
            auto before = CaptureEditedParts(*scenario_);
            mode.RightClick(right.x, right.y);
            history_.Record(std::move(before), *scenario_);
            if (mode.Leaving() || state_.QuitRequested) return;
        }
    }
    const bool keyWaiting = lib_.keyboard.KeyPressed();
    if (keyWaiting) {
        const Keystroke key = lib_.keyboard.ReadKeyCode();
        if (!key.extended && (key.character == 'u' || key.character == 'U')) {
            UndoOrRedo(key.character == 'U', mode);
        } else {
            auto before = CaptureEditedParts(*scenario_);
            commonKey(key.character, key.extended);
            if (!mode.Leaving() && !state_.QuitRequested) mode.Key(key.character, key.extended);
            history_.Record(std::move(before), *scenario_);
        }
        return;
    }
    if (!held && !mode.Leaving() && !state_.QuitRequested) mode.Blink();
}

void Orvane::dragTo(EditorMode& mode, Cursor square) {
    // A whole stroke of the drag is one change to undo.
    if (!stroke_) stroke_ = CaptureEditedParts(*scenario_);
    // Between two looks the pointer may have crossed several squares: the line
    // between the squares seen reaches them all.
    const Cursor from = dragFrom_.value_or(square);
    for (const GridCell& c : CellsAlongLine({from.X, from.Y}, {square.X, square.Y})) mode.Drag({c.X, c.Y});
    dragFrom_ = square;
}

void Orvane::finishStroke(EditorMode* mode) {
    if (stroke_) {
        // The drag's release is used up, so that the next click waits for its
        // own; the last stretch goes to where the button was let go.
        CountReleases(lib_, 1);
        const MouseState& m = lib_.mouse.State();
        if (mode != nullptr && dragFrom_ && m.ReleaseCount != 0 &&
            InsideButton(views_.ViewArea(mode->OwnView()), m.PointerX, m.PointerY))
            dragTo(*mode, views_.SquareAt(mode->OwnView(), m.PointerX, m.PointerY));
        history_.Record(std::move(stroke_), *scenario_);
        stroke_.reset();
    }
    dragFrom_.reset();
}

void Orvane::finishClick(int button) {
    // Acted on once the button is up, as a whole click; a release that came
    // while the program slept is already counted.
    do CountReleases(lib_, button);
    while (lib_.mouse.State().ReleaseCount == 0 && (lib_.mouse.State().Buttons & button) != 0);
}

void Orvane::commonKey(uint8_t c, bool extended) {
    Scenario& s = *scenario_;
    if (extended) {
        switch (c) {
            case ScanF1: OpenHelp(lib_, ShowHelpPages); break;
            case ScanF2: PiecesAndTerrainScreen(lib_, s); break;
            case ScanAltS: ToggleSound(lib_); break;
            default: break;
        }
        return;
    }
    switch (c) {
        case CharCtrlZ: AskRule(lib_, "Zone of control rule", s.Rules.ZoneOfControl); break;
        case CharBackspace: AskRule(lib_, "Half damage rule", s.Rules.HalfDamage); break;
        case CharCtrlT: AskRule(lib_, "Terrain modifies defense rule", s.Rules.TerrainModifiesDefense); break;
        case CharCtrlC: AskRule(lib_, "Combat victory generates VPs rule", s.Rules.CombatVictoryGeneratesVPs); break;
        case 'E': EditGeneralInfo(lib_, s, [this] { views_.DrawTitleBar(); }); break;
        case 'D': DescriptionEditor(lib_, s); break;
        default: break;
    }
}

void Orvane::UndoOrRedo(bool redo, EditorMode& mode) {
    // The carried piece is named by its slot, which an undo could take away.
    if (state_.Carrying) {
        PlaySoundEffect(lib_.platform, lib_.settings, SoundSignal::RefusedWhileCarrying);
        return;
    }
    if (!(redo ? history_.Redo(*scenario_) : history_.Undo(*scenario_))) {
        PlaySoundEffect(lib_.platform, lib_.settings, SoundSignal::Error);
        return;
    }
    KeepStateOnBoard(state_, *scenario_);
    views_.DrawTitleBar();
    views_.RedrawBoard();
    mode.DrawStatusLine();
}

void Orvane::ConfirmExit() {
    if (!MessageBox(lib_, "Exit Confirmation", "Exit " + lib_.ProgramTitle + "?", DialogKind::Question)) return;
    // A save_ that was asked for and did not happen keeps the editor open, so
    // that no work is lost.
    if (MessageBox(lib_, "Save Confirmation", "Save before exiting?", DialogKind::Question) &&
        !SaveInfo(lib_, *scenario_, save_))
        return;
    state_.QuitRequested = true;
}

void Orvane::Save() { SaveInfo(lib_, *scenario_, save_); }

void Orvane::EnterTextScreen() { OpenTextPage(lib_); }

void Orvane::LeaveTextScreen() {
    CloseTextPage(lib_);
    ShowMouse(lib_);
}

void Orvane::BlinkWait(uint16_t milliseconds) {
    if (!lib_.keyboard.KeyPressed()) lib_.platform.delay(milliseconds);
}

void RunOrvane(Platform& platform) { RunOrvane(platform, OrvaneOptions{}); }

void RunOrvane(Platform& platform, const OrvaneOptions& options) {
    auto editor = std::make_unique<Orvane>(platform);
    editor->RunOrvane(options);
}

}  // namespace tessarok
