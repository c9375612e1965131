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
#include "tools/PictureArt.h"

namespace {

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
    tessarok::PictureArt art;
    try {
        art = tessarok::ReadPictureArt(args[0]);
    } catch (const tessarok::PictureArtError& error) {
        Fail(error.what());
    }
    std::string sqr;
    for (const std::string& name : TypeNames(args[1])) {
        const auto found = art.Pictures.find(name);
        if (found == art.Pictures.end()) Fail(std::string(args[0]) + " has no picture named " + name);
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
