// The real window's keyboard, pointer and close box, fed with synthetic SDL
// events. Runs under a virtual X display (xvfb-run).
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/Palette.h"
#include "platform/ProgramExit.h"
#include "platform/SdlPlatform.h"

namespace tessarok {
namespace {

constexpr const char* kTitle = "Tessarok platform test";

// One window for the whole suite: opening and closing the X connection again
// and again for every test now and then finds the virtual display not ready.
class SdlPlatformTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared_ = new SdlPlatform(kTitle); }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    void SetUp() override {
        // Every test begins after a key the user typed and the program read.
        Typed(SDLK_a, KMOD_NONE, "a");
        while (platform.keyWaiting()) platform.readKeyByte();
        platform.resetPointer();
    }

    static SdlPlatform* shared_;
    SdlPlatform& platform = *shared_;

    void Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    // A key as the desktop sends it: the key, then its text when it has one.
    void Typed(SDL_Keycode sym, Uint16 mod, const char* text) {
        Key(sym, mod);
        if (text != nullptr) Text(text);
    }
    std::vector<int> Bytes() {
        std::vector<int> bytes;
        while (platform.keyWaiting()) bytes.push_back(platform.readKeyByte());
        return bytes;
    }
};

SdlPlatform* SdlPlatformTest::shared_ = nullptr;

TEST_F(SdlPlatformTest, KeysArriveAsAPcKeyboardDeliversThem) {
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        const char* text;
        std::vector<int> bytes;
    } cases[] = {
        {SDLK_a, KMOD_NONE, "a", {'a'}},
        {SDLK_a, KMOD_LSHIFT, "A", {'A'}},
        {SDLK_RETURN, KMOD_NONE, nullptr, {13}},
        {SDLK_TAB, KMOD_NONE, "\t", {9}},
        {SDLK_BACKSPACE, KMOD_NONE, nullptr, {8}},
        {SDLK_ESCAPE, KMOD_NONE, nullptr, {27}},
        {SDLK_a, KMOD_LCTRL, "a", {1}},
        {SDLK_z, KMOD_RCTRL, nullptr, {26}},
        {SDLK_s, KMOD_LALT, "s", {0, 0x1F}},
        {SDLK_x, KMOD_LALT, "x", {0, 0x2D}},
        {SDLK_m, KMOD_LALT, nullptr, {0, 0x32}},
        {SDLK_F1, KMOD_NONE, nullptr, {0, 0x3B}},
        {SDLK_F10, KMOD_NONE, nullptr, {0, 0x44}},
        {SDLK_F11, KMOD_NONE, nullptr, {0, 0x85}},
        {SDLK_F12, KMOD_NONE, nullptr, {0, 0x86}},
        {SDLK_HOME, KMOD_NONE, nullptr, {0, 0x47}},
        {SDLK_UP, KMOD_NONE, nullptr, {0, 0x48}},
        {SDLK_PAGEUP, KMOD_NONE, nullptr, {0, 0x49}},
        {SDLK_LEFT, KMOD_NONE, nullptr, {0, 0x4B}},
        {SDLK_RIGHT, KMOD_NONE, nullptr, {0, 0x4D}},
        {SDLK_END, KMOD_NONE, nullptr, {0, 0x4F}},
        {SDLK_DOWN, KMOD_NONE, nullptr, {0, 0x50}},
        {SDLK_PAGEDOWN, KMOD_NONE, nullptr, {0, 0x51}},
        {SDLK_INSERT, KMOD_NONE, nullptr, {0, 0x52}},
        {SDLK_DELETE, KMOD_NONE, nullptr, {0, 0x53}},
        {SDLK_LEFT, KMOD_LCTRL, nullptr, {0, 0x73}},
        {SDLK_RIGHT, KMOD_LCTRL, nullptr, {0, 0x74}},
        {SDLK_UP, KMOD_LSHIFT, nullptr, {'8'}},
        {SDLK_DOWN, KMOD_LSHIFT, nullptr, {'2'}},
        {SDLK_LEFT, KMOD_LSHIFT, nullptr, {'4'}},
        {SDLK_RIGHT, KMOD_LSHIFT, nullptr, {'6'}},
        {SDLK_KP_8, KMOD_NONE, nullptr, {0, 0x48}},  // Num Lock off: the keypad moves
        {SDLK_KP_8, KMOD_NUM, "8", {'8'}},           // on: it types
        {SDLK_e, KMOD_NONE, "\xC3\xA9", {0x82}},     // é in code page 437
    };
    for (const auto& c : cases) {
        Typed(c.sym, c.mod, c.text);
        EXPECT_EQ(Bytes(), c.bytes) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
}

TEST_F(SdlPlatformTest, PointerPositionsInDeviceUnits) {
    platform.resetPointer();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 639;
    e.button.y = 399;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = 17;
    e.button.y = 101;
    SDL_PushEvent(&e);
    const PointerReport presses = platform.queryPresses(1);
    EXPECT_EQ(presses.count, 2);
    EXPECT_EQ(presses.x, 17);
    EXPECT_EQ(presses.y, 50);
    EXPECT_EQ(presses.buttons, 1);
    const PointerReport releases = platform.queryReleases(1);
    EXPECT_EQ(releases.count, 1);
    EXPECT_EQ(releases.x, 639);
    EXPECT_EQ(releases.y, 199);
}

TEST_F(SdlPlatformTest, TonesAndDelaysTakeTheirTime) {
    const uint64_t start = SDL_GetTicks64();
    platform.startTone(440);
    platform.delay(60);
    platform.stopTone();
    EXPECT_GE(SDL_GetTicks64() - start, 60u);
    const TimeOfDay t = platform.timeOfDay();
    EXPECT_LT(t.hour, 24);
    EXPECT_LT(t.hundredths, 100);
}

// A key typed from another thread after a while, as a user types while the
// program waits.
std::thread KeyLater(SDL_Keycode sym, Uint32 milliseconds) {
    return std::thread([sym, milliseconds] {
        SDL_Delay(milliseconds);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    });
}

// Whether a second close ends the run.
bool CloseEnds(SdlPlatform& platform) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    try {
        platform.keyWaiting();
        return false;
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 0);
        return true;
    }
}

TEST_F(SdlPlatformTest, TheFirstCloseIsAltXASecondOneEndsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(Bytes(), (std::vector<int>{0, 0x2D}));
    // The program read the Alt-X and did nothing the user could answer: the
    // second close ends it.
    EXPECT_TRUE(CloseEnds(platform));

    // Closed twice before the program read anything: the same.
    SDL_PushEvent(&quit);
    EXPECT_TRUE(CloseEnds(platform));
}

TEST_F(SdlPlatformTest, AfterAKeyOrAClickTheNextCloseAsksAgain) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(Bytes(), (std::vector<int>{0, 0x2D}));
    Typed(SDLK_n, KMOD_NONE, "n");  // the answer to the program's question
    EXPECT_EQ(Bytes(), (std::vector<int>{'n'}));
    EXPECT_FALSE(CloseEnds(platform));
    EXPECT_EQ(Bytes(), (std::vector<int>{0, 0x2D}));

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&click);
    EXPECT_EQ(platform.queryPresses(1).count, 1);
    EXPECT_FALSE(CloseEnds(platform));
    Bytes();
}

// The median time of a few cycles of the game's blink: a 100 ms delay, then
// some key and pointer tests (none with polls: the delay alone).
uint64_t MedianBlinkCycle(SdlPlatform& platform, int polls) {
    std::vector<uint64_t> cycles;
    for (int cycle = 0; cycle < 7; ++cycle) {
        const uint64_t start = SDL_GetTicks64();
        platform.delay(100);
        for (int poll = 0; poll < polls; ++poll) {
            platform.keyWaiting();
            platform.queryPointer();
            platform.queryPresses(1);
        }
        cycles.push_back(SDL_GetTicks64() - start);
    }
    std::sort(cycles.begin(), cycles.end());
    return cycles[cycles.size() / 2];
}

TEST_F(SdlPlatformTest, PollsBetweenDelaysDoNotStretchThem) {
    // Within 10% of the delay, or of the bare delays measured alongside when
    // other work on the machine slows every wake-up; three tries.
    uint64_t paced = 0, bare = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        bare = MedianBlinkCycle(platform, 0);
        paced = MedianBlinkCycle(platform, 8);
        if (paced <= 110 || paced * 10 <= bare * 11) break;
    }
    EXPECT_GE(paced, 100u);
    EXPECT_TRUE(paced <= 110 || paced * 10 <= bare * 11) << "paced " << paced << " ms, bare delays " << bare << " ms";
}

// The palette index whose colour the window was last given at graphics pixel
// (x, y), or -1.
int ShownColour(int x, int y) {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 16 && window == nullptr; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id); w != nullptr && std::strcmp(SDL_GetWindowTitle(w), kTitle) == 0)
            window = w;
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return -1;
    const int scale = std::max(1, std::min(surface->w / 640, surface->h / 400));
    const int left = (surface->w - 640 * scale) / 2, top = (surface->h - 400 * scale) / 2;
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + (top + 2 * y * scale) * surface->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + (left + 2 * x * scale) * 4, 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    const auto& palette = DefaultPalette8();
    for (int i = 0; i < 16; ++i)
        if (palette[i].r == r && palette[i].g == g && palette[i].b == b) return i;
    return -1;
}

TEST_F(SdlPlatformTest, APacedLoopIsShownByItsDelays) {
    constexpr uint8_t kBlue = 1, kGreen = 2, kRed = 4;
    platform.setGraphicsMode();
    platform.screen()[0] = kBlue;
    platform.delay(40);  // long enough for the next frame to be due at its end
    EXPECT_EQ(ShownColour(0, 0), kBlue);
    // Drawn and undone between two delays, as Pelliton puts its cursors back
    // between two flickers: never shown. Had it taken the frame, the next
    // delay's picture would have come a frame late.
    platform.screen()[0] = kGreen;
    for (int i = 0; i < 8; ++i) {
        platform.keyWaiting();
        platform.queryPointer();
    }
    EXPECT_EQ(ShownColour(0, 0), kBlue);
    platform.screen()[0] = kRed;
    platform.delay(20);
    EXPECT_EQ(ShownColour(0, 0), kRed);
    // A program that only polls has its change shown before it sleeps.
    platform.screen()[0] = kGreen;
    std::thread typist = KeyLater(SDLK_ESCAPE, 200);
    while (!platform.keyWaiting()) {
    }
    typist.join();
    EXPECT_EQ(ShownColour(0, 0), kGreen);
    EXPECT_EQ(Bytes(), (std::vector<int>{27}));
}

TEST_F(SdlPlatformTest, AProgramThatOnlyPollsSleepsUntilAnEvent) {
    platform.setTextMode();
    platform.setCursorShape(kCursorHideBit, kCursorHideBit);  // nothing blinks
    platform.delay(1);
    std::thread typist = KeyLater(SDLK_ESCAPE, 300);
    const uint64_t start = SDL_GetTicks64();
    long polls = 0;
    while (!platform.keyWaiting()) ++polls;
    const uint64_t waited = SDL_GetTicks64() - start;
    typist.join();
    EXPECT_EQ(Bytes(), (std::vector<int>{27}));
    EXPECT_GE(waited, 250u);
    // A few hundred polls before it sleeps, not the millions of a busy loop.
    EXPECT_LT(polls, 1000);
}

// After a first event (pushed by `first`), a later one 1.5 s after it: were the
// first left in the queue, a poll sleeping without limit would end only then.
// Returns whether the loop saw what it waits for before the later event came.
template <typename First, typename Seen>
bool SeenBeforeTheNextEvent(First first, Seen seen) {
    std::atomic<bool> later{false};
    std::thread user([&] {
        SDL_Delay(200);
        first();
        SDL_Delay(1500);
        later.store(true);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        SDL_PushEvent(&e);
    });
    while (!seen()) {
    }
    const bool before = !later.load();
    user.join();
    return before;
}

TEST_F(SdlPlatformTest, AKeyThatWakesAPointerQueryIsSeenByTheNextKeyTest) {
    platform.setGraphicsMode();  // nothing blinks, nothing to draw: the polls sleep without limit
    platform.delay(1);
    for (const auto& [sym, text] : {std::pair{SDLK_q, "q"}, std::pair{SDLK_e, "e"}, std::pair{SDLK_s, "s"}}) {
        // An editor's loop: the left button's presses, the pointer twice, then the keyboard.
        const bool seen = SeenBeforeTheNextEvent([&] { Typed(sym, KMOD_NONE, text); }, [&] {
            platform.queryPresses(1);
            platform.queryPointer();
            platform.queryPointer();
            return platform.keyWaiting();
        });
        EXPECT_TRUE(seen) << "the key '" << text << "' waited for the next event";
        EXPECT_EQ(Bytes(), (std::vector<int>{text[0]}));
    }
}

TEST_F(SdlPlatformTest, AClickThatWakesAKeyTestIsCountedAtItsPlace) {
    platform.setGraphicsMode();
    platform.delay(1);
    // A press and release, both while the program sleeps in its key test.
    PointerReport presses{};
    const bool seen = SeenBeforeTheNextEvent(
        [] {
            // Both at once into the queue, as the desktop delivers a click shorter
            // than a look.
            SDL_Event click[2]{};
            for (SDL_Event& e : click) {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = 100;
                e.button.y = 60;
            }
            click[0].type = SDL_MOUSEBUTTONDOWN;
            click[1].type = SDL_MOUSEBUTTONUP;
            SDL_PeepEvents(click, 2, SDL_ADDEVENT, 0, 0);
        },
        [&] {
            platform.keyWaiting();
            presses = platform.queryPresses(1);
            return presses.count != 0;
        });
    EXPECT_TRUE(seen);
    EXPECT_EQ(presses.count, 1);
    EXPECT_EQ(presses.buttons, 0);  // already released
    EXPECT_EQ(presses.x, 100);
    EXPECT_EQ(presses.y, 30);
    EXPECT_EQ(platform.queryReleases(1).count, 1);
}

TEST_F(SdlPlatformTest, TheSoundDeviceIsOpenOnlyAroundTones) {
    platform.delay(1100);  // after any tone of an earlier test
    EXPECT_FALSE(platform.soundOpen());
    platform.startTone(440);
    EXPECT_TRUE(platform.soundOpen());
    platform.delay(30);
    platform.stopTone();
    platform.delay(200);
    EXPECT_TRUE(platform.soundOpen());  // a next tone may follow soon
    platform.delay(1000);
    EXPECT_FALSE(platform.soundOpen());
}

TEST_F(SdlPlatformTest, SigtermAndSighupEndTheRunAtTheNextCall) {
    // SIGHUP, the terminal gone, ends the run as SIGTERM does: at a platform
    // call, never in the middle of a file being written.
    for (const int signal : {SIGTERM, SIGHUP}) {
        platform.delay(1);
        ASSERT_EQ(kill(getpid(), signal), 0);
        try {
            platform.delay(2000);
            ADD_FAILURE() << "signal " << signal << " did not end the run";
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.code, 128 + signal);
        }
        EXPECT_EQ(platform.endingSignal(), signal);
    }
}

TEST_F(SdlPlatformTest, TheLastScreenStaysUntilAKey) {
    platform.setTextMode();
    SDL_Event early{};
    early.type = SDL_KEYDOWN;
    early.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&early);  // typed before the report came up: does not count
    std::thread typist = KeyLater(SDLK_RETURN, 300);
    const uint64_t start = SDL_GetTicks64();
    platform.holdLastScreen();
    const uint64_t held = SDL_GetTicks64() - start;
    typist.join();
    EXPECT_GE(held, 250u);
    EXPECT_EQ(Bytes(), std::vector<int>{});  // the key that ended it is not passed on
}

}  // namespace
}  // namespace tessarok
