#include "services/Settings.h"

#include <algorithm>
#include <vector>

#include "platform/FileReading.h"
#include "screen/Console.h"
#include "services/Files.h"

namespace tessarok {
namespace {

// The reports of bad lines are written in blocks of about this many bytes: one
// scroll of the screen for each block instead of four for each line.
constexpr size_t kReportBlock = 16384;

// Whether the text is the word in any letter case, as UpperCase would make it;
// without making the upper-case copy, which a file of many lines paid for twice
// a line.
bool IsWord(std::string_view text, std::string_view upperWord) {
    return std::equal(text.begin(), text.end(), upperWord.begin(), upperWord.end(), [](char c, char upper) {
        return (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) == upper;
    });
}

}  // namespace

void SetDefaultSettings(Settings& settings) { settings = Settings{}; }

SettingLine ParseSettingLine(std::string_view line) {
    SettingLine result;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        result.message = "Equal sign not present";
        return result;
    }
    // Nothing is trimmed: blanks belong to the key or the value.
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    const bool on = IsWord(value, "ON");
    if (!on && !IsWord(value, "OFF")) {
        result.message.assign("Invalid setting: ").append(value);
        return result;
    }
    if (IsWord(key, "MOUSE"))
        result.key = SettingLine::Key::Mouse;
    else if (IsWord(key, "SOUND"))
        result.key = SettingLine::Key::Sound;
    else if (IsWord(key, "INFOMESSAGES"))
        result.key = SettingLine::Key::InfoMessages;
    else
        result.message.assign("Invalid parameter: ").append(key);
    result.on = on;
    return result;
}

bool ReadSettings(Settings& settings, Console& console) {
    SetDefaultSettings(settings);
    const FileContents file = ReadRegularFile(kSettingsFileName);
    if (file.Read) return ApplySettingLines(settings, SplitTextLines(file.Bytes), console);
    // Missing, or not ours to open: the defaults stand without a word.
    if (file.NotOpened) return false;
    // Something is there under the name that a user meant to take effect.
    console.WriteLine();
    console.WriteLine(std::string("Error: ") + kSettingsFileName + " " + file.Problem + ".");
    console.WriteLine(std::string(kSettingsFileName) + " ignored.");
    return true;
}

bool ApplySettingLines(Settings& settings, const std::vector<std::string>& lines, Console& console) {
    std::string report;
    report.reserve(kReportBlock + 1024);
    bool reported = false;
    int number = 0;
    for (const std::string& line : lines) {
        ++number;
        const SettingLine parsed = ParseSettingLine(line);
        switch (parsed.key) {
            case SettingLine::Key::Mouse:
                settings.Mouse = parsed.on;
                break;
            case SettingLine::Key::Sound:
                settings.Sound = parsed.on;
                break;
            case SettingLine::Key::InfoMessages:
                settings.InfoMessages = parsed.on;
                break;
            case SettingLine::Key::None: {
                const std::string n = std::to_string(number);
                report.append("\r\nError in line ").append(n).append(": ").append(parsed.message);
                report.append("\r\nLine ").append(n).append(":  \"").append(line);
                report.append("\".\r\nLine ").append(n).append(" ignored.\r\n");
                reported = true;
                // A huge file of bad lines must not gather its whole report.
                if (report.size() > kReportBlock) {
                    console.Write(report);
                    report.clear();
                }
                break;
            }
        }
    }
    console.Write(report);
    return reported;
}

std::string FormatSettingsFile(const Settings& settings) {
    auto state = [](bool on) { return on ? "on" : "off"; };
    return std::string("Mouse=") + state(settings.Mouse) + "\r\nSound=" + state(settings.Sound) +
           "\r\nInfoMessages=" + state(settings.InfoMessages) + "\r\n";
}

}  // namespace tessarok
