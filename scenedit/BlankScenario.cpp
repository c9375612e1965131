/*
 * Builds a blank scenario without writing anything. BlankPiecePlaces picks a square for each
 * side's piece, and BlankInfText writes the .INF text line by line with CRLF line ends.
 * MakeBlankScenario then sets that text beside the built-in data files in memory and reads all
 * three with the ordinary scenario reader, so the blank scenario is parsed exactly as a saved one
 * would be.
 */
#include "scenedit/BlankScenario.h"

#include <algorithm>

#include "scenario/ProgramVersion.h"
#include "scenario/ScenarioFiles.h"
#include "scenario/ScenarioReader.h"

namespace tessarok {
namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::vector<BoardPosition> BlankPiecePlaces(int width, int height, int sides) {
    // Sides take these in order, so at most five sides get a place; on a 1 by 1 board the second
    // candidate repeats (1, 1), which empties the result.
    const BoardPosition candidates[] = {{1, 1}, {width, height}, {width, 1}, {1, height}, {(width + 1) / 2, (height + 1) / 2}};
    std::vector<BoardPosition> places;
    for (int side = 0; side < sides && side < static_cast<int>(std::size(candidates)); ++side) {
        const BoardPosition& place = candidates[side];
        if (std::find(places.begin(), places.end(), place) != places.end()) return {};
        places.push_back(place);
    }
    return places;
}

std::string BlankInfText(const BlankScenarioRequest& request) {
    std::string out;
    auto line = [&out](const std::string& text) { out += text + kLineEnd; };
    line("New scenario " + request.Id);
    line(std::string("Version ") + kProgramVersion);
    line("default");
    for (const char* rule : kRuleNames) line(std::string(rule) + "=No");
    line("0");  // no round limit
    line(std::to_string(request.Width));
    line(std::to_string(request.Height));
    std::string row;
    // Each row holds square type 1 once per column, each followed by a blank.
    for (int x = 1; x <= request.Width; ++x) row += "1 ";
    for (int y = 1; y <= request.Height; ++y) line(row);
    line(std::to_string(request.Sides));
    const std::vector<BoardPosition> places = BlankPiecePlaces(request.Width, request.Height, request.Sides);
    for (int side = 1; side <= request.Sides; ++side) {
        line("Side " + std::to_string(side));
        line("1");
        line("1");
        // A side without a place of its own, because the list is empty or shorter than the side
        // count, stands on 1 1.
        const BoardPosition place = side <= static_cast<int>(places.size()) ? places[side - 1] : BoardPosition{1, 1};
        line(std::to_string(place.X) + " " + std::to_string(place.Y));
    }
    line("0");  // victory squares
    line("0");  // combat victory points
    line("-----");
    return out;
}

void MakeBlankScenario(Scenario& s, const BlankScenarioRequest& request) {
    const std::string base = "SCEN" + request.Id;
    const DataFileBytes data = DefaultDataFiles();
    MemoryFiles files;
    files.Files[base + ".INF"] = BlankInfText(request);
    files.Files[base + ".DAT"] = data.Dat;
    files.Files[base + ".SQR"] = data.Sqr;
    SilentProgress quiet;
    ReadScenario(s, base + ".INF", ReaderProgram::Orvane, quiet, files);
}

}  // namespace tessarok
