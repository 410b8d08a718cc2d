#pragma once
#include <string_view>

#include "base/Canvas.h"

namespace tessarin {

// Text in the standard Atari character set, each character 8 x 8 pixels times scale.
void DrawAtariText(Canvas& canvas, int x, int y, std::string_view text, int scale, Pixel color);

// The 512 x 128 about banner: the program's name and its credit.
void DrawAboutBanner(Canvas& canvas);

}  // namespace tessarin
