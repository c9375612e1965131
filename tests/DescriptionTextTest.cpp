/*
 * Tests the description editor, which keeps up to 23 lines at Description[1..23] and a cursor
 * whose X is a column from 1 to 80 and whose Y is a screen row from 2 to 24, row Y editing line
 * Y-1. Each test builds a header, places the cursor, calls one editing or movement function, and
 * then checks the exact line strings, the cursor, the returned EditSignal and
 * DescriptionLineCount. Typing inserts and reflows full lines downwards, backspace at column 1
 * joins lines, and the cursor wraps round the screen edges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenedit/DescriptionText.h"

namespace tessarok {
namespace {

// A header whose description holds the lines given, counted.
ScenarioHeader WithLines(const std::vector<std::string>& lines) {
    // Lines are stored from index 1, so lines[0] lands in Description[1]; the count is narrowed to
    // uint8_t, which these tests never exceed with their at most 23 lines.
    ScenarioHeader h;
    for (size_t i = 0; i < lines.size(); ++i) h.Description[i + 1] = lines[i];
    h.DescriptionLineCount = static_cast<uint8_t>(lines.size());
    return h;
}

// A line of 80 characters, different for every n.
std::string Full(int n) {
    std::string line;
    // Each character is 'A' + (n + i) % 26, so Full(1) starts "BCD" and Full(2) starts "CDE";
    // neighbouring lines differ at every column, which lets a shifted character be told from its
    // neighbours.
    for (int i = 0; i < 80; ++i) line += static_cast<char>('A' + (n + i) % 26);
    return line;
}

void Type(DescriptionEditorState& state, const std::string& text) {
    // Each character must return EditSignal::None, so a refused keystroke fails the test at that
    // character.
    for (char c : text) EXPECT_EQ(TypeCharacter(state, static_cast<uint8_t>(c)), EditSignal::None);
}

TEST(DescriptionText, TypingAtColumnFiveOfAnEmptyLineFillsWithBlanks) {
    ScenarioHeader h;
    DescriptionEditorState state{h, 5, 2};
    Type(state, "abc");
    EXPECT_EQ(h.Description[1], "    abc");
    EXPECT_EQ(state.X, 8);
    EXPECT_EQ(state.Y, 2);
    EXPECT_EQ(h.DescriptionLineCount, 1);
}

TEST(DescriptionText, TypingInsertsAndNeverOverwrites) {
    ScenarioHeader h = WithLines({"held"});
    DescriptionEditorState state{h, 3, 2};
    Type(state, "XY");
    // At column 3 the text goes before the third character, and the rest of the line moves right
    // instead of being replaced.
    EXPECT_EQ(h.Description[1], "heXYld");
    EXPECT_EQ(state.X, 5);
}

TEST(DescriptionText, TypingIntoAFullLinePushesDownToTheLastLine) {
    std::vector<std::string> lines;
    for (int k = 1; k <= 23; ++k) lines.push_back(Full(k));
    ScenarioHeader h = WithLines(lines);
    DescriptionEditorState state{h, 10, 2};
    Type(state, "!");
    EXPECT_EQ(h.Description[1], Full(1).substr(0, 9) + "!" + Full(1).substr(9, 70));
    for (int k = 2; k <= 23; ++k) {
        EXPECT_EQ(h.Description[k], Full(k - 1).substr(79) + Full(k).substr(0, 79)) << "line " << k;
        EXPECT_EQ(h.Description[k].size(), 80u);
    }
    // The last character of line 23 is gone.
    EXPECT_EQ(h.DescriptionLineCount, 23);
    EXPECT_EQ(state.X, 11);
}

TEST(DescriptionText, AFullLinePushesOnlyAsFarAsNeeded) {
    ScenarioHeader h = WithLines({Full(1), "short", "third"});
    DescriptionEditorState state{h, 1, 2};
    Type(state, "#");
    std::string expected = Full(1).substr(0, 79);
    expected.insert(0, 1, '#');
    EXPECT_EQ(h.Description[1], expected);
    EXPECT_EQ(h.Description[2], Full(1).substr(79) + "short");
    EXPECT_EQ(h.Description[3], "third");
    EXPECT_EQ(h.DescriptionLineCount, 3);
}

TEST(DescriptionText, TheEightiethCharacterMovesTheCursorToTheNextLine) {
    ScenarioHeader h = WithLines({"one", "two", Full(3).substr(0, 79)});
    DescriptionEditorState state{h, 80, 4};
    Type(state, "z");
    EXPECT_EQ(h.Description[3], Full(3).substr(0, 79) + "z");
    EXPECT_EQ(state.X, 1);
    EXPECT_EQ(state.Y, 5);
    EXPECT_EQ(h.DescriptionLineCount, 4);
}

TEST(DescriptionText, TypingOnAFullLastLineIsRefused) {
    ScenarioHeader h;
    h.Description[23] = Full(23);
    DescriptionEditorState state{h, 5, 24};
    EXPECT_EQ(TypeCharacter(state, 'q'), EditSignal::Error);
    EXPECT_EQ(h.Description[23], Full(23));
    EXPECT_EQ(state.X, 5);
    EXPECT_EQ(h.DescriptionLineCount, 0);
}

TEST(DescriptionText, TypingTheLastCharacterOfTheScreenWrapsToTheFirstRow) {
    ScenarioHeader h;
    h.Description[23] = Full(23).substr(0, 79);
    DescriptionEditorState state{h, 80, 24};
    Type(state, "w");
    EXPECT_EQ(h.Description[23].size(), 80u);
    EXPECT_EQ(state.X, 1);
    EXPECT_EQ(state.Y, 2);
    EXPECT_EQ(h.DescriptionLineCount, 23);
}

TEST(DescriptionText, ControlCharactersNeverEnterALine) {
    ScenarioHeader h = WithLines({"text"});
    DescriptionEditorState state{h, 2, 2};
    // Codes 0 to 31 each return None yet leave the line and the cursor alone, while the space (32)
    // that follows is inserted like any other character.
    for (int c = 0; c < 32; ++c) EXPECT_EQ(TypeCharacter(state, static_cast<uint8_t>(c)), EditSignal::None) << c;
    EXPECT_EQ(h.Description[1], "text");
    EXPECT_EQ(state.X, 2);
    Type(state, " ");
    EXPECT_EQ(h.Description[1], "t ext");
}

TEST(DescriptionText, TypingOnALongLoadedLineReflowsIt) {
    ScenarioHeader h = WithLines({Full(1) + "0123456789", "next"});
    DescriptionEditorState state{h, 1, 2};
    Type(state, "*");
    std::string expected = Full(1).substr(0, 79);
    expected.insert(0, 1, '*');
    EXPECT_EQ(h.Description[1], expected);
    EXPECT_EQ(h.Description[2], Full(1).substr(79) + "0123456789next");
}

TEST(DescriptionText, BackspaceAtColumnOneJoinsTheLineToTheOneAbove) {
    std::vector<std::string> lines;
    for (int k = 1; k <= 8; ++k) lines.push_back("line" + std::to_string(k));
    ScenarioHeader h = WithLines(lines);
    DescriptionEditorState state{h, 1, 6};  // line 5
    EXPECT_EQ(DeleteBackwards(state), EditSignal::None);
    EXPECT_EQ(h.Description[4], "line4line5");
    EXPECT_EQ(h.Description[5], "line6");
    EXPECT_EQ(h.Description[7], "line8");
    EXPECT_EQ(h.Description[8], "");
    EXPECT_EQ(h.Description[23], "");
    EXPECT_EQ(state.Y, 5);
    EXPECT_EQ(state.X, 6);  // after the old end of line 4
    EXPECT_EQ(h.DescriptionLineCount, 8);  // never shrinks
}

TEST(DescriptionText, AJoinOntoAFullLineSignalsAndStaysInColumnOne) {
    ScenarioHeader h = WithLines({"a", "b", "c", Full(4), "xyz", "six"});
    DescriptionEditorState state{h, 1, 6};
    EXPECT_EQ(DeleteBackwards(state), EditSignal::Error);
    EXPECT_EQ(h.Description[4], Full(4));
    EXPECT_EQ(h.Description[5], "xyzsix");
    EXPECT_EQ(state.Y, 5);
    EXPECT_EQ(state.X, 1);
}

TEST(DescriptionText, AJoinOfTwoPartsThatTogetherOverflowReflows) {
    ScenarioHeader h = WithLines({Full(1).substr(0, 70), Full(2).substr(0, 20), "third"});
    DescriptionEditorState state{h, 1, 3};
    EXPECT_EQ(DeleteBackwards(state), EditSignal::None);
    EXPECT_EQ(h.Description[1], Full(1).substr(0, 70) + Full(2).substr(0, 10));
    EXPECT_EQ(h.Description[2], Full(2).substr(10, 10) + "third");
    EXPECT_EQ(state.X, 71);
    EXPECT_EQ(state.Y, 2);
}

TEST(DescriptionText, BackspaceAtColumnOneOfTheFirstLineWrapsToTheLastRow) {
    ScenarioHeader h = WithLines({"first"});
    DescriptionEditorState state{h, 1, 2};
    EXPECT_EQ(DeleteBackwards(state), EditSignal::None);
    EXPECT_EQ(h.Description[1], "first");
    EXPECT_EQ(state.X, 80);
    EXPECT_EQ(state.Y, 24);
}

TEST(DescriptionText, BackspaceAndDel) {
    struct Case {
        const char* what;
        int x;
        bool backspace;
        const char* after;
        int xAfter;
        EditSignal signal;
    };
    // Backspace removes the character before X, so X = 5, one past the end of "abcd", removes 'd',
    // while X = 6 is refused without moving. Del removes the character under X and is refused at
    // 5.
    const Case cases[] = {
        {"backspace in the middle", 3, true, "acd", 2, EditSignal::None},
        {"backspace after the end", 5, true, "abc", 4, EditSignal::None},
        {"backspace beyond the end", 6, true, "abcd", 6, EditSignal::Error},
        {"del at the first", 1, false, "bcd", 1, EditSignal::None},
        {"del at the last", 4, false, "abc", 4, EditSignal::None},
        {"del after the end", 5, false, "abcd", 5, EditSignal::Error},
    };
    for (const Case& c : cases) {
        ScenarioHeader h = WithLines({"abcd"});
        DescriptionEditorState state{h, c.x, 2};
        EXPECT_EQ(c.backspace ? DeleteBackwards(state) : DeleteAtCursor(state), c.signal) << c.what;
        EXPECT_EQ(h.Description[1], c.after) << c.what;
        EXPECT_EQ(state.X, c.xAfter) << c.what;
        EXPECT_EQ(state.Y, 2) << c.what;
    }
}

TEST(DescriptionText, InsOnTheSecondLineOfThreeKeepsAllThreeSaved) {
    ScenarioHeader h = WithLines({"one", "two", "three"});
    DescriptionEditorState state{h, 4, 3};
    EXPECT_EQ(InsertEmptyLine(state), EditSignal::None);
    EXPECT_EQ(h.Description[1], "one");
    EXPECT_EQ(h.Description[2], "");
    EXPECT_EQ(h.Description[3], "two");
    EXPECT_EQ(h.Description[4], "three");
    EXPECT_EQ(h.DescriptionLineCount, 4);
    EXPECT_EQ(state.X, 1);
    EXPECT_EQ(state.Y, 3);
}

TEST(DescriptionText, InsBelowTheDescriptionOrOnAFullOneKeepsTheCount) {
    {
        ScenarioHeader h = WithLines({"one", "two", "three"});
        DescriptionEditorState state{h, 1, 11};
        InsertEmptyLine(state);
        EXPECT_EQ(h.DescriptionLineCount, 3);
        EXPECT_EQ(h.Description[3], "three");
    }
    {
        // Just after the last line counts as inside.
        ScenarioHeader h = WithLines({"one", "two", "three"});
        DescriptionEditorState state{h, 1, 4};
        InsertEmptyLine(state);
        EXPECT_EQ(h.DescriptionLineCount, 4);
        EXPECT_EQ(h.Description[4], "three");
    }
    {
        std::vector<std::string> lines;
        for (int k = 1; k <= 23; ++k) lines.push_back(std::to_string(k));
        ScenarioHeader h = WithLines(lines);
        DescriptionEditorState state{h, 1, 2};
        InsertEmptyLine(state);
        EXPECT_EQ(h.DescriptionLineCount, 23);
        EXPECT_EQ(h.Description[1], "");
        EXPECT_EQ(h.Description[23], "22");  // the old line 23 is lost
    }
}

TEST(DescriptionText, EndStopsAtColumnEighty) {
    const struct {
        std::string line;
        int x;
    } cases[] = {{Full(1), 80}, {"", 1}, {"abc", 4}, {Full(2).substr(0, 79), 80}, {Full(3) + "more", 80}};
    for (const auto& c : cases) {
        ScenarioHeader h = WithLines({c.line});
        DescriptionEditorState state{h, 40, 2};
        CursorEnd(state);
        EXPECT_EQ(state.X, c.x) << c.line;
        CursorHome(state);
        EXPECT_EQ(state.X, 1);
    }
}

TEST(DescriptionText, UpAndDownStopAtTheEdgesWithTheSignal) {
    ScenarioHeader h;
    // Up at row 2 and Down at row 24 both return Error and keep X; NextLine on row 24 also returns
    // Error but still resets X to 1.
    DescriptionEditorState state{h, 7, 2};
    EXPECT_EQ(CursorUp(state), EditSignal::Error);
    EXPECT_EQ(state.Y, 2);
    EXPECT_EQ(CursorDown(state), EditSignal::None);
    EXPECT_EQ(state.Y, 3);
    EXPECT_EQ(CursorUp(state), EditSignal::None);
    state.Y = 24;
    EXPECT_EQ(CursorDown(state), EditSignal::Error);
    EXPECT_EQ(state.Y, 24);
    EXPECT_EQ(state.X, 7);
    // Enter on the last row signals too, and still goes to column 1.
    EXPECT_EQ(NextLine(state), EditSignal::Error);
    EXPECT_EQ(state.Y, 24);
    EXPECT_EQ(state.X, 1);
    state.X = 9;
    state.Y = 10;
    EXPECT_EQ(NextLine(state), EditSignal::None);
    EXPECT_EQ(state.Y, 11);
    EXPECT_EQ(state.X, 1);
}

TEST(DescriptionText, LeftAndRightWrapRound) {
    const struct {
        int x, y;
        bool left;
        int xAfter, yAfter;
    } cases[] = {
        {5, 7, true, 4, 7},   {1, 7, true, 80, 6},   {1, 2, true, 80, 24},
        {5, 7, false, 6, 7},  {80, 7, false, 1, 8},  {80, 24, false, 1, 2},
    };
    for (const auto& c : cases) {
        ScenarioHeader h;
        DescriptionEditorState state{h, c.x, c.y};
        if (c.left)
            CursorLeft(state);
        else
            CursorRight(state);
        EXPECT_EQ(state.X, c.xAfter) << c.x << "," << c.y << (c.left ? " left" : " right");
        EXPECT_EQ(state.Y, c.yAfter) << c.x << "," << c.y << (c.left ? " left" : " right");
    }
}

TEST(DescriptionText, ALineIsShownCutAtColumnEighty) {
    // The shown line is always 80 wide: shorter text is padded with spaces and longer text is cut.
    EXPECT_EQ(ShownDescriptionLine("abc"), "abc" + std::string(77, ' '));
    EXPECT_EQ(ShownDescriptionLine(Full(1) + "tail"), Full(1));
    EXPECT_EQ(ShownDescriptionLine(""), std::string(80, ' '));
}

}  // namespace
}  // namespace tessarok
