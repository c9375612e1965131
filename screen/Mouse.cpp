/*
 * Keeps a polled copy of the pointing device's state, filled from platform reports. Each Read
 * method queries the platform and passes the report through accept, which updates the buttons and
 * the position. ReadPress and ReadRelease then add their counts, and ReadPress also records where
 * the press was.
 */
#include "screen/Mouse.h"

namespace tessarok {

void Mouse::InitMouse() {
    state_.MousePresent = platform_.resetPointer();
    state_.PointerShown = false;
}

void Mouse::ShowPointer() {
    if (state_.PointerShown) return;
    platform_.setPointerVisible(true);
    state_.PointerShown = true;
}

void Mouse::HidePointer() {
    if (!state_.PointerShown) return;
    platform_.setPointerVisible(false);
    state_.PointerShown = false;
}

bool Mouse::accept(const PointerReport& report) {
    if (!state_.MousePresent) {
        state_.Buttons = 0;
        return false;
    }
    // A middle button, alone or with others, leaves the state as it was.
    if (report.buttons <= 3) state_.Buttons = report.buttons;
    state_.RawX = report.x;
    state_.RawY = report.y;
    // Device units are halved into graphics columns, so raw x 639 becomes column 319; rows need no
    // scaling.
    state_.PointerX = static_cast<uint16_t>(report.x / 2);
    state_.PointerY = report.y;
    return true;
}

void Mouse::ReadPointer() { accept(platform_.queryPointer()); }

void Mouse::ReadPress(int button) {
    const PointerReport report = platform_.queryPresses(button);
    if (!accept(report)) return;
    state_.PressCount = report.count;
    state_.PressX = state_.PointerX;
    state_.PressY = state_.PointerY;
}

void Mouse::ReadRelease(int button) {
    const PointerReport report = platform_.queryReleases(button);
    if (!accept(report)) return;
    state_.ReleaseCount = report.count;
}

}  // namespace tessarok
