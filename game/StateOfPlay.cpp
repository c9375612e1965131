/*
 * Builds the state-of-play screen's text as coloured lines and shows it a page at a time.
 * StateOfPlayLines puts together the round header, a side table whose points column widens at the
 * names' cost, the victory squares with their occupants, the combat odds from AddOdds, and the
 * attack log. Every line goes through Add, which cuts it to StateLineWidth.
 * Game::StateOfPlayScreen saves the screen and draws StateLinesPerPage lines per page in font 2
 * inside a frame. On leaving it sets font 1 and puts the saved screen back.
 */
#include "game/StateOfPlay.h"

#include <algorithm>

#include "game/AttackOdds.h"
#include "game/GameRules.h"
#include "scenario/Invariants.h"
#include "services/Buttons.h"

namespace tessarok {
namespace {

// Text longer than width is cut before padding, so a long name never pushes later columns; the
// result is always exactly width characters.
std::string PadRight(std::string text, size_t width) {
    if (text.size() > width) text.resize(width);
    return text + std::string(width - text.size(), ' ');
}

// Right-aligns by padding on the left, but leaves text at or over width as it is, so a wide number
// lengthens the line rather than losing digits.
std::string PadLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A type outside 1..PieceTypeCount shows as "?" instead of indexing PieceTypes.
std::string PieceText(const Scenario& s, int side, int type) {
    return s.Sides[side].Name + " " + (type >= 1 && type <= s.PieceTypeCount ? s.PieceTypes[type].Name : "?");
}

const char* OutcomeText(AttackOutcome outcome) {
    switch (outcome) {
        case AttackOutcome::DefenderDamaged: return "defender damaged";
        case AttackOutcome::DefenderKilled: return "defender killed";
        case AttackOutcome::AttackerDamaged: return "attacker damaged";
        case AttackOutcome::AttackerKilled: return "attacker killed";
        case AttackOutcome::NobodyHit: return "nobody hit";
    }
    return "";
}

// Every line is cut to StateLineWidth characters here, so callers' column sums need not fit
// exactly.
void Add(std::vector<StateLine>& lines, const std::string& text, uint8_t colour) {
    lines.push_back({text.substr(0, StateLineWidth), colour});
}

// Adds nothing unless it is the combat phase and the current piece exists, is alive, is not done,
// has attacks left and can attack. It then looks in all eight directions, skipping squares off the
// board, empty squares, squares with its own side's pieces and dead occupants.
void AddOdds(std::vector<StateLine>& lines, const Scenario& s, const GameState& state) {
    if (state.Phase != PhaseKind::Combat || state.CurrentSide < 1 || state.CurrentSide > s.SideCount) return;
    const Side& side = s.Sides[state.CurrentSide];
    if (state.CurrentPiece < 1 || state.CurrentPiece > side.PieceCount) return;
    const Piece& a = side.Pieces[state.CurrentPiece];
    if (!a.Alive || a.Done || a.AttacksLeft == 0 || !CanAttack(s, a, state.CurrentSide)) return;
    Add(lines, "", 15);
    Add(lines, "Odds of " + a.Name + " " + SquareText(a.X, a.Y), 14);
    Add(lines, "hit: it hits, back: it is hit back", 7);
    for (int d = 1; d <= 8; ++d) {
        const BoardPosition n = Neighbour(a.X, a.Y, d);
        if (!s.IsOnBoard(n.X, n.Y)) continue;
        const BoardSquare& square = s.Board[n.X][n.Y];
        if (square.OccupantSide == 0 || square.OccupantSide == state.CurrentSide) continue;
        const Piece& defender = s.Sides[square.OccupantSide].Pieces[square.OccupantPiece];
        if (!defender.Alive) continue;
        const AttackOdds odds = CountAttackOdds(s, a, defender);
        Add(lines, PieceText(s, defender.Side, defender.Type) + " " + SquareText(n.X, n.Y), SideColour(defender.Side));
        Add(lines, "  hit " + ExactPercent(odds.DefenderHit) + " back " + ExactPercent(odds.AttackerHit) + " none " +
                       ExactPercent(odds.NobodyHit),
            15);
    }
}

}  // namespace

std::string ExactPercent(int outOf625) {
    // 1/625 is 0.16%, so two decimals are exact.
    const int hundredths = outOf625 * 16;
    // A fraction under 10 gets a leading zero: 13 out of 625 is 208 hundredths, giving "2" and
    // "08", so "2.08%"; 250 gives 4000 hundredths, so "40.00%".
    const std::string fraction = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "." + (fraction.size() < 2 ? "0" : "") + fraction + "%";
}

std::vector<StateLine> StateOfPlayLines(const Scenario& s, const GameState& state) {
    std::vector<StateLine> lines;
    // A round limit of 0 means there is none.
    const std::string limit =
        s.Header.RoundLimit == 0 ? std::string(", no limit") : " of " + std::to_string(s.Header.RoundLimit);
    Add(lines, "State of Play: Round " + std::to_string(state.CurrentRound) + limit, 14);
    Add(lines, "", 15);
    // The points take room from the names when they need more than five digits.
    size_t pointsWidth = 6;
    // The points column is at least 6 wide and always one more than the longest figure, so a space
    // precedes it.
    for (int side = 1; side <= s.SideCount; ++side)
        pointsWidth = std::max(pointsWidth, std::to_string(s.Sides[side].VictoryPoints).size() + 1);
    // The name and points widths always add up to 23. For example, a side with 1234567 points
    // makes pointsWidth 8 and nameWidth 15. The header row uses the same widths, so its columns
    // line up with the sides.
    const size_t nameWidth = 17 - (pointsWidth - 6);
    Add(lines, PadRight("Side", nameWidth) + PadLeft("VPs", pointsWidth) + PadLeft("Live", 6) + " " + "Out", 15);
    for (int side = 1; side <= s.SideCount; ++side) {
        const Side& sd = s.Sides[side];
        int live = 0;
        for (int i = 1; i <= sd.PieceCount; ++i) live += sd.Pieces[i].Alive ? 1 : 0;
        // An eliminated side shows "R" and its elimination round, for example "R4"; any other side
        // shows "-".
        const std::string out = sd.Eliminated ? std::string("R") + std::to_string(sd.RoundEliminated) : "-";
        Add(lines,
            PadRight(sd.Name, nameWidth) + PadLeft(std::to_string(sd.VictoryPoints), pointsWidth) +
                PadLeft(std::to_string(live) + "/" + std::to_string(sd.PieceCount), 6) + " " + out,
            SideColour(side));
    }
    Add(lines, "", 15);
    Add(lines, s.VictorySquareCount == 0 ? "No victory squares" : "Victory squares", 14);
    for (int v = 1; v <= s.VictorySquareCount; ++v) {
        const VictorySquare& vs = s.VictorySquares[v];
        // The holder is whoever stands on the square now; an empty square is listed in colour 7.
        const int holder = s.Board[vs.X][vs.Y].OccupantSide;
        const std::string square = PadRight(SquareText(vs.X, vs.Y), 9) + PadLeft(std::to_string(vs.Value), 6) + "  ";
        Add(lines, square + (holder == 0 ? std::string("held by nobody") : s.Sides[holder].Name),
            holder == 0 ? uint8_t{7} : SideColour(holder));
    }
    AddOdds(lines, s, state);
    Add(lines, "", 15);
    Add(lines, state.AttackLog.empty() ? "No attacks yet" : "Last attacks, newest first", 14);
    // Reverse iteration lists the newest attack first.
    for (auto it = state.AttackLog.rbegin(); it != state.AttackLog.rend(); ++it) {
        const AttackRecord& a = *it;
        Add(lines, std::string("R") + std::to_string(a.Round) + " " + PieceText(s, a.AttackerSide, a.AttackerType),
            SideColour(a.AttackerSide));
        Add(lines, "  on " + PieceText(s, a.DefenderSide, a.DefenderType), SideColour(a.DefenderSide));
        std::string draws = "  draws";
        // Only the third draw is set off by a comma: draws 3, 7 and 12 read "draws 3 7, 12".
        for (size_t d = 0; d < a.Draws.size(); ++d) draws += (d == 2 ? ", " : " ") + std::to_string(a.Draws[d]);
        Add(lines, draws + ": " + OutcomeText(a.Outcome), 7);
    }
    return lines;
}

void Game::StateOfPlayScreen() {
    const std::vector<StateLine> lines = StateOfPlayLines(*scenario, state);
    // Ceiling division with at least one page, even with no lines: 41 lines give (41+19)/20 = 3
    // pages.
    const int pages = std::max<int>(1, (static_cast<int>(lines.size()) + StateLinesPerPage - 1) / StateLinesPerPage);
    // The pointer stays hidden for as long as this object lives, which is the whole screen; the
    // saved screen is restored at the end.
    const PointerHidden hidden(lib);
    lib.graphics.SaveScreen(lib.Buffer());
    lib.fonts.SetFont(2);
    lib.graphics.FrameRect(10, 10, 309, 189, 15);
    int page = 0;
    for (bool leave = false; !leave;) {
        // Only the inside of the frame is cleared for each page, so the frame drawn once stays.
        lib.graphics.FillRect(11, 11, 308, 188, 0);
        for (int i = 0; i < StateLinesPerPage; ++i) {
            // Lines are 8 pixels apart, starting at y 14.
            const size_t at = static_cast<size_t>(page * StateLinesPerPage + i);
            if (at >= lines.size()) break;
            lib.fonts.DrawText(lines[at].Text, lines[at].Colour, 14, 14 + 8 * i);
        }
        if (pages > 1)
            lib.fonts.DrawText("Page " + std::to_string(page + 1) + " of " + std::to_string(pages) + "  PgUp PgDn",
                               7, 14, 179);
        // PgUp and PgDn turn the page when there is one that way; any other
        // key or a click leaves.
        for (bool acted = false; !acted;) {
            if (lib.keyboard.KeyPressed()) {
                const Keystroke key = lib.keyboard.ReadKeyCode();
                const bool pageUp = key.Is(ScanPageUp);
                const bool pageDown = key.Is(ScanPageDown);
                // PgUp on the first page or PgDn on the last does nothing and waits for another
                // input, rather than leaving.
                if (pageUp && page > 0) {
                    --page;
                    acted = true;
                } else if (pageDown && page + 1 < pages) {
                    ++page;
                    acted = true;
                } else if (!pageUp && !pageDown) {
                    acted = leave = true;
                }
                // A key ends this pass, so the mouse is checked only when no key is waiting.
                continue;
            }
            // With the mouse setting off, only keys act.
            if (!lib.settings.Mouse) continue;
            for (const int button : {1, 2}) {
                CountPresses(lib, button);
                if (lib.mouse.State().PressCount == 0) continue;
                // After a press of button 1 or 2, waits until that button's release is counted,
                // then leaves.
                do CountReleases(lib, button);
                while (lib.mouse.State().ReleaseCount == 0);
                acted = leave = true;
                break;
            }
        }
    }
    lib.fonts.SetFont(1);
    lib.graphics.RestoreScreen(lib.Buffer());
}

}  // namespace tessarok
