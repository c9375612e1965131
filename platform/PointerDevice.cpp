/*
 * Keeps the pointer's position, the buttons held, and a press and a release tally for each of the
 * two main buttons; the platform feeds moves and button changes in, and the program's queries read
 * them back, with the take calls zeroing a tally as they report it.
 */
#include "platform/PointerDevice.h"

namespace tessarok {

void PointerDevice::reset() {
    buttons_ = 0;
    for (auto& r : presses_) r = {};
    for (auto& r : releases_) r = {};
}

void PointerDevice::moveTo(uint16_t x, uint16_t y) {
    x_ = x > 639 ? 639 : x;
    y_ = y > 199 ? 199 : y;
}

void PointerDevice::press(uint8_t bit) {
    buttons_ |= bit;
    if (bit == 1 || bit == 2) {
        Record& r = presses_[IndexOf(bit)];
        // The tally stops at 65535 rather than wrapping to zero; the middle button (4) changes
        // only the held bits and keeps no tally.
        if (r.count < 0xFFFF) ++r.count;
        r.x = x_;
        r.y = y_;
    }
}

void PointerDevice::release(uint8_t bit) {
    buttons_ &= static_cast<uint8_t>(~bit);
    if (bit == 1 || bit == 2) {
        Record& r = releases_[IndexOf(bit)];
        if (r.count < 0xFFFF) ++r.count;
        r.x = x_;
        r.y = y_;
    }
}

PointerReport PointerDevice::state() const { return {buttons_, 0, x_, y_}; }

PointerReport PointerDevice::takePresses(int button) {
    Record& r = presses_[IndexOf(button)];
    PointerReport report{buttons_, r.count, r.x, r.y};
    r.count = 0;
    return report;
}

PointerReport PointerDevice::takeReleases(int button) {
    Record& r = releases_[IndexOf(button)];
    PointerReport report{buttons_, r.count, r.x, r.y};
    r.count = 0;
    return report;
}

}  // namespace tessarok
