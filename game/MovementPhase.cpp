#include "game/ComputerPlayer.h"
#include "game/Game.h"
#include "game/GameRules.h"
#include "game/Panels.h"

namespace tessarok {
namespace {

constexpr UnitPanelParts kMovementPanel{true, true, true, true, false, false, false, false};
constexpr UnitPanelParts kMovementLines{false, true, true, true, false, false, false, false};
constexpr UnitPanelParts kPointsLeft{false, false, false, true, false, false, false, false};
// A move along a path pauses between steps so that each one can be seen; so
// do the computer's moves.
constexpr uint16_t kPathStepMilliseconds = 80;

class Movement : public Phase {
public:
    Movement(const PhaseContext& room, int side)
        : Phase(room.scenario.Sides[side], room.state), room_(room), s_(room.scenario), sideNumber_(side) {}

    void Run() {
        if (room_.game.TakeResumedPhase()) {
            // A saved phase goes on with its pieces, current piece and view as saved.
            if (!Available(room_.state.CurrentPiece)) NextUnit();
            if (Done()) return;
            ShowUnitPanel(room_.lib, room_.CurrentPiece(), room_.panelArea, kMovementPanel);
        } else {
            for (int i = 1; i <= side_.PieceCount; ++i) {
                side_.Pieces[i].MovementPointsLeft = side_.Pieces[i].MovementPoints;
                side_.Pieces[i].Done = false;
            }
            room_.state.CurrentPiece = 1;
            if (!side_.Pieces[1].Alive) NextUnit();
            if (Done()) return;
            ShowUnitPanel(room_.lib, room_.CurrentPiece(), room_.panelArea, kMovementPanel);
            room_.view.EnsureVisible(room_.CurrentPiece());
        }
        while (!Done()) {
            if (room_.game.ComputerPlays(sideNumber_)) {
                ComputerPass();
                continue;
            }
            planned_ = false;
            room_.game.PhaseControls(*this);
            if (!room_.lib.keyboard.KeyPressed() && !room_.state.GameOver) room_.game.BlinkCurrentPiece(100, 100);
        }
    }

    void NextUnit() override {
        if (!AnyAvailable()) {
            EndPhase();
            return;
        }
        AdvanceToNextAvailable();
        ShowUnitPanel(room_.lib, room_.CurrentPiece(), room_.panelArea, kMovementLines);
        room_.view.EnsureVisible(room_.CurrentPiece());
    }

    void Direction(int dx, int dy) override {
        Piece& piece = room_.CurrentPiece();
        if (piece.Alive && !piece.Done && CanStep(s_, piece, dx, dy)) MoveOneSquare(piece, dx, dy);
    }

    bool BoardBeforeHelp() const override { return true; }

    void BoardClick(int px, int py) override {
        const auto square = room_.view.PointToSquare(px, py);
        if (!square) return;
        Piece& piece = room_.CurrentPiece();
        const BoardSquare& target = s_.Board[square->X][square->Y];
        if (target.OccupantSide == 0) {
            if (!piece.Alive || piece.Done) return;
            const int cost = s_.SquareTypes[target.Type].MovementCost;
            if (IsAdjacent({piece.X, piece.Y}, *square)) {
                if (cost <= piece.MovementPoints)
                    StepTowards(s_, piece, square->X, square->Y, [&](int dx, int dy) { MoveOneSquare(piece, dx, dy); });
                return;
            }
            // A distant square within reach this phase: along the cheapest path, step by step.
            bool first = true;
            for (const Step& step : CheapestPath(s_, piece, square->X, square->Y)) {
                if (piece.Done || !CanStep(s_, piece, step.dx, step.dy)) break;
                if (!first) room_.lib.platform.delay(kPathStepMilliseconds);
                first = false;
                MoveOneSquare(piece, step.dx, step.dy);
            }
            return;
        }
        // An own piece that may still move becomes the current one; an enemy, nothing.
        if (target.OccupantSide != room_.state.CurrentSide || !Available(target.OccupantPiece)) return;
        room_.state.CurrentPiece = target.OccupantPiece;
        ShowUnitPanel(room_.lib, room_.CurrentPiece(), room_.panelArea, kMovementLines);
        room_.view.EnsureVisible(room_.CurrentPiece());
    }

private:
    // One pass of the computer's play: the controls a person keeps, then the
    // choice of a piece (as a click on it makes it), one step of it, or its
    // skip once it has gone as far as planned.
    void ComputerPass() {
        room_.game.ComputerControls(*this);
        if (Done()) return;
        if (!planned_) {
            // The sides still to play in this round, as the person sees them come.
            RoundView round;
            const GameState& state = room_.state;
            round.Known = state.OrderPosition < state.RoundOrder.size();
            if (round.Known)
                round.StillToPlay.assign(state.RoundOrder.begin() + static_cast<long>(state.OrderPosition) + 1,
                                         state.RoundOrder.end());
            plan_ = PlanComputerMovement(s_, sideNumber_, room_.computerLevel, round);
            planned_ = true;
            next_ = 0;
            step_ = -1;
        }
        if (next_ >= plan_.size()) {
            EndPhase();
            return;
        }
        const ComputerMove& move = plan_[next_];
        Piece& piece = side_.Pieces[move.Slot];
        if (step_ < 0) {
            if (room_.game.GiveBackIfAsked(sideNumber_)) return;
            if (!Available(move.Slot)) {
                ++next_;
                return;
            }
            room_.state.CurrentPiece = static_cast<uint8_t>(move.Slot);
            if (move.Path.empty()) {
                // A piece that stays is skipped at once, as Space does.
                SkipUnit();
                ++next_;
                return;
            }
            ShowUnitPanel(room_.lib, piece, room_.panelArea, kMovementLines);
            room_.view.EnsureVisible(piece);
            step_ = 0;
            room_.lib.platform.delay(kPathStepMilliseconds);
            return;
        }
        const auto at = static_cast<size_t>(step_);
        if (at < move.Path.size() && Available(move.Slot) && room_.state.CurrentPiece == move.Slot &&
            CanStep(s_, piece, move.Path[at].dx, move.Path[at].dy)) {
            // The step goes in as the direction key would make it.
            Direction(move.Path[at].dx, move.Path[at].dy);
            ++step_;
            room_.lib.platform.delay(kPathStepMilliseconds);
            return;
        }
        // As far as planned: the piece is skipped, as Space does.
        if (Available(move.Slot) && room_.state.CurrentPiece == move.Slot) SkipUnit();
        ++next_;
        step_ = -1;
    }

    void MoveOneSquare(Piece& piece, int dx, int dy) {
        BoardView& view = room_.view;
        // Hidden here until the scroll's end or the piece drawn below.
        room_.HidePointerOverBoard();
        view.DrawTerrain(piece.X, piece.Y);
        MovePiece(s_, piece, dx, dy);
        // A piece on the first or last visible column or row pulls the view along.
        const int x = piece.X, y = piece.Y;
        const int sx = (x <= view.ViewX && x > 1) ? -1 : (x >= view.ViewX + view.ViewWidth - 1 && x < s_.BoardWidth) ? 1 : 0;
        const int sy = (y <= view.ViewY && y > 1) ? -1 : (y >= view.ViewY + view.ViewHeight - 1 && y < s_.BoardHeight) ? 1 : 0;
        if (sx != 0 || sy != 0) view.ScrollView(sx, sy);
        {
            const PointerHidden hidden(room_.lib, room_.PointerOverBoard());
            view.DrawPieceOnBoard(piece);
        }
        ShowUnitPanel(room_.lib, piece, room_.panelArea, kPointsLeft);
        if (piece.MovementPointsLeft == 0) {
            piece.Done = true;
            NextUnit();
        }
    }

    const PhaseContext room_;
    Scenario& s_;
    int sideNumber_;
    // The computer's plan for the rest of the phase, the move being made and its next step.
    bool planned_ = false;
    std::vector<ComputerMove> plan_;
    size_t next_ = 0;
    int step_ = -1;
};

}  // namespace

void Game::MovementPhase(int side) { Movement(PhaseRoom(), side).Run(); }

}  // namespace tessarok
