#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace tessarok {

// Our pictures as text art (scenarios/pictures.art): a legend (a character and
// its palette index per line, between "legend" and "end") and pictures
// ("picture NAME" and ten rows of ten characters); "#" starts a comment line.
struct PictureArt {
    std::map<std::string, std::string> Pictures;  // name: 100 palette indices
};

// A fault of the art file; what() names the file and the line.
struct PictureArtError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the art file; throws PictureArtError.
PictureArt ReadPictureArt(const std::string& path);

}  // namespace tessarok
