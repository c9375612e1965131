#pragma once

#include <string>
#include <vector>

namespace tessarok {

struct CatalogueEntry {
    std::string FileName;      // such as SCEN0001.INF
    std::string ScenarioName;  // the first line of that file
};

constexpr size_t kMaxCatalogueEntries = 40;

// The ordinary files of the current directory whose names match SCEN????.INF,
// letters in any case, by file name.
std::vector<std::string> FindScenarioFiles();

// At most 40 entries, each named by its file's first line (a file that cannot
// be read is listed under its file name), sorted by name in character codes.
std::vector<CatalogueEntry> BuildCatalogue(const std::vector<std::string>& fileNames);

}  // namespace tessarok
