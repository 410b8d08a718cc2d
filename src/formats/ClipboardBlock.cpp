/*
 * Builds the clipboard's JSON text from map cells, view cells or typed characters, and splits such
 * a text back into its members. The builders gather chars and data in a single loop, one code and
 * one glyph per step, so cell n of one string belongs to cell n of the other; ClipboardBlockText
 * then wraps both with the block's size. ParseClipboardBlock leaves the hexadecimal digits
 * undecoded.
 */
#include "formats/ClipboardBlock.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/Hex.h"
#include "base/JsonFields.h"

namespace tessarin {
namespace {

void AppendGlyph(std::string& data, const Document& document, int glyph) {
  for (Byte b : document.glyph(glyph)) AppendHex(data, b);
}

struct Span {
  int first, last;
};
// Both ends are inclusive. The last is clamped from the clamped first, so a reversed range shrinks
// to one cell instead of none: with count 32, (5, 2) gives 5..5 and (-3, 40) gives 0..31. count
// must be at least 1, since std::clamp needs its low bound not above its high one.
Span Clamped(int first, int last, int count) {
  const int a = std::clamp(first, 0, count - 1);
  return {a, std::clamp(last, a, count - 1)};
}

}  // namespace

std::string ClipboardBlockText(std::int64_t width, std::int64_t height, std::string_view chars,
                               std::string_view data) {
  // ordered_json keeps the members in the order they are set here; the plain json type would sort
  // them by name.
  nlohmann::ordered_json object;
  object["width"] = std::to_string(width);
  object["height"] = std::to_string(height);
  object["chars"] = std::string(chars);
  object["data"] = std::string(data);
  return object.dump();
}

bool ParseClipboardBlock(std::string_view text, ClipboardBlock& block) {
  JsonFields json{"width", "height", "chars", "data"};
  if (!json.parse(text)) return false;
  std::string error;
  // The reads stop at the first failure, so block may be partly filled when this returns false.
  return json.getInteger("width", block.width, error) && json.getInteger("height", block.height, error) &&
         json.takeText("chars", block.chars, error) && json.takeText("data", block.data, error);
}

std::string MapBlockText(const Document& document, int left, int top, int right, int bottom) {
  const Span columns = Clamped(left, right, 32), rows = Clamped(top, bottom, 16);
  std::string chars, data;
  for (int r = rows.first; r <= rows.last; ++r)
    for (int c = columns.first; c <= columns.last; ++c) {
      // The index runs to 511 but a screen code has 8 bits: row 8, column 1 is index 257, written
      // as code 01, while GlyphOf still gets 257 and can tell the fonts apart.
      const int index = r * 32 + c;
      AppendHex(chars, static_cast<Byte>(index % 256));
      AppendGlyph(data, document, GlyphOf(static_cast<std::uint16_t>(index)));
    }
  return ClipboardBlockText(columns.last - columns.first + 1, rows.last - rows.first + 1, chars, data);
}

std::string ViewBlockText(const Document& document, int left, int top, int right, int bottom) {
  const Span columns = Clamped(left, right, kViewColumns), rows = Clamped(top, bottom, kViewLines);
  std::string chars, data;
  for (int r = rows.first; r <= rows.last; ++r)
    for (int c = columns.first; c <= columns.last; ++c) {
      const Byte s = document.cell(c, r);
      AppendHex(chars, s);
      // lineFont counts fonts from 1, GlyphOf from 0.
      AppendGlyph(data, document, GlyphOf(document.lineFont(r) - 1, s));
    }
  return ClipboardBlockText(columns.last - columns.first + 1, rows.last - rows.first + 1, chars, data);
}

Byte AtariConvertChar(Byte character) {
  if (character == 32) return 0;
  if (character >= 48 && character <= 90) return static_cast<Byte>(character - 32);
  return character;
}

std::string TypedTextBlockText(const Document& document, std::u16string_view text, bool inverse) {
  const std::u16string_view cut = text.substr(0, kMaxTypedText);
  std::string chars, data;
  for (char16_t ch : cut) {
    // Only the low byte counts, so U+0141 is taken as 0x41, converts to 0x21 and, when inverse,
    // becomes 0xA1.
    Byte code = AtariConvertChar(static_cast<Byte>(ch & 0xFF));
    if (inverse) code = static_cast<Byte>(code | 0x80);
    AppendHex(chars, code);
    AppendGlyph(data, document, GlyphOf(0, code));
  }
  return ClipboardBlockText(static_cast<std::int64_t>(cut.size()), 1, chars, data);
}

}  // namespace tessarin
