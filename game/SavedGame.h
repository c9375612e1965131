#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ComputerLevel.h"
#include "game/PlayState.h"
#include "platform/FileReading.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioFiles.h"

namespace tessarok {

constexpr const char* SaveFileName = "TESSAROK.SAV";
// The format's number on the file's first line; a file of a higher number is
// refused as written by a newer program.
constexpr int SaveFormatVersion = 2;
// The largest saved game the reader takes, and so the largest the writer writes.
constexpr size_t LargestSavedGame = kLargestReadFile;

// Where a game stands, beyond the scenario's own pieces and sides: enough to go
// on with it exactly, without the scenario's files.
struct SavedPosition {
    std::string InfFileName;
    std::map<std::string, std::string> Files;  // the scenario's three files as read, by name
    uint16_t Round = 1;
    std::vector<int> Order;   // this round's order of the sides
    size_t OrderPosition = 0;  // the place in it (from 0) of the side playing
    PhaseKind Phase = PhaseKind::Movement;
    uint8_t CurrentPiece = 1;
    int ViewX = 1, ViewY = 1;
    uint64_t RandomState = 0;
    std::vector<int> ComputerSides;     // the sides the computer plays, ascending
    // How well it plays them, and any side handed to it later (a game saved by
    // a program of the first format is played at normal).
    ComputerLevel Level = ComputerLevel::Normal;
    std::vector<AttackRecord> Attacks;  // oldest first
};

struct SavedGame {
    SavedPosition Position;
    // The scenario read from the saved files, with the saved state of play on it.
    std::unique_ptr<Scenario> Play;
};

// A saved game that cannot be used; what() is the message for the player.
class SavedGameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's text (CR LF lines): the same state gives the same bytes. A text
// over LargestSavedGame throws SavedGameError, as the reader would refuse it.
std::string WriteSavedGame(const SavedPosition& position, const Scenario& play);

// WriteSavedGame, and then the text read back: whatever the reader would
// refuse throws SavedGameError here, before any file is touched.
std::string WriteLoadableSavedGame(const SavedPosition& position, const Scenario& play);

// Reads and checks a saved game: a text over LargestSavedGame, a wrong first
// line, a newer version, a line out of place or out of range, a scenario that
// does not read, pieces that do not fit the board, or more victory points than
// the game can have scored by its round throw SavedGameError.
SavedGame ReadSavedGame(const std::string& text);

// The folder's files for the scenario reader, keeping a copy of every file read
// so that a saved game can carry them.
class RecordingFiles : public ScenarioFiles {
public:
    std::string Match(const std::string& name) override { return folder_.Match(name); }
    FileContents Read(const std::string& name) override;

    std::map<std::string, std::string> Recorded;

private:
    FolderFiles folder_;
};

}  // namespace tessarok
