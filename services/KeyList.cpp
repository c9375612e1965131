/*
 * Builds the plain-text key reference that --keys prints. Each program passes a heading and its
 * list of KeyScreen values, taking shared screens from the builders here. RenderKeyList writes the
 * legend, then each screen's name and its actions, with the keys padded to one column.
 */
#include "services/KeyList.h"

namespace tessarok {
namespace {

// Keys that need more room than this stand on a line of their own.
constexpr size_t kKeysColumn = 26;
// Appended after an action whose Extra flag is set; among the builders here only the WindowKeys
// entries set it.
constexpr const char* kExtraMark = " (extra)";

}  // namespace

std::string RenderKeyList(const std::string& heading, const std::vector<KeyScreen>& screens) {
    std::string out = heading + "\n" +
                      "Letters act as typed: q and Q are different keys unless both are named.\n"
                      "(extra) marks our additions, which the program's own help pages do not show;\n"
                      "a session that uses none of them goes exactly as without them.\n";
    for (const KeyScreen& screen : screens) {
        out += "\n" + screen.Name + "\n";
        for (const KeyAction& action : screen.Actions) {
            // The two-space indent counts toward the column: "Enter, Esc, Alt-X" becomes 19
            // characters and gets 7 blanks, so its action starts at column 26.
            std::string keys = "  " + action.Keys;
            // At least two blanks must separate keys from action. Indented, "letters, digits,
            // Space" is 24 characters, and 24 + 2 is not past 26, so it gets exactly 2 blanks. Key
            // text of 23 or more characters (25 indented) ends its line instead, and the action
            // starts on the next line after 26 blanks.
            if (keys.size() + 2 > kKeysColumn)
                keys += "\n" + std::string(kKeysColumn, ' ');
            else
                keys += std::string(kKeysColumn - keys.size(), ' ');
            out += keys + action.Action + (action.Extra ? kExtraMark : "") + "\n";
        }
    }
    return out;
}

KeyScreen WindowKeys() {
    // Every entry here is marked as an addition, so each of its lines ends with " (extra)".
    return {"The window (every screen)",
            {{"Alt+Enter", "full screen on or off", true},
             {"close box", "asks to leave, as Alt-X does; a second click closes at once", true},
             {"Ctrl+C in the terminal", "ends the program at once", true}}};
}

KeyScreen TitleScreenKeys() {
    return {"Title screen",
            {{"i, I, PgUp", "the instructions, then on"},
             {"right click", "the instructions, then on"},
             {"any other key", "on"},
             {"left click", "on"}}};
}

KeyScreen ScenarioListKeys() {
    return {"Scenario list",
            {{"digits, - first", "the number of a scenario (two places)"},
             {"Backspace, Del", "take back the last digit"},
             {"Enter, Esc, Alt-X", "choose the scenario of that number (a wrong number asks again)"},
             {"left click on a name", "choose that scenario"}}};
}

KeyScreen QuestionAndMessageKeys() {
    return {"Questions, messages and continue prompts",
            {{"y, Y", "answer yes"},
             {"n, N", "answer no"},
             {"left click", "answer yes (mouse on)"},
             {"right click", "answer no (mouse on)"},
             {"any key", "close a message or go on from a prompt"},
             {"left click", "close a message or go on from a prompt (mouse on)"}}};
}

KeyScreen FormKeys() {
    return {"Forms on the text screen",
            {{"Tab, Down", "next field (Tab steps through the items of a choice field)"},
             {"Up", "previous field"},
             {"Enter, Esc, Alt-X", "end the form with the values typed"},
             {"Left, Right", "move in a text field"},
             {"Ins", "insert or overwrite in text fields"},
             {"Del, Backspace", "delete a character"},
             {"letters, digits, Space", "type"}}};
}

}  // namespace tessarok
