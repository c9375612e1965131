// pace_floor [SECONDS]: does nothing but wake every 20 ms, the way a program
// pacing itself with 20 ms delays must, for SECONDS (default: until killed).
// What it costs is the machine's own price of fifty wakes a second, the floor
// under Pelliton's flicker (bench/flicker_window.sh measures both).
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

int main(int argc, char** argv) {
    const char* usage = "usage: pace_floor [SECONDS]  (wakes every 20 ms; without SECONDS until killed)\n";
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    char* rest = nullptr;
    const long seconds = argc > 1 ? std::strtol(argv[1], &rest, 10) : -1;
    if (argc > 2 || (argc > 1 && (*rest != '\0' || seconds <= 0))) {
        std::fputs(usage, stderr);
        return 2;
    }
    // A timed wait on a condition, as the window's delays sleep.
    std::mutex mutex;
    std::condition_variable never;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (seconds < 0 || std::chrono::steady_clock::now() < end) {
        std::unique_lock<std::mutex> lock(mutex);
        never.wait_for(lock, std::chrono::milliseconds(20));
    }
    return 0;
}
