/*
 * Parses the headless runner's line-based script into a Script: each line is split into words, the
 * first word chooses a command, and its arguments are checked and turned into commands that carry
 * their line number. Inputs (keys, pointer events) and outputs (waits, shots, dumps) go into one
 * list in script order, while nomouse and time set the script's settings and must come before
 * every input. A bad line throws ScriptError through fail, naming that line, so parsing stops at
 * the first one.
 */
#include "platform/Script.h"

#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <sstream>

#include "platform/CodePage437.h"
#include "platform/FileReading.h"

namespace tessarok {
namespace {

struct KeyName {
    uint8_t character;
    bool extended;
};

// Built once on first use: names for keys with no character of their own, mapped to the byte the
// program reads, or, when extended is set, to the scan code that follows a zero byte.
const std::map<std::string, KeyName>& NamedKeys() {
    static const std::map<std::string, KeyName> keys = [] {
        std::map<std::string, KeyName> k = {
            {"Enter", {13, false}},     {"Tab", {9, false}},         {"Backspace", {8, false}},
            {"Esc", {27, false}},       {"Space", {32, false}},      {"Up", {0x48, true}},
            {"Down", {0x50, true}},     {"Left", {0x4B, true}},      {"Right", {0x4D, true}},
            {"Home", {0x47, true}},     {"End", {0x4F, true}},       {"PgUp", {0x49, true}},
            {"PgDn", {0x51, true}},     {"Ins", {0x52, true}},       {"Del", {0x53, true}},
            {"F11", {0x85, true}},      {"F12", {0x86, true}},       {"Ctrl-Left", {0x73, true}},
            {"Ctrl-Right", {0x74, true}}};
        // F1 to F10 take consecutive codes from 0x3B, so F1 is 0x3B and F10 is 0x44; F11 and F12
        // are listed above.
        for (int f = 1; f <= 10; ++f) {
            std::string name("F");
            name.append(std::to_string(f));
            k[name] = {static_cast<uint8_t>(0x3A + f), true};
        }
        // The PC scan codes of the letter keys, row by row.
        const char* rows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        const uint8_t firstScan[3] = {0x10, 0x1E, 0x2C};
        // A letter's code is its row's first code plus its place in the row: Alt-W is 0x10 + 1 =
        // 0x11, and Alt-A is 0x1E.
        for (int r = 0; r < 3; ++r)
            for (int i = 0; rows[r][i] != '\0'; ++i)
                k[std::string("Alt-") + rows[r][i]] = {static_cast<uint8_t>(firstScan[r] + i), true};
        return k;
    }();
    return keys;
}

// Any run of whitespace separates words, so extra blanks and tabs between them are ignored.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Reads a decimal number, or a hexadecimal one after 0x or 0X; the whole word must be digits, so
// "12a" gives no value, and neither does a bare "0x", which is read as decimal and stops after the
// 0.
std::optional<long> ParseNumber(const std::string& word) {
    long value = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        first += 2;
        base = 16;
    }
    auto [end, error] = std::from_chars(first, last, value, base);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Drops a carriage return before each line feed; since start may equal the size, text that
    // ends in a line feed yields one last empty line, which parseLine skips.
    Script parse() {
        size_t start = 0;
        int lineNumber = 0;
        while (start <= text_.size()) {
            size_t end = text_.find('\n', start);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view line = text_.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber;
            parseLine(line, lineNumber);
            start = end + 1;
        }
        return script_;
    }

private:
    [[noreturn]] void fail(const std::string& message) { throw ScriptError(line_, message); }

    // Fails unless the word is a number from low to high inclusive, naming in the message what the
    // number was for.
    long number(const std::string& word, long low, long high, const char* what) {
        const std::optional<long> value = ParseNumber(word);
        if (!value || *value < low || *value > high)
            fail(std::string(what) + " must be a number from " + std::to_string(low) + " to " + std::to_string(high) +
                 ", not \"" + word + "\"");
        return *value;
    }

    // count leaves out the verb, so "move 10 20" is three words for a count of 2.
    void expectArguments(const std::vector<std::string>& words, size_t count) {
        if (words.size() != count + 1)
            fail("\"" + words[0] + "\" takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s"));
    }

    // Once an input has been seen, nomouse and time are rejected.
    void addInput(ScriptCommand command) {
        command.line = line_;
        sawInput_ = true;
        script_.commands.push_back(command);
    }

    void addKey(uint8_t character, bool extended) {
        ScriptCommand c;
        c.kind = ScriptCommand::Kind::Key;
        c.character = character;
        c.extended = extended;
        addInput(c);
    }

    void addPointer(ScriptCommand::Kind kind, uint16_t x, uint16_t y, uint8_t button) {
        ScriptCommand c;
        c.kind = kind;
        c.x = x;
        c.y = y;
        c.button = button;
        addInput(c);
    }

    uint8_t buttonOf(const std::string& word) {
        if (word == "left") return 1;
        if (word == "right") return 2;
        fail("the button must be left or right, not \"" + word + "\"");
    }

    std::string fileName(const std::string& word) {
        // Output stays inside the output folder.
        if (word.find('/') != std::string::npos || word.find('\\') != std::string::npos || word == "." ||
            word == ".." || HasControlCharacter(word))
            fail("an output file is a plain file name, not \"" + ShownName(word) + "\"");
        return word;
    }

    // The script is UTF-8 and the program gets code page 437 bytes, so a character that page lacks
    // fails the line.
    std::string codePageText(std::string_view utf8) {
        const std::optional<std::string> text = Utf8ToCodePage437(utf8);
        if (!text) fail("the text holds a character that code page 437 lacks");
        return *text;
    }

    void parseLine(std::string_view line, int lineNumber) {
        line_ = lineNumber;
        const std::vector<std::string> words = Words(line);
        // Blank lines and lines whose first word starts with # are skipped.
        if (words.empty() || words[0][0] == '#') return;
        const std::string& verb = words[0];

        if (verb == "nomouse" || verb == "time") {
            if (sawInput_) fail("\"" + verb + "\" must come before the first input");
            if (verb == "nomouse") {
                expectArguments(words, 0);
                script_.mousePresent = false;
                return;
            }
            expectArguments(words, 1);
            const std::string& t = words[1];
            // Only the HH:MM:SS shape is checked here; each two-digit field then goes through
            // number for its range, so "24:00:00" fails on the hour.
            if (t.size() != 8 || t[2] != ':' || t[5] != ':') fail("the time must be HH:MM:SS");
            script_.time.hour = static_cast<uint8_t>(number(t.substr(0, 2), 0, 23, "the hour"));
            script_.time.minute = static_cast<uint8_t>(number(t.substr(3, 2), 0, 59, "the minute"));
            script_.time.second = static_cast<uint8_t>(number(t.substr(6, 2), 0, 59, "the second"));
            script_.time.hundredths = 0;
            return;
        }
        if (verb == "key") {
            expectArguments(words, 1);
            const auto found = NamedKeys().find(words[1]);
            if (found == NamedKeys().end()) fail("unknown key \"" + words[1] + "\"");
            addKey(found->second.character, found->second.extended);
            return;
        }
        if (verb == "char" || verb == "type") {
            // Everything after the first blank is the text; blanks inside count.
            const size_t blank = line.find(' ');
            // A bare verb with no blank after it leaves the text empty, which fails below.
            std::string_view rest = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
            const std::string text = codePageText(rest);
            // The length is counted after conversion, one byte a character, so a character that
            // takes several UTF-8 bytes still counts as one.
            if (verb == "char" && text.size() != 1) fail("\"char\" takes exactly one character");
            if (text.empty()) fail("\"type\" needs a text");
            for (char c : text) addKey(static_cast<uint8_t>(c), false);
            return;
        }
        if (verb == "ctrl") {
            expectArguments(words, 1);
            const std::string& letter = words[1];
            if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])))
                fail("\"ctrl\" takes one letter");
            // Control codes run from 1 for A to 26 for Z, with lower case taken as upper: "ctrl c"
            // gives 3.
            addKey(static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(letter[0])) - 'A' + 1), false);
            return;
        }
        if (verb == "code" || verb == "scan") {
            expectArguments(words, 1);
            // A plain code runs from 1 and a scan code from 0; a scan code is sent as an extended
            // key, after a zero byte.
            const long value = number(words[1], verb == "code" ? 1 : 0, 255, "the code");
            addKey(static_cast<uint8_t>(value), verb == "scan");
            return;
        }
        if (verb == "move") {
            expectArguments(words, 2);
            // Script x counts 320 columns and is doubled to the pointer's 640 device units, so x
            // 319 becomes 638; y is used as given.
            const auto x = static_cast<uint16_t>(number(words[1], 0, 319, "x"));
            const auto y = static_cast<uint16_t>(number(words[2], 0, 199, "y"));
            addPointer(ScriptCommand::Kind::Move, static_cast<uint16_t>(x * 2), y, 1);
            return;
        }
        if (verb == "down" || verb == "up") {
            expectArguments(words, 3);
            const uint8_t button = buttonOf(words[1]);
            const auto x = static_cast<uint16_t>(number(words[2], 0, 319, "x"));
            const auto y = static_cast<uint16_t>(number(words[3], 0, 199, "y"));
            addPointer(verb == "down" ? ScriptCommand::Kind::Down : ScriptCommand::Kind::Up,
                       static_cast<uint16_t>(x * 2), y, button);
            return;
        }
        if (verb == "tap" || verb == "rtap") {
            expectArguments(words, 2);
            const auto x = static_cast<uint16_t>(number(words[1], 0, 319, "x"));
            const auto y = static_cast<uint16_t>(number(words[2], 0, 199, "y"));
            addPointer(ScriptCommand::Kind::Tap, static_cast<uint16_t>(x * 2), y, verb == "rtap" ? 2 : 1);
            return;
        }
        if (verb == "click" || verb == "rclick" || verb == "tclick" || verb == "trclick") {
            expectArguments(words, 2);
            const bool text = verb[0] == 't';
            uint16_t x = 0, y = 0;
            if (text) {
                // A text click names a cell counting from 1 and lands on its top-left corner at
                // (c-1)*8 and (r-1)*8 device units, so column 80, row 25 gives 632, 192.
                x = static_cast<uint16_t>((number(words[1], 1, 80, "the column") - 1) * 8);
                y = static_cast<uint16_t>((number(words[2], 1, 25, "the row") - 1) * 8);
            } else {
                x = static_cast<uint16_t>(number(words[1], 0, 319, "x") * 2);
                y = static_cast<uint16_t>(number(words[2], 0, 199, "y"));
            }
            const uint8_t button = (verb == "rclick" || verb == "trclick") ? 2 : 1;
            // A click is two inputs, a press and then a release at the same place, each handed
            // over on its own.
            addPointer(ScriptCommand::Kind::Down, x, y, button);
            addPointer(ScriptCommand::Kind::Up, x, y, button);
            return;
        }
        // A wait is not an input, so it may come before nomouse or time; when it is carried out it
        // only moves the virtual clock.
        if (verb == "wait") {
            expectArguments(words, 1);
            ScriptCommand c;
            c.kind = ScriptCommand::Kind::Wait;
            c.line = line_;
            c.milliseconds = static_cast<uint32_t>(number(words[1], 0, 86'400'000, "the wait"));
            script_.commands.push_back(c);
            return;
        }
        if (verb == "shot" || verb == "screen" || verb == "text") {
            expectArguments(words, 1);
            ScriptCommand c;
            c.kind = verb == "shot"     ? ScriptCommand::Kind::Shot
                     : verb == "screen" ? ScriptCommand::Kind::Screen
                                        : ScriptCommand::Kind::Text;
            c.line = line_;
            // A bad file name fails here, when the script is parsed, not when the output is
            // written.
            c.file = fileName(words[1]);
            script_.commands.push_back(c);
            return;
        }
        fail("unknown command \"" + verb + "\"");
    }

    std::string_view text_;
    Script script_;
    int line_ = 0;
    bool sawInput_ = false;
};

}  // namespace

Script ParseScript(std::string_view text) { return Parser(text).parse(); }

}  // namespace tessarok
