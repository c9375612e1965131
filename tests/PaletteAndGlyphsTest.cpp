/*
 * Checks the platform layer's fixed tables directly, with no screen or platform involved. It
 * covers selected entries of the default palette in its 6-bit and 8-bit forms, and the two bitmap
 * fonts' blank and solid cells. It also checks that every printable character has ink, and that
 * the code page maps to Unicode and back, including conversion from UTF-8.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/CodePage437.h"
#include "platform/Glyphs.h"
#include "platform/Palette.h"

namespace tessarok {
namespace {

TEST(DefaultPalette, KnownEntries) {
    // Entries of DefaultPalette6 run from 0 to 63 per channel, and DefaultPalette8 holds the
    // scaled form. Entry 1's blue of 42 becomes 170, and entry 15's 63 becomes 255, as the last
    // two checks show.
    const auto& p = DefaultPalette6();
    const struct {
        int index;
        Rgb colour;
    } cases[] = {
        {0, {0, 0, 0}},       {1, {0, 0, 42}},      {6, {42, 21, 0}},     {11, {21, 63, 63}},
        {15, {63, 63, 63}},   {16, {0, 0, 0}},      {23, {24, 24, 24}},   {31, {63, 63, 63}},
        {32, {0, 0, 63}},     {36, {63, 0, 63}},    {40, {63, 0, 0}},     {44, {63, 63, 0}},
        {48, {0, 63, 0}},     {52, {0, 63, 63}},    {55, {0, 16, 63}},    {56, {31, 31, 63}},
        {104, {0, 0, 28}},    {125, {0, 21, 28}},  {176, {0, 0, 16}},    {247, {11, 12, 16}},
        {248, {0, 0, 0}},     {255, {0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(p[c.index], c.colour) << c.index;
    EXPECT_EQ(DefaultPalette8()[15], (Rgb{255, 255, 255}));
    EXPECT_EQ(DefaultPalette8()[1], (Rgb{0, 0, 170}));
}

TEST(Glyphs, BlankAndFullCells) {
    // A font stores one byte per pixel row and `height` rows per character, back to back. So code
    // 219 in the 8x16 font is bytes 219 * 16 = 3504 through 3519.
    auto row = [](const auto& table, int height, int code) {
        return std::vector<uint8_t>(table.begin() + code * height, table.begin() + (code + 1) * height);
    };
    EXPECT_EQ(row(Glyphs8x16, 16, 219), std::vector<uint8_t>(16, 0xFF));
    EXPECT_EQ(row(Glyphs8x8, 8, 219), std::vector<uint8_t>(8, 0xFF));
    EXPECT_EQ(row(Glyphs8x16, 16, 32), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(row(Glyphs8x8, 8, 0), std::vector<uint8_t>(8, 0));
    // Every printable character has ink.
    for (int code = 33; code < 127; ++code) {
        const auto large = row(Glyphs8x16, 16, code), small = row(Glyphs8x8, 8, code);
        EXPECT_TRUE(std::any_of(large.begin(), large.end(), [](uint8_t b) { return b != 0; })) << code;
        EXPECT_TRUE(std::any_of(small.begin(), small.end(), [](uint8_t b) { return b != 0; })) << code;
    }
    // The three patched places of the small font are three different signs.
    EXPECT_NE(row(Glyphs8x8, 8, 0x9B), row(Glyphs8x8, 8, 0x9D));
    EXPECT_NE(row(Glyphs8x8, 8, 0xAF), row(Glyphs8x8, 8, 0xAE));
}

TEST(CodePage437, RoundTripsThroughUnicode) {
    // Code 0 is left out. Codes 1 to 31 are still converted both ways, but their round trip is not
    // checked.
    for (int code = 1; code < 256; ++code) {
        const auto back = UnicodeToCodePage437(CodePage437ToUnicode(static_cast<uint8_t>(code)));
        if (code < 32) continue;  // control codes are typed as themselves, not as their signs
        ASSERT_TRUE(back.has_value()) << code;
        EXPECT_EQ(*back, code);
    }
    // A two-byte and a three-byte UTF-8 sequence each become one code-page byte, while ASCII
    // passes through unchanged. The function gives an empty optional when a sequence is cut short
    // or when its character has no place in the code page.
    EXPECT_EQ(Utf8ToCodePage437("caf\xC3\xA9 \xE2\x96\x91"), std::string("caf\x82 \xB0"));
    EXPECT_FALSE(Utf8ToCodePage437("\xE2\x82").has_value());     // cut short
    EXPECT_FALSE(Utf8ToCodePage437("\xE4\xB8\xAD").has_value());  // not in the code page
}

}  // namespace
}  // namespace tessarok
