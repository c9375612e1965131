#include "services/Settings.h"

#include <vector>

#include "screen/Console.h"
#include "services/Files.h"

namespace tessarok {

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
    const std::string upperValue = UpperCase(value);
    if (upperValue != "ON" && upperValue != "OFF") {
        result.message = "Invalid setting: " + std::string(value);
        return result;
    }
    const std::string upperKey = UpperCase(key);
    if (upperKey == "MOUSE")
        result.key = SettingLine::Key::Mouse;
    else if (upperKey == "SOUND")
        result.key = SettingLine::Key::Sound;
    else if (upperKey == "INFOMESSAGES")
        result.key = SettingLine::Key::InfoMessages;
    else
        result.message = "Invalid parameter: " + std::string(key);
    result.on = upperValue == "ON";
    return result;
}

void ReadSettings(Settings& settings, Console& console) {
    SetDefaultSettings(settings);
    if (!FileExists(kSettingsFileName)) return;
    const auto lines = ReadTextLines(kSettingsFileName);
    if (lines) ApplySettingLines(settings, *lines, console);
}

void ApplySettingLines(Settings& settings, const std::vector<std::string>& lines, Console& console) {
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
                console.WriteLine();
                console.WriteLine("Error in line " + n + ": " + parsed.message);
                console.WriteLine("Line " + n + ":  \"" + line + "\".");
                console.WriteLine("Line " + n + " ignored.");
                break;
            }
        }
    }
}

std::string FormatSettingsFile(const Settings& settings) {
    auto state = [](bool on) { return on ? "on" : "off"; };
    return std::string("Mouse=") + state(settings.Mouse) + "\r\nSound=" + state(settings.Sound) +
           "\r\nInfoMessages=" + state(settings.InfoMessages) + "\r\n";
}

}  // namespace tessarok
