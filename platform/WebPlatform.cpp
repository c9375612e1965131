#include "platform/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <sstream>

#include "platform/FilesTogether.h"
#include "platform/Glyphs.h"
#include "platform/KeyTranslation.h"
#include "platform/Palette.h"
#include "platform/ProgramExit.h"

// --- The page's side. Each function finds what it needs on the Module object
// the page made; the page itself (web/) sizes the canvas on the screen, shows
// the end of a run and goes full screen.

// The canvas is drawn without waiting for the page's frame: a blinking piece
// then costs the browser well under half of what a synchronised canvas does
// (docs/performance.md), and the page has nothing else to keep in step with.
EM_JS(void, tessarok_attach_canvas, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    Module.tessarokCanvas = canvas;
    Module.tessarokContext = canvas.getContext("2d", {alpha : false, desynchronized : true});
});

EM_JS(void, tessarok_set_canvas_size, (int width, int height), {
    var canvas = Module.tessarokCanvas;
    canvas.width = width;
    canvas.height = height;
    Module.tessarokContext = canvas.getContext("2d", {alpha : false, desynchronized : true});
    if (Module.onCanvasSize) Module.onCanvasSize(width, height);
});

// Copies a rectangle of the RGBA pixels (a picture `width` wide and `height`
// high in the program's memory) to the canvas.
EM_JS(void, tessarok_put_pixels, (const void* pixels, int width, int height, int x, int y, int w, int h), {
    var data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    Module.tessarokContext.putImageData(new ImageData(data, width, height), 0, 0, x, y, w, h);
});

EM_JS(void, tessarok_set_title, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(void, tessarok_show_pointer, (int visible), {
    Module.tessarokCanvas.style.cursor = visible ? "default" : "none";
});

// Suspends the program until the wake-up below or the time given (-1: none).
EM_ASYNC_JS(void, tessarok_wait, (int milliseconds), {
    await new Promise(function(resolve) {
        var timer = 0;
        var done = function() {
            clearTimeout(timer);
            Module.tessarokWake = null;
            resolve();
        };
        Module.tessarokWake = done;
        if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
    });
});

EM_JS(void, tessarok_wake, (), {
    if (Module.tessarokWake) Module.tessarokWake();
});

// Whether the program has taken every key and waits for more, as the headless
// runner's scripts wait for it: the page's tests type the next key then.
EM_JS(void, tessarok_set_settled, (int settled), { Module.tessarokSettled = !!settled; });

EM_JS(void, tessarok_toggle_full_screen, (), {
    if (Module.toggleFullScreen) Module.toggleFullScreen();
});

// The speaker: one square-wave oscillator behind a gain that glides, so that a
// tone starts and stops without a click. Made at the first tone; browsers let
// the sound start only after the user has pressed a key or clicked.
EM_JS(void, tessarok_tone_start, (int hertz), {
    var sound = Module.tessarokSound;
    if (!sound) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        var context = new Context();
        var oscillator = context.createOscillator();
        var gain = context.createGain();
        oscillator.type = "square";
        gain.gain.value = 0;
        oscillator.connect(gain);
        gain.connect(context.destination);
        oscillator.start();
        sound = Module.tessarokSound = {context : context, oscillator : oscillator, gain : gain};
    }
    if (sound.context.state != "running") sound.context.resume();
    var now = sound.context.currentTime;
    sound.oscillator.frequency.setValueAtTime(hertz, now);
    sound.gain.gain.setTargetAtTime(0.12, now, 0.0007);
});

EM_JS(void, tessarok_tone_stop, (), {
    var sound = Module.tessarokSound;
    if (sound) sound.gain.gain.setTargetAtTime(0, sound.context.currentTime, 0.0007);
});

// A silent audio context still wakes its thread: it sleeps after a while of silence.
EM_JS(void, tessarok_sound_sleep, (), {
    var sound = Module.tessarokSound;
    if (sound && sound.context.state == "running") sound.context.suspend();
});

// The local time as hour, minute, second and hundredths, a byte each.
EM_JS(int, tessarok_time_of_day, (), {
    // The page's address may fix the clock, as the headless runner's scripts do
    // (the tests compare the two); otherwise it is the browser's.
    var now = Module.fixedTime ? new Date(2000, 0, 1, Module.fixedTime[0], Module.fixedTime[1], Module.fixedTime[2])
                               : new Date();
    return (now.getHours() << 24) | (now.getMinutes() << 16) | (now.getSeconds() << 8) |
           Math.floor(now.getMilliseconds() / 10);
});

EM_JS(void, tessarok_program_ended, (int code, const char* report), {
    if (Module.onProgramEnd) Module.onProgramEnd(code, UTF8ToString(report));
});

namespace tessarok {

namespace {

constexpr double kFrameMilliseconds = 16;
constexpr double kSoundSleepMilliseconds = 1000;
constexpr int kPollsBeforeSleeping = 64;
// A program that paces itself with delays between its polls counts as waiting
// for input once it has polled a few times this long after it last took some.
constexpr int kSettledPolls = 8;
constexpr double kSettledAfterMilliseconds = 300;

double Now() { return emscripten_get_now(); }

uint32_t Rgba(uint8_t index) {
    const auto& colour = DefaultPalette8()[index];
    return uint32_t{colour.r} | uint32_t{colour.g} << 8 | uint32_t{colour.b} << 16 | 0xFF000000u;
}

WebPlatform* Self(void* userData) { return static_cast<WebPlatform*>(userData); }

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* userData) {
    bool handled = false;
    Self(userData)->keyDown(event->key, event->code, event->shiftKey, event->ctrlKey, event->altKey, handled);
    return handled;  // a key the programs use must not reach the browser (F5 reloads)
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void* userData) {
    Self(userData)->pointerMoved(static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    return false;
}

EM_BOOL OnMouseButton(int type, const EmscriptenMouseEvent* event, void* userData) {
    Self(userData)->pointerButton(event->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN,
                                  static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    return false;  // the page still gives the canvas the focus
}

}  // namespace

WebPlatform::WebPlatform(std::string canvasSelector)
    : canvas_(std::move(canvasSelector)), pixels_(static_cast<size_t>(kTextPictureWidth) * kTextPictureHeight, Rgba(0)) {
    tessarok_attach_canvas(canvas_.c_str());
    tessarok_set_canvas_size(kTextPictureWidth, kTextPictureHeight);
    emscripten_set_keydown_callback(canvas_.c_str(), this, true, OnKeyDown);
    emscripten_set_mousemove_callback(canvas_.c_str(), this, true, OnMouseMove);
    emscripten_set_mousedown_callback(canvas_.c_str(), this, true, OnMouseButton);
    emscripten_set_mouseup_callback(canvas_.c_str(), this, true, OnMouseButton);
    tessarok_show_pointer(0);
    tessarok_set_settled(0);
}

WebPlatform::~WebPlatform() {
    emscripten_set_keydown_callback(canvas_.c_str(), nullptr, true, nullptr);
    emscripten_set_mousemove_callback(canvas_.c_str(), nullptr, true, nullptr);
    emscripten_set_mousedown_callback(canvas_.c_str(), nullptr, true, nullptr);
    emscripten_set_mouseup_callback(canvas_.c_str(), nullptr, true, nullptr);
    tessarok_tone_stop();
    tessarok_show_pointer(1);
}

void WebPlatform::setTitle(std::string_view title) { tessarok_set_title(std::string(title).c_str()); }

// --- Events and waiting

void WebPlatform::keyDown(const char* key, const char* code, bool shift, bool control, bool alt, bool& handled) {
    const KeyBytes translated = TranslateKeyPress(DescribeBrowserKey(key, code, shift, control, alt));
    if (translated.toggleFullScreen) {
        tessarok_toggle_full_screen();
        handled = true;
        return;
    }
    handled = !translated.bytes.empty();
    keys_.insert(keys_.end(), translated.bytes.begin(), translated.bytes.end());
    if (handled) inputCame();
}

void WebPlatform::inputCame() {
    ++inputEvents_;
    tookInput();
    if (settled_) tessarok_set_settled(0);
    settled_ = false;
    tessarok_wake();
}

void WebPlatform::tookInput() {
    quietPolls_ = 0;
    lastInput_ = Now();
}

void WebPlatform::markSettled() {
    if (settled_ || !keys_.empty()) return;
    settled_ = true;
    tessarok_set_settled(1);
}

void WebPlatform::pointerMoved(double cssX, double cssY) {
    double width = 1, height = 1;
    emscripten_get_element_css_size(canvas_.c_str(), &width, &height);
    const int x = static_cast<int>(cssX * 640 / std::max(1.0, width));
    const int y = static_cast<int>(cssY * 200 / std::max(1.0, height));
    const auto deviceX = static_cast<uint16_t>(std::clamp(x, 0, 639));
    const auto deviceY = static_cast<uint16_t>(std::clamp(y, 0, 199));
    const PointerReport was = pointer_.state();
    pointer_.moveTo(deviceX, deviceY);
    // A program that follows a drag sees each step of it.
    if (was.x != deviceX || was.y != deviceY) inputCame();
}

void WebPlatform::pointerButton(int browserButton, bool down, double cssX, double cssY) {
    pointerMoved(cssX, cssY);
    const uint8_t bit = browserButton == 0 ? 1 : browserButton == 2 ? 2 : browserButton == 1 ? 4 : 0;
    if (bit == 0) return;
    if (down)
        pointer_.press(bit);
    else
        pointer_.release(bit);
    inputCame();
}

void WebPlatform::waitForEvents(int waitMilliseconds) {
    // Events come only while the program is suspended: a wait of nothing is a
    // look at what has come, which the handlers have queued already.
    if (waitMilliseconds == 0) return;
    closeQuietSound();
    tessarok_wait(waitMilliseconds);
}

int WebPlatform::nextDue() const {
    const double now = Now();
    int due = -1;
    auto atTheLatest = [&](double at) {
        const int wait = at > now ? static_cast<int>(at - now + 0.999) : 0;
        if (due < 0 || wait < due) due = wait;
    };
    if (displayChanged(now)) atTheLatest(lastPresent_ + kFrameMilliseconds);
    if (TextCursorShown(*this))
        atTheLatest(static_cast<double>((static_cast<uint64_t>(now) / kCursorBlinkMilliseconds + 1) * kCursorBlinkMilliseconds));
    if (soundOpen_ && !toneOn_) atTheLatest(toneStopped_ + kSoundSleepMilliseconds);
    return due == 0 ? 1 : due;
}

void WebPlatform::poll() {
    // Anything new since the previous poll, whatever this query asks about: a
    // key that a pointer query woke for is read by the key test that follows it,
    // rather than that test's poll sleeping on with the key waiting.
    if (inputEvents_ != inputAtLastPoll_) {
        inputAtLastPoll_ = inputEvents_;
        emptyPolls_ = 0;
        return;
    }
    ++quietPolls_;
    if (quietPolls_ >= kPollsBeforeSleeping ||
        (quietPolls_ >= kSettledPolls && Now() > lastInput_ + kSettledAfterMilliseconds))
        markSettled();
    presentIfDue();
    if (emptyPolls_ < kPollsBeforeSleeping) {
        ++emptyPolls_;
        return;
    }
    waitForEvents(nextDue());
    presentIfDue();
}

void WebPlatform::delay(uint16_t milliseconds) {
    emptyPolls_ = 0;
    const double end = Now() + milliseconds;
    presentIfDue();
    for (double now = Now(); now < end; now = Now()) {
        const int due = nextDue();
        const int left = std::max(1, static_cast<int>(end - now));
        waitForEvents(due < 0 ? left : std::min(due, left));
        presentIfDue();
    }
}

void WebPlatform::holdLastScreen() {
    // What was typed or clicked while the report came up does not count.
    keys_.clear();
    pointer_.takePresses(1);
    pointer_.takePresses(2);
    for (;;) {
        presentIfDue();
        waitForEvents(nextDue());
        if (!keys_.empty()) {
            keys_.clear();
            return;
        }
        if (pointer_.takePresses(1).count != 0 || pointer_.takePresses(2).count != 0) return;
    }
}

// --- Display

void WebPlatform::displayModeChanged() {
    if (displayMode() == DisplayMode::Graphics)
        tessarok_set_canvas_size(kScreenWidth, kScreenHeight);
    else
        tessarok_set_canvas_size(kTextPictureWidth, kTextPictureHeight);
    shownValid_ = false;  // a canvas that changes size is cleared
}

bool WebPlatform::displayChanged(double now) const {
    if (!shownValid_ || shownMode_ != displayMode()) return true;
    if (displayMode() == DisplayMode::Graphics) return shownScreen_ != screen();
    return shownText_.differs(*this, TextCursorOn(*this, static_cast<uint64_t>(now)));
}

void WebPlatform::presentIfDue() {
    const double now = Now();
    if (!displayChanged(now)) return;
    if (shownValid_ && shownMode_ == displayMode() && now < lastPresent_ + kFrameMilliseconds) return;
    present();
}

void WebPlatform::drawCell(int column, int row, bool withCursor) {
    uint32_t* at = pixels_.data() + static_cast<size_t>(row) * kCellHeight * kTextPictureWidth + column * kCellWidth;
    const TextCursor cursor{cursorColumn(), cursorRow(), cursorStart(), cursorEnd()};
    DrawTextCell(at, kTextPictureWidth, textCells()[static_cast<size_t>(row) * kTextColumns + column],
                 withCursor ? &cursor : nullptr, Rgba);
}

void WebPlatform::present() {
    const double now = Now();
    const bool whole = !shownValid_ || shownMode_ != displayMode();
    const bool graphics = displayMode() == DisplayMode::Graphics;
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    auto touch = [&](int x0, int y0, int x1, int y1) {
        left = std::min(left, x0);
        top = std::min(top, y0);
        right = std::max(right, x1);
        bottom = std::max(bottom, y1);
    };
    if (graphics) {
        // The graphics canvas is 320 wide: the pixels are kept that wide too.
        const uint8_t* now8 = screen().data();
        const uint8_t* was = shownScreen_.data();
        for (int y = 0; y < kScreenHeight; ++y) {
            const uint8_t* row = now8 + y * kScreenWidth;
            const uint8_t* old = was + y * kScreenWidth;
            int x0 = 0, x1 = kScreenWidth - 1;
            if (!whole) {
                if (std::memcmp(row, old, kScreenWidth) == 0) continue;
                while (row[x0] == old[x0]) ++x0;
                while (row[x1] == old[x1]) --x1;
            }
            uint32_t* out = pixels_.data() + static_cast<size_t>(y) * kScreenWidth;
            for (int x = x0; x <= x1; ++x) out[x] = Rgba(row[x]);
            touch(x0, y, x1, y);
        }
        shownScreen_ = screen();
    } else {
        const bool on = TextCursorOn(*this, static_cast<uint64_t>(now));
        const ShownText::Changes changes = shownText_.changes(*this, on, whole);
        for (int row = 0; row < kTextRows; ++row)
            for (int column = 0; column < kTextColumns; ++column) {
                if (!changes.mustDraw(column, row)) continue;
                drawCell(column, row, changes.cursorHere(column, row));
                touch(column * kCellWidth, row * kCellHeight, column * kCellWidth + kCellWidth - 1,
                      row * kCellHeight + kCellHeight - 1);
            }
        shownText_.remember(*this, on);
    }
    shownMode_ = displayMode();
    shownValid_ = true;
    lastPresent_ = now;
    if (right < 0) return;
    const int width = graphics ? kScreenWidth : kTextPictureWidth;
    const int height = graphics ? kScreenHeight : kTextPictureHeight;
    tessarok_put_pixels(pixels_.data(), width, height, left, top, right - left + 1, bottom - top + 1);
}

// --- Keyboard

bool WebPlatform::keyWaiting() {
    poll();
    if (keys_.empty()) return false;
    emptyPolls_ = 0;
    return true;
}

uint8_t WebPlatform::readKeyByte() {
    presentIfDue();
    markSettled();
    while (keys_.empty()) {
        waitForEvents(nextDue());
        presentIfDue();
    }
    emptyPolls_ = 0;
    tookInput();
    const uint8_t byte = keys_.front();
    keys_.pop_front();
    return byte;
}

// --- Pointer

bool WebPlatform::resetPointer() {
    pointer_.reset();
    setPointerVisible(false);
    return true;
}

void WebPlatform::setPointerVisible(bool visible) { tessarok_show_pointer(visible ? 1 : 0); }

PointerReport WebPlatform::queryPointer() {
    poll();
    return pointer_.state();
}

PointerReport WebPlatform::queryPresses(int button) {
    poll();
    const PointerReport report = pointer_.takePresses(button);
    if (report.count != 0) {
        emptyPolls_ = 0;
        tookInput();
    }
    return report;
}

PointerReport WebPlatform::queryReleases(int button) {
    poll();
    const PointerReport report = pointer_.takeReleases(button);
    if (report.count != 0) {
        emptyPolls_ = 0;
        tookInput();
    }
    return report;
}

// --- Speaker and clock

void WebPlatform::startTone(uint16_t hertz) {
    tessarok_tone_start(hertz);
    soundOpen_ = true;
    toneOn_ = true;
}

void WebPlatform::stopTone() {
    tessarok_tone_stop();
    toneOn_ = false;
    toneStopped_ = Now();
}

void WebPlatform::closeQuietSound() {
    if (!soundOpen_ || toneOn_ || Now() < toneStopped_ + kSoundSleepMilliseconds) return;
    tessarok_sound_sleep();
    soundOpen_ = false;
}

TimeOfDay WebPlatform::timeOfDay() {
    const auto packed = static_cast<uint32_t>(tessarok_time_of_day());
    return {static_cast<uint8_t>(packed >> 24), static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 8),
            static_cast<uint8_t>(packed)};
}

// --- Running a program

int RunInPage(const char* programName, const std::string& title, const ProgramEntry& program) {
    int code = 0;
    std::string report;
    FinishInterruptedSavesHere(programName);
    {
        WebPlatform platform("#screen");
        platform.setTitle(title);
        try {
            program(platform);
        } catch (const ProgramExit& exit) {
            code = exit.code;
            report = exit.report;
            if (!report.empty()) {
                std::istringstream lines(report);
                for (std::string line; std::getline(lines, line);) std::cerr << programName << ": " << line << "\n";
                platform.holdLastScreen();
            }
        } catch (const std::exception& error) {
            std::cerr << programName << ": " << error.what() << "\n";
            code = 1;
            report = error.what();
        }
    }
    tessarok_program_ended(code, report.c_str());
    return code;
}

}  // namespace tessarok
