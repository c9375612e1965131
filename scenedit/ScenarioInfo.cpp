/*
 * These are the editor's text-screen dialogues and its save step. NewScenarioDialogue asks whether
 * to base a new scenario on the chosen .INF file and fills SaveState. SaveInfo later reads that
 * SaveState to choose the target file, the data-name line and any data files to copy.
 * EditGeneralInfo edits the header's name, round limit and combat victory points in one form, and
 * AskRule sets a yes/no rule. After a successful save the copy fields are cleared, so later saves
 * copy nothing again.
 */
#include "scenedit/ScenarioInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/FileReading.h"
#include "scenario/FileNames.h"
#include "scenario/ProgramVersion.h"
#include "scenario/ScenarioError.h"
#include "scenario/ScenarioReader.h"
#include "scenario/ScenarioWriter.h"
#include "scenedit/SaveChoices.h"
#include "screen/Forms.h"
#include "services/Dialogs.h"
#include "services/ErrorReport.h"
#include "services/Files.h"
#include "services/Library.h"
#include "services/Sound.h"

namespace tessarok {
namespace {

// One line typed as at a terminal: characters echo at the cursor, Backspace takes
// back the last one, Enter ends the line. Control characters and extended keys
// are not taken, nor anything beyond the longest line.
std::string ReadConsoleLine(Library& lib, size_t longest) {
    std::string line;
    for (;;) {
        const Keystroke key = lib.keyboard.ReadKeyCode();
        if (key.extended) continue;
        if (key.character == CharEnter) {
            lib.console.WriteLine();
            return line;
        }
        if (key.character == CharBackspace) {
            if (line.empty()) continue;
            line.pop_back();
            int column = lib.platform.cursorColumn(), row = lib.platform.cursorRow();
            // Backspace at column 1 goes to the last column of the row above. At row 1, column 1
            // the cursor stays where it is.
            if (column > 1) {
                --column;
            } else if (row > 1) {
                column = kTextColumns;
                --row;
            }
            lib.console.GotoXY(column, row);
            lib.console.Write(" ");
            lib.console.GotoXY(column, row);
            continue;
        }
        // Characters below a space are dropped, and once the line is at its longest, further
        // characters are dropped too.
        if (key.character < CharSpace || line.size() >= longest) continue;
        line += static_cast<char>(key.character);
        lib.console.Write(std::string(1, static_cast<char>(key.character)));
    }
}

bool AskYesNoOnText(Library& lib) {
    ShowYesNoPromptText(lib);
    return AskYesNo(lib);
}

// A positive entry, taken to the nearest whole number; otherwise the old value.
uint16_t PositiveOr(double entered, uint16_t old) {
    // The negated test also turns a NaN back into the old value. 2.6 gives 3, 0.3 rounds to 0 and
    // is clamped to 1, and 70000 gives 65535.
    if (!(entered > 0)) return old;
    return static_cast<uint16_t>(std::clamp<long>(std::lround(entered), 1, 65535));
}

}  // namespace

std::string NewScenarioDialogue(Library& lib, const std::string& chosenInfFile, SaveState& state) {
    Console& con = lib.console;
    ShowStandardTextScreen(lib);
    // An unreadable file and a refused version both end the program through FatalError. Lines that
    // are missing read as empty.
    const auto lines = ReadTextLines(MatchFileName(chosenInfFile));
    if (!lines) FatalError(lib, "The scenario file " + chosenInfFile + " cannot be read.");
    auto line = [&lines](size_t i) { return i < lines->size() ? (*lines)[i] : std::string(); };
    const std::string oldName = line(0);
    try {
        CheckVersion(line(1));
    } catch (const ScenarioError& failure) {
        FatalError(lib, failure.what());
    }
    const std::string oldDat = ResolveDataFiles(chosenInfFile, line(2)).Dat;
    // Drops the last four characters, the extension, of the resolved .DAT name.
    const std::string oldBaseName = oldDat.substr(0, oldDat.size() - 4);

    // Reset before the question, so a refused new scenario leaves ShareOldFiles true and returns
    // an empty name.
    state.ShareOldFiles = true;
    con.Write("Make a new scenario based on " + oldName + "?  ");
    state.NewScenario = AskYesNoOnText(lib);
    if (!state.NewScenario) return {};

    std::string id;
    for (;;) {
        con.Clear();
        // The old ID is taken as characters 4 to 7 of the file name: "SCENAB12.INF" shows "AB12".
        con.WriteLine("        Four-character ID for the old scenario:  " +
                      (chosenInfFile.size() > 4 ? chosenInfFile.substr(4, 4) : std::string()));
        con.Write("Enter a four-character ID for your new scenario: ");
        id = ReadConsoleLine(lib, 255);
        // Set on every try, so when the loop ends it holds the accepted ID's file name.
        state.NewInfFileName = "SCEN" + id + ".INF";
        const IdCheck check = CheckNewScenarioId(id);
        if (check == IdCheck::Accepted) break;
        con.WriteLine();
        con.WriteLine(IdRefusal(check));
        con.WriteLine("Press a key to continue");
        lib.keyboard.ReadKeyCode();
    }

    con.WriteLine();
    con.WriteLine("          Name of the old scenario:  " + oldName);
    con.Write("Enter the name of your new scenario: ");
    // The title bar and the readers take no longer name.
    const std::string newName = ReadConsoleLine(lib, MaxScenarioNameLength);

    con.Clear();
    con.GotoXY(1, 2);
    con.Write("  (Choose \"No\" if in doubt)");
    con.GotoXY(1, 1);
    con.Write("Use image and statistic files from old scenario?  ");
    state.ShareOldFiles = AskYesNoOnText(lib);
    // A data name that leaves this folder is refused by the loading that follows.
    if (!state.ShareOldFiles && IsPlainFileName(oldBaseName)) state.CopyDataFrom = oldBaseName;
    return newName.substr(0, MaxScenarioNameLength);
}

void EditGeneralInfo(Library& lib, Scenario& s, const std::function<void()>& drawTitleBar) {
    OpenTextPage(lib);
    lib.text.WriteAt(1, 3, "Old Scenario Name: " + s.Header.Name, 11, 1);
    char rounds[8];
    // The old round limit is shown right-aligned in four columns.
    std::snprintf(rounds, sizeof rounds, "%4u", static_cast<unsigned>(s.Header.RoundLimit));
    lib.text.WriteAt(1, 6, std::string("Old number of rounds in scenario: ") + rounds, 11, 1);

    Form form;
    form.Title = "Editing General Scenario Info";
    form.FieldCount = 3;
    form.Exits = KeySet{KeyEnter, KeyEscape, KeyAltX};
    form.Mouse = false;
    FormField& name = form.Fields[1];
    name = TextFormField("New Scenario Name:", 1, 20, 4, static_cast<int>(MaxScenarioNameLength), s.Header.Name);
    form.Fields[2] = NumberFormField("New number of rounds in scenario:", 1, 35, 7, "____", s.Header.RoundLimit);
    form.Fields[3] = NumberFormField("Combat Victory Point Value:", 7, 35, 9, "____", s.Header.CombatVictoryPoints);
    RunForm(lib.editors, lib.text, lib.keyboard, lib.mouse, form);

    CloseTextPage(lib);
    // However the form was left, what was entered counts.
    if (!name.Value.empty()) {
        s.Header.Name = name.Value.substr(0, MaxScenarioNameLength);
        if (drawTitleBar) drawTitleBar();
    }
    // Zero, a negative number or an unreadable entry keeps the old value.
    s.Header.RoundLimit = PositiveOr(form.Fields[2].Number, s.Header.RoundLimit);
    s.Header.CombatVictoryPoints = PositiveOr(form.Fields[3].Number, s.Header.CombatVictoryPoints);
    ShowMouse(lib);
}

void AskRule(Library& lib, const std::string& ruleName, bool& rule) {
    // The rule always takes the dialog's answer; there is no way to leave it unchanged.
    rule = MessageBox(lib, "Old rule:  " + ruleName + "=" + (rule ? "Yes" : "No"),
                      "Choose new rule value:  " + ruleName + "= ?", DialogKind::Question);
}

bool SaveInfo(Library& lib, const Scenario& s, SaveState& state) {
    // A side without pieces stops the save before anything is written.
    if (SideWithoutPieces(s) != 0) {
        PlaySoundEffect(lib.platform, lib.settings, SoundSignal::Error);
        ErrorDialog(lib, "Orvane", "SaveInfo", "Save Failed because some side has no pieces.", DialogKind::Acknowledge);
        return false;
    }
    const std::string target = SaveTargetFile(s.Header, state);
    // The scenario keeps the version it was made for.
    const std::string version = s.Header.Version.empty() ? std::string(kProgramVersion) : s.Header.Version;
    std::optional<DataFilesCopy> copy;
    // A copy is made only for a new scenario that has something to copy. Its ID is taken as
    // characters 4 to 7 of the new file name.
    if (state.NewScenario && (!state.CopyDataFrom.empty() || state.CopyDataBytes))
        copy = DataFilesCopy{state.CopyDataFrom, state.NewInfFileName.substr(4, 4), state.CopyDataBytes};
    const WriteFailure failure = WriteInfFileWithCopies(s, target, version, DataNameLine(s.Header, state), copy);
    if (failure.Failed()) {
        PlaySoundEffect(lib.platform, lib.settings, SoundSignal::Error);
        const std::string why = failure.File.empty()
                                    ? failure.Reason
                                    : ShownName(failure.File.string()) + " could not be written: " + failure.Reason;
        ErrorDialog(lib, "Orvane", "SaveInfo", "Save Failed because " + why + ".", DialogKind::Acknowledge);
        return false;
    }
    state.CopyDataFrom.clear();
    state.CopyDataBytes.reset();
    PlaySoundEffect(lib.platform, lib.settings, SoundSignal::SaveCompleted);
    MessageBox(lib, "Scenario Save Completed:", s.Header.Name + " has been saved to " + target + ".",
               DialogKind::Acknowledge);
    // This warning comes after the save has already succeeded, so the result is still true.
    const std::string refusal = GameReaderRefusal(target);
    if (!refusal.empty())
        MessageBox(lib, "The game cannot open this scenario", refusal, DialogKind::Acknowledge);
    return true;
}

}  // namespace tessarok
