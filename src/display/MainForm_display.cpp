// Colour registers, swatches and every redraw of the main window's images.
#include <algorithm>

#include "base/Hex.h"
#include "core/TMainForm.h"
#include "render/BitmapFont.h"

namespace tessarin {

namespace {
constexpr const char* kPaletteFile = "tovi.act";
constexpr Pixel kWhite = 0xFFFFFFFFu;
constexpr Pixel kBlack = 0xFF000000u;
}  // namespace

// ---- palette and registers ----

bool TMainForm::LoadPalette() {
  const PaletteLoad load = ReadPaletteFile(kPaletteFile, palette);
  if (!load.status) {
    ShowError(load.status.message);
    return false;
  }
  if (load.bytesRead < kPaletteFileBytes) ShowMessage("Palette load error");
  return true;
}

void TMainForm::default_pal() { cpal = kDefaultRegisters; }

void TMainForm::DrawColorLabel(Canvas& image, int x, int y, std::uint32_t swatchColor, int label) {
  const bool light = ((swatchColor >> 8) & 0xFFu) > 128;
  const std::size_t n = static_cast<std::size_t>(std::clamp(label, 0, 9));
  DrawText(image, x, y, kRegisterLabels[n], light ? kBlack : kWhite);
}

void TMainForm::redrawpal() {
  cpal[0] = static_cast<Byte>((cpal[1] & 0xF0) | (cpal[0] & 0x0F));
  for (int k = 0; k < 6; ++k) {
    const int r = k / 2, c = k % 2;
    const std::uint32_t color = palette[cpal[static_cast<std::size_t>(k)]];
    i_col.Picture.fillRect(45 * c, 18 * r, 45, 22, ToPixel(color));
    DrawColorLabel(i_col.Picture, 45 * c, 18 * r, color, k);
  }
  const auto swatch = [this](TImage& image, int reg) {
    const std::uint32_t color = palette[cpal[static_cast<std::size_t>(reg)]];
    image.Picture.fillRect(0, 0, 49, 17, ToPixel(color));
    DrawColorLabel(image.Picture, 1, 1, color, reg);
  };
  swatch(Ic1, Ic1.Tag);
  swatch(Ic2, Ic2.Tag);
  swatch(i_actcol, ac);
}

void TMainForm::Ic1MouseDown(TMouseButton, TShiftState, int, int) {
  const int t = Ic1.Tag;
  Ic1.Tag = ac;
  ac = static_cast<Byte>(t);
  redrawpal();
}

void TMainForm::Ic2MouseDown(TMouseButton, TShiftState, int, int) {
  const int t = Ic2.Tag;
  Ic2.Tag = ac;
  ac = static_cast<Byte>(t);
  redrawpal();
}

void TMainForm::SetColor(int colorNum) {
  if (colorNum == ac) return;
  if (colorNum == Ic1.Tag)
    Ic1MouseDown(TMouseButton::mbLeft, 0, 0, 0);
  else
    Ic2MouseDown(TMouseButton::mbLeft, 0, 0, 0);
}

// ---- the font map ----

void TMainForm::RedrawSet() {
  Canvas& img = I_fn.Picture;
  const Pixel reg[6] = {RegisterPixel(0), RegisterPixel(1), RegisterPixel(2),
                        RegisterPixel(3), RegisterPixel(4), RegisterPixel(5)};
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 8; ++k) {
      const int y = 16 * i + 2 * k;
      // Rows y and y+1 of the four blocks: font 1, its inverse, font 2, its inverse.
      for (int half = 0; half < 2; ++half) {
        const int base = half * 1024;
        Pixel* normal0 = img.scanLine(y + 128 * half);
        Pixel* inverse0 = img.scanLine(y + 64 + 128 * half);
        for (int j = 0; j < 32; ++j) {
          const Byte b = ft[static_cast<std::size_t>(base + 256 * i + 8 * j + k)];
          Pixel* n = normal0 + 16 * j;
          Pixel* v = inverse0 + 16 * j;
          if (!gfx) {
            for (int p = 0; p < 8; ++p) {
              const bool set = (b >> (7 - p)) & 1;
              n[2 * p] = n[2 * p + 1] = set ? reg[0] : reg[1];
              v[2 * p] = v[2 * p + 1] = set ? reg[1] : reg[0];
            }
          } else {
            for (int p = 0; p < 4; ++p) {
              const int value = (b >> (6 - 2 * p)) & 3;
              const Pixel pn = reg[value + 1];
              const Pixel pv = value == 3 ? reg[5] : pn;
              for (int q = 0; q < 4; ++q) {
                n[4 * p + q] = pn;
                v[4 * p + q] = pv;
              }
            }
          }
        }
        // Each character row is a band two pixels high.
        std::copy(normal0, normal0 + 512, img.scanLine(y + 1 + 128 * half));
        std::copy(inverse0, inverse0 + 512, img.scanLine(y + 65 + 128 * half));
      }
    }
  }
  img.markPainted(0, 0, 512, 256);
}

// ---- the editing grid ----

void TMainForm::redrawchar() {
  Canvas& img = i_ch.Picture;
  CharMatrix m{};
  if (!gfx) {
    CharToBitMatrix(ft, selectedCharacterIndex, m);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        img.fillRect(20 * x, 20 * y, 20, 20, m[x][y] == 1 ? RegisterPixel(0) : RegisterPixel(1));
        img.setPixel(20 * x, 20 * y, kWhite);
      }
  } else {
    CharToColorMatrix(ft, selectedCharacterIndex, m);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 4; ++x) img.fillRect(40 * x, 20 * y, 40, 20, RegisterPixel(m[x][y] + 1));
  }
}

void TMainForm::grid() {
  Canvas& img = i_ch.Picture;
  img.fill(RegisterPixel(1));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) img.setPixel(20 * x, 20 * y, kWhite);
}

// ---- the view ----

void TMainForm::redrawview() {
  for (int y = 0; y < kViewLines; ++y) {
    const int f = chsline[static_cast<std::size_t>(y)] == 2 ? 8 : 0;
    for (int x = 0; x < kViewColumns; ++x) {
      const int c = cell(x, y);
      i_view.Picture.copyRect(16 * x, 16 * y, I_fn.Picture, 16 * (c % 32), 16 * (c / 32 + f), 16, 16);
    }
  }
}

void TMainForm::redrawviewchar() {
  const int col = selectedCharacterIndex % 32;
  int row = (selectedCharacterIndex / 32) & 15;
  for (int y = 0; y < kViewLines; ++y) {
    row = chsline[static_cast<std::size_t>(y)] == 2 ? (row | 8) : (row & ~8);
    const int inv = row ^ 4;
    const int code = (col + 32 * row) % 256;
    const int invcode = (col + 32 * inv) % 256;
    for (int x = 0; x < kViewColumns; ++x) {
      const int c = cell(x, y);
      if (c == code)
        i_view.Picture.copyRect(16 * x, 16 * y, I_fn.Picture, 16 * col, 16 * row, 16, 16);
      else if (c == invcode)
        i_view.Picture.copyRect(16 * x, 16 * y, I_fn.Picture, 16 * col, 16 * inv, 16, 16);
    }
  }
}

void TMainForm::RedrawLineTypes() {
  for (int y = 0; y < kViewLines; ++y) {
    const std::string digit = std::to_string(chsline[static_cast<std::size_t>(y)]);
    // The ground runs to the strip's edge: a longer number from before must not show
    // through beside a shorter one.
    i_chset.Picture.fillRect(4, 16 * y + 2, std::max(TextWidth(digit) + 1, i_chset.Width - 4), kTextCellHeight,
                             chsetGroundColor);
    DrawText(i_chset.Picture, 4, 16 * y + 2, digit, chsetTextColor);
  }
}

// ---- characters given as hexadecimal text ----

namespace {

struct CharText {
  std::array<Byte, 8> rows{};
  bool inverse = false;
};

bool ParseCharText(std::string_view data, std::string_view chr, CharText& out) {
  Byte code = 0;
  if (!ReadHexPair(chr, 0, code)) return false;
  for (std::size_t i = 0; i < 8; ++i)
    if (!ReadHexPair(data, 2 * i, out.rows[i])) return false;
  out.inverse = code >= 128;
  return true;
}

// Positions and sizes come from the caller and may be anything, so they are clipped to
// the image in 64 bits before they become drawing coordinates.
void FillClipped(Canvas& target, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, Pixel color) {
  const std::int64_t x0 = std::max<std::int64_t>(0, x), y0 = std::max<std::int64_t>(0, y);
  const std::int64_t x1 = std::min<std::int64_t>(target.width(), x + w);
  const std::int64_t y1 = std::min<std::int64_t>(target.height(), y + h);
  if (x0 >= x1 || y0 >= y1) return;
  target.fillRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                  static_cast<int>(y1 - y0), color);
}

// s is at most 2^31, so every coordinate below stays far inside 64 bits.
void PaintChar(Canvas& target, const std::array<Pixel, 6>& reg, const CharText& ch, std::int64_t x,
               std::int64_t y, bool gr0, std::int64_t s) {
  if (s <= 0) return;
  for (std::size_t i = 0; i < 8; ++i) {
    const Byte b = ch.rows[i];
    const std::int64_t top = y + static_cast<std::int64_t>(i) * s;
    if (gr0) {
      for (int p = 0; p < 8; ++p) {
        const bool set = (b >> (7 - p)) & 1;
        FillClipped(target, x + p * s, top, s, s, reg[set != ch.inverse ? 0 : 1]);
      }
    } else {
      for (int p = 0; p < 4; ++p) {
        const int v = (b >> (6 - 2 * p)) & 3;
        FillClipped(target, x + 2 * p * s, top, 2 * s, s,
                    reg[static_cast<std::size_t>(ch.inverse && v == 3 ? 5 : v + 1)]);
      }
    }
  }
}

}  // namespace

bool TMainForm::DrawChar(Canvas& target, std::string_view data, std::string_view chr, int x, int y,
                         bool gr0, int pixelsize) {
  CharText ch;
  if (!ParseCharText(data, chr, ch)) return false;
  const std::array<Pixel, 6> reg = {RegisterPixel(0), RegisterPixel(1), RegisterPixel(2),
                                    RegisterPixel(3), RegisterPixel(4), RegisterPixel(5)};
  PaintChar(target, reg, ch, x, y, gr0, pixelsize);
  return true;
}

bool TMainForm::DrawChars(Canvas& target, std::string_view data, std::string_view chars, int x, int y,
                          int dataWidth, int dataHeight, bool gr0, int pixelsize) {
  if (dataWidth <= 0 || dataHeight <= 0) return true;
  const std::array<Pixel, 6> reg = {RegisterPixel(0), RegisterPixel(1), RegisterPixel(2),
                                    RegisterPixel(3), RegisterPixel(4), RegisterPixel(5)};
  const std::int64_t s = pixelsize;
  const std::int64_t step = 8 * s;
  // Every cell is read, also those beyond the image, so a bad text fails wherever its
  // fault lies; each cell takes 16 digits of the text, which bounds the work by the text
  // whatever size the caller declares. Past the image's right or bottom edge a position
  // stops growing: nothing more can show there.
  std::uint64_t m = 0;
  std::int64_t cellY = y;
  for (int r = 0; r < dataHeight; ++r) {
    std::int64_t cellX = x;
    for (int c = 0; c < dataWidth; ++c, ++m) {
      if (data.size() / 16 <= m || chars.size() / 2 <= m) return false;
      CharText ch;
      if (!ParseCharText(data.substr(16 * m, 16), chars.substr(2 * m, 2), ch)) return false;
      if (cellX < target.width() && cellY < target.height())
        PaintChar(target, reg, ch, cellX, cellY, gr0, s);
      if (cellX < target.width()) cellX += step;
    }
    if (cellY < target.height()) cellY += step;
  }
  return true;
}

}  // namespace tessarin
