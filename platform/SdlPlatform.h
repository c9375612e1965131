#pragma once

#include <SDL.h>

#include <atomic>
#include <bitset>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/TextPicture.h"
#include "platform/PointerDevice.h"
#include "platform/ProgramEntry.h"
#include "platform/X11WindowUpdate.h"

namespace tessarok {

class SignalWatch;

// The real machine: one SDL window that shows whichever display is active at
// 640 by 400 (graphics pixels doubled, text in 8 by 16 glyphs), scaled by whole
// numbers with black borders; keys as a PC keyboard delivers them; the desktop's
// pointer; a square wave for the speaker. The program never asks for a refresh:
// the window is brought up to date from the input, pointer and delay calls.
//
// Waiting: a delay lasts exactly as long as asked; it shows display memory at
// its start (or, within 16 ms of the last picture, at the next frame) and
// sleeps through, waking only for a signal and for what falls due; the events
// that came meanwhile are taken by the next poll.
// A poll that finds nothing returns at once, showing nothing, while the
// program paces itself with delays (a delay came within the last polls); a
// program that only polls sleeps in its polls until an event, a due frame, the
// text cursor's next blink or the sound's close. SIGTERM and SIGINT end the run
// at the next call with exit code 128 + the signal's number.
class SdlPlatform : public Platform {
public:
    // Throws std::runtime_error when no window can be opened. The program's name
    // begins the one line printed when there is no sound device.
    explicit SdlPlatform(const std::string& title, std::string programName = "tessarok");
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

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

    // Shows the last screen until a key, a click, the close box or a signal.
    void holdLastScreen();
    // The signal (SIGTERM, SIGINT) that ended the run, or 0.
    int endingSignal() const { return endingSignal_; }
    // Whether the sound device is open now (it opens at the first tone and
    // closes after a while of silence).
    bool soundOpen() const { return audio_ != 0; }

private:
    struct KeyByte {
        uint8_t byte;
        bool fromClose;  // part of the Alt-X that a window close stands for
    };

    void shutDown();
    // Handles the events waiting, and waits up to waitMilliseconds (-1: without
    // limit) for the first one when none is.
    void pumpEvents(int waitMilliseconds);
    // Ends the run (ProgramExit) when SIGTERM or SIGINT came.
    void endIfSignalled();
    // Every query of the keyboard or the pointer, before it answers: takes the
    // waiting events, and sleeps when the program only polls and nothing of any
    // kind has come since the previous poll.
    void poll();
    // How long the window can go without another look (-1: until an event);
    // frameWaiting: a change of the display waits for the next frame.
    int nextDue(bool frameWaiting);
    void handleEvent(const SDL_Event& event);
    void handleKeyDown(const SDL_KeyboardEvent& key);
    void handleTextInput(const char* utf8);
    void handleWindowClose();
    void userActed() { closeUnanswered_ = false; }
    void pushKey(uint8_t character);
    void movePointer(int windowX, int windowY);
    SDL_Rect contentRect(int windowWidth, int windowHeight) const;
    bool displayChanged(uint64_t now) const;
    // Shows what changed when a frame is due; whether a change is left waiting.
    bool presentIfDue();
    // Whether the window could be drawn (otherwise it is tried at the next frame);
    // only through presentIfDue, which gathers the rows drawn.
    bool present();
    // A row of the graphics display as the window shows it.
    uint8_t* shownRow(int y);
    const uint8_t* shownRow(int y) const;
    void drawCell(int column, int row, bool withCursor);
    void openSound();
    void closeQuietSound();

    static void AudioCallback(void* self, Uint8* stream, int length);

    std::string programName_;
    std::unique_ptr<SignalWatch> signals_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    // The displays as palette indices, as the window shows them; SDL's blit
    // converts the changed parts to the window's format, and a whole-number
    // stretch fills the window.
    SDL_Surface* graphicsPixels_ = nullptr;  // 320 by 200
    SDL_Surface* textPixels_ = nullptr;      // 640 by 400
    SDL_Surface* converted_ = nullptr;       // 640 by 400 in the window's format
    std::unique_ptr<X11WindowUpdate> x11Update_;  // on X: parts sent without a round trip
    int endingSignal_ = 0;

    std::deque<KeyByte> keys_;
    bool suppressText_ = false;
    // A close the user has not followed with any key or click: another close
    // ends the program on any screen.
    bool closeUnanswered_ = false;
    bool secondClose_ = false;
    PointerDevice pointer_;
    int emptyPolls_ = 0;
    int pollsSinceDelay_ = 0;  // up to kPollsBeforeSleeping
    uint64_t lastEventLook_ = 0;
    // Keys, text, pointer moves, clicks and closes handled; what the previous
    // poll had seen of them.
    uint64_t inputEvents_ = 0;
    uint64_t inputAtLastPoll_ = 0;

    // What the window shows now, to draw only what changed.
    uint64_t lastPresent_ = 0;
    bool shownValid_ = false;
    bool wholeWindow_ = true;  // borders too: after a resize or an exposure
    // Graphics rows drawn since they were last compared with the window: only
    // these can differ from what it shows.
    std::bitset<kScreenHeight> unsettledRows_;
    DisplayMode shownMode_ = DisplayMode::Text;
    ShownText shownText_;

    // The speaker, shared with the audio thread.
    SDL_AudioDeviceID audio_ = 0;
    bool soundMissing_ = false;
    int audioRate_ = 48000;
    std::atomic<uint32_t> toneHertz_{0};
    std::atomic<bool> toneOn_{false};
    uint64_t toneStopped_ = 0;
    double phase_ = 0;
    double amplitude_ = 0;
};

// Runs a program in a window and returns its exit code; prints one line on
// standard error and returns 1 when no window can be opened. A program that ends
// with a report on the screen has it printed on standard error too, and the
// window stays until a key, a click or the close box. A run ended by SIGTERM or
// SIGINT ends the process by that signal once the window is closed.
int RunInWindow(const char* programName, const std::string& title, const ProgramEntry& program);

}  // namespace tessarok
