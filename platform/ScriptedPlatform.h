#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "platform/PointerDevice.h"
#include "platform/Script.h"

namespace tessarok {

// Thrown from a poll when the script has run out and the program has settled.
struct ScriptExhausted {};

// The headless machine: input comes from a script, time is virtual, and output
// files (screenshots, dumps, the sound log) go to a folder. The script's next
// input is handed over only once the program has settled: since it took the
// previous event it has polled kSettlePolls times and found nothing new.
class ScriptedPlatform : public Platform {
public:
    static constexpr int kSettlePolls = 1000;
    static constexpr int kIgnorePolls = 10000;

    ScriptedPlatform(Script script, std::filesystem::path outputFolder);
    // Runs a shared feed from one of its commands on.
    ScriptedPlatform(std::shared_ptr<CommandFeed> feed, size_t firstCommand, std::filesystem::path outputFolder);

    // Carries out the output commands left in the script once the program has
    // ended by itself, so that a script can look at the last screen.
    void runRemainingOutput();
    // Writes final.txt, final.bin and final.png into the output folder.
    void writeFinalScreen();

    uint64_t virtualMilliseconds() const { return clock_; }
    // The index of the next command of the script to carry out or hand over.
    size_t nextCommand() const { return next_; }
    // Called each time the program has settled, before the next input is handed
    // over: a test can look at the program's state there, after every event.
    void setSettledHook(std::function<void()> hook) { settledHook_ = std::move(hook); }
    // Real time of the latest poll, for the runner's hang watchdog.
    std::chrono::steady_clock::time_point lastPoll() const { return lastPoll_.load(); }

    void setTitle(std::string_view) override {}
    bool keyWaiting() override;
    uint8_t readKeyByte() override;
    bool resetPointer() override;
    void setPointerVisible(bool visible) override { pointerVisible_ = visible; }
    PointerReport queryPointer() override;
    PointerReport queryPresses(int button) override;
    PointerReport queryReleases(int button) override;
    void startTone(uint16_t hertz) override;
    void stopTone() override;
    void delay(uint16_t milliseconds) override { clock_ += milliseconds; }
    TimeOfDay timeOfDay() override;

    bool pointerVisible() const { return pointerVisible_; }

private:
    void poll();
    void advance();
    void takePointerEvent();
    void runOutput(const ScriptCommand& command);

    std::shared_ptr<CommandFeed> feed_;
    size_t next_ = 0;
    std::filesystem::path outputFolder_;
    std::optional<ScriptCommand> pending_;  // handed over, not yet taken
    int pendingPolls_ = 0;
    int idlePolls_ = 0;
    std::deque<uint8_t> keys_;
    PointerDevice pointer_;
    bool pointerVisible_ = false;
    uint64_t clock_ = 0;
    uint16_t toneHertz_ = 0;
    uint64_t toneStart_ = 0;
    bool toneOn_ = false;
    std::atomic<std::chrono::steady_clock::time_point> lastPoll_;
    std::function<void()> settledHook_;
};

}  // namespace tessarok
