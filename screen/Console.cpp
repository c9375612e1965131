#include "screen/Console.h"

#include <algorithm>
#include <array>

#include "screen/TextScreen.h"

namespace tessarok {

void Console::SetColours(uint8_t foreground, uint8_t background) {
    attribute_ = TextAttribute(foreground, background);
}

namespace {

// Where the cursor goes as the text is written: columns wrap after 80 and rows
// count on past the bottom, each row past it one scroll of the screen. The
// text is taken a run of printable characters at a time.
struct Travel {
    int column, row;  // row from 1, not held to the screen

    // Offset of the cursor from the screen's top left, rows counted on.
    long Offset() const { return static_cast<long>(row - 1) * kTextColumns + (column - 1); }

    void Control(char c) {
        if (c == '\r')
            column = 1;
        else
            ++row;
    }
    // A character at column 80 moves the cursor to the next row at once.
    void Printable(size_t count) {
        const long to = static_cast<long>(column - 1) + static_cast<long>(count);
        row += static_cast<int>(to / kTextColumns);
        column = static_cast<int>(to % kTextColumns) + 1;
    }
};

// Calls run(start, length) for each run of printable characters and
// control(at, c) for each carriage return and line feed, in order, from the
// given place in the text on.
template <typename Run, typename Control>
void ForEachPart(std::string_view text, size_t at, Run run, Control control) {
    while (at < text.size()) {
        const size_t stop = static_cast<size_t>(
            std::find_if(text.begin() + static_cast<long>(at), text.end(), [](char c) { return c == '\r' || c == '\n'; }) -
            text.begin());
        if (stop > at) run(at, stop - at);
        if (stop == text.size()) return;
        control(stop, text[stop]);
        at = stop + 1;
        // The usual line end, CR LF, in one step.
        if (text[stop] == '\r' && at < text.size() && text[at] == '\n') {
            control(at, '\n');
            ++at;
        }
    }
}

// Where writing may start again with the cursor as it stood there.
struct Resume {
    size_t at = 0;
    Travel cursor{1, 1};
};

}  // namespace

void Console::Write(std::string_view text) {
    // A long text may scroll the screen many times over. The first pass finds
    // where the cursor ends, and so how far the screen scrolls, and remembers
    // for each of the last rows the first part of the text that reaches it; the
    // screen is then scrolled once by the whole amount and only the text that
    // stays on it is written. So a long text costs one look at each part, not
    // its rows times the screen.
    const Travel start{platform_.cursorColumn(), platform_.cursorRow()};
    constexpr int kRing = 32;  // more than the rows of a screen
    std::array<Resume, kRing> reaching{};
    int recorded = start.row;  // rows up to this one are reached from the start
    Travel end = start;
    auto note = [&](size_t at, const Travel& before) {
        for (int row = recorded + 1; row <= end.row; ++row) reaching[row % kRing] = {at, before};
        recorded = std::max(recorded, end.row);
    };
    ForEachPart(
        text, 0,
        [&](size_t at, size_t length) {
            const Travel before = end;
            end.Printable(length);
            if (end.row > recorded) note(at, before);
        },
        [&](size_t at, char c) {
            const Travel before = end;
            end.Control(c);
            if (end.row > recorded) note(at, before);
        });
    const int scrolls = std::max(0, end.row - kTextRows);
    const Resume from = scrolls + 1 <= start.row ? Resume{0, start} : reaching[(scrolls + 1) % kRing];

    TextCells& cells = platform_.textCells();
    if (scrolls > 0) {
        const int kept = std::max(0, kTextRows - scrolls);
        std::copy(cells.end() - kept * kTextColumns, cells.end(), cells.begin());
        std::fill(cells.begin() + kept * kTextColumns, cells.end(), TextCell{' ', attribute_});
    }

    // A run fills consecutive cells, wrapping included; what lies above the
    // screen's top has scrolled away.
    const long top = static_cast<long>(scrolls) * kTextColumns;
    const uint8_t attribute = attribute_;
    Travel at = from.cursor;
    ForEachPart(
        text, from.at,
        [&](size_t first, size_t length) {
            const long offset = at.Offset() - top;
            const long skipped = std::min(static_cast<long>(length), std::max(0L, -offset));
            std::transform(text.begin() + static_cast<long>(first) + skipped,
                           text.begin() + static_cast<long>(first + length), cells.begin() + (offset + skipped),
                           [attribute](char c) { return TextCell{static_cast<uint8_t>(c), attribute}; });
            at.Printable(length);
        },
        [&](size_t, char c) { at.Control(c); });
    platform_.setCursorPosition(end.column, end.row - scrolls);
}

void Console::WriteLine(std::string_view text) {
    Write(text);
    Write("\r\n");
}

void Console::Clear() {
    platform_.textCells().fill(TextCell{' ', attribute_});
    platform_.setCursorPosition(1, 1);
}

}  // namespace tessarok
