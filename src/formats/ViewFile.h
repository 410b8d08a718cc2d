#pragma once
// The view file (.atrview): one line of JSON whose members are all strings (the format
// version, the colour mode, the cells, the line fonts, the registers, both fonts with
// their names and, from version 2007 on, the column flag).
//
// Reading decodes every member into a ViewFileRead; a pair of digits that is not
// hexadecimal ends the decoding of its part there, and the Apply functions place what was
// decoded before it, part by part in the order a load takes them, so that a load stopped
// by a bad pair keeps what came before it.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document/Document.h"

namespace tessarin {

constexpr int kViewFileVersion = 2007;        // 40 cells a line, with the column flag
constexpr int kOldestViewFileVersion = 1911;  // 32 cells a line
// A view file's line is a few kilobytes; anything this long without a line break is no
// view file, and reading on would only cost time.
constexpr std::size_t kMaxViewFileLine = std::size_t{1} << 20;

// How far one part of a view file decoded.
struct HexPart {
  std::size_t pairs = 0;              // pairs decoded, in the order a load takes them
  std::optional<std::string> error;   // the text of the bad pair that ended it
};

struct ViewFileRead {
  enum class Outcome {
    Read,          // every member there: see the parts for bad pairs
    Broken,        // not JSON, or no integer "version"
    MissingMember, // a member missing or of the wrong kind: `error` holds the reader's text
    TooOld,        // a version before 1911: ignored
  };
  Outcome outcome = Outcome::Broken;
  std::string error;
  int version = 0;
  int cellsPerLine = 40;    // 32 before version 2007
  std::string fortyBytes;   // "0" before version 2007
  ColorMode mode = ColorMode::Graphics0;  // Graphics 12 where "coloredGfx" is 1
  std::string fontname1, fontname2;
  LineFonts chsline{};
  ViewCells cells{};
  ColorRegisters cpal{};
  FontMemory ft{};
  HexPart layout;  // each line's font, then its cells
  HexPart colors;
  HexPart fonts;
};

// The bytes of a view file; only its first line counts.
ViewFileRead ReadViewFile(std::span<const std::uint8_t> bytes);

// Each places its part's decoded pairs; the error of a bad pair that stopped it, if any.
std::optional<std::string> ApplyViewFileLayout(const ViewFileRead& read, Document& document);
std::optional<std::string> ApplyViewFileColors(const ViewFileRead& read, Document& document);
// The font names, then the font bytes.
std::optional<std::string> ApplyViewFileFonts(const ViewFileRead& read, Document& document);

// The document as a view file: one compact line, members in the order older readers
// expect, every value a string, all 40 columns whatever the column count. The font names
// are the document's, or those given (the names as seen from the view file's folder).
std::string WriteViewFile(const Document& document);
std::string WriteViewFile(const Document& document, const std::string& fontname1, const std::string& fontname2);

// One byte of a view file's hexadecimal text at pos. A text that ends after the first
// digit of the pair gives that digit's value; a pair wholly beyond the end, or a
// character that is not a hexadecimal digit, fails with the converter's text.
bool ReadViewPair(std::string_view text, std::size_t pos, Byte& out, std::string& error);

}  // namespace tessarin
