/*
 * Parses the art file line by line into named 100-byte pictures, turning each row character into a
 * palette index through the legend read so far. Any malformed line throws with the file name and
 * the line number.
 */
#include "tools/PictureArt.h"

#include <sstream>

#include "platform/FileReading.h"

namespace tessarok {
namespace {

[[noreturn]] void Fail(const std::string& message) { throw PictureArtError(message); }

}  // namespace

PictureArt ReadPictureArt(const std::string& path) {
    FileContents file = ReadRegularFile(path);
    if (!file.Read) Fail(ShownName(path) + " " + file.Problem);
    std::istringstream in(file.Bytes);
    std::map<char, unsigned char> legend;
    PictureArt art;
    std::string line, current;
    int number = 0;
    bool inLegend = false;
    while (std::getline(in, line)) {
        ++number;
        // Dropping a trailing carriage return lets files saved with CRLF line endings parse the
        // same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = path + ", line " + std::to_string(number);
        // Because of this check, '#' can never be a legend character: a legend line starting with
        // it is skipped as a comment.
        if (line.empty() || line[0] == '#') continue;
        if (line == "legend") {
            inLegend = true;
        } else if (line == "end") {
            inLegend = false;
        } else if (inLegend) {
            std::istringstream fields(line.substr(1));
            int index = -1;
            if (!(fields >> index) || index < 0 || index > 255) Fail(where + ": a legend line is a character and 0 to 255");
            // A repeated legend character takes its later index, and only rows read after that
            // line use it.
            legend[line[0]] = static_cast<unsigned char>(index);
        } else if (line.rfind("picture ", 0) == 0) {
            current = line.substr(8);
            if (art.Pictures.count(current) != 0) Fail(where + ": a second picture named " + current);
            art.Pictures[current] = "";
        } else {
            // A "picture " line with no name leaves current empty, so its rows are refused here.
            if (current.empty()) Fail(where + ": a row outside a picture");
            std::string& picture = art.Pictures[current];
            // An eleventh row fails here because the picture already holds 100 bytes.
            if (line.size() != 10 || picture.size() >= 100) Fail(where + ": a picture has ten rows of ten characters");
            for (char c : line) {
                const auto found = legend.find(c);
                if (found == legend.end()) Fail(where + ": \"" + std::string(1, c) + "\" is not in the legend");
                picture += static_cast<char>(found->second);
            }
        }
    }
    // Catches pictures with fewer than ten rows, which the per-row check cannot see.
    for (const auto& [name, pixels] : art.Pictures)
        if (pixels.size() != 100) Fail(path + ": the picture " + name + " is not ten rows");
    return art;
}

}  // namespace tessarok
