// first_picture TITLE: waits for a window named TITLE to show anything but
// black, and prints the moment it does (CLOCK_REALTIME, nanoseconds), so that a
// script can time a program's start to its first picture.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

Window FindWindow(Display* display, Window under, const char* title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (std::strcmp(name, title) == 0) found = children[i];
            XFree(name);
        }
        if (found == 0) found = FindWindow(display, children[i], title);
    }
    if (children != nullptr) XFree(children);
    return found;
}

bool ShowsSomething(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool something = false;
    for (int y = 0; y < attributes.height && !something; y += 2)
        for (int x = 0; x < attributes.width && !something; x += 2) something = XGetPixel(image, x, y) != 0;
    XDestroyImage(image);
    return something;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: first_picture TITLE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    // Errors about windows that vanish between the query and the look are expected.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    for (int tries = 0; tries < 20000; ++tries) {
        const Window window = FindWindow(display, DefaultRootWindow(display), argv[1]);
        if (window != 0 && ShowsSomething(display, window)) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            return 0;
        }
        usleep(500);
    }
    return 1;
}
