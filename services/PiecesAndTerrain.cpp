/*
 * Shows a paged reference of a scenario's piece types and square types in a framed box over the
 * graphics screen. The screen is saved into the library buffer, and the pointer stays hidden for
 * the whole visit. Each pass redraws up to six entries of the current mode, then reads keys until
 * one switches mode, turns a page or, with Esc, leaves. The font is then set back to 1 and the
 * screen restored.
 */
#include "services/PiecesAndTerrain.h"

#include <string>

#include "services/Library.h"

namespace tessarok {

void PiecesAndTerrainScreen(Library& lib, const Scenario& s) {
    const PointerHidden hidden(lib);
    lib.graphics.SaveScreen(lib.Buffer());
    lib.fonts.SetFont(2);
    lib.graphics.FrameRect(10, 10, 309, 189, 15);
    // Types are numbered from 1. Each mode keeps its own first entry, so pressing Space to return
    // to a mode brings back the page left there.
    int firstPiece = 1, firstSquare = 1;
    bool pieces = true;
    for (;;) {
        lib.graphics.FillRect(11, 11, 308, 188, 0);
        const int first = pieces ? firstPiece : firstSquare;
        const int count = pieces ? s.PieceTypeCount : s.SquareTypeCount;
        for (int k = 0; k < 6 && first + k <= count; ++k) {
            const int t = first + k;
            // Rows are 28 pixels apart from y 13: the sixth entry (k 5) sits at 153, with its
            // stats at 165.
            const int y = 28 * k + 13;
            std::string stats;
            if (pieces) {
                const PieceType& type = s.PieceTypes[t];
                lib.graphics.DrawPicture(type.Picture, 13, y);
                lib.fonts.DrawText(type.Name, 15, 28, y);
                stats = "MPs:" + std::to_string(type.MovementPoints) + " #Att:" + std::to_string(type.Attacks) +
                        " Att:" + std::to_string(type.AttackStrength) + " Def:" + std::to_string(type.DefenseStrength);
            } else {
                const SquareType& type = s.SquareTypes[t];
                lib.graphics.DrawPicture(type.Picture, 13, y);
                lib.fonts.DrawText(type.Name, 15, 28, y);
                stats = "MPs: " + std::to_string(type.MovementCost) + "  Def Bonus: " + std::to_string(type.DefenseBonus);
            }
            lib.fonts.DrawText(stats, 15, 28, y + 12);
        }
        // Read keys until one acts.
        bool leave = false;
        for (bool acted = false; !acted;) {
            lib.keyboard.ReadKeyCode();
            const KeyCode key = lib.keyboard.CurrentKey;
            int& firstOfMode = pieces ? firstPiece : firstSquare;
            if (key == KeySpace) {
                pieces = !pieces;
                acted = true;
            } else if (key == KeyPageDown || key == KeyPageUp) {
                const int next = firstOfMode + (key == KeyPageDown ? 6 : -6);
                // A page move past either end is ignored, and the loop waits for another key. From
                // first 1, PgUp gives -5 and is refused; with 7 types, PgDn from 7 gives 13 and is
                // refused.
                if (next >= 1 && next <= count) {
                    firstOfMode = next;
                    acted = true;
                }
            } else if (key == KeyEscape) {
                acted = leave = true;
            }
        }
        if (leave) break;
    }
    lib.fonts.SetFont(1);
    lib.graphics.RestoreScreen(lib.Buffer());
}

KeyScreen PiecesAndTerrainKeys() {
    return {"Pieces and terrain (F2)",
            {{"Space", "piece types or square types"},
             {"PgDn, PgUp", "the next or previous six types"},
             {"Esc", "back"}}};
}

}  // namespace tessarok
