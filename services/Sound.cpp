/*
 * Plays tones and the game's numbered sound signals through the platform speaker. PlaySoundEffect
 * maps a signal to a fixed list of frequency and duration pairs and plays them in order through
 * PlayTone. Neither plays anything when the Sound setting is off.
 */
#include "services/Sound.h"

#include <vector>

#include "platform/Platform.h"
#include "services/Settings.h"

namespace tessarok {

void PlayTone(Platform& platform, const Settings& settings, uint16_t hertz, uint16_t milliseconds) {
    if (!settings.Sound) return;
    platform.startTone(hertz);
    // With a key waiting, a 500 ms error tone lasts 125 ms. The check is made once per tone, so
    // each tone of a sequence is judged afresh.
    platform.delay(platform.keyWaiting() ? static_cast<uint16_t>(milliseconds / 4) : milliseconds);
    platform.stopTone();
}

void PlaySoundEffect(Platform& platform, const Settings& settings, SoundSignal signal) {
    if (!settings.Sound) return;
    struct Tone {
        uint16_t hertz, milliseconds;
    };
    std::vector<Tone> tones;
    switch (signal) {
        case SoundSignal::Error: tones = {{5000, 500}}; break;
        case SoundSignal::DefenderHit: tones = {{500, 50}, {800, 50}}; break;
        case SoundSignal::AttackerHit: tones = {{200, 50}, {500, 50}}; break;
        case SoundSignal::NobodyHit: tones = {{500, 50}, {200, 50}}; break;
        case SoundSignal::CombatPhaseBegins: tones = {{1000, 100}}; break;
        case SoundSignal::CombatPhaseEnds: tones = {{4000, 100}}; break;
        case SoundSignal::RoundEnds: tones = {{2000, 100}}; break;
        // The longest signal: three 100 ms tones, 300 ms in all unless waiting keys cut them
        // short.
        case SoundSignal::SaveCompleted: tones = {{500, 100}, {250, 100}, {375, 100}}; break;
        case SoundSignal::VictorySquaresFull: tones = {{1000, 100}}; break;
        case SoundSignal::SideFull: tones = {{1200, 100}}; break;
        case SoundSignal::SquareTaken: tones = {{300, 100}}; break;
        case SoundSignal::CarriedOntoPiece:
        case SoundSignal::NothingToPickUp:
        case SoundSignal::RefusedWhileCarrying: tones = {{1500, 100}}; break;
        case SoundSignal::QuitWhileCarrying:
        case SoundSignal::SwitchWhileCarrying: tones = {{2000, 100}}; break;
        case SoundSignal::PastLastSide: tones = {{400, 100}}; break;
        case SoundSignal::NoVictorySquare: tones = {{1300, 100}}; break;
        // Leaves the list empty, so nothing is played.
        default: break;  // a number without a signal
    }
    for (const Tone& tone : tones) PlayTone(platform, settings, tone.hertz, tone.milliseconds);
}

void PlaySoundEffect(Platform& platform, const Settings& settings, uint8_t effect) {
    // Any byte is accepted; 18 and above reach the default branch and stay silent.
    PlaySoundEffect(platform, settings, static_cast<SoundSignal>(effect));
}

}  // namespace tessarok
