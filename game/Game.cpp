/*
 * Runs a program session: the title, then a loop of games, each chosen or resumed, set up, played
 * and followed by the question of playing again. Each round takes the sides in a freshly drawn
 * order, giving each a movement phase, then a combat phase with reinforcement after it; victory
 * squares score once the round is over. A resumed save re-enters that loop at its round, side and
 * phase. PhaseControls and ComputerControls turn presses and keys into PhaseCommand values that
 * RunPhaseCommand carries out on the current Phase. The computer flags record which sides the
 * computer plays and which a person has asked back.
 */
#include "game/Game.h"

#include "game/GameRules.h"
#include "game/Panels.h"
#include "game/SavedGame.h"
#include "platform/Platform.h"
#include "services/ChooseScenario.h"
#include "services/Dialogs.h"
#include "services/ErrorReport.h"
#include "services/Sound.h"
#include "services/TitleScreen.h"

namespace tessarok {

// True when at least one slot from 1 to PieceCount passes Available. A side with no pieces gives
// false.
bool Phase::AnyAvailable() const {
    for (int i = 1; i <= side_.PieceCount; ++i)
        if (Available(i)) return true;
    return false;
}

// Steps forward from the current piece, wrapping from the last slot to 1, until an available one
// is found. At least one piece must be available (see AnyAvailable), or the loop never ends. It
// always moves at least once: with 3 pieces and current 3, it tries 1, then 2, then 3, so the
// current piece comes back only after a full circle.
void Phase::AdvanceToNextAvailable() {
    auto& current = state_.CurrentPiece;
    do current = static_cast<uint8_t>(current >= side_.PieceCount ? 1 : current + 1);
    while (!Available(current));
}

// The view is built on *scenario. The scenario must therefore exist first, and stays the same
// object while games load into it.
Game::Game(Platform& platform, GameOptions gameOptions)
    : lib(platform),
      options(std::move(gameOptions)),
      computerLevel(options.Level),
      scenario(std::make_unique<Scenario>()),
      view(lib, *scenario) {}

Game::~Game() = default;

void Game::RunGame() {
    StartLibrary(lib);
    StartSettingsAndSeed(lib);
    lib.ProgramTitle = "Tessarok";
    lib.platform.setTitle(lib.ProgramTitle);
    state.QuitProgram = state.SameScenario = state.BuffersReady = false;
    QuitButton = CreateButton("Quit", 15, 9, 14, 0, ButtonRow);
    EndButton = CreateButton("End", 15, 9, 14, 38, ButtonRow);
    NextButton = CreateButton("Next", 15, 9, 14, 68, ButtonRow);
    SkipButton = CreateButton("Skip", 15, 9, 14, 0, 171);
    HelpButton = CreateButton("Help", 15, 9, 12, 68, 171);
    // The title screen is skipped only when a resume was asked for and the save loaded. Help opens
    // when the title screen returns true.
    if (!(options.Resume && LoadSavedGameAtStart()) && TitleScreen(lib)) HelpMenu(lib);
    while (!state.QuitProgram) {
        try {
            // A saved game loaded during play throws SavedGameLoaded out of PlayRounds. The catch
            // skips AskPlayAgain and comes round again, where pendingResume_ decides whether the
            // saved game is set up.
            if (pendingResume_) {
                SetUpSavedGame();
            } else {
                // Playing the same scenario again keeps the file. A fresh choice clears
                // scenarioFromSave so the scenario is read from the folder.
                if (!state.SameScenario) {
                    scenarioFile = ChooseScenario(lib);
                    scenarioFromSave = false;
                }
                SetUpGame();
            }
            PlayRounds();
        } catch (const SavedGameLoaded&) {
            continue;  // the game playing is left for the saved one
        }
        AskPlayAgain();
    }
    EndProgram(lib);
}

void Game::SetUpGame() {
    if (!state.BuffersReady) {
        lib.Buffer();  // the board and the scroll buffer live in the scenario and the view
        state.BuffersReady = true;
    }
    HideMouse(lib);
    ShowStandardTextScreen(lib);
    // After a resumed game, the scenario is read again from the files kept in memory with it.
    // Otherwise it is read from the folder, and the files read are recorded for a later replay.
    if (scenarioFromSave) {
        // The same scenario again after a resumed game: from the saved copy.
        MemoryFiles saved;
        saved.Files = scenarioFiles;
        LoadScenario(lib, *scenario, scenarioFile, ReaderProgram::Game, saved);
    } else {
        RecordingFiles folder;
        LoadScenario(lib, *scenario, scenarioFile, ReaderProgram::Game, folder);
        scenarioFiles = std::move(folder.Recorded);
    }
    view.Reset();
    ShowScenarioDescription();
    SetUpGameScreen();
    state.GameOver = false;
    state.CurrentRound = 1;
    state.AttackLog.clear();
    // Computer play is reset for each game. Side numbers above the scenario's side count are
    // ignored, and Plays is indexed by side number.
    computer = {};
    for (const int side : options.ComputerSides)
        if (side <= scenario->SideCount) computer.Plays[static_cast<size_t>(side)] = true;
}

void Game::SetUpGameScreen() {
    lib.graphics.SetGraphicsMode();
    BoardArea = CreateArea(124, 4, 140 + SquarePixels * view.ViewWidth, 20 + SquarePixels * view.ViewHeight);
    PanelArea = CreateArea(0, 0, 140, ButtonRow);
    view.SetBoardArea(BoardArea);
    lib.graphics.FillRect(0, 0, 319, 15, 15);
    lib.fonts.DrawCentredText(lib.ProgramTitle + " - " + scenario->Header.Name, 0, 0);
}

void Game::ShowScenarioDescription() {
    HideMouse(lib);
    ShowStandardTextScreen(lib);
    lib.text.HideCursor();
    const std::string& name = scenario->Header.Name;
    // Centres the name on an 80-column line: a 20-character name starts at column 30.
    lib.text.WriteAt(40 - static_cast<int>(name.size()) / 2, 1, name, 15, 1);
    for (int i = 1; i <= MaxDescriptionLines; ++i) lib.text.WriteAt(1, i + 1, scenario->Header.Description[i], 11, 1);
    ShowContinuePromptText(lib);
    WaitForContinue(lib);
    lib.text.NormalCursor();
}

void Game::PlayRounds() {
    Scenario& s = *scenario;
    view.DrawBoard();
    for (const Button* b : {&QuitButton, &EndButton, &NextButton, &SkipButton, &HelpButton}) DrawButton(lib, *b);
    ShowMouse(lib);
    state.EliminationVictory = state.RoundLimitReached = false;
    // A resumed game goes on in the round, side and phase it was saved in.
    bool resumed = resumedPhase_;
    // A fresh game revives every piece and clears the points. A resumed game keeps what was saved.
    if (!resumed) {
        for (int side = 1; side <= s.SideCount; ++side) {
            for (int i = 1; i <= s.Sides[side].PieceCount; ++i) s.Sides[side].Pieces[i].Alive = true;
            s.Sides[side].VictoryPoints = 0;
        }
    }
    while (!state.GameOver) {
        bool leftEarly = false;
        // The order is drawn each round, except in the round a game resumes in, which keeps its
        // saved order and position.
        if (!resumed) {
            state.RoundOrder = RoundOrder(s.SideCount, lib.random);
            state.OrderPosition = 0;
        }
        for (; state.OrderPosition < state.RoundOrder.size(); ++state.OrderPosition) {
            const int side = state.RoundOrder[state.OrderPosition];
            // An eliminated side keeps its place in the order but gets no phases.
            if (s.Sides[side].Eliminated) continue;
            state.CurrentSide = static_cast<uint8_t>(side);
            const std::string round = std::to_string(state.CurrentRound);
            // Only the first side played after a resume can skip its movement phase, and only when
            // saved in combat. Clearing resumed gives every later side both phases.
            const bool combatOnly = resumed && state.Phase == PhaseKind::Combat;
            resumed = false;
            if (!combatOnly) {
                state.Phase = PhaseKind::Movement;
                ShowPhaseStatus(s.Sides[side].Name + " Movement Phase, Round " + round, side);
                MovementPhase(side);
                // Leaving mid-round skips the round-end sound and the round-limit test. Victory
                // squares are still scored and the round counter still advances.
                if (state.GameOver) {
                    leftEarly = true;
                    break;
                }
            }
            state.Phase = PhaseKind::Combat;
            ShowPhaseStatus(s.Sides[side].Name + " Combat Phase, Round " + round, side);
            PlaySoundEffect(lib.platform, lib.settings, SoundSignal::CombatPhaseBegins);
            CombatPhase(side);
            PlaySoundEffect(lib.platform, lib.settings, SoundSignal::CombatPhaseEnds);
            ReinforceFromVictorySquares(side);
            if (state.GameOver) {
                leftEarly = true;
                break;
            }
        }
        if (!leftEarly) {
            PlaySoundEffect(lib.platform, lib.settings, SoundSignal::RoundEnds);
            // A game without a limit ends by rounds too when the round counter
            // has come to its last round.
            const int lastRound = s.Header.RoundLimit != 0 ? s.Header.RoundLimit : LastRound;
            if (state.CurrentRound >= lastRound) state.GameOver = state.RoundLimitReached = true;
        }
        // Scored after the limit test, so the last round's victory squares still count toward the
        // totals shown.
        ScoreVictorySquares();
        ++state.CurrentRound;
    }
    HideMouse(lib);
    if (state.EliminationVictory) AnnounceEliminationVictory();
    if (state.RoundLimitReached) AnnounceRoundLimit();
    ShowVictoryPointTotals();
}

void Game::ShowPhaseStatus(const std::string& text, int side) {
    const PointerHidden hidden(lib);
    lib.graphics.FillRect(0, 184, 319, 199, 15);
    lib.fonts.DrawText(text, static_cast<uint8_t>(side), 0, 184);
}

void Game::PhaseControls(Phase& phase) {
    // Every button is tested against the one press counted here, even when an
    // action in between (a dialog) counts presses of its own.
    CountPresses(lib, 1);
    const bool left = lib.settings.Mouse && lib.mouse.State().PressCount != 0;
    const int x = lib.mouse.State().PressX, y = lib.mouse.State().PressY;
    auto on = [&](const Button& b) { return left && InsideButton(b, x, y); };
    if (on(QuitButton)) RunPhaseCommand(phase, PhaseCommand::Quit);
    if (on(NextButton)) RunPhaseCommand(phase, PhaseCommand::NextPiece);
    if (on(SkipButton)) RunPhaseCommand(phase, PhaseCommand::SkipPiece);
    if (on(EndButton)) RunPhaseCommand(phase, PhaseCommand::EndPhase);
    // The board click is tested before or after Help as the phase asks, so a phase can order a
    // board click against the dialog Help opens.
    if (phase.BoardBeforeHelp() && on(BoardArea)) phase.BoardClick(x, y);
    if (on(HelpButton)) RunPhaseCommand(phase, PhaseCommand::Help);
    if (!phase.BoardBeforeHelp() && on(BoardArea)) phase.BoardClick(x, y);

    CountPresses(lib, 2);
    // A separate press count, taken with 2, recentres the view when it falls on the board.
    if (ButtonPressed(lib, BoardArea)) view.CentreOnClick(lib.mouse.State().PressX, lib.mouse.State().PressY);

    if (!lib.keyboard.KeyPressed()) return;
    const Keystroke key = lib.keyboard.ReadKeyCode();
    // Direction keys are tried first. A key that is neither a direction nor a command is read and
    // dropped.
    if (const std::optional<KeyDirection> d = DirectionOfKey(key)) phase.Direction(d->dx, d->dy);
    else if (const std::optional<PhaseCommand> command = PhaseCommandOfKey(key)) RunPhaseCommand(phase, *command);
}

// Extended keys map by scan code and plain keys by character. Only the lower-case letters are
// commands.
std::optional<PhaseCommand> PhaseCommandOfKey(const Keystroke& key) {
    if (key.extended) {
        switch (key.character) {
            case ScanAltS: return PhaseCommand::ToggleSound;
            case ScanAltX: return PhaseCommand::Quit;
            case ScanAltM: return PhaseCommand::ToggleMessages;
            case ScanAltC: return PhaseCommand::HandToComputer;
            case ScanF1: return PhaseCommand::Help;
            case ScanF2: return PhaseCommand::PiecesAndTerrain;
            case ScanF3: return PhaseCommand::StateOfPlay;
            case ScanF5: return PhaseCommand::SaveGame;
            case ScanF9: return PhaseCommand::LoadGame;
            default: return std::nullopt;
        }
    }
    switch (key.character) {
        case CharTab: return PhaseCommand::NextPiece;
        case CharEscape: return PhaseCommand::EndPhase;
        case CharSpace: return PhaseCommand::SkipPiece;
        case 'c': return PhaseCommand::CentreOnPiece;
        case 'i': return PhaseCommand::ViewUp;
        case 'j': return PhaseCommand::ViewLeft;
        case 'k': return PhaseCommand::ViewDown;
        case 'l': return PhaseCommand::ViewRight;
        default: return std::nullopt;
    }
}

void Game::RunPhaseCommand(Phase& phase, PhaseCommand command) {
    switch (command) {
        case PhaseCommand::Quit: ConfirmExitScenario(phase); break;
        case PhaseCommand::NextPiece: phase.NextControl(); break;
        case PhaseCommand::SkipPiece: phase.SkipUnit(); break;
        case PhaseCommand::EndPhase: phase.EndPhase(); break;
        case PhaseCommand::Help: OpenHelp(lib, HelpMenu); break;
        case PhaseCommand::PiecesAndTerrain: PiecesAndTerrainScreen(lib, *scenario); break;
        case PhaseCommand::StateOfPlay: StateOfPlayScreen(); break;
        case PhaseCommand::SaveGame: SaveGame(); break;
        case PhaseCommand::LoadGame: AskLoadSavedGame(); break;
        case PhaseCommand::ToggleSound: ToggleSound(lib); break;
        case PhaseCommand::ToggleMessages: ToggleInfoMessages(lib); break;
        case PhaseCommand::HandToComputer: HandToComputer(state.CurrentSide); break;
        case PhaseCommand::CentreOnPiece: view.CentreOnPiece(CurrentPieceRef()); break;
        case PhaseCommand::ViewUp: view.MoveView(0, -1); break;
        case PhaseCommand::ViewLeft: view.MoveView(-1, 0); break;
        case PhaseCommand::ViewDown: view.MoveView(0, 1); break;
        case PhaseCommand::ViewRight: view.MoveView(1, 0); break;
    }
}

// Only the Quit button and a few viewing keys reach a side the computer plays. Alt+C here asks for
// the side back rather than handing it over.
void Game::ComputerControls(Phase& phase) {
    CountPresses(lib, 1);
    if (ButtonPressed(lib, QuitButton)) RunPhaseCommand(phase, PhaseCommand::Quit);
    CountPresses(lib, 2);
    if (!lib.keyboard.KeyPressed()) return;
    const std::optional<PhaseCommand> command = PhaseCommandOfKey(lib.keyboard.ReadKeyCode());
    if (!command) return;
    switch (*command) {
        // Only a request: GiveBackIfAsked acts on it at its own time.
        case PhaseCommand::HandToComputer: computer.HandBack[state.CurrentSide] = true; break;
        case PhaseCommand::Quit:
        case PhaseCommand::ToggleSound:
        case PhaseCommand::ToggleMessages:
        case PhaseCommand::Help:
        case PhaseCommand::PiecesAndTerrain:
        case PhaseCommand::StateOfPlay: RunPhaseCommand(phase, *command); break;
        default: break;  // not the person's turn
    }
}

// Clears both flags, so one request gives the side back once and no later call repeats it.
bool Game::GiveBackIfAsked(int side) {
    const auto at = static_cast<size_t>(side);
    if (!computer.HandBack[at]) return false;
    computer.HandBack[at] = computer.Plays[at] = false;
    MessageBox(lib, "Computer Player", "You now play " + scenario->Sides[side].Name + ".", DialogKind::Acknowledge);
    return true;
}

// Clears any pending hand-back, so an earlier request cannot undo this handover.
void Game::HandToComputer(int side) {
    computer.Plays[static_cast<size_t>(side)] = true;
    computer.HandBack[static_cast<size_t>(side)] = false;
    MessageBox(lib, "Computer Player", "The computer now plays " + scenario->Sides[side].Name + ".",
               DialogKind::Acknowledge);
}

void Game::ConfirmExitScenario(Phase& phase) {
    if (MessageBox(lib, "Exit Scenario Confirmation", "Exit \"" + scenario->Header.Name + "\" ?",
                   DialogKind::Question)) {
        // The phase is ended first and GameOver set after, so PlayRounds leaves the game once the
        // phase returns.
        phase.EndPhase();
        state.GameOver = true;
    }
}

void Game::AskPlayAgain() {
    // Declining ends the program. The same-scenario question is asked only when another game
    // follows.
    if (!MessageBox(lib, "Continue Confirmation", "Play " + lib.ProgramTitle + " again?", DialogKind::Question)) {
        state.QuitProgram = true;
        return;
    }
    state.QuitProgram = false;
    state.SameScenario = MessageBox(lib, "Same Scenario Confirmation",
                                    "Play the scenario \"" + scenario->Header.Name + "\" again?", DialogKind::Question);
}

void Game::BlinkCurrentPiece(uint16_t firstWait, uint16_t secondWait) {
    const Piece& piece = CurrentPieceRef();
    const Button area = view.MakePieceArea(piece);
    {
        // The pointer is hidden only while it lies over the piece, and only for each redraw.
        const PointerHidden hidden(lib, MouseOverButton(lib, area));
        // Drawing the terrain alone hides the piece for firstWait; redrawing the piece ends the
        // blink.
        view.DrawTerrain(piece.X, piece.Y);
    }
    lib.platform.delay(firstWait);
    {
        const PointerHidden hidden(lib, MouseOverButton(lib, area));
        view.DrawPieceOnBoard(piece);
    }
    if (secondWait != 0) lib.platform.delay(secondWait);
}

void RunGame(Platform& platform) { RunGame(platform, GameOptions{}); }

void RunGame(Platform& platform, const GameOptions& options) {
    auto game = std::make_unique<Game>(platform, options);
    game->RunGame();
}

}  // namespace tessarok
