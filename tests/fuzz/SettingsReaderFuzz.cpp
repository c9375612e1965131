// Feeds arbitrary TESSAROK.CFG contents to the configuration reader, whose
// reports go to a text screen of their own. Whatever the file held, the
// settings the editor then writes must read back the same without a report.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Platform.h"
#include "screen/Console.h"
#include "services/Files.h"
#include "services/Settings.h"

namespace {

// A machine with a text screen and nothing else.
class ScreenOnly : public tessarok::Platform {
public:
    void setTitle(std::string_view) override {}
    bool keyWaiting() override { return false; }
    uint8_t readKeyByte() override { return 0; }
    bool resetPointer() override { return false; }
    void setPointerVisible(bool) override {}
    tessarok::PointerReport queryPointer() override { return {}; }
    tessarok::PointerReport queryPresses(int) override { return {}; }
    tessarok::PointerReport queryReleases(int) override { return {}; }
    void startTone(uint16_t) override {}
    void stopTone() override {}
    void delay(uint16_t) override {}
    tessarok::TimeOfDay timeOfDay() override { return {}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ScreenOnly platform;
    platform.setTextMode();
    tessarok::Console console(platform);
    tessarok::Settings settings;
    tessarok::SetDefaultSettings(settings);
    tessarok::ApplySettingLines(settings, tessarok::SplitTextLines(input), console);

    // What the editor writes back reads back the same, line for line.
    const std::string written = tessarok::FormatSettingsFile(settings);
    for (const std::string& line : tessarok::SplitTextLines(written))
        if (!line.empty() && tessarok::ParseSettingLine(line).key == tessarok::SettingLine::Key::None) std::abort();
    tessarok::Settings again;
    tessarok::SetDefaultSettings(again);
    again.Mouse = !settings.Mouse;
    again.Sound = !settings.Sound;
    again.InfoMessages = !settings.InfoMessages;
    tessarok::ApplySettingLines(again, tessarok::SplitTextLines(written), console);
    if (!(again == settings)) std::abort();
    return 0;
}
