// pace_floor [--message] [SECONDS]: does nothing but wake every 20 ms, the way
// a program pacing itself with 20 ms delays must, for SECONDS (default: until
// killed). With --message each wake also writes one byte to a second process
// that sleeps until it comes, as each picture of a window is a message that
// wakes the display server. What it costs is the machine's own price of fifty
// wakes a second, the floor under Pelliton's flicker (bench/flicker_window.sh
// measures both).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

int main(int argc, char** argv) {
    const char* usage = "usage: pace_floor [--message] [SECONDS]  (wakes every 20 ms; without SECONDS until killed)\n";
    int at = 1;
    bool message = false;
    if (at < argc && (std::strcmp(argv[at], "--help") == 0 || std::strcmp(argv[at], "--version") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (at < argc && std::strcmp(argv[at], "--message") == 0) {
        message = true;
        ++at;
    }
    char* rest = nullptr;
    const long seconds = at < argc ? std::strtol(argv[at], &rest, 10) : -1;
    if (argc > at + 1 || (at < argc && (*rest != '\0' || seconds <= 0))) {
        std::fputs(usage, stderr);
        return 2;
    }
    int pipeEnds[2] = {-1, -1};
    if (message) {
        if (pipe(pipeEnds) != 0) return 1;
        if (fork() == 0) {
            // The receiver: asleep in read until a byte comes; gone with the sender.
            close(pipeEnds[1]);
            char byte = 0;
            while (read(pipeEnds[0], &byte, 1) == 1) {}
            return 0;
        }
        close(pipeEnds[0]);
    }
    // A timed wait on a condition, as the window's delays sleep.
    std::mutex mutex;
    std::condition_variable never;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (seconds < 0 || std::chrono::steady_clock::now() < end) {
        std::unique_lock<std::mutex> lock(mutex);
        never.wait_for(lock, std::chrono::milliseconds(20));
        if (message && write(pipeEnds[1], "x", 1) != 1) return 1;
    }
    if (message) {
        close(pipeEnds[1]);
        wait(nullptr);
    }
    return 0;
}
