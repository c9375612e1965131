/*
 * Turns the numbers typed into the square and piece forms into stored statistics, and adds,
 * removes and checks the count of types. Form values arrive as doubles; InRange rounds each one,
 * and only a finite value inside the field's range is written, so a refused value leaves the old
 * one in place. Adding is checked by AddTypeRefusal before the count grows, and EnterNewType then
 * moves Block onto the new type. Removal only lowers the count, stepping Block back first when it
 * showed the last type.
 */
#include "picedit/TypeOps.h"

#include <cmath>

#include "picedit/PictureOps.h"

namespace tessarok {
namespace {

// The number of a form field brought to the nearest integer, when it lies in the range.
bool InRange(double value, long low, long high, long& rounded) {
    // NaN has to be refused here, because every comparison with it is false and the range test
    // below would let it through.
    if (!std::isfinite(value)) return false;
    // In the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // So 255.4 is accepted as 255, while 255.6 becomes 256 and is refused.
    const double r = std::nearbyint(value);
    if (r < static_cast<double>(low) || r > static_cast<double>(high)) return false;
    rounded = static_cast<long>(r);
    return true;
}

void ApplyStatistic(uint8_t& field, double value, bool zeroAllowed) {
    long v = 0;
    // zeroAllowed sets the lower bound to 0 or 1.
    if (InRange(value, zeroAllowed ? 0 : 1, 255, v)) field = static_cast<uint8_t>(v);
}

}  // namespace

void ApplySquareForm(SquareType& type, const SquareFormValues& values) {
    if (!values.Name.empty()) type.Name = values.Name;
    long v = 0;
    if (InRange(values.MovementCost, 1, 255, v)) type.MovementCost = static_cast<uint8_t>(v);
    // The range -127 to 127 always fits the int8_t, so the cast cannot wrap.
    if (InRange(values.DefenseBonus, -127, 127, v)) type.DefenseBonus = static_cast<int8_t>(v);
}

void ApplyPieceForm(PieceType& type, const PieceFormValues& values) {
    if (!values.Name.empty()) type.Name = values.Name;
    ApplyStatistic(type.MovementPoints, values.MovementPoints, false);
    ApplyStatistic(type.Attacks, values.Attacks, true);
    ApplyStatistic(type.AttackStrength, values.AttackStrength, false);
    ApplyStatistic(type.DefenseStrength, values.DefenseStrength, false);
}

std::string AddTypeRefusal(const Scenario& s, PictureKind kind) {
    if (kind == PictureKind::SpecialPictures) return "There are always exactly two special pictures.";
    if (KindCount(s, kind) >= PictureCapacity)
        return kind == PictureKind::SquarePictures
                   ? "There is room for at most " + std::to_string(PictureCapacity) + " square types."
                   : "There is room for at most " + std::to_string(PictureCapacity) + " piece types.";
    return {};
}

int MakeNewType(Scenario& s, PictureKind kind) {
    // With a refusal no count changes and 0 comes back; real type numbers start at 1.
    if (!AddTypeRefusal(s, kind).empty()) return 0;
    if (kind == PictureKind::SquarePictures) {
        // Pre-increment: with 5 types, slot 6 is used and the count becomes 6. The slot keeps any
        // older data not reset below.
        SquareType& type = s.SquareTypes[++s.SquareTypeCount];
        type.Name.clear();
        type.MovementCost = 0;
        return s.SquareTypeCount;
    }
    PieceType& type = s.PieceTypes[++s.PieceTypeCount];
    type.Name.clear();
    type.MovementPoints = type.Attacks = type.AttackStrength = type.DefenseStrength = 1;
    return s.PieceTypeCount;
}

void EnterNewType(Scenario& s, PictureEditorState& st) {
    // Steps Block by one, which lands on the new type when Block was on the old last one. At or
    // beyond the count nothing happens.
    if (st.Block >= KindCount(s, st.CurrentKind)) return;
    ++st.Block;
    // Every pixel of the new type's picture becomes 0.
    if (Picture* p = CurrentPicture(s, st)) p->fill(0);
    EnterPicture(s, st);
}

bool CanRemoveLastType(const Scenario& s, PictureKind kind) {
    return kind != PictureKind::SpecialPictures && KindCount(s, kind) > 1;
}

void RemoveLastTypeOfKind(Scenario& s, PictureEditorState& st) {
    if (!CanRemoveLastType(s, st.CurrentKind)) return;
    const int count = KindCount(s, st.CurrentKind);
    // Block steps back before the count drops, so it never stands beyond the count. For example,
    // count 4 with Block 4 ends as Block 3 with count 3.
    if (st.Block == count) {
        --st.Block;
        EnterPicture(s, st);
    }
    if (st.CurrentKind == PictureKind::SquarePictures)
        --s.SquareTypeCount;
    else
        --s.PieceTypeCount;
}

std::string PictureCapacityProblem(const Scenario& s) {
    // Squares are checked first, so when both counts are too high the message names the square
    // types.
    for (const bool squares : {true, false}) {
        const int count = squares ? s.SquareTypeCount : s.PieceTypeCount;
        if (count > PictureCapacity)
            return "The .DAT file " + s.Header.DatFileName + " has " + std::to_string(count) +
                   (squares ? " square types" : " piece types") + "; the picture editor can edit at most " +
                   std::to_string(PictureCapacity) + ".";
    }
    return {};
}

}  // namespace tessarok
