#include "platform/SdlPlatform.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "platform/CodePage437.h"
#include "platform/Palette.h"
#include "platform/ProgramExit.h"
#include "platform/ScreenImage.h"

namespace tessarok {
namespace {

constexpr int kContentWidth = 640;
constexpr int kContentHeight = 400;
constexpr uint64_t kFrameMilliseconds = 16;
// How long a poll with nothing to do may sleep when no event wakes it.
constexpr uint32_t kLongestWaitMilliseconds = 100;
constexpr uint64_t kCursorBlinkMilliseconds = 267;
constexpr uint64_t kAudioPauseMilliseconds = 100;
// A poll waits for events only after this many polls in a row found nothing,
// so that a program polling in the middle of its work is not slowed down.
constexpr int kPollsBeforeWaiting = 2;

struct ExtendedKey {
    SDL_Keycode sym;
    uint8_t plain, shifted, control, alt;  // shifted 0: as plain
    char shiftDigit;                        // what Shift gives instead, or 0
};

// Scan codes of the PC keyboard for the keys outside the typewriter block.
constexpr ExtendedKey kExtendedKeys[] = {
    {SDLK_HOME, 0x47, 0, 0x77, 0x97, 0},     {SDLK_UP, 0x48, 0, 0x8D, 0x98, '8'},
    {SDLK_PAGEUP, 0x49, 0, 0x84, 0x99, 0},   {SDLK_LEFT, 0x4B, 0, 0x73, 0x9B, '4'},
    {SDLK_RIGHT, 0x4D, 0, 0x74, 0x9D, '6'},  {SDLK_END, 0x4F, 0, 0x75, 0x9F, 0},
    {SDLK_DOWN, 0x50, 0, 0x91, 0xA0, '2'},   {SDLK_PAGEDOWN, 0x51, 0, 0x76, 0xA1, 0},
    {SDLK_INSERT, 0x52, 0, 0x92, 0xA2, 0},   {SDLK_DELETE, 0x53, 0, 0x93, 0xA3, 0},
    {SDLK_F11, 0x85, 0x87, 0x89, 0x8B, 0},   {SDLK_F12, 0x86, 0x88, 0x8A, 0x8C, 0},
};

// The keypad's navigation keys while Num Lock is off.
constexpr std::pair<SDL_Keycode, SDL_Keycode> kKeypadNavigation[] = {
    {SDLK_KP_7, SDLK_HOME}, {SDLK_KP_8, SDLK_UP},       {SDLK_KP_9, SDLK_PAGEUP}, {SDLK_KP_4, SDLK_LEFT},
    {SDLK_KP_6, SDLK_RIGHT}, {SDLK_KP_1, SDLK_END},     {SDLK_KP_2, SDLK_DOWN},   {SDLK_KP_3, SDLK_PAGEDOWN},
    {SDLK_KP_0, SDLK_INSERT}, {SDLK_KP_PERIOD, SDLK_DELETE}};

// PC scan codes of the letters a to z.
constexpr uint8_t kLetterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                          0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                          0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

}  // namespace

SdlPlatform::SdlPlatform(const std::string& title) {
    const bool somewhereToShow = SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr ||
                                 SDL_getenv("SDL_VIDEODRIVER") != nullptr || access("/dev/dri", F_OK) == 0;
    if (!somewhereToShow)
        throw std::runtime_error("cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // One click on the close box must count once: without this, closing the last
    // window sends a quit event as well as the window's own close event.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    sdlStarted_ = true;
    // SDL falls back to drivers that show nothing; without a real display we stop
    // with a clear message instead of running unseen.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && (chosen == nullptr || driver != chosen)) {
        shutDown();
        throw std::runtime_error("cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kContentWidth,
                               kContentHeight, SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr) {
        graphicsTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                             kScreenWidth, kScreenHeight);
        textTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                         kContentWidth, kContentHeight);
    }
    if (graphicsTexture_ == nullptr || textTexture_ == nullptr) {
        const std::string reason = SDL_GetError();
        shutDown();
        throw std::runtime_error("cannot open a window: " + reason);
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();

    // Sound is a nicety: without an audio device the speaker is silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec wanted{}, got{};
        wanted.freq = 48000;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 1;
        wanted.samples = 512;
        wanted.callback = &SdlPlatform::AudioCallback;
        wanted.userdata = this;
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (audio_ != 0) audioRate_ = got.freq;  // paused until the first tone
    }
    present();
}

SdlPlatform::~SdlPlatform() { shutDown(); }

void SdlPlatform::shutDown() {
    if (window_ == nullptr && renderer_ == nullptr && audio_ == 0 && !sdlStarted_) return;
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    if (graphicsTexture_ != nullptr) SDL_DestroyTexture(graphicsTexture_);
    if (textTexture_ != nullptr) SDL_DestroyTexture(textTexture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    graphicsTexture_ = textTexture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    audio_ = 0;
    sdlStarted_ = false;
    SDL_Quit();
}

void SdlPlatform::setTitle(std::string_view title) { SDL_SetWindowTitle(window_, std::string(title).c_str()); }

// --- Events

void SdlPlatform::pumpEvents(uint32_t waitMilliseconds) {
    SDL_Event event;
    if (waitMilliseconds > 0) {
        if (SDL_WaitEventTimeout(&event, static_cast<int>(waitMilliseconds)) != 0) handleEvent(event);
    }
    while (SDL_PollEvent(&event) != 0) handleEvent(event);
}

void SdlPlatform::idlePoll(bool foundSomething) {
    if (foundSomething) {
        emptyPolls_ = 0;
        return;
    }
    if (++emptyPolls_ < kPollsBeforeWaiting) {
        presentIfChanged();
        return;
    }
    // Any event ends the wait at once, so a long wait costs no responsiveness.
    pauseQuietAudio();
    pumpEvents(presentIfChanged());
    presentIfChanged();
}

void SdlPlatform::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            handleWindowClose();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) handleWindowClose();
            shownValid_ = false;  // exposed, resized: draw again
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
    // The first close asks the program to leave as Alt-X does; a second one before
    // the program has read that key ends it at once.
    if (closePending_) throw ProgramExit{0};
    closePending_ = true;
    keys_.push_back({0, false});
    keys_.push_back({0x2D, true});
}

void SdlPlatform::pushKey(uint8_t character) { keys_.push_back({character, false}); }

void SdlPlatform::pushExtended(uint8_t scanCode) {
    keys_.push_back({0, false});
    keys_.push_back({scanCode, false});
}

void SdlPlatform::handleKeyDown(const SDL_KeyboardEvent& key) {
    const Uint16 mod = key.keysym.mod;
    SDL_Keycode sym = key.keysym.sym;
    const bool shift = (mod & KMOD_SHIFT) != 0;
    const bool control = (mod & KMOD_CTRL) != 0;
    const bool alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0;
    suppressText_ = true;  // a key handled here must not arrive a second time as text

    if ((mod & KMOD_NUM) == 0)
        for (const auto& [pad, navigation] : kKeypadNavigation)
            if (sym == pad) sym = navigation;

    if (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) {
        const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        shownValid_ = false;
        return;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        const auto n = static_cast<uint8_t>(sym - SDLK_F1);
        pushExtended(static_cast<uint8_t>((alt ? 0x68 : control ? 0x5E : shift ? 0x54 : 0x3B) + n));
        return;
    }
    for (const ExtendedKey& k : kExtendedKeys) {
        if (k.sym != sym) continue;
        if (shift && !control && !alt && k.shiftDigit != 0)
            pushKey(static_cast<uint8_t>(k.shiftDigit));
        else
            pushExtended(alt ? k.alt : control ? k.control : (shift && k.shifted != 0) ? k.shifted : k.plain);
        return;
    }
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            pushKey(control ? 10 : 13);
            return;
        case SDLK_TAB:
            if (alt) return;
            if (control)
                pushExtended(0x94);
            else if (shift)
                pushExtended(0x0F);
            else
                pushKey(9);
            return;
        case SDLK_BACKSPACE:
            pushKey(control ? 127 : 8);
            return;
        case SDLK_ESCAPE:
            pushKey(27);
            return;
        default:
            break;
    }
    if (sym >= SDLK_a && sym <= SDLK_z) {
        if (alt) {
            pushExtended(kLetterScanCodes[sym - SDLK_a]);
            return;
        }
        if (control) {
            pushKey(static_cast<uint8_t>(sym - SDLK_a + 1));
            return;
        }
    }
    if (alt && sym >= SDLK_0 && sym <= SDLK_9) {
        // Alt-1 to Alt-9 are 0x78 to 0x80, Alt-0 is 0x81.
        pushExtended(static_cast<uint8_t>(sym == SDLK_0 ? 0x81 : 0x78 + (sym - SDLK_1)));
        return;
    }
    if (alt || control) return;  // no character for other combinations
    suppressText_ = false;       // an ordinary key: its character comes as text
}

void SdlPlatform::handleTextInput(const char* utf8) {
    if (suppressText_) {
        suppressText_ = false;
        return;
    }
    // Characters the code page lacks are dropped one by one.
    const char* p = utf8;
    while (*p != '\0') {
        int length = 1;
        const auto lead = static_cast<unsigned char>(*p);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        length = static_cast<int>(strnlen(p, static_cast<size_t>(length)));
        if (const auto code = Utf8ToCodePage437(std::string_view(p, static_cast<size_t>(length))))
            for (char c : *code) pushKey(static_cast<uint8_t>(c));
        p += length;
    }
}

SDL_Rect SdlPlatform::contentRect() const {
    int width = kContentWidth, height = kContentHeight;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const int scale = std::max(1, std::min(width / kContentWidth, height / kContentHeight));
    return {(width - kContentWidth * scale) / 2, (height - kContentHeight * scale) / 2, kContentWidth * scale,
            kContentHeight * scale};
}

void SdlPlatform::movePointer(int windowX, int windowY) {
    // Window coordinates may differ from renderer pixels on high-density displays.
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const double px = static_cast<double>(windowX) * outputWidth / std::max(1, windowWidth);
    const double py = static_cast<double>(windowY) * outputHeight / std::max(1, windowHeight);
    const SDL_Rect rect = contentRect();
    const int x = static_cast<int>((px - rect.x) * kContentWidth / rect.w);
    const int y = static_cast<int>((py - rect.y) * kContentHeight / rect.h) / 2;
    pointer_.moveTo(static_cast<uint16_t>(std::clamp(x, 0, 639)), static_cast<uint16_t>(std::clamp(y, 0, 199)));
}

// --- Display

uint32_t SdlPlatform::presentIfChanged() {
    const uint64_t now = SDL_GetTicks64();
    const bool blink = (now / kCursorBlinkMilliseconds) % 2 == 0;
    const bool cursorShown = displayMode() == DisplayMode::Text && (cursorStart() & kCursorHideBit) == 0;
    bool changed = !shownValid_ || shownMode_ != displayMode();
    if (!changed && displayMode() == DisplayMode::Graphics) changed = shownScreen_ != screen();
    if (!changed && displayMode() == DisplayMode::Text)
        changed = shownText_ != textCells() || shownCursorColumn_ != cursorColumn() ||
                  shownCursorRow_ != cursorRow() || shownCursorStart_ != cursorStart() ||
                  shownCursorEnd_ != cursorEnd() || (cursorShown && shownBlink_ != blink);
    if (changed && shownValid_ && now - lastPresent_ < kFrameMilliseconds)
        return static_cast<uint32_t>(kFrameMilliseconds - (now - lastPresent_));  // at the next frame
    if (changed) present();
    if (cursorShown) return static_cast<uint32_t>(kCursorBlinkMilliseconds - now % kCursorBlinkMilliseconds);
    return kLongestWaitMilliseconds;
}

void SdlPlatform::present() {
    const uint64_t now = SDL_GetTicks64();
    shownBlink_ = (now / kCursorBlinkMilliseconds) % 2 == 0;
    shownMode_ = displayMode();
    shownValid_ = true;
    lastPresent_ = now;

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect rect = contentRect();
    if (displayMode() == DisplayMode::Graphics) {
        shownScreen_ = screen();
        const RgbImage image = RenderGraphics(screen());
        SDL_UpdateTexture(graphicsTexture_, nullptr, image.rgb.data(), image.width * 3);
        SDL_RenderCopy(renderer_, graphicsTexture_, nullptr, &rect);
    } else {
        shownText_ = textCells();
        shownCursorColumn_ = cursorColumn();
        shownCursorRow_ = cursorRow();
        shownCursorStart_ = cursorStart();
        shownCursorEnd_ = cursorEnd();
        const TextCursor cursor{cursorColumn(), cursorRow(), cursorStart(), cursorEnd()};
        const RgbImage image = RenderText(textCells(), shownBlink_ ? &cursor : nullptr);
        SDL_UpdateTexture(textTexture_, nullptr, image.rgb.data(), image.width * 3);
        SDL_RenderCopy(renderer_, textTexture_, nullptr, &rect);
    }
    SDL_RenderPresent(renderer_);
}

// --- Keyboard

bool SdlPlatform::keyWaiting() {
    pumpEvents(0);
    const bool waiting = !keys_.empty();
    idlePoll(waiting);
    return waiting || !keys_.empty();
}

uint8_t SdlPlatform::readKeyByte() {
    pumpEvents(0);
    while (keys_.empty()) {
        pauseQuietAudio();
        pumpEvents(presentIfChanged());
    }
    emptyPolls_ = 0;
    const KeyByte key = keys_.front();
    keys_.pop_front();
    if (key.closesWindow) closePending_ = false;
    return key.byte;
}

// --- Pointer

bool SdlPlatform::resetPointer() {
    pointer_.reset();
    setPointerVisible(false);
    return true;
}

void SdlPlatform::setPointerVisible(bool visible) {
    pointerVisible_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

PointerReport SdlPlatform::queryPointer() {
    pumpEvents(0);
    const PointerReport report = pointer_.state();
    idlePoll(false);
    return report;
}

PointerReport SdlPlatform::queryPresses(int button) {
    pumpEvents(0);
    const PointerReport report = pointer_.takePresses(button);
    idlePoll(report.count != 0);
    return report;
}

PointerReport SdlPlatform::queryReleases(int button) {
    pumpEvents(0);
    const PointerReport report = pointer_.takeReleases(button);
    idlePoll(report.count != 0);
    return report;
}

// --- Speaker and clock

void SdlPlatform::startTone(uint16_t hertz) {
    toneHertz_.store(hertz);
    toneOn_.store(true);
    if (audio_ != 0 && !audioRunning_) {
        SDL_PauseAudioDevice(audio_, 0);
        audioRunning_ = true;
    }
}

void SdlPlatform::stopTone() {
    toneOn_.store(false);
    toneStopped_ = SDL_GetTicks64();
}

void SdlPlatform::pauseQuietAudio() {
    // A silent stream still wakes the audio thread a hundred times a second; once
    // the tone has faded out, the device sleeps until the next one.
    if (audioRunning_ && !toneOn_.load() && SDL_GetTicks64() - toneStopped_ > kAudioPauseMilliseconds) {
        SDL_PauseAudioDevice(audio_, 1);
        audioRunning_ = false;
    }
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

void SdlPlatform::delay(uint16_t milliseconds) {
    const uint64_t end = SDL_GetTicks64() + milliseconds;
    for (uint64_t now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
        presentIfChanged();
        pumpEvents(static_cast<uint32_t>(std::min<uint64_t>(end - now, kFrameMilliseconds)));
    }
    presentIfChanged();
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
    try {
        SdlPlatform platform(title);
        try {
            program(platform);
        } catch (const ProgramExit& exit) {
            return exit.code;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << programName << ": " << error.what() << "\n";
        return 1;
    }
}

}  // namespace tessarok
