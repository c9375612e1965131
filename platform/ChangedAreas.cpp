#include "platform/ChangedAreas.h"

#include <algorithm>
#include <cstring>

namespace tessarok {

namespace {

Area Union(const Area& a, const Area& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

bool ChangedAreas::near(const Area& a, const Area& b) const {
    // Rows next to each other always belong together; columns within the gap.
    return a.left <= b.right + join_ && b.left <= a.right + join_ && a.top <= b.bottom + 1 && b.top <= a.bottom + 1;
}

void ChangedAreas::add(int row, int left, int right) {
    const Area run{left, row, right, row};
    bounds_ = bounds_.right < 0 ? run : Union(bounds_, run);
    // Changes scattered all over (a dither, every other row) are sent as one
    // rectangle: sorting them out would cost more than sending them.
    if (scattered_) return;
    if (open_.size() + done_.size() > 2 * most_) {
        scattered_ = true;
        open_.clear();
        done_.clear();
        return;
    }
    if (row != row_) {
        // What the previous row did not reach is finished.
        const auto stays =
            std::partition(open_.begin(), open_.end(), [&](const Area& a) { return a.bottom >= row - 1; });
        done_.insert(done_.end(), stays, open_.end());
        open_.erase(stays, open_.end());
        row_ = row;
    }
    Area joined = run;
    // A run may join several rectangles that came down apart (the foot of a U).
    for (auto it = open_.begin(); it != open_.end();) {
        if (near(*it, joined)) {
            joined = Union(joined, *it);
            it = open_.erase(it);
        } else {
            ++it;
        }
    }
    open_.push_back(joined);
}

void ChangedAreas::addRow(int row, int width, const uint8_t* now, const uint8_t* was) {
    if (std::memcmp(now, was, static_cast<size_t>(width)) == 0) return;
    // The same runs as the byte test gives, but a changed row is mostly
    // unchanged (the flicker changes a few pixels of 320), so equal stretches
    // are passed over eight bytes at a time.
    const auto nextChange = [&](int x) {
        for (; x + 8 <= width; x += 8) {
            uint64_t a = 0, b = 0;
            std::memcpy(&a, now + x, 8);
            std::memcpy(&b, was + x, 8);
            if (a != b) break;
        }
        while (x < width && now[x] == was[x]) ++x;
        return x;
    };
    for (int x = nextChange(0); x < width;) {
        const int start = x;
        int last = x;
        for (x = nextChange(x + 1); x < width && x - last <= join_; x = nextChange(x + 1)) last = x;
        add(row, start, last);
    }
}

std::vector<Area> ChangedAreas::finish() {
    const Area bounds = bounds_;
    bounds_ = Area{};
    if (scattered_) {
        scattered_ = false;
        row_ = -1;
        return {bounds};
    }
    std::vector<Area> areas = std::move(done_);
    areas.insert(areas.end(), open_.begin(), open_.end());
    done_.clear();
    open_.clear();
    row_ = -1;
    // Rectangles that grew into each other's reach (a hook, a run added
    // under two rectangles that had ended) become one, until none does.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size() && !merged; ++j)
                if (near(areas[i], areas[j])) {
                    areas[i] = Union(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    if (areas.size() > most_) areas = {bounds};
    return areas;
}

}  // namespace tessarok
