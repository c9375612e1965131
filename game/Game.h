#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/BoardView.h"
#include "game/GameOptions.h"
#include "game/PlayState.h"
#include "scenario/Scenario.h"
#include "services/Buttons.h"
#include "services/Library.h"

namespace tessarok {

class Platform;

// The game-wide state the phases share.
struct GameState {
    bool QuitProgram = false;
    bool SameScenario = false;
    bool GameOver = false;
    bool RoundLimitReached = false;
    bool EliminationVictory = false;
    uint8_t Winner = 0;
    // Wider than the rounds a game plays (at most LastRound), so that it can
    // stand one past the last round when the game is over.
    int CurrentRound = 1;
    uint8_t CurrentSide = 0;
    uint8_t CurrentPiece = 0;
    bool BuffersReady = false;
    // Where the round stands, for the state of play and a saved game: this
    // round's order of the sides, the place in it (from 0) of the side playing,
    // and its phase; and the attacks so far, oldest first.
    std::vector<int> RoundOrder;
    size_t OrderPosition = 0;
    PhaseKind Phase = PhaseKind::Movement;
    std::vector<AttackRecord> AttackLog;
};

struct SavedGame;

// What a key or a button asks of the phase controls (the direction keys go to
// the phase's own Direction). PhaseCommandOfKey is the key table.
enum class PhaseCommand {
    Quit,              // Alt-X, the Quit button
    NextPiece,         // Tab, the Next button
    SkipPiece,         // Space, the Skip button
    EndPhase,          // Esc, the End button
    Help,              // F1, the Help button
    PiecesAndTerrain,  // F2
    StateOfPlay,       // F3
    SaveGame,          // F5
    LoadGame,          // F9
    ToggleSound,       // Alt-S
    ToggleMessages,    // Alt-M
    HandToComputer,    // Alt-C
    CentreOnPiece,     // c
    ViewUp,            // i
    ViewLeft,          // j
    ViewDown,          // k
    ViewRight,         // l
};
std::optional<PhaseCommand> PhaseCommandOfKey(const Keystroke& key);

// The sides the computer plays. Alt-C hands the side whose phase runs to the
// computer; pressed while the computer plays, it gives the side back at the
// next piece.
struct ComputerSeats {
    std::array<bool, MaxSides + 1> Plays{};
    std::array<bool, MaxSides + 1> HandBack{};  // asked for, not yet done
};

// A side's movement or combat phase: the pieces it works through, and what it
// does with the shared controls.
class Phase {
public:
    Phase(Side& side, GameState& state) : side_(side), state_(state) {}
    virtual ~Phase() = default;

    // The phase's own choice of the next piece; ends the phase when none is left.
    virtual void NextUnit() = 0;
    // Tab, the Next button: the next available piece, when there is one (with
    // none, nothing happens; the phase goes on).
    void NextControl() {
        if (AnyAvailable()) NextUnit();
    }
    // Space, the Skip button.
    void SkipUnit() {
        side_.Pieces[state_.CurrentPiece].Done = true;
        NextUnit();
    }
    // Esc, the End button; also the phase's own end, and leaving the scenario.
    void EndPhase() { done_ = true; }
    bool Done() const { return done_; }
    virtual void Direction(int dx, int dy) = 0;
    virtual void BoardClick(int px, int py) = 0;
    // The movement phase tests a click on the board before the Help button.
    virtual bool BoardBeforeHelp() const = 0;

protected:
    bool Available(int slot) const { return side_.Pieces[slot].Alive && !side_.Pieces[slot].Done; }
    bool AnyAvailable() const;
    // CurrentPiece goes on to the next available slot after it, round from the
    // last to the first; it may come back to itself. There must be one.
    void AdvanceToNextAvailable();

    Side& side_;
    GameState& state_;

private:
    bool done_ = false;
};

// What a phase may ask of the game: its controls, and who plays.
class PhaseHost {
public:
    // The mouse, then the keyboard, in their fixed order.
    virtual void PhaseControls(Phase& phase) = 0;
    // While the computer plays the side.
    virtual void ComputerControls(Phase& phase) = 0;
    virtual bool ComputerPlays(int side) const = 0;
    // At the start of a piece: true when the side has just been given back.
    virtual bool GiveBackIfAsked(int side) = 0;
    // True once, for the phase that continues a resumed game.
    virtual bool TakeResumedPhase() = 0;
    // Blinks the current piece once: gone for the first wait, back for the second.
    virtual void BlinkCurrentPiece(uint16_t firstWait, uint16_t secondWait) = 0;

protected:
    ~PhaseHost() = default;
};

// The room a phase works in: the library, the scenario, the state of play,
// the board's view, the unit panel's area, the computer's level and the game's
// controls; nothing else of the game.
struct PhaseContext {
    Library& lib;
    Scenario& scenario;
    GameState& state;
    BoardView& view;
    const Button& panelArea;
    const Button& boardArea;
    ComputerLevel computerLevel;
    PhaseHost& game;

    Piece& CurrentPiece() const { return scenario.Sides[state.CurrentSide].Pieces[state.CurrentPiece]; }
    bool PointerOverBoard() const { return MouseOverButton(lib, boardArea); }
    void HidePointerOverBoard() const {
        if (PointerOverBoard()) HideMouse(lib);
    }
};

// The game program: its library, its one scenario and the state of play.
class Game final : private PhaseHost {
public:
    explicit Game(Platform& platform, GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The program's main line; ends by throwing ProgramExit.
    [[noreturn]] void RunGame();

    bool ComputerPlays(int side) const override { return computer.Plays[static_cast<size_t>(side)]; }

    // --- What tests and the random run look at.
    const Scenario& PlayedScenario() const { return *scenario; }
    const GameState& State() const { return state; }
    const BoardView& View() const { return view; }
    const Settings& CurrentSettings() const { return lib.settings; }
    ComputerLevel ComputerLevelInPlay() const { return computerLevel; }
    // How many saved games this run has gone on with.
    int SavedGamesResumed() const { return savedGamesResumed; }

private:
    // --- The course of a game, and the controls the phases reach through PhaseHost.
    void SetUpGame();
    // The graphics screen of a game: the click areas and the title bar.
    void SetUpGameScreen();
    void ShowScenarioDescription();
    void PlayRounds();
    void ShowPhaseStatus(const std::string& text, int side);
    // The mouse, then the keyboard, in their fixed order.
    void PhaseControls(Phase& phase) override;
    // While the computer plays the side: Alt-C (the side back at the next
    // piece), leaving (Alt-X, the Quit button), Alt-S, Alt-M, F1, F2 and F3 still
    // work; other keys and clicks are dropped, as they are not the person's turn.
    void ComputerControls(Phase& phase) override;
    // The one place a phase command is carried out, from a key or a button.
    void RunPhaseCommand(Phase& phase, PhaseCommand command);
    // At the start of a piece: true when the side has just been given back.
    bool GiveBackIfAsked(int side) override;
    void HandToComputer(int side);
    // Asks, and on yes ends the phase and the game.
    void ConfirmExitScenario(Phase& phase);
    void AskPlayAgain();
    // Blinks the current piece once: gone for the first wait, back for the second.
    void BlinkCurrentPiece(uint16_t firstWait, uint16_t secondWait) override;

    void MovementPhase(int side);
    void CombatPhase(int side);
    void ReinforceFromVictorySquares(int side);
    void ScoreVictorySquares();
    void AnnounceEliminationVictory();
    void AnnounceRoundLimit();
    void ShowVictoryPointTotals();

    // The room the phases work in.
    PhaseContext PhaseRoom() { return {lib, *scenario, state, view, PanelArea, BoardArea, computerLevel, *this}; }
    Piece& CurrentPieceRef() { return scenario->Sides[state.CurrentSide].Pieces[state.CurrentPiece]; }

    // --- The state of play, saving and resuming (keys the phases leave free).
    // F3: the state-of-play screen, left by any key or click.
    void StateOfPlayScreen();
    // F5: writes TESSAROK.SAV and says so.
    void SaveGame();
    // F9: asks, reads TESSAROK.SAV and, when it is sound, ends the game playing
    // for the saved one (throws to RunGame); otherwise says why and play goes on.
    void AskLoadSavedGame();
    // Reads TESSAROK.SAV for a start with --resume; a failure is reported and
    // the program starts as usual. True when a game waits to be resumed.
    bool LoadSavedGameAtStart();
    // The phase that starts next continues the saved one: it keeps its pieces'
    // points, attacks and current piece as saved. True once, for that phase.
    bool TakeResumedPhase() override;

    Library lib;
    GameOptions options;
    // How well the computer plays: the command line's level, or a resumed
    // game's when the command line names none.
    ComputerLevel computerLevel;
    std::unique_ptr<Scenario> scenario;
    GameState state;
    ComputerSeats computer;
    BoardView view;
    std::string scenarioFile;
    // The scenario's files as the game read them, which a saved game carries;
    // a resumed game's come from its file and serve a replay of the same scenario.
    std::map<std::string, std::string> scenarioFiles;
    bool scenarioFromSave = false;
    // How many saved games this run has gone on with (a loaded game may hold
    // fewer points than the one it replaced).
    int savedGamesResumed = 0;
    Button QuitButton, EndButton, NextButton, SkipButton, HelpButton;
    Button BoardArea, PanelArea;

    // Reads TESSAROK.SAV; nothing, after a message box saying why, when it cannot be used.
    std::unique_ptr<SavedGame> ReadSaveFile();
    // Sets the game up from the saved one: the scenario, the state of play, the screen.
    void SetUpSavedGame();

    std::unique_ptr<SavedGame> pendingResume_;
    bool resumedPhase_ = false;
};

// Thrown from a phase when a saved game is loaded: RunGame leaves the game
// playing and goes on with the saved one.
struct SavedGameLoaded {};

// The entry point for the window and the headless runner; without options the
// game is played by people only.
void RunGame(Platform& platform);
void RunGame(Platform& platform, const GameOptions& options);

}  // namespace tessarok
