#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/PngFile.h"
#include "platform/TextPicture.h"

namespace tessarok {

// The graphics screen, one image pixel per screen pixel, in the default palette.
RgbImage RenderGraphics(const GraphicsScreen& screen);

// The text screen at 640 by 400 with the 8 by 16 glyphs; foreground in the low
// nibble of the attribute, background in the high one (bright backgrounds, no
// blinking). The cursor is drawn when one is given and it is not hidden.
RgbImage RenderText(const TextCells& cells, const TextCursor* cursor = nullptr);

// What the platform currently shows, as a screenshot (no cursor).
RgbImage RenderDisplay(const Platform& platform);

// The text screen as 25 lines of 80 characters in UTF-8, each ended by a line feed.
std::string TextDump(const TextCells& cells);

}  // namespace tessarok
