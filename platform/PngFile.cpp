/*
 * Wraps libpng to write images into PNG bytes in memory and to decode untrusted PNG bytes. Writing
 * goes from the public encoders through Encode to WritePng, which streams rows into a string.
 * Reading goes through Decode to ReadPng, which pulls bytes from a PngSource cursor. Errors reach
 * OnPngError, which copies the message into a PngFailure and jumps back to the setjmp in WritePng
 * or ReadPng. Encode then throws, while Decode returns the message. Reading sets size and chunk
 * limits before the header, and reads pixels only within the caller's maximum size.
 */
#include "platform/PngFile.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

namespace tessarok {
namespace {

// libpng ends a failed call by jumping back to the setjmp of the function that
// called it. Those functions keep every object with a destructor in their
// callers, so the jump never skips one.
struct PngFailure {
    // snprintf truncates to 199 characters. The message stays empty when libpng never reported an
    // error, as when creating its structures fails.
    char message[200] = {};
};

// Must never return to libpng: png_longjmp lands in the setjmp branch of WritePng or ReadPng,
// which destroys the structures.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

// A user's file may carry odd ancillary chunks; they change nothing we read.
void OnPngWarning(png_structp, png_const_charp) {}

// Sizes far beyond anything we write or read; libpng refuses larger headers
// before allocating anything.
constexpr uint32_t kLargestSide = 16384;
// Bounds on each ancillary chunk's allocation and on how many are kept.
constexpr png_alloc_size_t kLargestAncillaryChunk = 1 << 20;
constexpr uint32_t kMostAncillaryChunks = 64;

// bad_alloc is caught and png_error runs only after the catch block has ended, so the jump never
// leaves an active handler.
void AppendToString(png_structp png, png_bytep data, size_t length) {
    bool outOfMemory = false;
    try {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (outOfMemory) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

struct PngSource {
    const unsigned char* data;
    size_t size;
    size_t at;
};

void ReadFromSource(png_structp png, png_bytep into, size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Written as size - at, because at never exceeds size; the sum at + length could wrap.
    if (length > source->size - source->at) png_error(png, "the file ends too early");
    std::memcpy(into, source->data + source->at, length);
    source->at += length;
}

struct PngLayout {
    int colourType;
    int bytesPerPixel;
    const std::vector<Rgb>* palette;  // for PNG_COLOR_TYPE_PALETTE
};

bool WritePng(std::string& out, const uint8_t* pixels, int width, int height, const PngLayout& layout,
              PngFailure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // The jump target is set only after both structures exist, so this branch can always destroy
    // both.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendToString, FlushNothing);
    png_set_IHDR(png, info, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 8, layout.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // At most 256 entries go into PLTE; a longer palette is cut off.
    png_color entries[256] = {};
    if (layout.palette != nullptr) {
        const int count = static_cast<int>(std::min<size_t>(layout.palette->size(), 256));
        for (int i = 0; i < count; ++i)
            entries[i] = png_color{(*layout.palette)[i].r, (*layout.palette)[i].g, (*layout.palette)[i].b};
        png_set_PLTE(png, info, entries, count);
    }
    png_write_info(png, info);
    // Each row is read as width × bytesPerPixel bytes from pixels, so the buffer must hold that
    // times height.
    const size_t stride = static_cast<size_t>(width) * layout.bytesPerPixel;
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + stride * y);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string Encode(const uint8_t* pixels, int width, int height, const PngLayout& layout) {
    std::string out;
    PngFailure failure;
    if (!WritePng(out, pixels, width, height, layout, failure))
        throw std::runtime_error(std::string("cannot make a PNG image: ") + failure.message);
    return out;
}

// What a read takes of the pixels: the indices of an indexed image, or the
// colours of any image.
enum class PixelsWanted { Indices, Colours };

bool ReadPng(PngSource& source, int maxWidth, int maxHeight, PixelsWanted wanted, DecodedPng& out,
             PngFailure& failure) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, kLargestSide, kLargestSide);
    png_set_chunk_malloc_max(png, kLargestAncillaryChunk);
    png_set_chunk_cache_max(png, kMostAncillaryChunks);
    png_set_read_fn(png, &source, ReadFromSource);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    // Only 8-bit palette images count as indexed; lower depths pack several indices per byte.
    out.indexed = colourType == PNG_COLOR_TYPE_PALETTE && bitDepth == 8;
    if (out.indexed) {
        png_colorp entries = nullptr;
        int count = 0;
        // png_error jumps away here, so an indexed image without PLTE fails the whole read.
        if (png_get_PLTE(png, info, &entries, &count) == 0) png_error(png, "the palette is missing");
        for (int i = 0; i < count; ++i) out.palette.push_back(Rgb{entries[i].red, entries[i].green, entries[i].blue});
    }
    // An image beyond the maximum reads only its header: width, height, kind and palette are set,
    // and no pixels.
    if (wanted == PixelsWanted::Colours && out.width <= maxWidth && out.height <= maxHeight) {
        // libpng turns every kind into 8-bit RGBA: palettes and low depths
        // expanded, a tRNS chunk made alpha, grey made RGB, opaque alpha added.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        // An interlaced image needs several passes over every row, and each pass adds its pixels
        // to the same rows. A non-interlaced one needs one pass.
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        // Sized after png_read_update_info, so every row is exactly width × 4 bytes.
        out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y)
                png_read_row(png, out.rgba.data() + static_cast<size_t>(y) * width * 4, nullptr);
        png_read_end(png, nullptr);
    } else if (wanted == PixelsWanted::Indices && out.indexed && out.width <= maxWidth && out.height <= maxHeight) {
        out.image.width = out.width;
        out.image.height = out.height;
        out.image.pixels.assign(static_cast<size_t>(width) * height, 0);
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, out.image.pixels.data() + y * width, nullptr);
        png_read_end(png, nullptr);
    }
    // The branch that skips pixels also ends here without png_read_end and still returns true. The
    // caller sees success with only the size and kind.
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::string EncodePng(const RgbImage& image) {
    // RgbImage rows are width × 3 bytes, as RGB with 3 bytes per pixel expects.
    return Encode(image.rgb.data(), image.width, image.height, PngLayout{PNG_COLOR_TYPE_RGB, 3, nullptr});
}

std::string EncodeIndexedPng(const IndexedImage& image, const std::vector<Rgb>& palette) {
    return Encode(image.pixels.data(), image.width, image.height, PngLayout{PNG_COLOR_TYPE_PALETTE, 1, &palette});
}

namespace {

std::string Decode(std::string_view bytes, int maxWidth, int maxHeight, PixelsWanted wanted, DecodedPng& out) {
    // Clears out first, so nothing from an earlier decode survives.
    out = DecodedPng{};
    PngSource source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    PngFailure failure;
    if (ReadPng(source, maxWidth, maxHeight, wanted, out, failure)) return {};
    // On failure, pixels read partway are dropped, while width, height and palette from the header
    // stay.
    out.image = IndexedImage{};
    out.rgba.clear();
    // An empty message means libpng's structures could not be created.
    return failure.message[0] != '\0' ? failure.message : "libpng cannot start";
}

}  // namespace

std::string DecodePng(std::string_view bytes, int maxWidth, int maxHeight, DecodedPng& out) {
    return Decode(bytes, maxWidth, maxHeight, PixelsWanted::Indices, out);
}

std::string DecodePngColours(std::string_view bytes, int maxWidth, int maxHeight, DecodedPng& out) {
    return Decode(bytes, maxWidth, maxHeight, PixelsWanted::Colours, out);
}

}  // namespace tessarok
