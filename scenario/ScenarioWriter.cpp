/*
 * Turns a Scenario back into the .INF, .DAT and .SQR formats the reader takes, and writes them
 * out. Text lines end in CR LF and follow the reader's field order, and the .SQR is the pictures
 * joined in the order the reader consumes them. The .INF alone goes through WriteFileAtomically.
 * The two data files together, or an .INF together with data files copied under a new SCEN name,
 * are handed to WriteFilesTogether as one list.
 */
#include "scenario/Letters.h"
#include "scenario/ScenarioWriter.h"


#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/FileReading.h"
#include "scenario/FileNames.h"
#include "scenario/ProgramVersion.h"
#include "scenario/ScenarioReader.h"

namespace tessarok {
namespace {

constexpr const char* kLineEnd = "\r\n";

// The name without its last four characters (".INF", ".DAT").
std::string BaseName(const std::string& fileName) {
    // E.g. "SCEN1.INF" gives "SCEN1"; a name under four characters is kept whole.
    return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : fileName;
}

void Line(std::string& out, const std::string& text) {
    out += text;
    out += kLineEnd;
}

}  // namespace

std::string FormatInfFile(const Scenario& s, const std::string& infFileName) {
    // "default" when the data files carry the scenario's own name.
    const std::string dataBase = BaseName(s.Header.DatFileName);
    // Compared without regard to case, so SCEN1.DAT beside scen1.inf writes "default"; otherwise
    // the .DAT base is written, and the reader then uses it for both data files.
    return FormatInfFileWith(s, kProgramVersion,
                             UpperCase(dataBase) == UpperCase(BaseName(infFileName)) ? std::string("default") : dataBase);
}

std::string FormatInfFileWith(const Scenario& s, const std::string& versionText, const std::string& dataNameLine) {
    std::string out;
    Line(out, s.Header.Name);
    Line(out, "Version " + versionText);
    Line(out, dataNameLine);
    const bool rules[4] = {s.Rules.ZoneOfControl, s.Rules.HalfDamage, s.Rules.TerrainModifiesDefense,
                           s.Rules.CombatVictoryGeneratesVPs};
    // Rules are written as "=Yes" or "=No", which the reader accepts in any letter case.
    for (int r = 0; r < 4; ++r) Line(out, std::string(kRuleNames[r]) + (rules[r] ? "=Yes" : "=No"));
    Line(out, std::to_string(s.Header.RoundLimit));
    Line(out, std::to_string(s.BoardWidth));
    Line(out, std::to_string(s.BoardHeight));
    for (int y = 1; y <= s.BoardHeight; ++y) {
        std::string row;
        // One line per row from y = 1, each type number followed by a space.
        for (int x = 1; x <= s.BoardWidth; ++x) row += std::to_string(s.Board[x][y].Type) + " ";
        Line(out, row);
    }
    Line(out, std::to_string(s.SideCount));
    for (int side = 1; side <= s.SideCount; ++side) {
        const Side& sd = s.Sides[side];
        Line(out, sd.Name);
        Line(out, std::to_string(sd.PieceCount));
        for (int slot = 1; slot <= sd.PieceCount; ++slot) {
            const Piece& p = sd.Pieces[slot];
            Line(out, std::to_string(p.Type));
            // Type and position go on separate lines, matching the reader's end-of-line after
            // each.
            Line(out, std::to_string(p.X) + " " + std::to_string(p.Y));
        }
    }
    Line(out, std::to_string(s.VictorySquareCount));
    for (int v = 1; v <= s.VictorySquareCount; ++v) {
        const VictorySquare& vs = s.VictorySquares[v];
        Line(out, std::to_string(vs.X) + " " + std::to_string(vs.Y) + " " + std::to_string(vs.Value));
    }
    Line(out, std::to_string(s.Header.CombatVictoryPoints));
    for (int i = 1; i <= s.Header.DescriptionLineCount; ++i) Line(out, s.Header.Description[i]);
    Line(out, "-----");
    return out;
}

std::string FormatDatFile(const Scenario& s) {
    std::string out;
    // The small integer fields print as numbers, since to_string has no character overload and
    // they promote to int.
    Line(out, std::to_string(s.SquareTypeCount) + " " + std::to_string(s.PieceTypeCount));
    for (int t = 1; t <= s.SquareTypeCount; ++t) {
        const SquareType& type = s.SquareTypes[t];
        Line(out, type.Name);
        Line(out, std::to_string(type.MovementCost) + " " + std::to_string(type.DefenseBonus));
    }
    for (int t = 1; t <= s.PieceTypeCount; ++t) {
        const PieceType& type = s.PieceTypes[t];
        Line(out, type.Name);
        Line(out, std::to_string(type.MovementPoints) + " " + std::to_string(type.Attacks));
        Line(out, std::to_string(type.AttackStrength) + " " + std::to_string(type.DefenseStrength));
    }
    return out;
}

std::string FormatSqrFile(const Scenario& s) {
    std::string out;
    // The .SQR has no separators, so this order must match DataReader's reads: square pictures,
    // piece pictures, victory marker, damage marker.
    auto add = [&out](const Picture& p) { out.append(p.begin(), p.end()); };
    for (int t = 1; t <= s.SquareTypeCount; ++t) add(s.SquareTypes[t].Picture);
    for (int t = 1; t <= s.PieceTypeCount; ++t) add(s.PieceTypes[t].Picture);
    add(s.VictoryMarker);
    add(s.DamageMarker);
    return out;
}

std::string WriteInfFile(const Scenario& scenario, const std::string& infFileName) {
    return WriteFileAtomically(infFileName, FormatInfFile(scenario, infFileName));
}

std::string WriteDataFiles(const Scenario& scenario) {
    const WriteFailure failure =
        WriteFilesTogether({{scenario.Header.DatFileName, FormatDatFile(scenario)},
                            {scenario.Header.SqrFileName, FormatSqrFile(scenario)}});
    // Empty on success; otherwise one sentence naming the failed file and the reason.
    if (failure.Failed()) return "The file " + failure.File.string() + " could not be written: " + failure.Reason + ".";
    return {};
}

std::string DataFileCopies(const DataFilesCopy& copy, std::vector<FileReplacement>& files) {
    // For each data file this refuses a target that already exists, checked with symlink_status so
    // a link counts even when it points nowhere. Given bytes are used as they are; otherwise the
    // old scenario's file is read. Returns the problem text, or empty when everything is queued.
    for (const char* extension : {".SQR", ".DAT"}) {
        // E.g. NewScenarioId "7" gives SCEN7.SQR and SCEN7.DAT.
        const std::string target = "SCEN" + copy.NewScenarioId + extension;
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(MatchFileName(target), error)))
            return ShownName(MatchFileName(target)) + " exists already";
        if (copy.Bytes) {
            files.push_back({target, extension == std::string(".SQR") ? copy.Bytes->Sqr : copy.Bytes->Dat});
            continue;
        }
        const std::string source = MatchFileName(copy.OldBaseName + extension);
        const FileContents in = ReadRegularFile(source);
        // A source that cannot be opened is left out without complaint; any other read problem
        // stops the copy.
        if (!in.Read && in.NotOpened) continue;
        if (!in.Read) return ShownName(source) + " " + in.Problem;
        files.push_back({target, in.Bytes});
    }
    return {};
}

WriteFailure WriteInfFileWithCopies(const Scenario& scenario, const std::string& infFileName,
                                    const std::string& versionText, const std::string& dataNameLine,
                                    const std::optional<DataFilesCopy>& copy) {
    // The .INF comes first in the list; a copy problem returns a failure with that text before
    // anything is written.
    std::vector<FileReplacement> files{{infFileName, FormatInfFileWith(scenario, versionText, dataNameLine)}};
    if (copy)
        if (std::string problem = DataFileCopies(*copy, files); !problem.empty()) return {problem, {}};
    return WriteFilesTogether(files);
}

}  // namespace tessarok
