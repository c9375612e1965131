#include "screen/Console.h"

#include <algorithm>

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

// Calls run(start, length) for each run of printable characters and control(c)
// for each carriage return and line feed, in order.
template <typename Run, typename Control>
void ForEachPart(std::string_view text, Run run, Control control) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t stop = static_cast<size_t>(
            std::find_if(text.begin() + static_cast<long>(at), text.end(), [](char c) { return c == '\r' || c == '\n'; }) -
            text.begin());
        if (stop > at) run(at, stop - at);
        if (stop < text.size()) control(text[stop]);
        at = stop + 1;
    }
}

}  // namespace

void Console::Write(std::string_view text) {
    // A long text may scroll the screen many times over; it is scrolled once by
    // the whole amount and each run of characters written where it finally
    // stands, so that the cost does not grow with the rows times the screen.
    const Travel start{platform_.cursorColumn(), platform_.cursorRow()};
    Travel end = start;
    ForEachPart(text, [&](size_t, size_t length) { end.Printable(length); }, [&](char c) { end.Control(c); });
    const int scrolls = std::max(0, end.row - kTextRows);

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
    Travel at = start;
    ForEachPart(
        text,
        [&](size_t from, size_t length) {
            const long first = at.Offset() - top;
            const long skipped = std::min(static_cast<long>(length), std::max(0L, -first));
            std::transform(text.begin() + static_cast<long>(from) + skipped, text.begin() + static_cast<long>(from + length),
                           cells.begin() + (first + skipped),
                           [attribute](char c) { return TextCell{static_cast<uint8_t>(c), attribute}; });
            at.Printable(length);
        },
        [&](char c) { at.Control(c); });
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
