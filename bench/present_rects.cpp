// present_rects WINDOW SECONDS: what a program sends to an X window, as the X
// server's DAMAGE extension reports it rectangle by rectangle (raw rectangles:
// one report for each drawing request). Reports that come within 2 ms of each
// other belong to one present. Prints the number of presents, the time between
// presents (median, 10th and 90th percentile, least and most), the rectangles
// and pixels of a present, and the rectangles sent most often. Exit status 1
// when nothing was sent.
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Names the extension to xcb, which looks up its major opcode and first event number per
// connection; every request sent below goes out through it.
xcb_extension_t damageExtension = {"DAMAGE", 0};

// The extension's two requests that matter here, by their wire layout.
constexpr uint8_t kQueryVersion = 0;
constexpr uint8_t kCreate = 1;
// The report level byte of the create request: raw rectangles give one event per drawing request
// rather than a merged region.
constexpr uint8_t kReportRawRectangles = 0;

// xcb fills in the first four bytes of body (major opcode, minor opcode, length), so each body
// leaves them blank. It may also write into the iovecs in front of the one it is given, hence the
// body at parts[2]. Only requests with a reply are checked, so their errors come back through
// xcb_wait_for_reply. Returns the sequence number.
unsigned SendRequest(xcb_connection_t* connection, uint8_t minor, void* body, size_t length, bool hasReply) {
    xcb_protocol_request_t request{};
    request.count = 1;
    request.ext = &damageExtension;
    request.opcode = minor;
    request.isvoid = hasReply ? 0 : 1;
    iovec parts[3];
    parts[2].iov_base = body;
    parts[2].iov_len = length;
    return xcb_send_request(connection, hasReply ? XCB_REQUEST_CHECKED : 0, parts + 2, &request);
}

struct Rect {
    int x, y, width, height;
    // Orders by size first, then place; identical rectangles compare equal and so share one
    // counter in the map below.
    auto key() const { return std::tie(width, height, x, y); }
    bool operator<(const Rect& other) const { return key() < other.key(); }
};

struct Present {
    // Time of the latest report in the group, not the first.
    double at = 0;
    std::vector<Rect> rects;
};

// Nearest rank: the index is fraction*(n-1) rounded, so ten values at 0.9 give 8.1+0.5, index 8.
// The copy is sorted, leaving the caller's order alone. Each caller passes at least one value.
double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * (values.size() - 1) + 0.5));
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: present_rects WINDOW SECONDS\n");
        return 2;
    }
    // Base 0 accepts the window id in decimal or as 0x hex.
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const double seconds = std::atof(argv[2]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "present_rects: no display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &damageExtension);
    if (damage == nullptr || damage->present == 0) {
        std::fprintf(stderr, "present_rects: the X server has no DAMAGE extension\n");
        return 2;
    }
    // The server answers nothing else before it knows the client's version.
    uint32_t version[2] = {1, 1};
    // Four blank header bytes, then the client's major and minor version, 1 and 1.
    uint8_t query[4 + sizeof version] = {};
    std::memcpy(query + 4, version, sizeof version);
    const unsigned asked = SendRequest(connection, kQueryVersion, query, sizeof query, true);
    xcb_generic_error_t* error = nullptr;
    // Only the error matters; the reply itself is freed unread.
    std::free(xcb_wait_for_reply(connection, asked, &error));
    if (error != nullptr) {
        std::fprintf(stderr, "present_rects: DAMAGE refused its version query\n");
        return 2;
    }
    const uint32_t watch = xcb_generate_id(connection);
    // Header, the new damage id, the window, the level byte at 12, and padding up to 16 bytes.
    uint8_t create[16] = {};
    std::memcpy(create + 4, &watch, 4);
    std::memcpy(create + 8, &window, 4);
    create[12] = kReportRawRectangles;
    SendRequest(connection, kCreate, create, sizeof create, false);
    // Sends the create request now, since the loop below only polls and would not push it out.
    xcb_flush(connection);

    std::vector<Present> presents;
    const double end = NowMs() + seconds * 1000;
    while (NowMs() < end) {
        // Polling with 0.2 ms naps keeps each timestamp within about that of the event's arrival
        // and lets the loop stop on time when nothing comes.
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection) != 0) break;
            timespec nap{0, 200'000};
            nanosleep(&nap, nullptr);
            continue;
        }
        const double now = NowMs();
        const auto* bytes = reinterpret_cast<const uint8_t*>(event);
        // The top bit marks events sent by another client, so it is masked off. The area's x, y,
        // width and height sit as four 16-bit values from byte 16, and width and height are read
        // back as unsigned.
        if ((event->response_type & 0x7F) == damage->first_event) {
            int16_t area[4];
            std::memcpy(area, bytes + 16, sizeof area);
            // Each report is compared with the previous one, so reports at 100.0, 101.5 and 103.0
            // ms form one present stamped 103.0, and a report at 106.0 starts the next.
            if (presents.empty() || now - presents.back().at > 2.0) presents.push_back({now, {}});
            presents.back().at = now;
            presents.back().rects.push_back(
                {area[0], area[1], static_cast<uint16_t>(area[2]), static_cast<uint16_t>(area[3])});
        } else if (event->response_type == 0) {
            std::fprintf(stderr, "present_rects: X error %d\n",
                         reinterpret_cast<xcb_generic_error_t*>(event)->error_code);
        }
        std::free(event);
    }
    xcb_disconnect(connection);
    if (presents.empty()) {
        std::fprintf(stderr, "present_rects: nothing was sent to the window\n");
        return 1;
    }

    std::vector<double> gaps, rectCounts, pixelCounts;
    std::map<Rect, int> often;
    for (size_t i = 0; i < presents.size(); ++i) {
        // n presents give n-1 gaps, each measured between their last reports.
        if (i > 0) gaps.push_back(presents[i].at - presents[i - 1].at);
        long pixels = 0;
        for (const Rect& r : presents[i].rects) {
            // The product is taken as long so that large areas add up without overflowing int.
            pixels += static_cast<long>(r.width) * r.height;
            ++often[r];
        }
        rectCounts.push_back(static_cast<double>(presents[i].rects.size()));
        pixelCounts.push_back(static_cast<double>(pixels));
    }
    // The rate divides by the requested seconds, even when a broken connection ended the loop
    // early.
    std::printf("presents: %zu in %.1f s (%.1f a second)\n", presents.size(), seconds, presents.size() / seconds);
    if (!gaps.empty())
        std::printf("between presents, ms: median %.1f, 10%% %.1f, 90%% %.1f, least %.1f, most %.1f\n",
                    Percentile(gaps, 0.5), Percentile(gaps, 0.1), Percentile(gaps, 0.9), Percentile(gaps, 0),
                    Percentile(gaps, 1));
    std::printf("a present: rectangles median %.0f most %.0f; pixels median %.0f most %.0f\n",
                Percentile(rectCounts, 0.5), Percentile(rectCounts, 1), Percentile(pixelCounts, 0.5),
                Percentile(pixelCounts, 1));
    std::vector<std::pair<int, Rect>> ranked;
    for (const auto& [rect, count] : often) ranked.push_back({count, rect});
    // Most frequent first; std::sort leaves the order of ties unspecified, and at most four are
    // printed.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("sent most:");
    for (size_t i = 0; i < std::min<size_t>(4, ranked.size()); ++i) {
        const Rect& r = ranked[i].second;
        std::printf("%s %dx%d at (%d, %d) %d times", i == 0 ? "" : ";", r.width, r.height, r.x, r.y, ranked[i].first);
    }
    std::printf("\n");
    return 0;
}
