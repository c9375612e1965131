#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/Platform.h"
#include "platform/PointerDevice.h"
#include "platform/ProgramEntry.h"

namespace tessarok {

// The real machine: one SDL window that shows whichever display is active at
// 640 by 400 (graphics pixels doubled, text in 8 by 16 glyphs), scaled by whole
// numbers; keys as a PC keyboard delivers them; the desktop's pointer; a square
// wave for the speaker. The program never asks for a refresh: the window is
// brought up to date from the input, pointer and delay calls.
class SdlPlatform : public Platform {
public:
    // Throws std::runtime_error when no window can be opened.
    explicit SdlPlatform(const std::string& title);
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

private:
    struct KeyByte {
        uint8_t byte;
        bool closesWindow;  // the last byte of the Alt-X that a window close stands for
    };

    void shutDown();
    // A poll that found nothing new waits briefly for events instead of spinning.
    void idlePoll(bool foundSomething);
    void pumpEvents(uint32_t waitMilliseconds);
    void handleEvent(const SDL_Event& event);
    void handleKeyDown(const SDL_KeyboardEvent& key);
    void handleTextInput(const char* utf8);
    void handleWindowClose();
    void pushKey(uint8_t character);
    void pushExtended(uint8_t scanCode);
    void movePointer(int windowX, int windowY);
    SDL_Rect contentRect() const;
    // Presents when something changed and a frame is due; returns how long the
    // window can go without another look.
    uint32_t presentIfChanged();
    void pauseQuietAudio();
    void present();

    static void AudioCallback(void* self, Uint8* stream, int length);

    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* graphicsTexture_ = nullptr;
    SDL_Texture* textTexture_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    int audioRate_ = 48000;

    std::deque<KeyByte> keys_;
    bool suppressText_ = false;
    bool closePending_ = false;
    PointerDevice pointer_;
    bool pointerVisible_ = false;
    int emptyPolls_ = 0;

    // What the window shows now, to present only when something changed.
    uint64_t lastPresent_ = 0;
    bool shownValid_ = false;
    DisplayMode shownMode_ = DisplayMode::Text;
    GraphicsScreen shownScreen_{};
    TextCells shownText_{};
    int shownCursorColumn_ = 0, shownCursorRow_ = 0;
    uint8_t shownCursorStart_ = 0, shownCursorEnd_ = 0;
    bool shownBlink_ = false;

    // The speaker, shared with the audio thread.
    std::atomic<uint32_t> toneHertz_{0};
    std::atomic<bool> toneOn_{false};
    bool audioRunning_ = false;
    uint64_t toneStopped_ = 0;
    double phase_ = 0;
    double amplitude_ = 0;
};

// Runs a program in a window and returns its exit code; prints one line on
// standard error and returns 1 when no window can be opened.
int RunInWindow(const char* programName, const std::string& title, const ProgramEntry& program);

}  // namespace tessarok
