#pragma once

#include <cstdint>

namespace tessarok {

class Platform;
struct Settings;

// Sounds the speaker for the duration, only when Sound is on. With a key already
// waiting the tone is cut to a quarter, so that a typist is not held up.
void PlayTone(Platform& platform, const Settings& settings, uint16_t hertz, uint16_t milliseconds);

// The numbered sound signals; effect 0 is the error signal. Unknown numbers are silent.
void PlaySoundEffect(Platform& platform, const Settings& settings, uint8_t effect);

constexpr uint8_t kErrorSignal = 0;

}  // namespace tessarok
