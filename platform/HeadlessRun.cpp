#include "platform/HeadlessRun.h"

#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/ProgramExit.h"
#include "platform/ScriptedPlatform.h"

namespace tessarok {
namespace {

// Watches the program's polls from a second thread; ends the process on a hang.
class Watchdog {
public:
    Watchdog(const ScriptedPlatform& platform, std::chrono::seconds limit) : platform_(platform), limit_(limit) {
        if (limit_.count() > 0) thread_ = std::thread([this] { watch(); });
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stop_; })) {
            if (std::chrono::steady_clock::now() - platform_.lastPoll() > limit_) {
                std::fprintf(stderr, "tessarok-headless: the program has not asked for input for %lld seconds\n",
                             static_cast<long long>(limit_.count()));
                std::fflush(stderr);
                ::_exit(kStatusHang);
            }
        }
    }

    const ScriptedPlatform& platform_;
    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace

HeadlessResult RunHeadless(ProgramEntry program, const Script& script, const std::filesystem::path& outputFolder,
                           std::chrono::seconds hangLimit) {
    ScriptedPlatform platform(script, outputFolder);
    Watchdog watchdog(platform, hangLimit);
    try {
        int code = 0;
        try {
            program(platform);
        } catch (const ProgramExit& exit) {
            code = exit.code;
        }
        platform.writeFinalScreen();
        platform.runRemainingOutput();
        return {code, {}};
    } catch (const ScriptExhausted&) {
        return {kStatusScriptDone, {}};
    } catch (const ScriptError& error) {
        return {kStatusScriptError, error.what()};
    }
}

}  // namespace tessarok
