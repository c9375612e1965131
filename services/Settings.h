#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessarok {

class Console;

// The three user switches of TESSAROK.CFG.
struct Settings {
    bool Mouse = true;
    bool Sound = true;
    bool InfoMessages = false;
    bool operator==(const Settings&) const = default;
};

constexpr const char* kSettingsFileName = "TESSAROK.CFG";

void SetDefaultSettings(Settings& settings);

// The verdict on one line of the file.
struct SettingLine {
    enum class Key { None, Mouse, Sound, InfoMessages };
    Key key = Key::None;  // None: the line is rejected, see message
    bool on = false;
    std::string message;
};
SettingLine ParseSettingLine(std::string_view line);

// Sets the defaults, then applies the file if it exists; each rejected line is
// reported on the console in four lines and skipped. A name that is there but
// no file we may read (a folder, FIFO, device or socket, or a file over 16 MiB)
// is reported once and the defaults stand; a missing file is no error. True
// when anything was reported.
bool ReadSettings(Settings& settings, Console& console);
// Applies the lines of the file over the settings as ReadSettings does; true
// when a line was rejected.
bool ApplySettingLines(Settings& settings, const std::vector<std::string>& lines, Console& console);

// The file as the configuration editor writes it: three lines, CR LF ended.
std::string FormatSettingsFile(const Settings& settings);

}  // namespace tessarok
