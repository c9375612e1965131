#include "scenedit/SaveChoices.h"

#include <filesystem>

#include "scenario/FileNames.h"
#include "scenario/ScenarioReader.h"

namespace tessarok {
namespace {

bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

IdCheck CheckNewScenarioId(const std::string& id) {
    if (id.size() != 4) return IdCheck::WrongLength;
    for (char c : id)
        if (!IsLetterOrDigit(c)) return IdCheck::NotLettersAndDigits;
    // Any file of those names counts, also one we could not open for writing: a
    // new scenario's own data files must not replace another scenario's.
    for (const char* extension : {".INF", ".DAT", ".SQR"}) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(MatchFileName("SCEN" + id + extension), error)))
            return IdCheck::Exists;
    }
    return IdCheck::Accepted;
}

std::string IdRefusal(IdCheck check) {
    switch (check) {
        case IdCheck::WrongLength: return "The ID must be four characters long.";
        case IdCheck::NotLettersAndDigits: return "The ID must be made of letters and digits only.";
        case IdCheck::Exists: return "That scenario ID already exists.  Please choose another.";
        case IdCheck::Accepted: break;
    }
    return {};
}

std::string DataNameLine(const ScenarioHeader& loaded, const SaveState& state) {
    if (state.NewScenario ? !state.ShareOldFiles : state.LoadedWithDefaultDataName) return "default";
    // The loaded file's own name stands for "default"; a new scenario keeps naming the old files.
    const DataFileNames names = ResolveDataFiles(loaded.InfFileName, loaded.DataName);
    return names.Dat.substr(0, names.Dat.size() - 4);
}

std::string SaveTargetFile(const ScenarioHeader& loaded, const SaveState& state) {
    return state.NewScenario ? state.NewInfFileName : loaded.InfFileName;
}

int SideWithoutPieces(const Scenario& s) {
    for (int side = 1; side <= s.SideCount; ++side)
        if (s.Sides[side].PieceCount == 0) return side;
    return 0;
}


}  // namespace tessarok
