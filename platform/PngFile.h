#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Palette.h"

namespace tessarok {

// All PNG reading and writing goes through libpng here; nothing else in the
// project parses or builds PNG bytes.

// An 8-bit RGB image, row after row.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes
};

// An image of 8-bit palette indices, row after row.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height bytes
};

// A PNG file of the image, 8-bit RGB.
std::string EncodePng(const RgbImage& image);

// A PNG file of the image, 8-bit indexed with the palette as its PLTE chunk and no
// transparency chunk, so every index keeps its plain meaning.
std::string EncodeIndexedPng(const IndexedImage& image, const std::vector<Rgb>& palette);

// What an untrusted PNG file turned out to be.
struct DecodedPng {
    int width = 0;
    int height = 0;
    bool indexed = false;      // palette colour type with 8-bit samples
    std::vector<Rgb> palette;  // its PLTE entries, when indexed
    IndexedImage image;        // the indices, read only when indexed and within the size asked for
    // Every pixel as red, green, blue and alpha (255 opaque), whatever the
    // file's colour type; read only by DecodePngColours, within the size asked for.
    std::vector<uint8_t> rgba;
};

// Decodes PNG bytes with libpng's own checks and limits. The pixels are read only
// from an 8-bit indexed image no larger than maxWidth by maxHeight; anything else
// reports just its size and kind, so a caller can say what was wrong without
// this decoding a huge image. Returns an empty string on success, otherwise the
// reason the bytes are not a readable PNG.
std::string DecodePng(std::string_view bytes, int maxWidth, int maxHeight, DecodedPng& out);
// The same, reading the pixels of any PNG (indexed, grey, RGB, with or without
// alpha, any bit depth) as RGBA when it is no larger than maxWidth by maxHeight.
std::string DecodePngColours(std::string_view bytes, int maxWidth, int maxHeight, DecodedPng& out);

}  // namespace tessarok
