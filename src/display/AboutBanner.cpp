/*
 * Paints the about banner from code and shows or hides it together with its timer. The constructor
 * draws the picture once, so showing and hiding afterwards only flip the image's Visible flag. The
 * banner, timer and platform are held by reference and must outlive the object.
 */
#include "display/AboutBanner.h"

#include "base/Embedded.h"
#include "render/BitmapFont.h"

namespace tessarin {
namespace {

// ASCII to the character set's internal order.
int InternalCode(unsigned char c) {
  // Control codes move up to 64..95 and 32..95 drop to 0..63, so 'A' (65) becomes 33; 96..127 stay
  // put. Bytes from 128 up fall back to 0, the code of the space.
  if (c < 32) return 64 + c;
  if (c < 96) return c - 32;
  if (c < 128) return c;
  return 0;
}

constexpr Pixel Rgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<Pixel>(r) << 16) | (static_cast<Pixel>(g) << 8) |
         static_cast<Pixel>(b);
}

}  // namespace

void DrawAtariText(Canvas& canvas, int x, int y, std::string_view text, int scale, Pixel color) {
  const auto font = embedded::StandardFont();
  for (char ch : text) {
    // The cast keeps bytes above 127 from turning negative where char is signed, which would index
    // before the font.
    const int code = InternalCode(static_cast<unsigned char>(ch));
    for (int row = 0; row < 8; ++row) {
      // Eight bytes per glyph, top row first, the leftmost pixel in the high bit: 'A' starts at
      // byte 33 * 8 = 264.
      const std::uint8_t bits = font[static_cast<std::size_t>(code * 8 + row)];
      for (int col = 0; col < 8; ++col)
        if (bits & (0x80 >> col)) canvas.fillRect(x + col * scale, y + row * scale, scale, scale, color);
    }
    x += 8 * scale;
  }
}

void DrawAboutBanner(Canvas& canvas) {
  canvas.fill(Rgb(0, 0, 0));
  // Rainbow bands, as the machine's colour generator steps through its hues.
  static constexpr Pixel kBands[] = {Rgb(200, 60, 40),  Rgb(220, 130, 30), Rgb(220, 200, 40),
                                     Rgb(90, 190, 60),  Rgb(40, 160, 200), Rgb(90, 90, 220),
                                     Rgb(170, 70, 200)};
  for (int i = 0; i < 7; ++i) {
    canvas.fillRect(0, 4 + 3 * i, 512, 2, kBands[i]);
    // The lower bands run in reverse order, mirroring the upper ones.
    canvas.fillRect(0, 103 + 3 * i, 512, 2, kBands[6 - i]);
  }
  const std::string_view title = "Atari Tessarin";
  // 14 characters of 24 pixels make 336, so the title starts at x = 88.
  DrawAtariText(canvas, (512 - 8 * 3 * static_cast<int>(title.size())) / 2, 30, title, 3, Rgb(255, 255, 255));
  const std::string_view line1 = "FONT EDITOR FOR ATARI 8-BIT COMPUTERS";
  const std::string_view line2 = "BY THE ATARI TESSARIN DEVELOPERS - CLICK FOR THE HOME PAGE";
  DrawText(canvas, (512 - TextWidth(line1)) / 2, 66, line1, Rgb(230, 230, 230));
  DrawText(canvas, (512 - TextWidth(line2)) / 2, 80, line2, Rgb(160, 200, 255));
}

AboutBanner::AboutBanner(TImage& banner, TTimer& timer, Platform& platform, std::function<void()> onTimer)
    : banner_(banner), timer_(timer), platform_(platform), onTimer_(std::move(onTimer)) {
  DrawAboutBanner(banner_.Picture);
}

void AboutBanner::ShowForAWhile() {
  SetTimerEnabled(true);
  banner_.Visible = true;
}

void AboutBanner::TimerFired() {
  banner_.Visible = false;
  SetTimerEnabled(false);
}

void AboutBanner::SetTimerEnabled(bool enabled) {
  timer_.Enabled = enabled;
  if (enabled)
    platform_.startTimer(timer_.Interval, onTimer_);
  else
    platform_.stopTimer();
}

}  // namespace tessarin
