/*
 * Decodes the text of a view file into a ViewFileRead, places the decoded parts in a document, and
 * writes a document back as such text. ReadViewFile touches no document: it checks the members
 * first, then decodes layout, colors and fonts, noting in a HexPart how many pairs were good. The
 * Apply functions later place just that many. Decoding and placing the layout share the walk of
 * ForEachLayoutPair, so a pair count means the same cells to both; change its order and a partial
 * load lands in the wrong places.
 */
#include "formats/ViewFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/Hex.h"
#include "base/JsonFields.h"

namespace tessarin {
namespace {

// The layout's pairs in the order a load takes them: each line's font (x = -1), then the
// line's cells.
template <class Step>
void ForEachLayoutPair(int cellsPerLine, Step step) {
  for (int y = 0; y < kViewLines; ++y) {
    // A step that returns false ends the whole walk, not just this line.
    if (!step(-1, y)) return;
    for (int x = 0; x < cellsPerLine; ++x)
      if (!step(x, y)) return;
  }
}

void DecodeLayout(const std::string& lines, const std::string& chars, ViewFileRead& read) {
  ForEachLayoutPair(read.cellsPerLine, [&](int x, int y) {
    Byte value = 0;
    std::string error;
    const bool ok = x < 0 ? ReadViewPair(lines, 2 * static_cast<std::size_t>(y), value, error)
                          : ReadViewPair(chars, 2 * static_cast<std::size_t>(x + read.cellsPerLine * y), value, error);
    if (!ok) {
      read.layout.error = error;
      return false;
    }
    // The file counts fonts from 0 and the document from 1, so "01" becomes font 2; WriteViewFile
    // takes the 1 off again.
    if (x < 0)
      read.chsline[static_cast<std::size_t>(y)] = static_cast<Byte>(value + 1);
    else
      read.cells[static_cast<std::size_t>(ViewCellIndex(x, y))] = value;
    // Counted only once the value is stored, so pairs is the length of the good run from the
    // start.
    ++read.layout.pairs;
    return true;
  });
}

template <std::size_t N>
void DecodeBytes(const std::string& text, std::array<Byte, N>& out, HexPart& part) {
  for (std::size_t i = 0; i < N; ++i) {
    std::string error;
    if (!ReadViewPair(text, 2 * i, out[i], error)) {
      part.error = error;
      return;
    }
    ++part.pairs;
  }
}

}  // namespace

ViewFileRead ReadViewFile(std::span<const std::uint8_t> bytes) {
  ViewFileRead read;
  const auto lineEnd = std::find_if(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == '\n' || b == '\r'; });
  JsonFields json;
  if (lineEnd != bytes.end() || bytes.size() <= kMaxViewFileLine)
    json.parse(Latin1ToUtf8IfNeeded(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::size_t>(lineEnd - bytes.begin()))));
  std::int32_t version = 0;
  std::string error;
  // The outcome is still Broken here, its initial value.
  if (!json.getInteger("version", version, error)) return read;
  read.version = version;
  if (version < kOldestViewFileVersion) {
    read.outcome = ViewFileRead::Outcome::TooOld;
    return read;
  }
  std::string chars, lines, colors, data;
  std::int32_t coloredGfx = 0;
  const bool members = json.takeText("chars", chars, error) && json.takeText("lines", lines, error) &&
                       json.takeText("colors", colors, error) && json.takeText("data", data, error) &&
                       json.getText("fontname1", read.fontname1, error) &&
                       json.getText("fontname2", read.fontname2, error) &&
                       json.getInteger("coloredGfx", coloredGfx, error) &&
                       (version < kViewFileVersion || json.getText("fortyBytes", read.fortyBytes, error));
  // The chain stops at the first member that fails, so the error is that member's; members after
  // it were not looked at.
  if (!members) {
    read.outcome = ViewFileRead::Outcome::MissingMember;
    read.error = error;
    return read;
  }
  read.outcome = ViewFileRead::Outcome::Read;
  read.mode = coloredGfx == 1 ? ColorMode::Graphics12 : ColorMode::Graphics0;
  // Must come before DecodeLayout, which works out its offsets in chars from cellsPerLine.
  if (version < kViewFileVersion) {
    read.fortyBytes = "0";
    read.cellsPerLine = 32;
  }
  // A bad pair in one part neither changes the outcome nor keeps the other parts from being
  // decoded.
  DecodeLayout(lines, chars, read);
  DecodeBytes(colors, read.cpal, read.colors);
  DecodeBytes(data, read.ft, read.fonts);
  return read;
}

std::optional<std::string> ApplyViewFileLayout(const ViewFileRead& read, Document& document) {
  std::size_t left = read.layout.pairs;
  ForEachLayoutPair(read.cellsPerLine, [&](int x, int y) {
    if (left == 0) return false;
    --left;
    if (x < 0)
      document.setLineFont(y, read.chsline[static_cast<std::size_t>(y)]);
    else
      document.setCell(x, y, read.cells[static_cast<std::size_t>(ViewCellIndex(x, y))]);
    return true;
  });
  return read.layout.error;
}

std::optional<std::string> ApplyViewFileColors(const ViewFileRead& read, Document& document) {
  for (std::size_t i = 0; i < read.colors.pairs; ++i) document.setRegister(static_cast<int>(i), read.cpal[i]);
  return read.colors.error;
}

std::optional<std::string> ApplyViewFileFonts(const ViewFileRead& read, Document& document) {
  document.setFontName(0, read.fontname1);
  document.setFontName(1, read.fontname2);
  document.setFontBytes(0, std::span(read.ft.data(), read.fonts.pairs));
  return read.fonts.error;
}

std::string WriteViewFile(const Document& d) { return WriteViewFile(d, d.fname1(), d.fname2()); }

std::string WriteViewFile(const Document& d, const std::string& fontname1, const std::string& fontname2) {
  std::string chars, lines, colors, data;
  chars.reserve(2 * kViewCells);
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < kViewColumns; ++x) AppendHex(chars, d.cell(x, y));
  for (Byte line : d.chsline()) AppendHex(lines, static_cast<Byte>(line - 1));
  for (Byte c : d.cpal()) AppendHex(colors, c);
  data.reserve(2 * d.ft().size());
  for (Byte b : d.ft()) AppendHex(data, b);

  nlohmann::ordered_json object;
  object["version"] = std::to_string(kViewFileVersion);
  object["coloredGfx"] = d.mode() == ColorMode::Graphics12 ? "1" : "0";
  object["chars"] = chars;
  object["lines"] = lines;
  object["colors"] = colors;
  // Names taken from disk may not be UTF-8; JSON text must be.
  object["fontname1"] = Latin1ToUtf8IfNeeded(fontname1);
  object["fontname2"] = Latin1ToUtf8IfNeeded(fontname2);
  object["data"] = data;
  object["fortyBytes"] = d.viewColumns() == 40 ? "1" : "0";
  // Invalid UTF-8 that is still in a string is replaced; the default handler would throw.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool ReadViewPair(std::string_view text, std::size_t pos, Byte& out, std::string& error) {
  // Also catches pos equal to the size, where substr would give an empty pair that decodes as 0.
  if (pos >= text.size()) {
    error = BadHexMessage("");
    return false;
  }
  const std::string_view pair = text.substr(pos, 2);
  int value = 0;
  for (char c : pair) {
    const int d = HexDigitValue(c);
    if (d < 0) {
      error = BadHexMessage(pair);
      return false;
    }
    value = value * 16 + d;
  }
  out = static_cast<Byte>(value);
  return true;
}

}  // namespace tessarin
