#include "platform/X11WindowUpdate.h"

#include <SDL_syswm.h>

#include <utility>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace tessarok {

#if defined(SDL_VIDEO_DRIVER_X11)

// SDL's own connection to the server and its window: the parts go through the
// same request queue as SDL's, so they reach the server in order with them.
struct X11WindowUpdate::Connection {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
};

std::unique_ptr<X11WindowUpdate> X11WindowUpdate::Open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto x = std::make_unique<Connection>();
    x->display = info.info.x11.display;
    x->window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x->display, x->window, &attributes) == 0) return nullptr;
    x->visual = attributes.visual;
    x->depth = attributes.depth;
    x->gc = XCreateGC(x->display, x->window, 0, nullptr);
    if (x->gc == nullptr) return nullptr;
    return std::unique_ptr<X11WindowUpdate>(new X11WindowUpdate(std::move(x)));
}

X11WindowUpdate::~X11WindowUpdate() {
    if (x_ && x_->gc != nullptr) XFreeGC(x_->display, x_->gc);
}

bool X11WindowUpdate::send(SDL_Surface* surface, const SDL_Rect* rects, int count) {
    // An image around the surface's own pixels: XPutImage copies them into the
    // request, so the surface is free again as soon as the call returns.
    XImage* image = XCreateImage(x_->display, x_->visual, static_cast<unsigned>(x_->depth), ZPixmap, 0,
                                 static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                                 static_cast<unsigned>(surface->h), 32, surface->pitch);
    if (image == nullptr) return false;
    const bool fits = image->bits_per_pixel == surface->format->BitsPerPixel;
    if (fits) {
        image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
        for (int i = 0; i < count; ++i) {
            const SDL_Rect& r = rects[i];
            XPutImage(x_->display, x_->window, x_->gc, image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                      static_cast<unsigned>(r.h));
        }
        XFlush(x_->display);
    }
    image->data = nullptr;  // the surface's, not the image's to free
    XDestroyImage(image);
    return fits;
}

#else

struct X11WindowUpdate::Connection {};

std::unique_ptr<X11WindowUpdate> X11WindowUpdate::Open(SDL_Window*) { return nullptr; }
X11WindowUpdate::~X11WindowUpdate() = default;
bool X11WindowUpdate::send(SDL_Surface*, const SDL_Rect*, int) { return false; }

#endif

X11WindowUpdate::X11WindowUpdate(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

}  // namespace tessarok
