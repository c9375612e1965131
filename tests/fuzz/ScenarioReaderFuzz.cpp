// Feeds arbitrary scenario files to the reader of all three programs, from
// memory. The input holds the .INF, .DAT and .SQR files one after another,
// apart by a separator. A scenario that loads must also come back unchanged
// through the writers.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "scenario/ScenarioError.h"
#include "scenario/ScenarioFiles.h"
#include "scenario/ScenarioReader.h"
#include "scenario/ScenarioWriter.h"

namespace {

constexpr std::string_view kSeparator = "\n~~~~file~~~~\n";

bool Load(tessarok::Scenario& scenario, tessarok::ReaderProgram program, tessarok::ScenarioFiles& files) {
    tessarok::SilentProgress quiet;
    try {
        tessarok::ReadScenario(scenario, "SCEN0001.INF", program, quiet, files);
        return true;
    } catch (const tessarok::ScenarioError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? input.find(kSeparator, at) : std::string_view::npos;
        parts[i] = input.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? input.size() : end + kSeparator.size();
    }
    tessarok::MemoryFiles files;
    files.Files["SCEN0001.INF"] = parts[0];
    if (!parts[1].empty()) files.Files["SCEN0001.DAT"] = parts[1];
    if (!parts[2].empty()) files.Files["SCEN0001.SQR"] = parts[2];

    // The reader makes its Scenario afresh in place, so one pair serves every
    // run: allocating them (about 95 KB each) for each run cost a fifth of the
    // time in fresh pages and their clearing, none of it the reader's.
    static const auto scenario = std::make_unique<tessarok::Scenario>();
    static const auto again = std::make_unique<tessarok::Scenario>();
    Load(*scenario, tessarok::ReaderProgram::Game, files);
    Load(*scenario, tessarok::ReaderProgram::Pelliton, files);
    if (!Load(*scenario, tessarok::ReaderProgram::Orvane, files)) return 0;

    // What loads is written back and must read back the same.
    const std::string inf = tessarok::FormatInfFile(*scenario, "SCEN0001.INF");
    const std::string dat = tessarok::FormatDatFile(*scenario);
    const std::string sqr = tessarok::FormatSqrFile(*scenario);
    tessarok::MemoryFiles written;
    written.Files["SCEN0001.INF"] = inf;
    written.Files[scenario->Header.DatFileName] = dat;
    written.Files[scenario->Header.SqrFileName] = sqr;
    if (!Load(*again, tessarok::ReaderProgram::Orvane, written)) std::abort();
    if (tessarok::FormatInfFile(*again, "SCEN0001.INF") != inf || tessarok::FormatDatFile(*again) != dat ||
        tessarok::FormatSqrFile(*again) != sqr)
        std::abort();
    return 0;
}
