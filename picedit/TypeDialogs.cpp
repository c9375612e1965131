#include <string>

#include "picedit/Pelliton.h"
#include "picedit/PictureOps.h"
#include "picedit/TypeOps.h"
#include "scenario/ScenarioReader.h"
#include "scenario/ScenarioWriter.h"
#include "screen/Forms.h"
#include "services/Dialogs.h"
#include "services/Sound.h"

namespace tessarok {
namespace {

// Every label ends at column 28 and every field starts at column 30.
constexpr int kFieldColumn = 30;

}  // namespace

void Pelliton::RunTypeForm(PictureKind kind, int number) {
    OpenTextPage(lib);

    Form form;
    form.Exits = KeySet{KeyEnter, KeyEscape, KeyAltX};
    form.Mouse = false;
    if (kind == PictureKind::SquarePictures) {
        SquareType& type = scenario->SquareTypes[number];
        form.Title = "Editing Data for Square #" + std::to_string(number);
        form.FieldCount = 3;
        form.Fields[1] =
            TextFormField("Name:", 24, kFieldColumn, 3, static_cast<int>(MaxSquareTypeNameLength), type.Name);
        form.Fields[2] = NumberFormField("Movement Cost:", 15, kFieldColumn, 5, "___", type.MovementCost);
        form.Fields[3] = NumberFormField("Defense Bonus:", 15, kFieldColumn, 6, "____", type.DefenseBonus);
        RunForm(lib.editors, lib.text, lib.keyboard, lib.mouse, form);
        // Enter, Esc and Alt-X alike apply what was typed.
        ApplySquareForm(type, {form.Fields[1].Value, form.Fields[2].Number, form.Fields[3].Number});
    } else {
        PieceType& type = scenario->PieceTypes[number];
        form.Title = "Editing Data for Piece #" + std::to_string(number);
        form.FieldCount = 5;
        form.Fields[1] =
            TextFormField("Name:", 24, kFieldColumn, 3, static_cast<int>(MaxPieceTypeNameLength), type.Name);
        form.Fields[2] = NumberFormField("Movement Points:", 13, kFieldColumn, 5, "___", type.MovementPoints);
        form.Fields[3] = NumberFormField("Number of Attacks:", 11, kFieldColumn, 7, "___", type.Attacks);
        form.Fields[4] = NumberFormField("Attack Strength:", 13, kFieldColumn, 8, "___", type.AttackStrength);
        form.Fields[5] = NumberFormField("Defense Strength:", 12, kFieldColumn, 9, "___", type.DefenseStrength);
        RunForm(lib.editors, lib.text, lib.keyboard, lib.mouse, form);
        ApplyPieceForm(type, {form.Fields[1].Value, form.Fields[2].Number, form.Fields[3].Number,
                              form.Fields[4].Number, form.Fields[5].Number});
    }

    CloseTextPage(lib);
    ShowMouse(lib);
}

void Pelliton::EditTypeData() {
    if (state.CurrentKind == PictureKind::SpecialPictures) {
        PlaySoundEffect(lib.platform, lib.settings, SoundSignal::Error);
        MessageBox(lib, "Cannot Edit Data", "There is no information to edit for the special pieces.",
                   DialogKind::Acknowledge);
        return;
    }
    // An empty kind has no type to edit until "Next" makes one.
    if (state.Block == 0) {
        PlaySoundEffect(lib.platform, lib.settings, SoundSignal::Error);
        return;
    }
    RunTypeForm(state.CurrentKind, state.Block);
}

void Pelliton::AddType() {
    const PictureKind kind = state.CurrentKind;
    if (kind == PictureKind::SpecialPictures) return;
    const bool squares = kind == PictureKind::SquarePictures;
    if (const std::string refusal = AddTypeRefusal(*scenario, kind); !refusal.empty()) {
        PlaySoundEffect(lib.platform, lib.settings, SoundSignal::Error);
        MessageBox(lib, squares ? "Cannot Add Square" : "Cannot Add Piece", refusal, DialogKind::Acknowledge);
        return;
    }
    if (!MessageBox(lib, squares ? "New Square Confirmation" : "New Piece Confirmation",
                    squares ? "Make a new square?" : "Make a new piece?", DialogKind::Question))
        return;
    const int number = MakeNewType(*scenario, kind);
    // Block moves on before the form, so that it never stands outside its kind;
    // nothing of the picture shows while the form is up.
    EnterNewType(*scenario, state);
    RunTypeForm(kind, number);
}

void Pelliton::RemoveLastType() {
    if (state.CurrentKind == PictureKind::SpecialPictures) {
        PlaySoundEffect(lib.platform, lib.settings, SoundSignal::Error);
        MessageBox(lib, "Cannot Remove Special Square",
                   "You cannot add or remove special squares.  Both are needed in the game.",
                   DialogKind::Acknowledge);
        return;
    }
    if (!CanRemoveLastType(*scenario, state.CurrentKind)) return;
    if (MessageBox(lib, "Remove Square Confirmation", "Do you want to remove the final square?",
                   DialogKind::Question))
        RemoveLastTypeOfKind(*scenario, state);
}

bool Pelliton::SavePicturesAndData() {
    if (const std::string failure = WriteDataFiles(*scenario); !failure.empty()) {
        // The pair is replaced together or not at all; everything stays in memory.
        PlaySoundEffect(lib.platform, lib.settings, SoundSignal::Error);
        ErrorDialog(lib, "Pelliton", "SavePicturesAndData", failure, DialogKind::Acknowledge);
        return false;
    }
    PlaySoundEffect(lib.platform, lib.settings, SoundSignal::SaveCompleted);
    MessageBox(lib, "Square Save Completed:", "The squares have been saved to " + scenario->Header.SqrFileName + ".",
               DialogKind::Acknowledge);
    // A type taken away that the board or a piece still uses leaves a scenario
    // the game refuses: the author hears of it now, while the editor can add it back.
    if (const std::string refusal = GameReaderRefusal(infFileName); !refusal.empty())
        MessageBox(lib, "The game cannot open this scenario", refusal, DialogKind::Acknowledge);
    return true;
}

void Pelliton::ConfirmExit() {
    if (!MessageBox(lib, "Exit Confirmation", "Exit " + std::string(kPellitonTitle) + "?", DialogKind::Question))
        return;
    // A save that fails keeps the editor open, so that nothing is lost.
    if (MessageBox(lib, "Save Confirmation", "Save before exiting?", DialogKind::Question) && !SavePicturesAndData())
        return;
    state.QuitRequested = true;
}

}  // namespace tessarok
