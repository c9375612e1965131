#pragma once

#include <SDL.h>

#include <memory>

namespace tessarok {

// Sends changed parts of an SDL window's surface to the X server and returns
// without waiting for its answer. SDL's own update waits for the server after
// every update: a round trip, so a sleep and a wake of the program for each
// picture, which doubled the wakes of Pelliton's flicker. Open gives nothing
// when the window is not on X; the caller then uses SDL's update.
class X11WindowUpdate {
public:
    static std::unique_ptr<X11WindowUpdate> Open(SDL_Window* window);
    ~X11WindowUpdate();
    X11WindowUpdate(const X11WindowUpdate&) = delete;
    X11WindowUpdate& operator=(const X11WindowUpdate&) = delete;

    // Sends those parts of the window's surface; false when the surface's
    // pixels do not fit the window's visual, and nothing was sent.
    bool send(SDL_Surface* surface, const SDL_Rect* rects, int count);

private:
    struct Connection;
    explicit X11WindowUpdate(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> x_;
};

}  // namespace tessarok
