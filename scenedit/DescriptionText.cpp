/*
 * Holds the description editor's text operations on the header's own Description lines, numbered 1
 * to MaxDescriptionLines, with the cursor kept in DescriptionEditorState. Edits that lengthen a
 * line past 80 characters go through ReflowLine, which carries the overflow downwards.
 * DescriptionLineCount is raised here but never lowered.
 */
#include "scenedit/DescriptionText.h"

#include <algorithm>

namespace tessarok {
namespace {

std::string& LineAt(DescriptionEditorState& state) { return state.Header.Description[state.Y - 1]; }

}  // namespace

void ReflowLine(ScenarioHeader& header, int k) {
    for (; k >= 1 && k <= MaxDescriptionLines; ++k) {
        if (header.DescriptionLineCount < k) header.DescriptionLineCount = static_cast<uint8_t>(k);
        std::string& line = header.Description[k];
        if (line.size() <= kDescriptionWidth) return;
        const std::string rest = line.substr(kDescriptionWidth);
        line.resize(kDescriptionWidth);
        if (k == MaxDescriptionLines) return;  // pushed past the last line: lost
        header.Description[k + 1].insert(0, rest);
    }
}

EditSignal TypeCharacter(DescriptionEditorState& state, uint8_t character) {
    if (character < ' ') return EditSignal::None;  // control characters type nothing
    const int k = state.Y - 1;
    std::string& line = LineAt(state);
    if (k == MaxDescriptionLines && line.size() >= kDescriptionWidth) return EditSignal::Error;
    const size_t at = static_cast<size_t>(state.X - 1);
    // A cursor beyond the line's end first pads the line with blanks: "ab" with the cursor at
    // column 5 becomes "ab  " before the character goes in at index 4.
    if (line.size() < at) line.append(at - line.size(), ' ');
    line.insert(at, 1, static_cast<char>(character));
    ReflowLine(state.Header, k);
    CursorRight(state);
    // The row the cursor moved to counts too, so a wrap onto an empty row keeps that row among the
    // lines to save.
    if (state.Header.DescriptionLineCount < state.Y - 1)
        state.Header.DescriptionLineCount = static_cast<uint8_t>(state.Y - 1);
    return EditSignal::None;
}

EditSignal DeleteAtCursor(DescriptionEditorState& state) {
    std::string& line = LineAt(state);
    if (static_cast<size_t>(state.X) > line.size()) return EditSignal::Error;
    line.erase(static_cast<size_t>(state.X - 1), 1);
    return EditSignal::None;
}

EditSignal DeleteBackwards(DescriptionEditorState& state) {
    const int k = state.Y - 1;
    const size_t p = static_cast<size_t>(state.X - 1);
    std::string& line = LineAt(state);
    // The cursor may stand at most one column past the line's end; further right there is nothing
    // to delete.
    if (p > line.size()) return EditSignal::Error;
    if (p >= 1) {
        line.erase(p - 1, 1);
        --state.X;
        return EditSignal::None;
    }
    if (state.Y == kFirstDescriptionRow) {
        CursorLeft(state);
        return EditSignal::None;
    }
    // Column 1 of a lower row: the line joins the one above.
    auto& lines = state.Header.Description;
    // r is the column where the lower line's text begins after the join: with "abc" above, r is 4
    // and the cursor lands right after the c.
    const size_t r = lines[k - 1].size() + 1;
    lines[k - 1] += lines[k];
    for (int i = k; i < MaxDescriptionLines; ++i) lines[i] = std::move(lines[i + 1]);
    lines[MaxDescriptionLines].clear();
    ReflowLine(state.Header, k - 1);
    --state.Y;
    // A full line above gives an r of 81, beyond the screen; the reflow has already moved the
    // joined text back down, so the cursor goes to column 1 with the error signal.
    if (r > kDescriptionWidth) {
        state.X = 1;
        return EditSignal::Error;
    }
    state.X = static_cast<int>(r);
    return EditSignal::None;
}

EditSignal InsertEmptyLine(DescriptionEditorState& state) {
    const int k = state.Y - 1;
    auto& lines = state.Header.Description;
    // The last line falls off the end to make room.
    for (int i = MaxDescriptionLines; i > k; --i) lines[i] = std::move(lines[i - 1]);
    lines[k].clear();
    uint8_t& count = state.Header.DescriptionLineCount;
    if (k <= count && count < MaxDescriptionLines) ++count;
    state.X = 1;
    return EditSignal::None;
}

EditSignal CursorUp(DescriptionEditorState& state) {
    if (state.Y <= kFirstDescriptionRow) return EditSignal::Error;
    --state.Y;
    return EditSignal::None;
}

EditSignal CursorDown(DescriptionEditorState& state) {
    if (state.Y >= kLastDescriptionRow) return EditSignal::Error;
    ++state.Y;
    return EditSignal::None;
}

EditSignal NextLine(DescriptionEditorState& state) {
    const EditSignal signal = CursorDown(state);
    state.X = 1;
    return signal;
}

void CursorLeft(DescriptionEditorState& state) {
    if (state.X > 1) {
        --state.X;
        return;
    }
    state.X = kDescriptionWidth;
    state.Y = state.Y == kFirstDescriptionRow ? kLastDescriptionRow : state.Y - 1;
}

void CursorRight(DescriptionEditorState& state) {
    if (state.X < kDescriptionWidth) {
        ++state.X;
        return;
    }
    state.X = 1;
    state.Y = state.Y == kLastDescriptionRow ? kFirstDescriptionRow : state.Y + 1;
}

void CursorHome(DescriptionEditorState& state) { state.X = 1; }

void CursorEnd(DescriptionEditorState& state) {
    state.X = static_cast<int>(std::min<size_t>(LineAt(state).size() + 1, kDescriptionWidth));
}

std::string ShownDescriptionLine(const std::string& line) {
    std::string shown = line.substr(0, kDescriptionWidth);
    shown.resize(kDescriptionWidth, ' ');
    return shown;
}

}  // namespace tessarok
