#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessarok {

// The Unicode character that code page 437 shows for a code (0 shows as a blank).
char32_t CodePage437ToUnicode(uint8_t code);

// The code page 437 code of a Unicode character, if the code page has it.
std::optional<uint8_t> UnicodeToCodePage437(char32_t character);

// Appends the UTF-8 encoding of a code page 437 code.
void AppendUtf8(std::string& out, uint8_t code);

// Decodes UTF-8 into code page 437 codes; nothing when the text holds bad UTF-8
// or a character that the code page lacks.
std::optional<std::string> Utf8ToCodePage437(std::string_view utf8);

}  // namespace tessarok
