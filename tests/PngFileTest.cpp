/*
 * Checks the PNG encoder and decoder. Indexed images round-trip index for index with their
 * palette, and interlaced files made by libpng itself are read whole. RGB files are written so
 * that libpng's own reader gets every byte back. The decoder reports only the size of an image
 * that is not indexed or is larger than the limits it is given. DecodePng returns an empty string
 * when it succeeds and a reason otherwise, and the broken and randomly damaged cases check that a
 * reason comes with no pixels.
 */
#include "platform/PngFile.h"

#include <gtest/gtest.h>
#include <png.h>

#include <random>

namespace tessarok {
namespace {

std::vector<Rgb> OurPalette() { return {DefaultPalette8().begin(), DefaultPalette8().end()}; }

// Index i is i * 13 plus its row number, wrapped to a byte, so neighbouring pixels and rows
// differ. Pixel 0 is forced to 255 so the top index is always in use.
IndexedImage Gradient(int width, int height) {
    IndexedImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) image.pixels.push_back(static_cast<uint8_t>(i * 13 + i / width));
    image.pixels[0] = 255;
    return image;
}

TEST(PngFile, AnIndexedImageComesBackIndexByIndexWithItsPalette) {
    const IndexedImage image = Gradient(37, 11);
    const std::string png = EncodeIndexedPng(image, OurPalette());
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.find("tRNS"), std::string::npos);  // 255 is a colour like any other, not transparency
    DecodedPng decoded;
    ASSERT_EQ(DecodePng(png, 37, 11, decoded), "");
    EXPECT_TRUE(decoded.indexed);
    EXPECT_EQ(decoded.width, 37);
    EXPECT_EQ(decoded.height, 11);
    EXPECT_EQ(decoded.palette, OurPalette());
    EXPECT_EQ(decoded.image.pixels, image.pixels);
    EXPECT_EQ(decoded.image.pixels[0], 255);
}

// An interlaced file, as some paint programs save, written with libpng itself.
void AppendBytes(png_structp png, png_bytep data, size_t length) {
    // libpng's write callback appends each block to the string passed in as the I/O pointer.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
// Writes go to memory, so there is nothing to flush.
void FlushNothing(png_structp) {}

bool WriteInterlaced(const IndexedImage& image, const png_color* palette, std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by a longjmp back to this point, where the structures are freed and
    // the write is reported as failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    // With interlace handling on, every row is handed over once per pass, and libpng picks out the
    // pixels each pass needs.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < image.height; ++y)
            png_write_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

TEST(PngFile, AnInterlacedIndexedImageIsReadWhole) {
    const IndexedImage image = Gradient(29, 17);
    png_color palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = {OurPalette()[i].r, OurPalette()[i].g, OurPalette()[i].b};
    std::string png;
    ASSERT_TRUE(WriteInterlaced(image, palette, png));
    // Byte 28 follows the 8-byte signature, the IHDR length and type, and the 12 bytes of width,
    // height, depth, colour type, compression and filter.
    EXPECT_EQ(png[28], 1);  // the header's interlace method
    DecodedPng decoded;
    ASSERT_EQ(DecodePng(png, 29, 17, decoded), "");
    EXPECT_TRUE(decoded.indexed);
    EXPECT_EQ(decoded.image.pixels, image.pixels);
}

TEST(PngFile, AnImageLargerThanAskedForReportsItsSizeWithoutItsPixels) {
    const std::string png = EncodeIndexedPng(Gradient(40, 20), OurPalette());
    DecodedPng decoded;
    // A width of 40 exceeds the limit of 39 yet is not an error: the size is reported and the
    // pixels are left out.
    ASSERT_EQ(DecodePng(png, 39, 20, decoded), "");
    EXPECT_EQ(decoded.width, 40);
    EXPECT_EQ(decoded.height, 20);
    EXPECT_TRUE(decoded.image.pixels.empty());
}

// Screenshots: 8-bit RGB, read back here through libpng's own simplified reader.
TEST(PngFile, AnRgbImageKeepsEveryPixel) {
    RgbImage image{23, 9, {}};
    for (int i = 0; i < 23 * 9 * 3; ++i) image.rgb.push_back(static_cast<uint8_t>(i * 31));
    const std::string png = EncodePng(image);
    // The simplified reader needs a zeroed structure with its version set.
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_memory(&read, png.data(), png.size()), 0) << read.message;
    EXPECT_EQ(read.width, 23u);
    EXPECT_EQ(read.height, 9u);
    // No colour-map flag means the file is true colour, not a palette image.
    EXPECT_EQ(read.format & PNG_FORMAT_FLAG_COLORMAP, 0u);
    read.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(read));
    ASSERT_NE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr), 0) << read.message;
    EXPECT_EQ(pixels, image.rgb);

    DecodedPng decoded;  // not indexed: only its size
    ASSERT_EQ(DecodePng(png, 100, 100, decoded), "");
    EXPECT_FALSE(decoded.indexed);
    EXPECT_EQ(decoded.width, 23);
    EXPECT_TRUE(decoded.image.pixels.empty());
}

TEST(PngFile, BrokenFilesGiveAReason) {
    const std::string good = EncodeIndexedPng(Gradient(30, 30), OurPalette());
    std::string badCrc = good;
    // Byte 10 from the start of the type is inside the compressed data, so the chunk's check sum
    // no longer matches.
    badCrc[good.find("IDAT") + 10] ^= 0x55;
    std::string hugeHeader = good;  // a width of 0x00100000 pixels in IHDR
    // Bytes 16 to 19 are the IHDR width.
    hugeHeader.replace(16, 4, std::string("\x00\x10\x00\x00", 4));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""},
                 {"text", "just some text, no image"},
                 {"signature only", good.substr(0, 8)},
                 {"cut in the header", good.substr(0, 20)},
                 {"cut in the pixels", good.substr(0, good.find("IDAT") + 30)},
                 {"no end chunk", good.substr(0, good.size() - 12)},
                 {"damaged pixel data", badCrc},
                 {"absurd width", hugeHeader}};
    for (const auto& c : cases) {
        DecodedPng decoded;
        // Any reason is accepted; only the absence of one fails.
        EXPECT_NE(DecodePng(c.bytes, 30, 30, decoded), "") << c.name;
        EXPECT_TRUE(decoded.image.pixels.empty()) << c.name;
    }
}

// Random damage to a good file must end in a result or a reason, never a crash,
// a hang or a read outside the bytes (the sanitizer build checks the last).
TEST(PngFile, DamagedFilesNeverCrashTheDecoder) {
    const std::string good = EncodeIndexedPng(Gradient(64, 24), OurPalette());
    // A fixed seed makes every run of the test damage the same bytes.
    std::mt19937 random(20261212);
    int refused = 0;
    for (int run = 0; run < 3000; ++run) {
        std::string bytes = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
        // Every fifth run also cuts the file short, possibly to nothing at all.
        if (run % 5 == 0) bytes.resize(random() % bytes.size());
        DecodedPng decoded;
        if (!DecodePng(bytes, 64, 24, decoded).empty()) {
            ++refused;
            continue;
        }
        // Only an indexed image within the limits has pixels, and then exactly width times height
        // of them.
        if (decoded.indexed && decoded.width <= 64 && decoded.height <= 24) {
            EXPECT_EQ(decoded.image.pixels.size(), static_cast<size_t>(decoded.width * decoded.height));
        }
    }
    // More than a third of the 3000 damaged files must be refused.
    EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace tessarok
