#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace tessarok {

// The state a two-button pointing device keeps by itself while the program is
// busy: position, buttons held, and per button the presses and releases since
// the program last asked, with the position of the last one.
class PointerDevice {
public:
    void reset();
    void moveTo(uint16_t x, uint16_t y);
    // bit: 1 left, 2 right, 4 middle.
    void press(uint8_t bit);
    void release(uint8_t bit);

    PointerReport state() const;
    PointerReport takePresses(int button);
    PointerReport takeReleases(int button);

    uint16_t x() const { return x_; }
    uint16_t y() const { return y_; }
    uint8_t buttons() const { return buttons_; }

private:
    struct Record {
        uint16_t count = 0;
        uint16_t x = 0, y = 0;
    };
    static int IndexOf(int button) { return button == 2 ? 1 : 0; }

    uint16_t x_ = 0, y_ = 0;
    uint8_t buttons_ = 0;
    Record presses_[2];
    Record releases_[2];
};

}  // namespace tessarok
