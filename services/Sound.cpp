#include "services/Sound.h"

#include <vector>

#include "platform/Platform.h"
#include "services/Settings.h"

namespace tessarok {

void PlayTone(Platform& platform, const Settings& settings, uint16_t hertz, uint16_t milliseconds) {
    if (!settings.Sound) return;
    platform.startTone(hertz);
    platform.delay(platform.keyWaiting() ? static_cast<uint16_t>(milliseconds / 4) : milliseconds);
    platform.stopTone();
}

void PlaySoundEffect(Platform& platform, const Settings& settings, uint8_t effect) {
    if (!settings.Sound) return;
    struct Tone {
        uint16_t hertz, milliseconds;
    };
    std::vector<Tone> tones;
    switch (effect) {
        case 0: tones = {{5000, 500}}; break;
        case 1: tones = {{500, 50}, {800, 50}}; break;
        case 2: tones = {{200, 50}, {500, 50}}; break;
        case 3: tones = {{500, 50}, {200, 50}}; break;
        case 4: tones = {{1000, 100}}; break;
        case 5: tones = {{4000, 100}}; break;
        case 6: tones = {{2000, 100}}; break;
        case 7: tones = {{500, 100}, {250, 100}, {375, 100}}; break;
        case 8: tones = {{1000, 100}}; break;
        case 9: tones = {{1200, 100}}; break;
        case 10: tones = {{300, 100}}; break;
        case 11: case 12: case 13: tones = {{1500, 100}}; break;
        case 14: case 15: tones = {{2000, 100}}; break;
        case 16: tones = {{400, 100}}; break;
        case 17: tones = {{1300, 100}}; break;
        default: break;
    }
    for (const Tone& tone : tones) PlayTone(platform, settings, tone.hertz, tone.milliseconds);
}

}  // namespace tessarok
