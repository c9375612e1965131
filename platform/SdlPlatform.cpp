#include "platform/SdlPlatform.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/ChangedAreas.h"
#include "platform/FilesTogether.h"
#include "platform/Glyphs.h"
#include "platform/KeyTranslation.h"
#include "platform/Palette.h"
#include "platform/ProgramExit.h"

namespace tessarok {

// Turns SIGTERM, SIGINT and SIGHUP (the terminal closed) into an ordinary end of
// the run. The signals are
// blocked in every thread and taken by one thread that sleeps in sigwait; it
// records the signal, ends the main thread's sleep in a delay and pushes an
// event, which wakes it from any wait for events. The program stops at its
// next platform call, never in the middle of a file it is writing.
class SignalWatch {
public:
    SignalWatch() {
        sigemptyset(&set_);
        // A signal the program was started to ignore (Ctrl-C for a job in the
        // background) stays ignored.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction action {};
            if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) sigaddset(&set_, signal);
        }
        pthread_sigmask(SIG_BLOCK, &set_, &previous_);
        thread_ = std::thread([this] { Watch(); });
    }
    ~SignalWatch() {
        stopping_.store(true);
        pthread_kill(thread_.native_handle(), SIGTERM);
        thread_.join();
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // The signal that came since the last look, or 0.
    int Take() { return caught_.exchange(0); }

    // Sleeps that long, or until a signal comes.
    void Sleep(int milliseconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        signalled_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return caught_.load() != 0; });
    }

private:
    void Watch() {
        for (;;) {
            int signal = 0;
            if (sigwait(&set_, &signal) != 0) continue;
            if (stopping_.load()) return;
            {
                // Under the lock, so that a sleeper between its look and its
                // wait cannot miss the news.
                std::lock_guard<std::mutex> lock(mutex_);
                caught_.store(signal);
            }
            signalled_.notify_all();
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        }
    }

    sigset_t set_{};
    sigset_t previous_{};
    std::atomic<bool> stopping_{false};
    std::atomic<int> caught_{0};
    std::mutex mutex_;
    std::condition_variable signalled_;
    std::thread thread_;
};

namespace {

constexpr int kContentWidth = 640;
constexpr int kContentHeight = 400;
constexpr uint64_t kFrameMilliseconds = 16;
// Changes nearer to each other than this (graphics pixels, text cells) are sent
// to the display together: every rectangle sent is a request of its own.
constexpr int kJoinPixels = 8;
constexpr int kJoinCells = 2;
// The sound device is closed after this much silence: an open device keeps its
// threads waking even while paused.
constexpr uint64_t kSoundCloseMilliseconds = 1000;
// A poll sleeps only after this many polls in a row found nothing with no delay
// among them. A program pacing itself with delays polls a few times between two
// of them and must get exactly the delays it asks for; a program that only polls
// reaches this count within a millisecond and then costs nothing.
constexpr int kPollsBeforeSleeping = 64;
// A program that only pauses (delays, no polls) still has its events taken at
// least this often, so that the desktop never takes its window for hung.
constexpr uint64_t kEventLookMilliseconds = 250;

// ALSA complains on standard error when there is no sound card, and so do the
// video drivers SDL tries before the one that answers; while SDL opens either,
// their lines go nowhere, and one line of ours says what matters.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

SDL_Surface* MakeIndexedSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    if (surface == nullptr) return nullptr;
    SDL_Color colours[256];
    const auto& palette = DefaultPalette8();
    for (int i = 0; i < 256; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b, 255};
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 256);
    return surface;
}

// The keys the PC keyboard gives a meaning of their own, by SDL's names.
constexpr std::pair<SDL_Keycode, KeyName> kNamedKeys[] = {
    {SDLK_HOME, KeyName::Home},         {SDLK_UP, KeyName::Up},
    {SDLK_PAGEUP, KeyName::PageUp},     {SDLK_LEFT, KeyName::Left},
    {SDLK_RIGHT, KeyName::Right},       {SDLK_END, KeyName::End},
    {SDLK_DOWN, KeyName::Down},         {SDLK_PAGEDOWN, KeyName::PageDown},
    {SDLK_INSERT, KeyName::Insert},     {SDLK_DELETE, KeyName::Delete},
    {SDLK_RETURN, KeyName::Enter},      {SDLK_KP_ENTER, KeyName::KeypadEnter},
    {SDLK_TAB, KeyName::Tab},           {SDLK_BACKSPACE, KeyName::Backspace},
    {SDLK_ESCAPE, KeyName::Escape},     {SDLK_KP_PERIOD, KeyName::KeypadPeriod},
    {SDLK_F11, KeyName::Function},      {SDLK_F12, KeyName::Function},
};

constexpr SDL_Keycode kKeypadDigits[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                           SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};

KeyPress DescribeKey(const SDL_Keysym& key) {
    const Uint16 mod = key.mod;
    const SDL_Keycode sym = key.sym;
    KeyPress press;
    press.shift = (mod & KMOD_SHIFT) != 0;
    press.control = (mod & KMOD_CTRL) != 0;
    press.alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0;
    press.numLock = (mod & KMOD_NUM) != 0;
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        press.name = KeyName::Function;
        press.number = static_cast<int>(sym - SDLK_F1) + 1;
    } else if (sym == SDLK_F11 || sym == SDLK_F12) {
        press.name = KeyName::Function;
        press.number = sym == SDLK_F11 ? 11 : 12;
    } else if (sym >= SDLK_a && sym <= SDLK_z) {
        press.name = KeyName::Letter;
        press.number = static_cast<int>(sym - SDLK_a);
    } else if (sym >= SDLK_0 && sym <= SDLK_9) {
        press.name = KeyName::Digit;
        press.number = static_cast<int>(sym - SDLK_0);
    } else {
        for (const auto& [code, name] : kNamedKeys)
            if (sym == code) press.name = name;
        for (int digit = 0; digit < 10; ++digit)
            if (sym == kKeypadDigits[digit]) {
                press.name = KeyName::KeypadDigit;
                press.number = digit;
            }
    }
    return press;
}

}  // namespace

SdlPlatform::SdlPlatform(const std::string& title, std::string programName) : programName_(std::move(programName)) {
    const bool somewhereToShow = SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr ||
                                 SDL_getenv("SDL_VIDEODRIVER") != nullptr || access("/dev/dri", F_OK) == 0;
    if (!somewhereToShow)
        throw std::runtime_error("cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
    // One click on the close box must count once: without this, closing the last
    // window sends a quit event as well as the window's own close event.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Signals end the run (SignalWatch); SDL would make them a window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Before any thread starts, so that every thread inherits the blocked signals.
    signals_ = std::make_unique<SignalWatch>();
    // SDL falls back to drivers that show nothing; without a real display we stop
    // with a clear message instead of running unseen. An X server that has just
    // let another program go now and then refuses the next one for a moment, so
    // a display that is there gets a few more tries.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    for (int attempt = 1;; ++attempt) {
        int started = 0;
        {
            // The video drivers SDL tries on its way (Wayland without its runtime
            // folder, say) complain on standard error; the reason we report, if
            // none answers, comes from SDL_GetError.
            QuietStandardError quiet;
            started = SDL_Init(SDL_INIT_VIDEO);
        }
        if (started != 0) {
            const std::string reason = SDL_GetError();
            shutDown();
            throw std::runtime_error("cannot open a window: " + reason);
        }
        sdlStarted_ = true;
        const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
        const bool unseen =
            (driver == "offscreen" || driver == "dummy" || driver == "evdev") && (chosen == nullptr || driver != chosen);
        if (!unseen) break;
        SDL_Quit();
        sdlStarted_ = false;
        if (attempt == 5 || SDL_getenv("DISPLAY") == nullptr) {
            shutDown();
            if (SDL_getenv("DISPLAY") != nullptr)
                throw std::runtime_error(std::string("cannot open a window: display ") + SDL_getenv("DISPLAY") +
                                         " does not answer");
            throw std::runtime_error("cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
        }
        SDL_Delay(100);
    }
    // On X the window's surface goes straight to the display (shared memory);
    // by default SDL would put a GPU renderer behind it, which costs more
    // start-up time and memory than the whole program. Elsewhere SDL's default
    // stays, as some drivers have no other way to a window surface.
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kContentWidth,
                               kContentHeight, SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr) {
        graphicsPixels_ = MakeIndexedSurface(kScreenWidth, kScreenHeight);
        textPixels_ = MakeIndexedSurface(kContentWidth, kContentHeight);
        x11Update_ = X11WindowUpdate::Open(window_);
    }
    if (graphicsPixels_ == nullptr || textPixels_ == nullptr) {
        const std::string reason = SDL_GetError();
        shutDown();
        throw std::runtime_error("cannot open a window: " + reason);
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

SdlPlatform::~SdlPlatform() { shutDown(); }

void SdlPlatform::shutDown() {
    signals_.reset();
    if (audio_ != 0) {
        QuietStandardError quiet;
        SDL_CloseAudioDevice(audio_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio_ = 0;
    }
    for (SDL_Surface** surface : {&graphicsPixels_, &textPixels_, &converted_}) {
        if (*surface != nullptr) SDL_FreeSurface(*surface);
        *surface = nullptr;
    }
    x11Update_.reset();
    if (window_ != nullptr) {
        // An event that came during a wait made SDL send a wake-up message to
        // the window over a second X connection. Were the window gone before the
        // server took that message, the error would end the process at SDL_Quit;
        // a round trip and a moment give the server time to take it first.
        SDL_GetGlobalMouseState(nullptr, nullptr);
        SDL_Delay(10);
        SDL_DestroyWindow(window_);
    }
    window_ = nullptr;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

void SdlPlatform::setTitle(std::string_view title) { SDL_SetWindowTitle(window_, std::string(title).c_str()); }

// --- Events and waiting

void SdlPlatform::pumpEvents(int waitMilliseconds) {
    SDL_Event event;
    lastEventLook_ = SDL_GetTicks64();
    if (waitMilliseconds != 0) {
        closeQuietSound();
        if (SDL_WaitEventTimeout(&event, waitMilliseconds) != 0) handleEvent(event);
    }
    // The run ends only once the events are drained: SDL keeps a mark in its
    // queue until a poll has reached it.
    while (SDL_PollEvent(&event) != 0) handleEvent(event);
    if (secondClose_) {
        secondClose_ = false;
        throw ProgramExit{0};
    }
    endIfSignalled();
}

void SdlPlatform::endIfSignalled() {
    if (const int signal = signals_ ? signals_->Take() : 0; signal != 0) {
        endingSignal_ = signal;
        throw ProgramExit{128 + signal};
    }
}

int SdlPlatform::nextDue(bool frameWaiting) {
    const uint64_t now = SDL_GetTicks64();
    int due = -1;
    auto atTheLatest = [&](uint64_t at) {
        const int wait = at > now ? static_cast<int>(at - now) : 0;
        if (due < 0 || wait < due) due = wait;
    };
    if (frameWaiting || wholeWindow_) atTheLatest(lastPresent_ + kFrameMilliseconds);
    if (TextCursorShown(*this)) atTheLatest((now / kCursorBlinkMilliseconds + 1) * kCursorBlinkMilliseconds);
    if (audio_ != 0 && !toneOn_.load()) atTheLatest(toneStopped_ + kSoundCloseMilliseconds);
    // Never a busy loop: a window that cannot be drawn now is tried again soon.
    return due == 0 ? 1 : due;
}

void SdlPlatform::poll() {
    pumpEvents(0);
    if (pollsSinceDelay_ < kPollsBeforeSleeping) ++pollsSinceDelay_;
    // Anything new since the previous poll, whatever this query asks about: a
    // key the pointer query woke for is read by the key test that follows it.
    if (inputEvents_ != inputAtLastPoll_) {
        inputAtLastPoll_ = inputEvents_;
        emptyPolls_ = 0;
        return;
    }
    // A program pacing itself with delays has its picture shown by the next
    // delay, at that delay's start. Shown here, a state of a moment (Pelliton's
    // cursors put back between two flickers) would take the frame and put the
    // next flicker off until the frame after.
    // (Polls sleep only after as many polls, all after the last delay.)
    const bool frameWaiting = pollsSinceDelay_ >= kPollsBeforeSleeping && presentIfDue();
    if (emptyPolls_ < kPollsBeforeSleeping) {
        ++emptyPolls_;
        return;
    }
    // Any event ends the sleep at once, and the query answers with what came.
    pumpEvents(nextDue(frameWaiting));
    presentIfDue();
}

void SdlPlatform::delay(uint16_t milliseconds) {
    emptyPolls_ = 0;
    pollsSinceDelay_ = 0;
    const uint64_t end = SDL_GetTicks64() + milliseconds;
    endIfSignalled();
    // What the program drew before the pause is what the pause is for.
    bool frameWaiting = presentIfDue();
    // Nothing in display memory changes during a delay and nothing the user
    // does can be answered before it ends, so it sleeps through without looking
    // at the events (the next poll takes them), waking only for a signal and
    // for what falls due: a frame put off by the frame rate, the cursor's
    // blink, the sound's close, the look at the events of a program that only
    // pauses. Looking costs SDL a dozen calls to the display; Pelliton's
    // flicker pauses fifty times a second.
    for (uint64_t now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
        const int due = nextDue(frameWaiting);
        const uint64_t look = lastEventLook_ + kEventLookMilliseconds;
        int sleep = static_cast<int>(end - now);
        if (due >= 0) sleep = std::min(sleep, due);
        sleep = std::min(sleep, look > now ? static_cast<int>(look - now) : 0);
        if (sleep > 0) {
            if (signals_)
                signals_->Sleep(sleep);
            else
                SDL_Delay(static_cast<Uint32>(sleep));
        }
        endIfSignalled();
        if (SDL_GetTicks64() >= look) pumpEvents(0);
        closeQuietSound();
        if (frameWaiting || wholeWindow_ || TextCursorShown(*this)) frameWaiting = presentIfDue();
    }
}

void SdlPlatform::holdLastScreen() {
    try {
        // What was typed or clicked while the report came up does not count.
        pumpEvents(0);
        keys_.clear();
        pointer_.takePresses(1);
        pointer_.takePresses(2);
        for (;;) {
            pumpEvents(nextDue(presentIfDue()));
            if (!keys_.empty()) {  // a key, or the close box's Alt-X
                keys_.clear();
                return;
            }
            if (pointer_.takePresses(1).count != 0 || pointer_.takePresses(2).count != 0) return;
        }
    } catch (const ProgramExit&) {
        // A second close or a signal (endingSignal_ tells which).
    }
}

void SdlPlatform::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ++inputEvents_;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) ++inputEvents_;
            break;
        default:
            break;
    }
    switch (event.type) {
        case SDL_QUIT:
            handleWindowClose();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    handleWindowClose();
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    wholeWindow_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            handleKeyDown(event.key);
            break;
        case SDL_TEXTINPUT:
            handleTextInput(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            movePointer(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            movePointer(event.button.x, event.button.y);
            const uint8_t bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                                : event.button.button == SDL_BUTTON_RIGHT ? 2
                                : event.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                           : 0;
            if (bit == 0) break;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                pointer_.press(bit);
            else
                pointer_.release(bit);
            break;
        }
        default:
            break;
    }
}

void SdlPlatform::handleWindowClose() {
    // The first close asks the program to leave as Alt-X does, so a program that
    // asks first still asks. A second close with no key or click read in between
    // ends the run, on screens that ignore Alt-X too.
    if (closeUnanswered_) {
        secondClose_ = true;
        return;
    }
    closeUnanswered_ = true;
    keys_.push_back({0, true});
    keys_.push_back({0x2D, true});
}

void SdlPlatform::pushKey(uint8_t character) { keys_.push_back({character, false}); }

void SdlPlatform::handleKeyDown(const SDL_KeyboardEvent& key) {
    const KeyBytes translated = TranslateKeyPress(DescribeKey(key.keysym));
    // A key handled here must not arrive a second time as text.
    suppressText_ = !translated.typesText;
    if (translated.toggleFullScreen) {
        const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        wholeWindow_ = true;
        return;
    }
    for (const uint8_t byte : translated.bytes) pushKey(byte);
}

void SdlPlatform::handleTextInput(const char* utf8) {
    if (suppressText_) {
        suppressText_ = false;
        return;
    }
    for (const uint8_t byte : TranslateTypedText(utf8)) pushKey(byte);
}


SDL_Rect SdlPlatform::contentRect(int windowWidth, int windowHeight) const {
    const int scale = std::max(1, std::min(windowWidth / kContentWidth, windowHeight / kContentHeight));
    return {(windowWidth - kContentWidth * scale) / 2, (windowHeight - kContentHeight * scale) / 2,
            kContentWidth * scale, kContentHeight * scale};
}

void SdlPlatform::movePointer(int windowX, int windowY) {
    // Window coordinates may differ from pixels on high-density displays.
    int windowWidth = 1, windowHeight = 1, pixelWidth = 1, pixelHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
    const double px = static_cast<double>(windowX) * pixelWidth / std::max(1, windowWidth);
    const double py = static_cast<double>(windowY) * pixelHeight / std::max(1, windowHeight);
    const SDL_Rect rect = contentRect(pixelWidth, pixelHeight);
    const int x = static_cast<int>((px - rect.x) * kContentWidth / rect.w);
    const int y = static_cast<int>((py - rect.y) * kContentHeight / rect.h) / 2;
    pointer_.moveTo(static_cast<uint16_t>(std::clamp(x, 0, 639)), static_cast<uint16_t>(std::clamp(y, 0, 199)));
}

// --- Display

bool SdlPlatform::displayChanged(uint64_t now) const {
    if (!shownValid_ || wholeWindow_ || shownMode_ != displayMode()) return true;
    if (displayMode() == DisplayMode::Graphics) {
        for (int y = 0; y < kScreenHeight; ++y)
            if (unsettledRows_[static_cast<size_t>(y)] &&
                std::memcmp(screen().data() + y * kScreenWidth, shownRow(y), kScreenWidth) != 0)
                return true;
        return false;
    }
    return shownText_.differs(*this, TextCursorOn(*this, now));
}

bool SdlPlatform::presentIfDue() {
    const uint64_t now = SDL_GetTicks64();
    unsettledRows_ |= takeDrawnRows();
    if (!displayChanged(now)) {
        unsettledRows_.reset();  // drawn again as they were
        return false;
    }
    if (shownValid_ && !wholeWindow_ && now < lastPresent_ + kFrameMilliseconds) return true;  // at the next frame
    return !present();
}

uint8_t* SdlPlatform::shownRow(int y) {
    return static_cast<uint8_t*>(graphicsPixels_->pixels) + y * graphicsPixels_->pitch;
}

const uint8_t* SdlPlatform::shownRow(int y) const {
    return static_cast<const uint8_t*>(graphicsPixels_->pixels) + y * graphicsPixels_->pitch;
}

void SdlPlatform::drawCell(int column, int row, bool withCursor) {
    const int pitch = textPixels_->pitch;
    auto* at = static_cast<uint8_t*>(textPixels_->pixels) + row * kCellHeight * pitch + column * kCellWidth;
    const TextCursor cursor{cursorColumn(), cursorRow(), cursorStart(), cursorEnd()};
    DrawTextCell(at, pitch, textCells()[static_cast<size_t>(row) * kTextColumns + column],
                 withCursor ? &cursor : nullptr, [](uint8_t index) { return index; });
}

bool SdlPlatform::present() {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) {
        lastPresent_ = SDL_GetTicks64();  // tried again at the next frame, not at once
        return false;
    }
    if (converted_ == nullptr || converted_->format->format != target->format->format) {
        if (converted_ != nullptr) SDL_FreeSurface(converted_);
        converted_ = SDL_CreateRGBSurfaceWithFormat(0, kContentWidth, kContentHeight, 32, target->format->format);
        if (converted_ == nullptr) {
            lastPresent_ = SDL_GetTicks64();
            return false;
        }
        wholeWindow_ = true;
    }
    const uint64_t now = SDL_GetTicks64();
    const bool whole = !shownValid_ || wholeWindow_ || shownMode_ != displayMode();
    const bool graphics = displayMode() == DisplayMode::Graphics;
    SDL_Surface* source = graphics ? graphicsPixels_ : textPixels_;
    // The changed parts, in the source's own pixels: graphics pixels, or text
    // cells until they are drawn.
    std::vector<Area> areas;
    if (graphics) {
        const uint8_t* now8 = static_cast<const Platform&>(*this).screen().data();
        if (whole) {
            areas = {Area{0, 0, kScreenWidth - 1, kScreenHeight - 1}};
        } else {
            ChangedAreas changed(kJoinPixels);
            for (int y = 0; y < kScreenHeight; ++y)
                if (unsettledRows_[static_cast<size_t>(y)])
                    changed.addRow(y, kScreenWidth, now8 + y * kScreenWidth, shownRow(y));
            areas = changed.finish();
        }
        unsettledRows_.reset();  // what differed is copied below
        for (const Area& a : areas)
            for (int y = a.top; y <= a.bottom; ++y)
                std::memcpy(shownRow(y) + a.left, now8 + y * kScreenWidth + a.left, static_cast<size_t>(a.width()));
    } else {
        const bool on = TextCursorOn(*this, now);
        const ShownText::Changes changes = shownText_.changes(*this, on, whole);
        ChangedAreas changed(kJoinCells);
        for (int row = 0; row < kTextRows; ++row)
            changed.addRow(row, kTextColumns, [&](int column) {
                if (!changes.mustDraw(column, row)) return false;
                drawCell(column, row, changes.cursorHere(column, row));
                return true;
            });
        areas = changed.finish();
        for (Area& a : areas)
            a = {a.left * kCellWidth, a.top * kCellHeight, a.right * kCellWidth + kCellWidth - 1,
                 a.bottom * kCellHeight + kCellHeight - 1};
        shownText_.remember(*this, on);
    }
    shownMode_ = displayMode();
    shownValid_ = true;
    wholeWindow_ = false;
    lastPresent_ = now;
    if (areas.empty()) return true;

    if (whole) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    const SDL_Rect content = contentRect(target->w, target->h);
    const int factor = content.w / kContentWidth * (graphics ? 2 : 1);
    const SDL_Rect bounds{0, 0, target->w, target->h};
    std::vector<SDL_Rect> updates;
    for (const Area& a : areas) {
        SDL_Rect part{a.left, a.top, a.width(), a.height()};
        SDL_Rect into = part;
        SDL_BlitSurface(source, &part, converted_, &into);  // palette indices to the window's colours
        const SDL_Rect shown{content.x + part.x * factor, content.y + part.y * factor, part.w * factor,
                             part.h * factor};
        SDL_Rect placed = shown;
        if (factor == 1)
            SDL_BlitSurface(converted_, &part, target, &placed);
        else
            SDL_BlitScaled(converted_, &part, target, &placed);
        SDL_Rect update{};
        if (SDL_IntersectRect(&shown, &bounds, &update)) updates.push_back(update);
    }
    // Only the changed parts go to the display, each as a rectangle of its own.
    // The whole window (after a resize or an exposure) waits for the server.
    const int count = static_cast<int>(updates.size());
    if (whole)
        SDL_UpdateWindowSurface(window_);
    else if (count != 0 && !(x11Update_ && x11Update_->send(target, updates.data(), count)))
        SDL_UpdateWindowSurfaceRects(window_, updates.data(), count);
    return true;
}

// --- Keyboard

bool SdlPlatform::keyWaiting() {
    poll();
    if (!keys_.empty()) emptyPolls_ = 0;
    return !keys_.empty();
}

uint8_t SdlPlatform::readKeyByte() {
    pumpEvents(0);
    bool frameWaiting = presentIfDue();
    while (keys_.empty()) {
        pumpEvents(nextDue(frameWaiting));
        frameWaiting = presentIfDue();
    }
    emptyPolls_ = 0;
    const KeyByte key = keys_.front();
    keys_.pop_front();
    if (!key.fromClose) userActed();
    return key.byte;
}

// --- Pointer

bool SdlPlatform::resetPointer() {
    pointer_.reset();
    setPointerVisible(false);
    return true;
}

void SdlPlatform::setPointerVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

PointerReport SdlPlatform::queryPointer() {
    poll();
    return pointer_.state();
}

PointerReport SdlPlatform::queryPresses(int button) {
    poll();
    const PointerReport report = pointer_.takePresses(button);
    if (report.count != 0) {
        userActed();
        emptyPolls_ = 0;
    }
    return report;
}

PointerReport SdlPlatform::queryReleases(int button) {
    poll();
    const PointerReport report = pointer_.takeReleases(button);
    if (report.count != 0) {
        userActed();
        emptyPolls_ = 0;
    }
    return report;
}

// --- Speaker and clock

void SdlPlatform::openSound() {
    if (audio_ != 0 || soundMissing_) return;
    {
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec wanted{}, got{};
            wanted.freq = 48000;
            wanted.format = AUDIO_F32SYS;
            wanted.channels = 1;
            wanted.samples = 512;
            wanted.callback = &SdlPlatform::AudioCallback;
            wanted.userdata = this;
            audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (audio_ == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audioRate_ = got.freq > 0 ? got.freq : 48000;
        }
    }
    if (audio_ == 0) {
        // Sound is a nicety: without a device the speaker is silent.
        soundMissing_ = true;
        std::cerr << programName_ << ": no sound device found; playing without sound\n";
        return;
    }
    phase_ = 0;
    amplitude_ = 0;
    SDL_PauseAudioDevice(audio_, 0);
}

void SdlPlatform::closeQuietSound() {
    if (audio_ == 0 || toneOn_.load() || SDL_GetTicks64() < toneStopped_ + kSoundCloseMilliseconds) return;
    QuietStandardError quiet;
    SDL_CloseAudioDevice(audio_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_ = 0;
}

void SdlPlatform::startTone(uint16_t hertz) {
    toneHertz_.store(hertz);
    toneOn_.store(true);
    openSound();
}

void SdlPlatform::stopTone() {
    toneOn_.store(false);
    toneStopped_ = SDL_GetTicks64();
}

void SdlPlatform::AudioCallback(void* userdata, Uint8* stream, int length) {
    auto* self = static_cast<SdlPlatform*>(userdata);
    auto* samples = reinterpret_cast<float*>(stream);
    const int count = length / static_cast<int>(sizeof(float));
    constexpr double kVolume = 0.12;
    // The amplitude glides to its target over about two milliseconds, so that
    // starting and stopping a tone does not click.
    const double step = kVolume / (self->audioRate_ * 0.002);
    const double target = self->toneOn_.load() ? kVolume : 0.0;
    const double increment = static_cast<double>(self->toneHertz_.load()) / self->audioRate_;
    for (int i = 0; i < count; ++i) {
        if (self->amplitude_ < target)
            self->amplitude_ = std::min(target, self->amplitude_ + step);
        else if (self->amplitude_ > target)
            self->amplitude_ = std::max(target, self->amplitude_ - step);
        self->phase_ += increment;
        self->phase_ -= std::floor(self->phase_);
        samples[i] = static_cast<float>(self->phase_ < 0.5 ? self->amplitude_ : -self->amplitude_);
    }
}

TimeOfDay SdlPlatform::timeOfDay() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    return {static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
            static_cast<uint8_t>(local.tm_sec), static_cast<uint8_t>(ts.tv_nsec / 10'000'000)};
}

// --- Running a program

int RunInWindow(const char* programName, const std::string& title, const ProgramEntry& program) {
    int code = 0, signal = 0;
    FinishInterruptedSavesHere(programName);
    try {
        SdlPlatform platform(title, programName);
        try {
            program(platform);
        } catch (const ProgramExit& exit) {
            code = exit.code;
            if (!exit.report.empty() && platform.endingSignal() == 0) {
                std::istringstream lines(exit.report);
                for (std::string line; std::getline(lines, line);) std::cerr << programName << ": " << line << "\n";
                platform.holdLastScreen();
            }
        }
        signal = platform.endingSignal();
    } catch (const std::exception& error) {
        std::cerr << programName << ": " << error.what() << "\n";
        return 1;
    }
    if (signal != 0) {
        // Ended by the signal, as the shell that sent it expects (status 128 + n).
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return code;
}

}  // namespace tessarok
