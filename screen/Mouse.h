#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace tessarok {

// The polled view of the pointing device that every program reads directly.
struct MouseState {
    bool MousePresent = false;
    bool PointerShown = false;
    uint8_t Buttons = 0;        // 0 none, 1 left, 2 right, 3 both
    uint16_t PressCount = 0;    // from the latest ReadPress
    uint16_t ReleaseCount = 0;  // from the latest ReadRelease
    uint16_t RawX = 0;          // device units, 0 to 639
    uint16_t RawY = 0;          // device units, 0 to 199
    uint16_t PointerX = 0;      // graphics column, RawX div 2
    uint16_t PointerY = 0;      // graphics row
    uint16_t PressX = 0, PressY = 0;
};

class Mouse {
public:
    explicit Mouse(Platform& platform) : platform_(platform) {}

    void InitMouse();
    void ShowPointer();
    void HidePointer();
    void ReadPointer();
    // button: 1 left, 2 right
    void ReadPress(int button);
    void ReadRelease(int button);

    const MouseState& State() const { return state_; }
    // Forgets the count of the latest ReadPress, so a later look finds no click.
    void ClearPressCount() { state_.PressCount = 0; }

private:
    // Takes the button bits and position of a report; without a device only
    // Buttons changes, to 0.
    bool accept(const PointerReport& report);

    Platform& platform_;
    MouseState state_;
};

}  // namespace tessarok
