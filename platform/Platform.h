#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

namespace tessarok {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

// The graphics framebuffer: 320 by 200 palette indices, row after row.
using GraphicsScreen = std::array<uint8_t, kScreenWidth * kScreenHeight>;

struct TextCell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;
    bool operator==(const TextCell&) const = default;
};
// The text display's character memory: 25 rows of 80 cells, row after row.
using TextCells = std::array<TextCell, kTextColumns * kTextRows>;

enum class DisplayMode { Text, Graphics };

// Video mode numbers as the video services report them.
constexpr uint8_t kVideoModeColourText = 3;
constexpr uint8_t kVideoModeMonochromeText = 7;
constexpr uint8_t kVideoModeGraphics = 0x13;

// A cursor start line with this bit set hides the cursor.
constexpr uint8_t kCursorHideBit = 0x20;

// What the pointing device answers to a query. Positions are device units:
// x 0 to 639, y 0 to 199. Buttons: bit 1 left, 2 right, 4 middle.
struct PointerReport {
    uint8_t buttons = 0;
    uint16_t count = 0;  // presses or releases since the previous such query
    uint16_t x = 0;
    uint16_t y = 0;
};

struct TimeOfDay {
    uint8_t hour = 12, minute = 0, second = 0, hundredths = 0;
};

// The machine the programs run on: the two displays, keyboard, pointing device,
// speaker and clock. The display memory lives here, in ordinary memory; each
// implementation makes it visible in its own way. Everything else is virtual.
class Platform {
public:
    virtual ~Platform() = default;

    // --- Displays. Each switch clears the display switched to.
    void setGraphicsMode();
    void setTextMode();
    DisplayMode displayMode() const { return mode_; }
    // The video mode as the video services report it (3, 7 or 0x13).
    virtual uint8_t videoMode() const;

    // Writing to the graphics display: the whole of it, or one row. Each marks
    // the rows it may change, so that a window compares only those with what it
    // shows (comparing all of it at every picture was most of what Pelliton's
    // flicker cost). Read through the const overload, which marks nothing.
    GraphicsScreen& screen() {
        drawnRows_.set();
        return screen_;
    }
    uint8_t* screenRow(int y) {
        drawnRows_.set(static_cast<size_t>(y));
        return screen_.data() + static_cast<size_t>(y) * kScreenWidth;
    }
    const GraphicsScreen& screen() const { return screen_; }
    // The rows marked since the previous call, which clears the marks.
    std::bitset<kScreenHeight> takeDrawnRows() {
        const std::bitset<kScreenHeight> drawn = drawnRows_;
        drawnRows_.reset();
        return drawn;
    }
    TextCells& textCells() { return text_; }
    const TextCells& textCells() const { return text_; }

    // 1-based text cursor position; shape as first and last scan line of the cell.
    void setCursorPosition(int column, int row);
    int cursorColumn() const { return cursorColumn_; }
    int cursorRow() const { return cursorRow_; }
    void setCursorShape(uint8_t start, uint8_t end);
    uint8_t cursorStart() const { return cursorStart_; }
    uint8_t cursorEnd() const { return cursorEnd_; }

    virtual void setTitle(std::string_view title) = 0;

    // --- Keyboard: an ordinary key reads as its character, an extended key as a
    // zero followed by its scan code. readKeyByte waits when nothing is waiting.
    virtual bool keyWaiting() = 0;
    virtual uint8_t readKeyByte() = 0;

    // --- Pointing device.
    // Reset: whether a device is there; the pointer hidden, the counters zero.
    virtual bool resetPointer() = 0;
    virtual void setPointerVisible(bool visible) = 0;
    virtual PointerReport queryPointer() = 0;
    // button: 1 left, 2 right. Resets that button's counter.
    virtual PointerReport queryPresses(int button) = 0;
    virtual PointerReport queryReleases(int button) = 0;

    // --- Speaker and clock.
    virtual void startTone(uint16_t hertz) = 0;
    virtual void stopTone() = 0;
    virtual void delay(uint16_t milliseconds) = 0;
    virtual TimeOfDay timeOfDay() = 0;

protected:
    // Called after a mode switch, for implementations that show the displays.
    virtual void displayModeChanged() {}

private:
    DisplayMode mode_ = DisplayMode::Text;
    GraphicsScreen screen_{};
    std::bitset<kScreenHeight> drawnRows_;
    TextCells text_{};
    int cursorColumn_ = 1;
    int cursorRow_ = 1;
    uint8_t cursorStart_ = 6;
    uint8_t cursorEnd_ = 7;
};

}  // namespace tessarok
