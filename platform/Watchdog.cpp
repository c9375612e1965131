/*
 * Runs a thread, only when the limit is positive, that every 200 milliseconds compares the
 * platform's last poll with the limit and ends the process on a hang. The destructor sets stop_
 * under the mutex and notifies, so the wait's predicate turns true, the loop ends and the thread
 * can be joined.
 */
#include "platform/Watchdog.h"

#include <unistd.h>

#include <cstdio>

#include "platform/HeadlessRun.h"
#include "platform/ScriptedPlatform.h"

namespace tessarok {

Watchdog::Watchdog(const ScriptedPlatform& platform, std::chrono::seconds limit, std::string note)
    : platform_(platform), limit_(limit), note_(std::move(note)) {
    if (limit_.count() > 0) thread_ = std::thread([this] { watch(); });
}

Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Watchdog::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stop_; })) {
        if (std::chrono::steady_clock::now() - platform_.lastPoll() > limit_) {
            std::fprintf(stderr, "tessarok-headless: the program has not asked for input for %lld seconds%s%s\n",
                         static_cast<long long>(limit_.count()), note_.empty() ? "" : ": ", note_.c_str());
            // Flushed first because _exit skips stdio's flushing at exit.
            std::fflush(stderr);
            ::_exit(kStatusHang);
        }
    }
}

}  // namespace tessarok
