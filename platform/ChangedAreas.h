#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessarok {

// A rectangle of a display, its edges included.
struct Area {
    int left = 0, top = 0, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool operator==(const Area&) const = default;
};

// Gathers what changed on a display, row after row, into the few rectangles a
// window is sent: changes in neighbouring rows that overlap or nearly do become
// one rectangle, while changes far apart (a cursor in the picture and a frame
// in the palette) stay apart instead of taking everything between them along.
// Every rectangle sent costs a request of its own, so unchanged gaps narrower
// than `join` are sent with their neighbours, and beyond `most` rectangles (or
// changes too scattered to sort out cheaply) all of them become their bounding
// box.
class ChangedAreas {
public:
    explicit ChangedAreas(int join, size_t most = 16) : join_(join), most_(most) {}

    // A changed run of one row, from left to right inclusive. Rows come in
    // increasing order, the runs of a row from left to right.
    void add(int row, int left, int right);

    // The runs of one row where changed(x) holds for x from 0 to width - 1.
    template <typename Changed>
    void addRow(int row, int width, Changed changed) {
        for (int x = 0; x < width;) {
            while (x < width && !changed(x)) ++x;
            if (x == width) return;
            const int start = x;
            int last = x;
            for (++x; x < width && x - last <= join_; ++x)
                if (changed(x)) last = x;
            add(row, start, last);
        }
    }

    // The row of `width` bytes where `now` differs from `was`.
    void addRow(int row, int width, const uint8_t* now, const uint8_t* was);

    // The rectangles, none overlapping another or nearer to it than `join`;
    // empty when nothing changed. Leaves the collector empty.
    std::vector<Area> finish();

private:
    bool near(const Area& a, const Area& b) const;

    int join_;
    size_t most_;
    int row_ = -1;
    std::vector<Area> open_;  // reaching the previous row or this one
    std::vector<Area> done_;
    Area bounds_;
    bool scattered_ = false;
};

}  // namespace tessarok
