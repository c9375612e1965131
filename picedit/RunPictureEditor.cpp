#include "services/PiecesAndTerrain.h"
#include "picedit/EditorHelp.h"
#include "picedit/Pelliton.h"
#include "picedit/PictureOps.h"
#include "services/Dialogs.h"

namespace tessarok {

template <typename Operation>
void Pelliton::Change(Operation operation, bool stroke) {
    history.Before(*scenario, state, stroke);
    operation();
    history.After(*scenario);
}

void Pelliton::RunPictureEditor() {
    DrawEditorScreen();
    while (!state.QuitRequested) EditorPass();
}

void Pelliton::EditorPass() {
    if (lib.settings.Mouse) {
        // Every press counts, however short, also one made and let go while the
        // program slept: the right button's first, then the left button's, which
        // the button tests below look at.
        CountPresses(lib, 2);
        const MouseState& m = lib.mouse.State();
        const bool rightPressed = m.PressCount != 0;
        const int rightX = m.PressX, rightY = m.PressY;
        CountPresses(lib, 1);
        // Held or not from the same look as the count, so that a press is never
        // seen held before it is counted.
        PaintWithPointer(m.Buttons == 1);
        // The palette never paints, whatever the pen says.
        if (ButtonPressed(lib, PaletteArea)) state.Colour = PaletteColourAt(m.PressX, m.PressY);
        if (MouseOverButton(lib, PaletteArea) && m.Buttons == 1) state.Colour = PaletteColourAt(m.PointerX, m.PointerY);
        if (rightPressed && InsideButton(PictureArea, rightX, rightY))
            Change([&] { PickColourAt(*scenario, state, rightX / 8 + 1, rightY / 8 + 1); }, true);
        if (MouseOverButton(lib, PictureArea) && m.Buttons == 2)
            Change([&] { PickColourAt(*scenario, state, m.PointerX / 8 + 1, m.PointerY / 8 + 1); }, true);
        ShowChanges();

        // The buttons in their fixed order; one press runs one.
        const struct {
            const Button& button;
            PictureCommand command;
        } buttons[] = {{QuitButton, PictureCommand::Quit},
                       {NextButton, PictureCommand::NextPicture},
                       {PrevButton, PictureCommand::PreviousPicture},
                       {NextTypeButton, PictureCommand::SwitchKind},
                       {SaveButton, PictureCommand::Save},
                       {EditButton, PictureCommand::EditType},
                       {CopyButton, PictureCommand::Copy},
                       {PasteButton, PictureCommand::Paste},
                       {FillButton, PictureCommand::FillMode},
                       {HelpButton, PictureCommand::Help}};
        for (const auto& b : buttons) {
            if (ButtonPressed(lib, b.button)) {
                RunCommand(b.command);
                break;
            }
        }
        ShowChanges();
    }
    if (!state.QuitRequested && lib.keyboard.KeyPressed()) {
        HandleKey();
        ShowChanges();
    }
    if (!lib.settings.Mouse && !state.QuitRequested) FlickerCursors();
}

void Pelliton::PaintWithPointer(bool held) {
    const MouseState& m = lib.mouse.State();
    auto pixelAt = [](int x, int y) { return GridCell{x / 8 + 1, y / 8 + 1}; };
    // Painting by drag: one change from the press to the release. Between two
    // looks the pointer may have crossed several pixels; the line between the
    // places seen (the press, the looks, the release) paints them all.
    auto paintTo = [&](GridCell to) {
        const GridCell from = lastPixel_.value_or(to);
        Change([&] { PaintAlong(*scenario, state, from, to); }, true);
        lastPixel_ = to;
    };
    if (ButtonPressed(lib, PictureArea)) {
        // A press begins a change of its own, even when the release of the one
        // before it came and went unseen.
        history.EndStroke();
        dragging_ = true;
        lastPixel_.reset();
        paintTo(pixelAt(m.PressX, m.PressY));
    } else if (m.PressCount != 0) {
        // A click elsewhere came after the drag: the last release is its own.
        lastPixel_.reset();
    }
    if (!held) {
        if (dragging_) {
            // The last stretch, to where the button was let go.
            CountReleases(lib, 1);
            if (lastPixel_ && m.ReleaseCount != 0) paintTo(pixelAt(m.PointerX, m.PointerY));
            dragging_ = false;
            history.EndStroke();
        }
        lastPixel_.reset();
        return;
    }
    if (MouseOverButton(lib, PictureArea)) {
        if (!dragging_) {
            history.EndStroke();
            dragging_ = true;
            lastPixel_.reset();
        }
        paintTo(pixelAt(m.PointerX, m.PointerY));
        return;
    }
    // Off the picture the line begins afresh where the pointer comes back.
    lastPixel_.reset();
}

void Pelliton::NextOrAddType() {
    if (NextPicture(*scenario, state))
        history.EndStroke();
    else
        Change([&] { AddType(); });
}

void Pelliton::FillMode() {
    ToggleButtonHighlight(lib, FillButton);
    for (;;) {
        CountPresses(lib, 1);
        const MouseState& m = lib.mouse.State();
        if (ButtonPressed(lib, FillButton)) break;
        if (ButtonPressed(lib, PictureArea)) {
            Change([&] {
                if (Picture* p = CurrentPicture(*scenario, state))
                    FloodFillPicture(*p, m.PressX / 8 + 1, m.PressY / 8 + 1, state.Colour);
            });
            break;
        }
        if (ButtonPressed(lib, PaletteArea)) state.Colour = PaletteColourAt(m.PressX, m.PressY);
        if (MouseOverButton(lib, PaletteArea) && m.Buttons == 1) state.Colour = PaletteColourAt(m.PointerX, m.PointerY);
        ShowChanges();
    }
    ToggleButtonHighlight(lib, FillButton);
    ShowChanges();
}

void Pelliton::HandleKey() {
    const Keystroke key = lib.keyboard.ReadKeyCode();
    Scenario& s = *scenario;
    auto move = [&](int dx, int dy) { Change([&] { MoveCursor(s, state, dx, dy); }, true); };
    auto colourKey = [&](ColourKey k) { Change([&] { ApplyColourKey(s, state, k); }, true); };
    if (const std::optional<KeyDirection> d = DirectionOfKey(key)) {
        move(d->dx, d->dy);
        return;
    }
    if (const std::optional<PictureCommand> command = PictureCommandOfKey(key)) {
        RunCommand(*command);
        return;
    }
    if (key.extended) return;
    switch (key.character) {
        case '+': Change([&] { PutPenDown(s, state); }, true); break;
        case '-':
            LiftPen(state);
            history.EndStroke();
            break;
        case 'q': colourKey(ColourKey::Up); break;
        case 'a': colourKey(ColourKey::Down); break;
        case CharCtrlQ: colourKey(ColourKey::UpByHalf); break;
        case CharCtrlA: colourKey(ColourKey::DownByHalf); break;
        case 'i': colourKey(ColourKey::PaletteUp); break;
        case 'k': colourKey(ColourKey::PaletteDown); break;
        case 'j': colourKey(ColourKey::PaletteLeft); break;
        case 'l': colourKey(ColourKey::PaletteRight); break;
        case CharTab: TakeColourUnderCursor(s, state); break;
        case 'f':
            Change([&] {
                if (Picture* p = CurrentPicture(s, state)) FloodFillPicture(*p, state.Column, state.Row, state.Colour);
            });
            break;
        default:
            if (const std::optional<Step> step = RotationOfKey(key.character))
                Change([&] {
                    if (Picture* p = CurrentPicture(s, state)) RotatePicture(*p, step->dx, step->dy);
                });
            break;
    }
}

std::optional<PictureCommand> PictureCommandOfKey(const Keystroke& key) {
    if (key.extended) {
        switch (key.character) {
            case ScanCtrlLeft: return PictureCommand::PreviousPicture;
            case ScanCtrlRight: return PictureCommand::NextPicture;
            case ScanF10: return PictureCommand::SwitchKind;
            case ScanF1: return PictureCommand::Help;
            case ScanF2: return PictureCommand::PiecesAndTerrain;
            case ScanAltX: return PictureCommand::Quit;
            default: return std::nullopt;
        }
    }
    switch (key.character) {
        case CharCtrlC: return PictureCommand::Copy;
        case CharCtrlV: return PictureCommand::Paste;
        case 'e': return PictureCommand::EditType;
        case 'r': return PictureCommand::RemoveType;
        case 's': return PictureCommand::Save;
        // Beyond the documented keys: undo and redo.
        case 'u': return PictureCommand::Undo;
        case 'U': return PictureCommand::Redo;
        default: return std::nullopt;
    }
}

void Pelliton::RunCommand(PictureCommand command) {
    Scenario& s = *scenario;
    switch (command) {
        case PictureCommand::Quit: ConfirmExit(); break;
        case PictureCommand::NextPicture: NextOrAddType(); break;
        case PictureCommand::PreviousPicture:
            if (PreviousPicture(s, state)) history.EndStroke();
            break;
        case PictureCommand::SwitchKind:
            SwitchKind(s, state);
            history.EndStroke();
            break;
        case PictureCommand::Save: SavePicturesAndData(); break;
        case PictureCommand::EditType: Change([&] { EditTypeData(); }); break;
        case PictureCommand::RemoveType: Change([&] { RemoveLastType(); }); break;
        case PictureCommand::Copy: CopyPicture(s, state); break;
        case PictureCommand::Paste: Change([&] { PastePicture(s, state); }); break;
        case PictureCommand::FillMode: FillMode(); break;
        case PictureCommand::Help: OpenHelp(lib, ShowEditorHelpPages); break;
        case PictureCommand::PiecesAndTerrain: PiecesAndTerrainScreen(lib, s); break;
        case PictureCommand::Undo: history.Undo(s, state); break;
        case PictureCommand::Redo: history.Redo(s, state); break;
    }
}

}  // namespace tessarok
