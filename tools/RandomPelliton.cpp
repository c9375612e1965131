/*
 * Drives the Pelliton picture editor with random input and checks it as it runs.
 * RandomPellitonEvent turns draws from a Random into event lines: a key from kEditorKeys, a left
 * or right click at a point from Point, or a drag written as three lines. PellitonWatch::Check
 * validates the editor's state and compares the bytes of the two data files named in the scenario
 * header with those seen at its previous call. When they have changed, it reads the scenario back
 * with the Pelliton reader and compares it with the edited data through Mismatch. Run makes that
 * check once more when the editor exits.
 */
#include "tools/RandomPelliton.h"

#include <iterator>
#include <memory>
#include <stdexcept>

#include "picedit/Pelliton.h"
#include "picedit/PictureOps.h"
#include "platform/ProgramExit.h"
#include "scenario/ScenarioError.h"
#include "scenario/ScenarioReader.h"
#include "scenario/TextFileReader.h"
#include "services/Random.h"

namespace tessarok {
namespace {

// Event lines in the same text form the other branches produce. An entry is picked by index over
// std::size, so entries can be added or removed here alone.
const char* const kEditorKeys[] = {
    "char q",     "char a",        "char i",         "char k",  "char j",   "char l",   "char +",  "char -",
    "key Tab",    "char f",        "char 1",         "char 2",  "char 3",   "char 4",   "char 6",  "char 7",
    "char 8",     "char 9",        "ctrl C",         "ctrl V",  "ctrl Q",   "ctrl A",   "key Up",  "key Down",
    "key Left",   "key Right",     "key Home",       "key End", "key PgUp", "key PgDn", "char e",  "char r",
    "char s",     "char u",        "char U",         "char y",  "char n",   "key Enter", "key Esc", "key F1",
    "key F2",     "key F10",       "key Ctrl-Left",  "key Ctrl-Right", "key Alt-X", "key Backspace", "char 0",
    "char -",     "key Space"};

// Picks one of four screen areas with Below(4) and adds an offset drawn inside it. Values 0 to 2
// select the commented areas; any other value uses the whole 320 by 200 range. Returns "x y": for
// example, palette draws of 5 and 7 give "213 53".
std::string Point(Random& r) {
    int x = 0, y = 0;
    switch (r.Below(4)) {
        case 0:  // the enlarged picture
            x = static_cast<int>(r.Below(80));
            y = static_cast<int>(r.Below(80));
            break;
        case 1:  // the palette
            x = 208 + static_cast<int>(r.Below(96));
            y = 46 + static_cast<int>(r.Below(96));
            break;
        case 2:  // the buttons
            x = static_cast<int>(r.Below(244));
            y = 158 + static_cast<int>(r.Below(25));
            break;
        default:
            x = static_cast<int>(r.Below(320));
            y = static_cast<int>(r.Below(200));
            break;
    }
    return std::to_string(x) + " " + std::to_string(y);
}

// Discards every progress step, so reading the saved scenario back prints nothing.
struct Silent : LoadProgress {
    void Step(std::string_view) override {}
};

// Returns the name of the first part where the read-back scenario differs from the held one, or an
// empty string when every compared field agrees. The counts are compared first, so the loops below
// index both scenarios only up to counts they share. Types are indexed from 1.
std::string Mismatch(const Scenario& read, const Scenario& held) {
    if (read.SquareTypeCount != held.SquareTypeCount || read.PieceTypeCount != held.PieceTypeCount)
        return "the type counts";
    for (int t = 1; t <= held.SquareTypeCount; ++t) {
        const SquareType &a = read.SquareTypes[t], &b = held.SquareTypes[t];
        if (a.Name != b.Name || a.MovementCost != b.MovementCost || a.DefenseBonus != b.DefenseBonus ||
            a.Picture != b.Picture)
            return "square type " + std::to_string(t);
    }
    for (int t = 1; t <= held.PieceTypeCount; ++t) {
        const PieceType &a = read.PieceTypes[t], &b = held.PieceTypes[t];
        if (a.Name != b.Name || a.MovementPoints != b.MovementPoints || a.Attacks != b.Attacks ||
            a.AttackStrength != b.AttackStrength || a.DefenseStrength != b.DefenseStrength || a.Picture != b.Picture)
            return "piece type " + std::to_string(t);
    }
    if (read.VictoryMarker != held.VictoryMarker || read.DamageMarker != held.DamageMarker)
        return "the special pictures";
    return {};
}

}  // namespace

// Rolls under 60 give a key and rolls from 60 to 79 a left click. Rolls from 80 to 87 give a right
// click. The rest give a drag: a press at one point, a move to a second, and a release there, as
// three newline-separated lines.
std::string RandomPellitonEvent(Random& r) {
    const uint32_t roll = r.Below(100);
    if (roll < 60) return kEditorKeys[r.Below(std::size(kEditorKeys))];
    if (roll < 80) return "click " + Point(r);
    if (roll < 88) return "rclick " + Point(r);
    const std::string from = Point(r), to = Point(r);
    return "down left " + from + "\nmove " + to + "\nup left " + to;
}

// Does nothing unless the editor is editing. The first call only records the files' bytes as a
// baseline. Later calls read the scenario back only when either file's bytes differ from those of
// the previous call.
void PellitonWatch::Check(const Pelliton& editor) {
    if (!editor.Editing()) return;
    const Scenario& s = editor.Data();
    if (const std::string wrong = CheckEditorState(s, editor.State()); !wrong.empty()) throw std::runtime_error(wrong);
    if (KindCount(s, PictureKind::SpecialPictures) != 2) throw std::runtime_error("the special pictures are not two");

    const std::optional<std::string> dat = ReadFileBytes(s.Header.DatFileName);
    const std::optional<std::string> sqr = ReadFileBytes(s.Header.SqrFileName);
    if (!dat || !sqr) throw std::runtime_error("a data file went missing");
    const bool changed = seen_ && (*dat != dat_ || *sqr != sqr_);
    // The new bytes are stored before the read-back, so a save that fails the comparison is
    // reported once, not again at every later call.
    dat_ = *dat;
    sqr_ = *sqr;
    seen_ = true;
    if (!changed) return;
    // Saved since the last look: the files must hold exactly what the editor does.
    auto read = std::make_unique<Scenario>();
    Silent progress;
    try {
        // A ScenarioError is rethrown as a runtime_error, so the caller sees one exception type
        // for every failed check.
        ReadScenario(*read, editor.InfFileName(), ReaderProgram::Pelliton, progress);
    } catch (const ScenarioError& error) {
        throw std::runtime_error(std::string("a saved scenario does not load: ") + error.what());
    }
    if (const std::string wrong = Mismatch(*read, s); !wrong.empty())
        throw std::runtime_error("the saved files differ from the edited data in " + wrong);
}

// A ProgramExit is checked and then rethrown unchanged, so the caller still sees the exit. If the
// check fails, its runtime_error goes out in place of the exit. Any other exception passes through
// without a check.
void PellitonWatch::Run(Pelliton& editor) {
    try {
        editor.RunPelliton();
    } catch (const ProgramExit&) {
        Check(editor);
        throw;
    }
}

}  // namespace tessarok
