#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/TextPicture.h"
#include "platform/PointerDevice.h"
#include "platform/ProgramEntry.h"

namespace tessarok {

// The machine inside a web page, the only code that touches Emscripten's HTML5
// API: the page's canvas shows whichever display is active, 320 by 200 for
// graphics or 640 by 400 for text (8 by 16 glyphs), and the page's style scales
// it by whole numbers; keys caught while the canvas has focus become the bytes
// of a PC keyboard through the same translation as the window's; the pointer is
// the page's, in the same device units; the speaker is a square wave of the
// page's audio; the clock is the browser's.
//
// The program's blocking loops are suspended (Asyncify) whenever it waits, so
// that the browser can deliver events and show the canvas. Waiting follows the
// window's rule: a delay lasts as long as asked, waking only for events and for
// a frame that is due; a poll that finds nothing returns at once while the
// program paces itself with delays, and a program that only polls sleeps in its
// polls until an event, a due frame or the text cursor's next blink.
class WebPlatform : public Platform {
public:
    // canvasSelector: the CSS selector of the page's canvas ("#screen").
    explicit WebPlatform(std::string canvasSelector);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    void setTitle(std::string_view title) override;
    bool keyWaiting() override;
    uint8_t readKeyByte() override;
    bool resetPointer() override;
    void setPointerVisible(bool visible) override;
    PointerReport queryPointer() override;
    PointerReport queryPresses(int button) override;
    PointerReport queryReleases(int button) override;
    void startTone(uint16_t hertz) override;
    void stopTone() override;
    void delay(uint16_t milliseconds) override;
    TimeOfDay timeOfDay() override;

    // Shows the last screen until a key or a click.
    void holdLastScreen();

    // What the page's event handlers hand over; each wakes a waiting program.
    void keyDown(const char* key, const char* code, bool shift, bool control, bool alt, bool& handled);
    void pointerMoved(double cssX, double cssY);
    void pointerButton(int browserButton, bool down, double cssX, double cssY);

protected:
    void displayModeChanged() override;

private:
    // Gives the browser its turn for up to waitMilliseconds (-1: until an
    // event), returning at the first event.
    void waitForEvents(int waitMilliseconds);
    // Every question about the keyboard or the pointer: sleeps once the program
    // has asked often enough and found nothing new.
    void poll();
    // An event came from the page: it wakes the program and unsettles it.
    void inputCame();
    // The program found or took input: its quiet polls count afresh.
    void tookInput();
    int nextDue() const;
    bool displayChanged(double now) const;
    void presentIfDue();
    void present();
    void drawCell(int column, int row, bool withCursor);
    void closeQuietSound();
    void markSettled();

    std::string canvas_;
    std::deque<uint8_t> keys_;
    PointerDevice pointer_;
    int emptyPolls_ = 0;
    // Input events the handlers have had, and how many the latest poll had seen.
    uint64_t inputEvents_ = 0;
    uint64_t inputAtLastPoll_ = 0;
    // Polls that found nothing new since the program last took input (for markSettled).
    int quietPolls_ = 0;
    double lastInput_ = 0;
    bool settled_ = false;

    // The canvas's pixels as the page's colours (RGBA), drawn where they changed.
    std::vector<uint32_t> pixels_;
    double lastPresent_ = 0;
    bool shownValid_ = false;
    DisplayMode shownMode_ = DisplayMode::Text;
    GraphicsScreen shownScreen_{};
    ShownText shownText_;

    bool soundOpen_ = false;
    bool toneOn_ = false;
    double toneStopped_ = 0;
};

// Runs a program in the page's canvas and returns its exit code. A program that
// ends with a report leaves it on the screen (and on the console) until a key or
// a click. The page learns of the end through its `Module.onProgramEnd`.
int RunInPage(const char* programName, const std::string& title, const ProgramEntry& program);

}  // namespace tessarok
