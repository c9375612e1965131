#include "scenario/Catalogue.h"

#include <algorithm>
#include <filesystem>

#include "scenario/Letters.h"
#include "scenario/TextFileReader.h"

namespace tessarok {
namespace {

bool MatchesPattern(const std::string& name) {
    // SCEN, four characters, .INF
    if (name.size() != 12) return false;
    const std::string upper = UpperCase(name);
    return upper.compare(0, 4, "SCEN") == 0 && upper.compare(8, 4, ".INF") == 0;
}

}  // namespace

std::vector<std::string> FindScenarioFiles() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        std::error_code kindError;
        const std::string name = entry.path().filename().string();
        if (MatchesPattern(name) && entry.is_regular_file(kindError)) names.push_back(name);
    }
    // The directory's own order differs between file systems; the names' order does not.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<CatalogueEntry> BuildCatalogue(const std::vector<std::string>& fileNames) {
    std::vector<CatalogueEntry> entries;
    for (const std::string& file : fileNames) {
        if (entries.size() == kMaxCatalogueEntries) break;
        auto in = TextFileReader::Open(file, file);
        entries.push_back({file, in ? in->ReadLine() : file});
    }
    // Selection sort: the candidate is replaced only by a strictly smaller name.
    for (size_t p = 0; p < entries.size(); ++p) {
        size_t smallest = p;
        for (size_t i = p + 1; i < entries.size(); ++i)
            if (entries[i].ScenarioName < entries[smallest].ScenarioName) smallest = i;
        std::swap(entries[p], entries[smallest]);
    }
    return entries;
}

}  // namespace tessarok
