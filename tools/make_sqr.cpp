// Makes a .SQR picture file from our text art.
//
//   make_sqr PICTURES.art FILE.DAT OUT.SQR          write OUT.SQR
//   make_sqr --check PICTURES.art FILE.DAT FILE.SQR  exit 1 when FILE.SQR differs
//
// The .DAT file gives the order: its square types, then its piece types, each
// found by name among the art's pictures, then "Victory marker" and "Damage
// marker". The art file holds a legend (a character and its palette index per
// line, between "legend" and "end") and pictures ("picture NAME" and ten rows of
// ten characters); "#" starts a comment line.
#include <exception>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileReading.h"
#include "scenario/ScenarioError.h"
#include "scenario/TextFileReader.h"

namespace {

struct Art {
    std::map<std::string, std::string> pictures;  // name: 100 palette indices
};

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "make_sqr: " << message << "\n";
    std::exit(2);
}

// The whole file; a folder, FIFO, device or huge file ends the tool with its reason.
std::string ReadWhole(const std::string& path) {
    tessarok::FileContents file = tessarok::ReadRegularFile(path);
    if (!file.Read) Fail(tessarok::ShownName(path) + " " + file.Problem);
    return std::move(file.Bytes);
}

Art ReadArt(const std::string& path) {
    std::istringstream in(ReadWhole(path));
    std::map<char, unsigned char> legend;
    Art art;
    std::string line, current;
    int number = 0;
    bool inLegend = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = path + ", line " + std::to_string(number);
        if (line.empty() || line[0] == '#') continue;
        if (line == "legend") {
            inLegend = true;
        } else if (line == "end") {
            inLegend = false;
        } else if (inLegend) {
            std::istringstream fields(line.substr(1));
            int index = -1;
            if (!(fields >> index) || index < 0 || index > 255) Fail(where + ": a legend line is a character and 0 to 255");
            legend[line[0]] = static_cast<unsigned char>(index);
        } else if (line.rfind("picture ", 0) == 0) {
            current = line.substr(8);
            if (art.pictures.count(current) != 0) Fail(where + ": a second picture named " + current);
            art.pictures[current] = "";
        } else {
            if (current.empty()) Fail(where + ": a row outside a picture");
            std::string& picture = art.pictures[current];
            if (line.size() != 10 || picture.size() >= 100) Fail(where + ": a picture has ten rows of ten characters");
            for (char c : line) {
                const auto found = legend.find(c);
                if (found == legend.end()) Fail(where + ": \"" + std::string(1, c) + "\" is not in the legend");
                picture += static_cast<char>(found->second);
            }
        }
    }
    for (const auto& [name, pixels] : art.pictures)
        if (pixels.size() != 100) Fail(path + ": the picture " + name + " is not ten rows");
    return art;
}

std::vector<std::string> TypeNames(const std::string& datPath) {
    auto in = std::make_optional<tessarok::TextFileReader>(ReadWhole(datPath), datPath);
    std::vector<std::string> names;
    try {
        const int64_t squares = in->ReadNumber();
        const int64_t pieces = in->ReadNumber();
        in->EndOfLine();
        for (int64_t t = 0; t < squares; ++t) {
            names.push_back(in->ReadLine());
            in->EndOfLine();
        }
        for (int64_t t = 0; t < pieces; ++t) {
            names.push_back(in->ReadLine());
            in->EndOfLine();
            in->EndOfLine();
        }
    } catch (const tessarok::ScenarioError& error) {
        Fail(error.what());
    }
    names.emplace_back("Victory marker");
    names.emplace_back("Damage marker");
    return names;
}

}  // namespace

int Run(int argc, char** argv) {
    const bool check = argc == 5 && std::string(argv[1]) == "--check";
    if (argc != 4 && !check) {
        std::cerr << "usage: make_sqr [--check] PICTURES.art FILE.DAT FILE.SQR\n";
        return 2;
    }
    char** args = argv + (check ? 2 : 1);
    const Art art = ReadArt(args[0]);
    std::string sqr;
    for (const std::string& name : TypeNames(args[1])) {
        const auto found = art.pictures.find(name);
        if (found == art.pictures.end()) Fail(std::string(args[0]) + " has no picture named " + name);
        sqr += found->second;
    }
    if (check) {
        if (ReadWhole(args[2]) != sqr) {
            std::cerr << args[2] << " does not match " << args[0] << " and " << args[1] << "\n";
            return 1;
        }
        return 0;
    }
    const std::string failure = tessarok::WriteFileAtomically(args[2], sqr);
    if (!failure.empty()) Fail(std::string("cannot write ") + args[2] + ": " + failure);
    return 0;
}

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        Fail(failure.what());
    }
}
