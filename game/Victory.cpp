/*
 * Runs Game's victory-square and end-of-game steps. The rules themselves are in GameRules
 * (ReinforceRule, ScoreVictorySquaresRule, AwardRemainingRounds, ComputeTotals); these methods add
 * the drawing and dialogs. Both announcements name round CurrentRound - 1, the one just finished.
 * ShowVictoryPointTotals clears the screen, draws a table of the sides or a note that nothing was
 * scored, and waits for the player to continue.
 */
#include <algorithm>
#include <cstdio>

#include "game/Game.h"
#include "game/GameRules.h"
#include "services/Dialogs.h"

namespace tessarok {

// Redraws the board once for each reinforcement placed on a visible square; placements out of view
// draw nothing.
void Game::ReinforceFromVictorySquares(int side) {
    for (const BoardPosition& placed : ReinforceRule(*scenario, side))
        if (view.IsVisible(placed.X, placed.Y)) view.DrawBoard();
}

void Game::ScoreVictorySquares() { ScoreVictorySquaresRule(*scenario); }

void Game::AnnounceEliminationVictory() {
    MessageBox(lib, scenario->Sides[state.Winner].Name + " side has destroyed all opponents",
               "Victory has been acheived in round #" + std::to_string(state.CurrentRound - 1) + ".",
               DialogKind::Acknowledge);
    HideMouse(lib);
    // The remaining rounds' points go to the winner only after the message is acknowledged.
    AwardRemainingRounds(*scenario, state.Winner, state.CurrentRound);
}

void Game::AnnounceRoundLimit() {
    MessageBox(lib, "The round limit has been reached",
               "Round " + std::to_string(state.CurrentRound - 1) + " finished.", DialogKind::Acknowledge);
    HideMouse(lib);
}

void Game::ShowVictoryPointTotals() {
    const Scenario& s = *scenario;
    lib.graphics.ClearScreen(1);
    const Totals totals = ComputeTotals(s);
    Fonts& fonts = lib.fonts;
    // A total of zero or below shows only this message, with no table or headings.
    if (totals.Total <= 0) {
        fonts.DrawCentredText("No Victory Points were scored.", 14, 0);
    } else {
        for (int side = 1; side <= s.SideCount; ++side) {
            // Rows are indexed from 0, so side 1 is row 0.
            const TotalsRow& row = totals.Rows[static_cast<size_t>(side - 1)];
            // Side 1 is at y 48 and side 2 at 64, below the heading lines at 16 and 32.
            const int y = 16 * side + 32;
            const uint8_t colour = SideColour(side);
            char share[16];
            // %3ld right-aligns the share in three places.
            std::snprintf(share, sizeof share, "%3ld", row.Share);
            fonts.DrawText(s.Sides[side].Name, colour, 0, y);
            // Ten digits fit before the share column; the rare longer total
            // ends where ten would.
            const std::string points = std::to_string(row.Points);
            // A 12-digit total starts at 146 - 16 = 130, so it ends where a ten-digit total
            // starting at 146 does.
            const int pointsX = 146 - 8 * std::max(0, static_cast<int>(points.size()) - 10);
            fonts.DrawText(points, colour, pointsX, y);
            fonts.DrawText(share, colour, 228, y);
            fonts.DrawText(s.Sides[side].Eliminated ? std::to_string(s.Sides[side].RoundEliminated) : "N/A", colour, 270,
                           y);
        }
        // A tie gets a plain line; otherwise the winner's line wraps within the full-screen text
        // window from y 160.
        if (totals.Tie) {
            fonts.DrawText("There is a tie.", 14, 0, 160);
        } else {
            fonts.SetTextWindow(0, 0, 319, 199);
            fonts.CurrentLine = 160;
            fonts.WriteWrapped(s.Sides[totals.BestSide].Name + " side wins with " + std::to_string(totals.Best) +
                                   " points.",
                               SideColour(totals.BestSide));
        }
        fonts.DrawCentredText("Victory Point Totals", 14, 0);
        fonts.DrawText("Side", 15, 0, 32);
        fonts.DrawText("Vict.", 15, 146, 16);
        fonts.DrawText("Points", 15, 146, 32);
        fonts.DrawText("% Tot.", 15, 212, 16);
        fonts.DrawText(" VPs", 15, 212, 32);
        fonts.DrawText("Round", 15, 270, 16);
        fonts.DrawText("Elim", 15, 270, 32);
    }
    ShowContinuePrompt(lib, 184);
    WaitForContinue(lib);
}

}  // namespace tessarok
