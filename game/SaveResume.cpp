/*
 * Saves the game in play to the save file and brings a saved game back. SaveGame gathers the
 * round, order, phase, view, random state, computer sides and attack log into a SavedPosition,
 * makes text the reader accepts, and replaces the file atomically. ReadSaveFile parses the file
 * and reports any problem in a message box. AskLoadSavedGame and LoadSavedGameAtStart keep the
 * parsed game in pendingResume_. SetUpSavedGame then installs it into the scenario, view and state
 * and sets resumedPhase_. TakeResumedPhase hands that flag out once, so the next phase goes on as
 * saved.
 */
#include "game/Game.h"
#include "game/SavedGame.h"
#include "platform/AtomicFile.h"
#include "platform/FileReading.h"
#include "scenario/FileNames.h"
#include "services/Dialogs.h"

namespace tessarok {
namespace {
constexpr const char* kNotLoadedTitle = "Saved Game Not Loaded";
constexpr const char* kNotSavedTitle = "Game Not Saved";
}  // namespace

void Game::SaveGame() {
    if (state.GameOver) return;  // nothing is left to go on with
    SavedPosition p;
    p.InfFileName = scenarioFile;
    p.Files = scenarioFiles;
    p.Round = static_cast<uint16_t>(state.CurrentRound);  // a game in play is at most in its LastRound
    p.Order = state.RoundOrder;
    p.OrderPosition = state.OrderPosition;
    p.Phase = state.Phase;
    p.CurrentPiece = state.CurrentPiece;
    p.ViewX = view.ViewX;
    p.ViewY = view.ViewY;
    // With the generator's state saved and restored in SetUpSavedGame, the draws after a resume go
    // on with the same sequence.
    p.RandomState = lib.random.State();
    for (int side = 1; side <= scenario->SideCount; ++side)
        if (ComputerPlays(side)) p.ComputerSides.push_back(side);
    p.Level = computerLevel;
    p.Attacks = state.AttackLog;
    // A game the reader would refuse is not written: the saved game before it
    // stays as it was.
    std::string text;
    try {
        // The text is parsed again before anything touches the disk. A refusal is reported here
        // and the old file stays.
        text = WriteLoadableSavedGame(p, *scenario);
    } catch (const SavedGameError& error) {
        MessageBox(lib, kNotSavedTitle, std::string(error.what()) + " " + SaveFileName + " is left as it was.",
                   DialogKind::Acknowledge);
        return;
    }
    // An empty result means the file was written; any other text is the reason it was not.
    const std::string failure = WriteFileAtomically(MatchFileName(SaveFileName), text);
    if (failure.empty())
        MessageBox(lib, "Saved Game", "Game saved.", DialogKind::Acknowledge);
    else
        MessageBox(lib, kNotSavedTitle, std::string(SaveFileName) + " could not be written: " + failure,
                   DialogKind::Acknowledge);
}

std::unique_ptr<SavedGame> Game::ReadSaveFile() {
    // Reading stops at LargestSavedGame, the same bound the writer keeps. A missing file gets its
    // own message, apart from other read problems.
    FileContents file = ReadRegularFile(MatchFileName(SaveFileName), LargestSavedGame);
    std::string problem;
    if (file.Read) {
        try {
            return std::make_unique<SavedGame>(ReadSavedGame(file.Bytes));
        } catch (const SavedGameError& error) {
            problem = error.what();
        }
    } else {
        problem = file.NotOpened ? "There is no saved game: " + std::string(SaveFileName) + " is not in this folder."
                                 : std::string(SaveFileName) + " " + file.Problem + ".";
    }
    MessageBox(lib, kNotLoadedTitle, problem, DialogKind::Acknowledge);
    return nullptr;
}

void Game::AskLoadSavedGame() {
    if (!MessageBox(lib, "Load Confirmation", "Load the saved game?", DialogKind::Question)) return;
    pendingResume_ = ReadSaveFile();
    // The exception leaves whatever is playing; the parsed game waits in pendingResume_ until
    // SetUpSavedGame takes it.
    if (pendingResume_) throw SavedGameLoaded{};
}

bool Game::LoadSavedGameAtStart() {
    lib.graphics.SetGraphicsMode();  // for the message box of a file that cannot be used
    pendingResume_ = ReadSaveFile();
    return pendingResume_ != nullptr;
}

bool Game::TakeResumedPhase() {
    // This is a one-shot flag: only the first phase run after a resume sees true, and later phases
    // start fresh.
    const bool resumed = resumedPhase_;
    resumedPhase_ = false;
    return resumed;
}

void Game::SetUpSavedGame() {
    // This takes ownership and leaves pendingResume_ empty. It must be called only after a load
    // returned a game, since saved is dereferenced at once.
    std::unique_ptr<SavedGame> saved = std::move(pendingResume_);
    const SavedPosition& p = saved->Position;
    if (!state.BuffersReady) {
        lib.Buffer();
        state.BuffersReady = true;
    }
    HideMouse(lib);
    *scenario = std::move(*saved->Play);
    scenarioFile = p.InfFileName;
    scenarioFiles = p.Files;
    scenarioFromSave = true;
    view.ResetAt(p.ViewX, p.ViewY);
    SetUpGameScreen();
    state.GameOver = false;
    state.CurrentRound = p.Round;
    state.RoundOrder = p.Order;
    state.OrderPosition = p.OrderPosition;
    state.Phase = p.Phase;
    // The reader has already checked that OrderPosition lies inside the order, so this index is in
    // range.
    state.CurrentSide = static_cast<uint8_t>(p.Order[p.OrderPosition]);
    state.CurrentPiece = p.CurrentPiece;
    state.AttackLog = p.Attacks;
    lib.random.SetState(p.RandomState);
    // The saved game's computer sides, and those the command line asks for; its
    // level unless the command line names one.
    if (!options.LevelGiven) computerLevel = p.Level;
    // Computer sides start empty. Sides named on the command line beyond this scenario's SideCount
    // are dropped.
    computer = {};
    for (const int side : p.ComputerSides) computer.Plays[static_cast<size_t>(side)] = true;
    for (const int side : options.ComputerSides)
        if (side <= scenario->SideCount) computer.Plays[static_cast<size_t>(side)] = true;
    // The next phase's Run sees this flag through TakeResumedPhase and keeps the saved pieces and
    // current piece.
    resumedPhase_ = true;
    ++savedGamesResumed;
}

}  // namespace tessarok
