// present_watch WINDOW SECONDS: watches what an X window shows and times how
// long each picture of its blinking part stays. It first looks at the whole
// window for a while to find the part that changes (a blinking piece, a text
// cursor), then samples that part every millisecond. Prints one line per
// distinct picture of the part: "CONTENT MEDIAN_MS COUNT", CONTENT being a hash,
// MEDIAN_MS the median time it stayed on screen, COUNT how often it was seen
// whole (from one change to the next). Exit status 1 when nothing blinks.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

std::vector<uint32_t> Grab(Display* display, Window window, int x, int y, int width, int height) {
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)));
    XDestroyImage(image);
    return pixels;
}

uint64_t Hash(const std::vector<uint32_t>& pixels) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t p : pixels) h = (h ^ p) * 1099511628211ull;
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: present_watch WINDOW SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "present_watch: no display\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const double seconds = std::atof(argv[2]);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return 2;
    const int width = attributes.width, height = attributes.height;

    // Where the window changes.
    Box box;
    std::vector<uint32_t> previous = Grab(display, window, 0, 0, width, height);
    for (const double end = NowMs() + 800; NowMs() < end;) {
        usleep(4000);
        const std::vector<uint32_t> current = Grab(display, window, 0, 0, width, height);
        if (current.size() != previous.size()) continue;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (current[static_cast<size_t>(y) * width + x] != previous[static_cast<size_t>(y) * width + x]) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
        previous = current;
    }
    if (box.empty()) {
        std::fprintf(stderr, "present_watch: nothing changes in the window\n");
        return 1;
    }
    const int boxWidth = box.right - box.left + 1, boxHeight = box.bottom - box.top + 1;
    std::fprintf(stderr, "present_watch: watching %dx%d at (%d, %d)\n", boxWidth, boxHeight, box.left, box.top);

    // When each picture of that part appeared.
    std::vector<std::pair<double, uint64_t>> changes;
    uint64_t shown = Hash(Grab(display, window, box.left, box.top, boxWidth, boxHeight));
    for (const double end = NowMs() + seconds * 1000; NowMs() < end;) {
        usleep(1000);
        const uint64_t now = Hash(Grab(display, window, box.left, box.top, boxWidth, boxHeight));
        if (now == shown) continue;
        shown = now;
        changes.emplace_back(NowMs(), now);
    }
    std::map<uint64_t, std::vector<double>> stays;
    for (size_t i = 0; i + 1 < changes.size(); ++i)
        stays[changes[i].second].push_back(changes[i + 1].first - changes[i].first);
    if (stays.empty()) {
        std::fprintf(stderr, "present_watch: the part changed fewer than twice\n");
        return 1;
    }
    for (auto& [content, times] : stays) {
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        const double median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
        std::printf("%016llx %.1f %zu\n", static_cast<unsigned long long>(content), median, n);
    }
    XCloseDisplay(display);
    return 0;
}
