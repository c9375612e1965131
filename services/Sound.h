#pragma once

#include <cstdint>

namespace tessarok {

class Platform;
struct Settings;

// Sounds the speaker for the duration, only when Sound is on. With a key already
// waiting the tone is cut to a quarter, so that a typist is not held up.
void PlayTone(Platform& platform, const Settings& settings, uint16_t hertz, uint16_t milliseconds);

// The sound signals by their effect numbers. Several numbers share a sound:
// each names the occasion, so that the occasions can be told apart in code.
enum class SoundSignal : uint8_t {
    Error = 0,
    DefenderHit = 1,
    AttackerHit = 2,  // the defender struck back
    NobodyHit = 3,
    CombatPhaseBegins = 4,
    CombatPhaseEnds = 5,
    RoundEnds = 6,
    SaveCompleted = 7,
    VictorySquaresFull = 8,
    SideFull = 9,
    SquareTaken = 10,           // the piece pen steps onto a piece
    CarriedOntoPiece = 11,      // Tab: the carried piece cannot be put down on another
    NothingToPickUp = 12,       // Tab on an empty square
    RefusedWhileCarrying = 13,  // Tab with the pen down, a change to the carried piece's slot
    QuitWhileCarrying = 14,
    SwitchWhileCarrying = 15,
    PastLastSide = 16,     // a piece's side stepped past the first or last
    NoVictorySquare = 17,  // a value to edit where there is no victory square
};

// Plays a signal, only when Sound is on.
void PlaySoundEffect(Platform& platform, const Settings& settings, SoundSignal signal);
// The same by effect number; numbers without a signal are silent.
void PlaySoundEffect(Platform& platform, const Settings& settings, uint8_t effect);

}  // namespace tessarok
