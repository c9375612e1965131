// Feeds arbitrary text to the saved game's reader. What it accepts must keep the
// invariants of play, and must be written back to the same bytes after one
// round through the writer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/SavedGame.h"
#include "scenario/Invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    tessarok::SavedGame game;
    try {
        game = tessarok::ReadSavedGame(input);
    } catch (const tessarok::SavedGameError&) {
        return 0;
    }
    if (!tessarok::CheckInvariants(*game.Play).empty()) std::abort();
    const std::string written = tessarok::WriteSavedGame(game.Position, *game.Play);
    const tessarok::SavedGame again = tessarok::ReadSavedGame(written);
    if (tessarok::WriteSavedGame(again.Position, *again.Play) != written) std::abort();
    return 0;
}
