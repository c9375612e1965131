/*
 * Runs one side's combat phase. Unless a saved phase is resumed, every piece with attacks has its
 * attacks left reset and every piece without them is marked done. Pieces are then visited in slot
 * order, and each pass of the loop in Run handles either the computer's play or one round of a
 * person's controls, until Done() holds. Attacks come in through Direction, which is either a
 * direction key or the computer's choice, or through BoardClick. Each attack is resolved from
 * random draws and logged, and it may damage or kill either piece. Killing a side's last piece can
 * eliminate that side and end the game. panelShown_ records whether the full unit panel is on
 * screen, so that later pieces redraw only part of it.
 */
#include "game/ComputerPlayer.h"
#include "game/Game.h"
#include "game/GameRules.h"
#include "game/Panels.h"
#include "services/Dialogs.h"
#include "services/Sound.h"

namespace tessarok {
namespace {

// kCombatLines differs from kCombatPanel only in its first flag and is used once the full panel is
// already shown. kAttacksLeft sets only the sixth flag and is drawn after each attack.
constexpr UnitPanelParts kCombatPanel{true, true, false, false, true, true, true, true};
constexpr UnitPanelParts kCombatLines{false, true, false, false, true, true, true, true};
constexpr UnitPanelParts kAttacksLeft{false, false, false, false, false, true, false, false};
// The computer's attacker is shown this long before it strikes.
constexpr uint16_t kComputerAttackMilliseconds = 300;

class Combat : public Phase {
public:
    // side indexes scenario.Sides and is the number compared against OccupantSide on the board.
    // room_ keeps its own copy of the context.
    Combat(const PhaseContext& room, int side)
        : Phase(room.scenario.Sides[side], room.state), room_(room), s_(room.scenario), sideNumber_(side) {}

    void Run() {
        // A resumed phase skips the reset, so the saved AttacksLeft and Done values stand.
        if (room_.game.TakeResumedPhase()) {
            Resume();
        } else {
            // Slots run from 1 to PieceCount.
            for (int i = 1; i <= side_.PieceCount; ++i) {
                Piece& p = side_.Pieces[i];
                if (p.Attacks > 0) {
                    p.AttacksLeft = p.Attacks;
                    p.Done = false;
                } else {
                    p.Done = true;  // a piece without attacks takes no part
                }
            }
            room_.state.CurrentPiece = 1;
            panelShown_ = false;
            // NextUnit either moves past a dead first piece or ends the phase when no piece is
            // available.
            if (!side_.Pieces[1].Alive) NextUnit();
            // The panel opens only for a piece that can attack. Otherwise the loop below marks the
            // piece done and moves on.
            if (!Done() && CanAttack(s_, Current(), sideNumber_)) {
                panelShown_ = true;
                ShowUnitPanel(room_.lib, Current(), room_.panelArea, kCombatPanel);
                room_.view.EnsureVisible(Current());
            }
        }
        while (!Done()) {
            if (room_.game.ComputerPlays(sideNumber_)) {
                ComputerPass();
                continue;
            }
            bool canAttackNow = true;
            room_.game.PhaseControls(*this);
            Piece& current = Current();
            // canAttackNow stays true for a dead current piece, so that piece is neither blinked
            // nor passed over here.
            if (current.Alive && !CanAttack(s_, current, sideNumber_)) canAttackNow = false;
            if (current.Alive && !room_.lib.keyboard.KeyPressed() && !room_.state.GameOver)
                room_.game.BlinkCurrentPiece(canAttackNow ? 100 : 50, canAttackNow ? 100 : 0);
            // A piece with no enemy next to it is passed over by itself.
            if (current.Alive && !canAttackNow) {
                current.Done = true;
                NextUnit();
            }
        }
    }

    // A saved phase goes on with its pieces, current piece and view as saved,
    // finishing the pass it was saved in: a current piece with no enemy next to
    // it is passed over.
    void Resume() {
        panelShown_ = false;
        // With no available piece, the resumed phase ends at once.
        if (!AnyAvailable()) {
            EndPhase();
            return;
        }
        Piece& current = Current();
        if (current.Alive && CanAttack(s_, current, sideNumber_)) {
            panelShown_ = true;
            ShowUnitPanel(room_.lib, current, room_.panelArea, kCombatPanel);
        } else if (current.Alive) {
            current.Done = true;
            NextUnit();
        } else {
            NextUnit();
        }
    }

    Piece& Current() { return room_.CurrentPiece(); }
    // The phase ends when nothing is available. Otherwise the current piece advances, and the
    // panel and view follow it only if it can attack. A piece that cannot attack is left for Run's
    // loop to mark done.
    void NextUnit() override {
        if (!AnyAvailable()) {
            EndPhase();
            return;
        }
        AdvanceToNextAvailable();
        if (CanAttack(s_, Current(), sideNumber_)) {
            ShowUnitPanel(room_.lib, Current(), room_.panelArea, panelShown_ ? kCombatLines : kCombatPanel);
            panelShown_ = true;
            room_.view.EnsureVisible(Current());
        }
    }

    // (dx, dy) is an offset from the attacker. Off-board squares, empty or friendly squares, dead
    // attackers and attackers with no attacks left are all ignored.
    void Direction(int dx, int dy) override {
        Piece& a = Current();
        const int x = a.X + dx, y = a.Y + dy;
        if (!a.Alive || !s_.IsOnBoard(x, y) || a.AttacksLeft == 0) return;
        const BoardSquare& target = s_.Board[x][y];
        if (target.OccupantSide == 0 || target.OccupantSide == sideNumber_) return;
        Piece& d = s_.Sides[target.OccupantSide].Pieces[target.OccupantPiece];
        if (d.Alive) ResolveAttack(a, d);
    }

    bool BoardBeforeHelp() const override { return false; }

    // A click on an adjacent live enemy attacks it. A click on an available friendly piece that
    // can attack makes it current, and the previous piece stays not done. Every other click does
    // nothing.
    void BoardClick(int px, int py) override {
        const auto square = room_.view.PointToSquare(px, py);
        if (!square) return;
        const BoardSquare& target = s_.Board[square->X][square->Y];
        if (target.OccupantSide == 0) return;
        Piece& a = Current();
        if (target.OccupantSide != sideNumber_) {
            Piece& d = s_.Sides[target.OccupantSide].Pieces[target.OccupantPiece];
            if (a.Alive && d.Alive && a.AttacksLeft > 0 && IsAdjacent({a.X, a.Y}, *square)) ResolveAttack(a, d);
            return;
        }
        if (!Available(target.OccupantPiece)) return;
        const Piece& chosen = side_.Pieces[target.OccupantPiece];
        if (!CanAttack(s_, chosen, sideNumber_)) return;
        room_.state.CurrentPiece = target.OccupantPiece;
        ShowUnitPanel(room_.lib, Current(), room_.panelArea, kCombatPanel);
        room_.view.EnsureVisible(Current());
    }

private:
    // One pass of the computer's play: the controls a person keeps, then its
    // best attack (the attacker made current, as a click on it does), or the
    // end of the phase when no attack is worth making.
    void ComputerPass() {
        room_.game.ComputerControls(*this);
        // Returns when the controls ended the phase or GiveBackIfAsked handed the side back.
        if (Done() || room_.game.GiveBackIfAsked(sideNumber_)) return;
        const auto attack = ChooseComputerAttack(s_, sideNumber_, room_.computerLevel);
        if (!attack) {
            EndPhase();
            return;
        }
        Piece& a = side_.Pieces[attack->Slot];
        // The attacker is made current and redrawn only when it differs from the current piece or
        // no panel has been shown yet.
        if (room_.state.CurrentPiece != attack->Slot || !panelShown_) {
            room_.state.CurrentPiece = static_cast<uint8_t>(attack->Slot);
            ShowUnitPanel(room_.lib, a, room_.panelArea, panelShown_ ? kCombatLines : kCombatPanel);
            panelShown_ = true;
            room_.view.EnsureVisible(a);
        }
        room_.lib.platform.delay(kComputerAttackMilliseconds);
        // The attack goes in as the direction key towards the target would make it.
        const uint8_t attacksLeft = a.AttacksLeft;
        // The offset is the target minus the attacker, which is one square when the target is
        // adjacent.
        Direction(attack->Target.X - a.X, attack->Target.Y - a.Y);
        // An attack the key would not make ends the computer's phase rather than being chosen again.
        if (!Done() && a.Alive && a.AttacksLeft == attacksLeft) EndPhase();
    }

    // The record starts as NobodyHit. Each draw made by ResolveAttackDraws goes through the
    // lambda, so the log keeps every number drawn in its order.
    void ResolveAttack(Piece& a, Piece& d) {
        Library& lib = room_.lib;
        AttackRecord record{static_cast<uint16_t>(room_.state.CurrentRound), a.Side, a.Type, d.Side, d.Type, {},
                            AttackOutcome::NobodyHit};
        const AttackResult result = ResolveAttackDraws(s_, a, d, [&] {
            record.Draws.push_back(DrawR(lib.random));
            return record.Draws.back();
        });
        switch (result) {
            case AttackResult::DefenderHit:
                PlaySoundEffect(lib.platform, lib.settings, SoundSignal::DefenderHit);
                HitPiece(d, a);
                break;
            case AttackResult::AttackerHit:
                PlaySoundEffect(lib.platform, lib.settings, SoundSignal::AttackerHit);
                HitPiece(a, d);
                break;
            case AttackResult::NobodyHit:
                PlaySoundEffect(lib.platform, lib.settings, SoundSignal::NobodyHit);
                if (lib.settings.InfoMessages)
                    MessageBox(lib, "Failed Attack", d.Name + " survives attack by " + a.Name, DialogKind::Acknowledge);
                break;
        }
        // The outcome is read after HitPiece, so Alive already shows whether the hit killed.
        if (result == AttackResult::DefenderHit)
            record.Outcome = d.Alive ? AttackOutcome::DefenderDamaged : AttackOutcome::DefenderKilled;
        else if (result == AttackResult::AttackerHit)
            record.Outcome = a.Alive ? AttackOutcome::AttackerDamaged : AttackOutcome::AttackerKilled;
        LogAttack(room_.state.AttackLog, std::move(record));
        // The guard keeps the unsigned count from wrapping below zero.
        if (a.AttacksLeft > 0) --a.AttacksLeft;
        // EliminateSide calls EndPhase when a winner exists, so no panel is drawn after the game
        // ends.
        if (Done()) return;  // the game ended with this attack
        ShowUnitPanel(lib, a, room_.panelArea, kAttacksLeft);
        // An attacker that ran out of attacks, or was killed by the defender's hit, is marked done
        // and passed over.
        if (a.AttacksLeft == 0 || !a.Alive) {
            a.Done = true;
            NextUnit();
        }
    }

    // HitPieceRule decides between a kill and damage. A piece that survives is redrawn, with the
    // pointer hidden while drawing.
    void HitPiece(Piece& victim, Piece& hitter) {
        if (HitPieceRule(s_, victim) == HitResult::Killed) {
            KillPiece(victim, hitter);
            return;
        }
        const PointerHidden hidden(room_.lib);
        room_.view.DrawPieceOnBoard(victim);
    }

    // The pointer is hidden only inside the block, so the elimination message that follows is
    // shown with the pointer back.
    void KillPiece(Piece& victim, Piece& killer) {
        Library& lib = room_.lib;
        const bool lastOfSide = KillPieceRule(s_, victim, killer);
        {
            const PointerHidden hidden(lib, room_.PointerOverBoard());
            room_.view.DrawTerrain(victim.X, victim.Y);
            if (lib.settings.InfoMessages)
                MessageBox(lib, "Combat Death",
                           s_.Sides[victim.Side].Name + " " + victim.Name + " killed by " + s_.Sides[killer.Side].Name +
                               " " + killer.Name + " during attack.",
                           DialogKind::Acknowledge);
        }
        if (lastOfSide) EliminateSide(victim.Side, killer.Side);
    }

    // A nonzero winner from EliminateSideRule ends the game with an elimination victory. Otherwise
    // play goes on after a message.
    void EliminateSide(int eliminated, int by) {
        const int winner = EliminateSideRule(s_, eliminated, room_.state.CurrentRound);
        if (winner != 0) {
            room_.state.GameOver = room_.state.EliminationVictory = true;
            room_.state.Winner = static_cast<uint8_t>(winner);
            EndPhase();
            return;
        }
        MessageBox(room_.lib, "A side has been eliminated",
                   s_.Sides[eliminated].Name + " side eliminated by " + s_.Sides[by].Name + " side.",
                   DialogKind::Acknowledge);
    }

    const PhaseContext room_;
    Scenario& s_;
    int sideNumber_;
    bool panelShown_ = false;
};

}  // namespace

// Each call builds a fresh Combat, so panelShown_ always starts false.
void Game::CombatPhase(int side) { Combat(PhaseRoom(), side).Run(); }

}  // namespace tessarok
