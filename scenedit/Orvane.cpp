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

Orvane::Orvane(Platform& platform) : lib(platform), scenario(std::make_unique<Scenario>()) {}

void Orvane::RunOrvane(const OrvaneOptions& options) {
    StartLibrary(lib);
    StartSettingsAndSeed(lib);
    lib.ProgramTitle = "Tessarok Editor";
    lib.platform.setTitle(lib.ProgramTitle);
    lib.Buffer();
    if (options.NewScenario) {
        StartBlank(*options.NewScenario);
    } else {
        if (TitleScreen(lib)) ShowHelpPages(lib);
        ChooseAndLoad();
    }
    lib.graphics.SetGraphicsMode();
    DrawTitleBar();
    EditorLoop();
    EndProgram(lib);
}

void Orvane::ChooseAndLoad() {
    infFile = ChooseScenario(lib);
    const std::string newName = NewScenarioDialogue(lib, infFile, save);
    HideMouse(lib);
    ShowStandardTextScreen(lib);
    LoadScenario(lib, *scenario, infFile, ReaderProgram::Orvane);
    save.LoadedWithDefaultDataName = scenario->Header.DataName == "default";
    if (save.NewScenario && !newName.empty()) scenario->Header.Name = newName;
}

void Orvane::StartBlank(const BlankScenarioRequest& request) {
    MakeBlankScenario(*scenario, request);
    infFile = scenario->Header.InfFileName;
    // As a new scenario with its own data files: the first save writes the
    // .INF file and the data files together.
    save.NewScenario = true;
    save.NewInfFileName = infFile;
    save.ShareOldFiles = false;
    save.LoadedWithDefaultDataName = true;
    save.CopyDataBytes = DefaultDataFiles();
}

void Orvane::EditorLoop() {
    state = StartEditorState(*scenario);
    Editing = true;
    QuitButton = CreateButton("Quit", 15, 9, 10, 0, EditorButtonRow);
    SaveButton = CreateButton("Save", 15, 9, 10, 38, EditorButtonRow);
    SymbolButton = CreateButton("VS Symb", 15, 9, 14, 76, EditorButtonRow);
    EditButton = CreateButton("Edit", 15, 9, 10, 138, EditorButtonRow);
    HelpButton = CreateButton("Help", 15, 9, 12, 281, EditorButtonRow);
    for (const Button* b : {&QuitButton, &SaveButton, &SymbolButton, &EditButton, &HelpButton}) DrawButton(lib, *b);
    CountReleases(lib, 1);
    CountReleases(lib, 2);
    DrawTerrainView();
    DrawPieceView();
    ShowMouse(lib);
    TerrainEditor terrain(*this);
    PieceEditor pieces(*this);
    while (!state.QuitRequested) {
        EditorMode& mode = state.EditMode == EditMode::TerrainMode ? static_cast<EditorMode&>(terrain) : pieces;
        mode.Enter();
        while (!mode.Leaving() && !state.QuitRequested) runPass(mode);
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
    if (lib.settings.Mouse) {
        // Every press counts, however short, also one made and let go while the
        // program slept. The press that begins a drag is the drag's own, not a
        // click besides. Whether the button is held comes from the same look as
        // the count, so that a press is never seen held before it is counted.
        CountPresses(lib, 1);
        const MouseState& m = lib.mouse.State();
        const Press left{m.PressCount != 0, m.PressX, m.PressY};
        const uint8_t buttons = m.Buttons;
        held = buttons != 0;
        lib.mouse.ReadPointer();
        const Button view = ViewArea(mode.OwnView());
        if (buttons == 1 && InsideButton(view, m.PointerX, m.PointerY) && (!left.made || Inside(view, left))) {
            if (left.made) {
                // A new press is a new change, even when the release of the one
                // before it came and went unseen.
                finishStroke(&mode);
                dragFrom_ = SquareAt(mode.OwnView(), left.x, left.y);
            }
            dragTo(mode, SquareAt(mode.OwnView(), m.PointerX, m.PointerY));
            return;
        }
        // A press seen here came after the drag's release: the last release is
        // the click's, not the drag's.
        finishStroke(left.made ? nullptr : &mode);
        if (left.made) {
            finishClick(1);
            // Pressed and let go on another square of the view between two looks:
            // a whole drag, from the press to the release.
            const Cursor pressed = SquareAt(mode.OwnView(), left.x, left.y);
            if (buttons == 0 && Inside(view, left) && m.ReleaseCount != 0 &&
                InsideButton(view, m.PointerX, m.PointerY) &&
                SquareAt(mode.OwnView(), m.PointerX, m.PointerY) != pressed) {
                dragFrom_ = pressed;
                dragTo(mode, SquareAt(mode.OwnView(), m.PointerX, m.PointerY));
                finishStroke(nullptr);
                return;
            }
            auto before = CaptureEditedParts(*scenario);
            if (Inside(QuitButton, left)) mode.Run(EditorCommand::Quit);
            else if (Inside(SaveButton, left)) mode.Run(EditorCommand::Save);
            else if (Inside(SymbolButton, left)) ToggleVictoryDisplay();
            else if (Inside(EditButton, left)) mode.Run(EditorCommand::Edit);
            else if (Inside(HelpButton, left)) OpenHelp(lib, ShowHelpPages);
            else mode.LeftClick(left.x, left.y);
            history.Record(std::move(before), *scenario);
            if (mode.Leaving() || state.QuitRequested) return;
        }
        CountPresses(lib, 2);
        const Press right{m.PressCount != 0, m.PressX, m.PressY};
        if (right.made) {
            finishClick(2);
            auto before = CaptureEditedParts(*scenario);
            mode.RightClick(right.x, right.y);
            history.Record(std::move(before), *scenario);
            if (mode.Leaving() || state.QuitRequested) return;
        }
    }
    const bool keyWaiting = lib.keyboard.KeyPressed();
    if (keyWaiting) {
        const Keystroke key = lib.keyboard.ReadKeyCode();
        if (!key.extended && (key.character == 'u' || key.character == 'U')) {
            UndoOrRedo(key.character == 'U', mode);
        } else {
            auto before = CaptureEditedParts(*scenario);
            commonKey(key.character, key.extended);
            if (!mode.Leaving() && !state.QuitRequested) mode.Key(key.character, key.extended);
            history.Record(std::move(before), *scenario);
        }
        return;
    }
    if (!held && !mode.Leaving() && !state.QuitRequested) mode.Blink();
}

void Orvane::dragTo(EditorMode& mode, Cursor square) {
    // A whole stroke of the drag is one change to undo.
    if (!stroke_) stroke_ = CaptureEditedParts(*scenario);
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
        CountReleases(lib, 1);
        const MouseState& m = lib.mouse.State();
        if (mode != nullptr && dragFrom_ && m.ReleaseCount != 0 &&
            InsideButton(ViewArea(mode->OwnView()), m.PointerX, m.PointerY))
            dragTo(*mode, SquareAt(mode->OwnView(), m.PointerX, m.PointerY));
        history.Record(std::move(stroke_), *scenario);
        stroke_.reset();
    }
    dragFrom_.reset();
}

void Orvane::finishClick(int button) {
    // Acted on once the button is up, as a whole click; a release that came
    // while the program slept is already counted.
    do CountReleases(lib, button);
    while (lib.mouse.State().ReleaseCount == 0 && (lib.mouse.State().Buttons & button) != 0);
}

void Orvane::commonKey(uint8_t c, bool extended) {
    Scenario& s = *scenario;
    if (extended) {
        switch (c) {
            case ScanF1: OpenHelp(lib, ShowHelpPages); break;
            case ScanF2: PiecesAndTerrainScreen(lib, s); break;
            case ScanAltS: ToggleSound(lib); break;
            default: break;
        }
        return;
    }
    switch (c) {
        case CharCtrlZ: AskRule(lib, "Zone of control rule", s.Rules.ZoneOfControl); break;
        case CharBackspace: AskRule(lib, "Half damage rule", s.Rules.HalfDamage); break;
        case CharCtrlT: AskRule(lib, "Terrain modifies defense rule", s.Rules.TerrainModifiesDefense); break;
        case CharCtrlC: AskRule(lib, "Combat victory generates VPs rule", s.Rules.CombatVictoryGeneratesVPs); break;
        case 'E': EditGeneralInfo(lib, s, [this] { DrawTitleBar(); }); break;
        case 'D': DescriptionEditor(lib, s); break;
        default: break;
    }
}

void Orvane::UndoOrRedo(bool redo, EditorMode& mode) {
    // The carried piece is named by its slot, which an undo could take away.
    if (state.Carrying) {
        PlaySoundEffect(lib.platform, lib.settings, SoundSignal::RefusedWhileCarrying);
        return;
    }
    if (!(redo ? history.Redo(*scenario) : history.Undo(*scenario))) {
        PlaySoundEffect(lib.platform, lib.settings, SoundSignal::Error);
        return;
    }
    KeepStateOnBoard(state, *scenario);
    DrawTitleBar();
    RedrawBoard();
    mode.DrawStatusLine();
}

void Orvane::ConfirmExit() {
    if (!MessageBox(lib, "Exit Confirmation", "Exit " + lib.ProgramTitle + "?", DialogKind::Question)) return;
    // A save that was asked for and did not happen keeps the editor open, so
    // that no work is lost.
    if (MessageBox(lib, "Save Confirmation", "Save before exiting?", DialogKind::Question) && !SaveInfo(lib, *scenario, save))
        return;
    state.QuitRequested = true;
}

void Orvane::Save() { SaveInfo(lib, *scenario, save); }

void Orvane::EnterTextScreen() { OpenTextPage(lib); }

void Orvane::LeaveTextScreen() {
    CloseTextPage(lib);
    ShowMouse(lib);
}

void Orvane::BlinkWait(uint16_t milliseconds) {
    if (!lib.keyboard.KeyPressed()) lib.platform.delay(milliseconds);
}

void RunOrvane(Platform& platform) { RunOrvane(platform, OrvaneOptions{}); }

void RunOrvane(Platform& platform, const OrvaneOptions& options) {
    auto editor = std::make_unique<Orvane>(platform);
    editor->RunOrvane(options);
}

}  // namespace tessarok
