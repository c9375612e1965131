#pragma once

#include <string>

#include "picedit/PictureEditorState.h"
#include "scenario/Scenario.h"

namespace tessarok {

// The data side of the editor: the values typed into the forms and the adding and
// removing of types, over the loaded data and the loop state, without a screen.

// What a square type's form holds when it is left: the name as typed and the
// numbers of its two number fields.
struct SquareFormValues {
    std::string Name;
    double MovementCost = 0;
    double DefenseBonus = 0;
};

struct PieceFormValues {
    std::string Name;
    double MovementPoints = 0;
    double Attacks = 0;
    double AttackStrength = 0;
    double DefenseStrength = 0;
};

// An empty name keeps the old one; a movement cost outside 1 to 255 and a bonus
// outside -127 to 127 leave theirs unchanged.
void ApplySquareForm(SquareType& type, const SquareFormValues& values);
// An empty name keeps the old one. Numbers outside 0 to 255 are not applied, nor
// 0 for movement points, attack strength and defense strength; 0 attacks is.
void ApplyPieceForm(PieceType& type, const PieceFormValues& values);

// Why a new type of the kind cannot be made, or empty when it can: the special
// pictures are always two, and there is picture storage for 100 of each kind.
std::string AddTypeRefusal(const Scenario& scenario, PictureKind kind);
// Counts the new type in (after the question was answered yes) and gives it its
// first values: a square type an empty name and movement cost 0 (its defense
// bonus is what its slot held), a piece type an empty name and 1 in every
// statistic. Gives the new type's number.
int MakeNewType(Scenario& scenario, PictureKind kind);
// After the new type's form: Block moves to it and its picture is all black.
void EnterNewType(Scenario& scenario, PictureEditorState& state);

// Whether "r" asks at all: only squares and pieces with more than one type.
bool CanRemoveLastType(const Scenario& scenario, PictureKind kind);
// Removes the highest-numbered type of the current kind; Block steps back when
// it showed that one. Its data stays in its slot beyond the count.
void RemoveLastTypeOfKind(Scenario& scenario, PictureEditorState& state);

// The load-time refusal of a scenario the editor has no picture storage for;
// empty when both counts fit.
std::string PictureCapacityProblem(const Scenario& scenario);

}  // namespace tessarok
