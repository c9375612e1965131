#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tessarok {

class ScriptedPlatform;

// Watches a scripted program's polls from a second thread and ends the whole
// process with status 5 when it has not polled for the limit in real time (a
// hang). A limit of 0 watches nothing.
class Watchdog {
public:
    Watchdog(const ScriptedPlatform& platform, std::chrono::seconds limit, std::string note = {});
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch();

    const ScriptedPlatform& platform_;
    std::chrono::seconds limit_;
    std::string note_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace tessarok
