// Colour registers, swatches and every redraw of the main window's images.
#include <algorithm>

#include "core/Hex.h"
#include "core/TMainForm.h"
#include "display/BitmapFont.h"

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
    i_chset.Picture.fillRect(4, 16 * y + 2, TextWidth(digit) + 1, kTextCellHeight, chsetGroundColor);
    DrawText(i_chset.Picture, 4, 16 * y + 2, digit, chsetTextColor);
  }
}

// ---- characters given as hexadecimal text ----

bool TMainForm::DrawChar(Canvas& target, std::string_view data, std::string_view chr, int x, int y,
                         bool gr0, int pixelsize) {
  Byte code = 0;
  if (!ReadHexPair(chr, 0, code)) return false;
  std::array<Byte, 8> rows{};
  for (std::size_t i = 0; i < 8; ++i)
    if (!ReadHexPair(data, 2 * i, rows[i])) return false;
  const bool inverse = code >= 128;
  const int s = pixelsize;
  for (int i = 0; i < 8; ++i) {
    const Byte b = rows[static_cast<std::size_t>(i)];
    if (gr0) {
      for (int p = 0; p < 8; ++p) {
        const bool set = (b >> (7 - p)) & 1;
        target.fillRect(x + p * s, y + i * s, s, s, RegisterPixel(set != inverse ? 0 : 1));
      }
    } else {
      for (int p = 0; p < 4; ++p) {
        const int v = (b >> (6 - 2 * p)) & 3;
        target.fillRect(x + 2 * p * s, y + i * s, 2 * s, s, RegisterPixel(inverse && v == 3 ? 5 : v + 1));
      }
    }
  }
  return true;
}

bool TMainForm::DrawChars(Canvas& target, std::string_view data, std::string_view chars, int x, int y,
                          int dataWidth, int dataHeight, bool gr0, int pixelsize) {
  if (dataWidth <= 0 || dataHeight <= 0 || pixelsize <= 0) return true;
  const std::int64_t step = 8 * static_cast<std::int64_t>(pixelsize);
  // Cells that would start beyond the image's edge cannot show, so the work is bounded by
  // the image whatever size the caller declares.
  const std::int64_t rowsShown = std::min<std::int64_t>(dataHeight, std::max<std::int64_t>(0, (target.height() - y + step - 1) / step));
  const std::int64_t colsShown = std::min<std::int64_t>(dataWidth, std::max<std::int64_t>(0, (target.width() - x + step - 1) / step));
  for (std::int64_t r = 0; r < rowsShown; ++r) {
    for (std::int64_t c = 0; c < colsShown; ++c) {
      const std::int64_t m = r * dataWidth + c;
      const std::uint64_t dataPos = static_cast<std::uint64_t>(16 * m);
      const std::uint64_t charPos = static_cast<std::uint64_t>(2 * m);
      if (dataPos >= data.size() || charPos >= chars.size()) return false;
      if (!DrawChar(target, data.substr(dataPos, 16), chars.substr(charPos, 2),
                    x + static_cast<int>(step * c), y + static_cast<int>(step * r), gr0, pixelsize))
        return false;
    }
  }
  return true;
}

}  // namespace tessarin
