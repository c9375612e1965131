// key_latency WINDOW LEFT TOP WIDTH HEIGHT COUNT KEY...: types each KEY in turn
// (xdotool names), COUNT keys in all, into an X window and times how long each
// takes to show, to the first change of the window's part LEFT, TOP, WIDTH,
// HEIGHT (sampled every half millisecond). Two bounds: from the end of the
// xdotool that sent it (the key was sent by then; 0 when the picture changed
// before xdotool had ended) and from its start (which includes xdotool's own
// start-up, measured alone first with a key no program answers). Prints one
// line per key, then "sent: median M max M; started: median M max M; xdotool
// alone M" in milliseconds. Exit status 1 when a key shows no change within a
// second.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<unsigned long> Grab(Display* display, Window window, int x, int y, int width, int height) {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) pixels.push_back(XGetPixel(image, column, row));
    XDestroyImage(image);
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 8) {
        std::fprintf(stderr, "usage: key_latency WINDOW LEFT TOP WIDTH HEIGHT COUNT KEY...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]), width = std::atoi(argv[4]),
              height = std::atoi(argv[5]), count = std::atoi(argv[6]);
    // How long xdotool takes, start to end, sending a key no program answers.
    std::vector<double> runs;
    for (int i = 0; i < 9; ++i) {
        const double start = NowMs();
        const pid_t typist = fork();
        if (typist == 0) {
            execlp("xdotool", "xdotool", "key", "F24", static_cast<char*>(nullptr));
            _exit(127);
        }
        waitpid(typist, nullptr, 0);
        runs.push_back(NowMs() - start);
    }
    std::sort(runs.begin(), runs.end());
    std::vector<double> latencies, fromStart;
    for (int i = 0; i < count; ++i) {
        const char* key = argv[7 + i % (argc - 7)];
        const std::vector<unsigned long> before = Grab(display, window, left, top, width, height);
        const double started = NowMs();
        const pid_t typist = fork();
        if (typist == 0) {
            execlp("xdotool", "xdotool", "key", key, static_cast<char*>(nullptr));
            _exit(127);
        }
        double sent = 0, shown = 0;
        for (const double give_up = NowMs() + 1000; NowMs() < give_up;) {
            if (sent == 0 && waitpid(typist, nullptr, WNOHANG) == typist) sent = NowMs();
            if (shown == 0 && Grab(display, window, left, top, width, height) != before) shown = NowMs();
            if (sent != 0 && shown != 0) break;
            usleep(500);
        }
        if (sent == 0) {
            waitpid(typist, nullptr, 0);
            sent = NowMs();
        }
        if (shown == 0) {
            std::fprintf(stderr, "key_latency: key %d (%s) showed nothing within a second\n", i + 1, key);
            return 1;
        }
        latencies.push_back(std::max(0.0, shown - sent));
        fromStart.push_back(shown - started);
        std::printf("%s %.1f %.1f\n", key, latencies.back(), fromStart.back());
        usleep(150000);  // a typist's pace, and past any blink the key started
    }
    std::sort(latencies.begin(), latencies.end());
    std::sort(fromStart.begin(), fromStart.end());
    std::printf("sent: median %.1f max %.1f; started: median %.1f max %.1f; xdotool alone %.1f\n",
                latencies[latencies.size() / 2], latencies.back(), fromStart[fromStart.size() / 2], fromStart.back(),
                runs[runs.size() / 2]);
    XCloseDisplay(display);
    return 0;
}
