/*
 * Turns a picture of a character sheet back into font bytes, using the document's register colours
 * to tell which value each pixel stands for. ReadFontPicture checks the size, builds a ValueColors
 * table and refuses colours that are ambiguous, then walks the pixels from the top. Upper-half
 * pixels fill the font, while those of an inverse half are only compared with it, which works
 * because the rows above are complete by then. The first problem found ends the read with a
 * message.
 */
#include "render/FontPicture.h"

#include "base/Hex.h"
#include "render/Renderer.h"

namespace tessarin {
namespace {

std::string ColorText(Pixel p) {
  std::string text = "#";
  AppendHex(text, static_cast<Byte>(p >> 16));
  AppendHex(text, static_cast<Byte>(p >> 8));
  AppendHex(text, static_cast<Byte>(p));
  return text;
}

std::string At(int x, int y) { return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// What each pixel value (a bit, or a wide pixel's two bits) shows in the normal and in the
// inverse forms, taken from the renderer's own rule.
struct ValueColors {
  int values = 2;
  // Both tables are indexed by form first (0 normal, 1 inverse), then by pixel value; only the
  // first `values` entries of each form are filled.
  int registerOf[2][4] = {};
  Pixel color[2][4] = {};

  explicit ValueColors(const Document& document) : values(GeometryOf(document.mode()).values()) {
    const RegisterPixels registers = RegisterPixelsOf(document);
    const int bitsPerPixel = GeometryOf(document.mode()).bitsPerPixel;
    for (int inverse = 0; inverse < 2; ++inverse)
      for (int v = 0; v < values; ++v) {
        // Places the value in the leftmost pixel of an otherwise empty row, then asks about pixel
        // 0: with two bits a pixel, value 2 becomes 0x80.
        const Byte row = static_cast<Byte>(v << (8 - bitsPerPixel));
        registerOf[inverse][v] = RegisterOfPixel(row, 0, inverse != 0, document.mode());
        color[inverse][v] = registers[static_cast<std::size_t>(registerOf[inverse][v])];
      }
  }

  // Compares all 32 bits, so the caller sets the top byte to 0xFF first. The first match is the
  // only one, since clash() has already ruled out equal colours; -1 means no register has this
  // colour.
  int valueOf(Pixel p, bool inverse) const {
    for (int v = 0; v < values; ++v)
      if (color[inverse][v] == p) return v;
    return -1;
  }

  // Two registers of one form in the same colour would make a pixel of that colour mean
  // either value.
  std::string clash(bool inverse) const {
    for (int a = 0; a < values; ++a)
      for (int b = a + 1; b < values; ++b)
        if (color[inverse][a] == color[inverse][b])
          return std::string(kRegisterNames[registerOf[inverse][a]]) + " and " + kRegisterNames[registerOf[inverse][b]] +
                 " have the same colour (" + ColorText(color[inverse][a]) +
                 "), so the picture's pixels cannot tell them apart";
    return {};
  }

  std::string allowed(bool inverse) const {
    std::string text;
    for (int v = 0; v < values; ++v) {
      if (v > 0) text += ", ";
      text += std::string(kRegisterNames[registerOf[inverse][v]]) + " " + ColorText(color[inverse][v]);
    }
    return text;
  }
};

FontPictureRead Fail(std::string error) {
  FontPictureRead read;
  read.error = std::move(error);
  return read;
}

}  // namespace

FontPictureRead ReadFontPicture(const Canvas& picture, const Document& document) {
  const int width = picture.width(), height = picture.height();
  const bool withInverse = width == 2 * kFontSheetWidth && height == kFontSheetHeight;
  if (!withInverse && !(width == kFontSheetWidth && height == kFontSheetHeight))
    return Fail("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; a font picture is 256 x 64 (the characters over their inverse forms, as the export "
                "draws them) or 128 x 64 (16 x 8 characters)");
  const ValueColors colors(document);
  for (const bool inverse : {false, true}) {
    // Without an inverse half, equal colours among the inverse forms do no harm and are not
    // checked.
    if (inverse && !withInverse) break;
    if (const std::string clash = colors.clash(inverse); !clash.empty()) return Fail(clash);
  }

  FontPictureRead read;
  const int columns = width / 8;          // cells a row
  // 128 characters at 32 a row make 4 rows, leaving the other 4 for the inverse forms; at 16 a row
  // they fill all 8.
  const int characterRows = 128 / (withInverse ? 32 : 16);
  const ModeGeometry& geometry = GeometryOf(document.mode());
  const int pixelWidth = geometry.pixelWidth;
  const int bitsPerPixel = geometry.bitsPerPixel;
  // Row by row, so that the pixel named in an error is the first bad one as the picture reads.
  for (int y = 0; y < height; ++y) {
    // In the narrow sheet y / 8 stays below 8, so no row there counts as inverse.
    const bool inverse = y / 8 >= characterRows;
    for (int x = 0; x < width; ++x) {
      // Forces the pixel opaque, so that only its colour takes part in the comparisons.
      const Pixel p = picture.pixel(x, y) | 0xFF000000u;
      if (x % pixelWidth != 0) {
        const Pixel left = picture.pixel(x - 1, y) | 0xFF000000u;
        if (p != left)
          return Fail(At(x, y) + " is " + ColorText(p) + " but " + At(x - 1, y) + " beside it is " + ColorText(left) +
                      "; in " + std::string(geometry.name) + " each pixel of a character is two pixels wide");
        // The rest of a wide pixel has been checked against its left neighbour and adds no bits of
        // its own.
        continue;
      }
      const int value = colors.valueOf(p, inverse);
      if (value < 0)
        return Fail(At(x, y) + " is " + ColorText(p) + ", the colour of none of the registers there (" +
                    colors.allowed(inverse) + ")");
      // The remainder maps an inverse cell to the character it repeats. In the wide sheet, x = 20,
      // y = 43 is row 5, taken as row 1: character 32 + 2 = 34, font byte 8 * 34 + 3 = 275.
      const int character = columns * ((y / 8) % characterRows) + x / 8;
      const std::size_t at = static_cast<std::size_t>(8 * character + y % 8);
      // The leftmost pixel takes the highest bits: with two bits a pixel and pixels two wide, x %
      // 8 = 4 gives 8 - 2 - 4 = 2, so bits 3 and 2.
      const int shift = 8 - bitsPerPixel - bitsPerPixel * ((x % 8) / pixelWidth);
      if (!inverse) {
        // Each pixel only adds its own bits, which relies on the font bytes starting at zero.
        read.font[at] = static_cast<Byte>(read.font[at] | (value << shift));
      } else if (((read.font[at] >> shift) & ((1 << bitsPerPixel) - 1)) != value) {
        std::string code;
        AppendHex(code, static_cast<Byte>(character));
        // The upper form lies 4 rows of 8 pixels higher, hence y - 32.
        return Fail(At(x, y) + " differs from character $" + code + " above it (" + At(x, y - 32) +
                    "): the lower half must show the inverse forms of the upper half's characters");
      }
    }
  }
  // Set only once every pixel has passed; Fail returns a fresh result, so a partly filled font
  // does not get out.
  read.ok = true;
  return read;
}

}  // namespace tessarin
