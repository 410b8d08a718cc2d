// The text export: each character's eight bytes on one line, framed as each tool wants.
#include <array>
#include <string_view>

#include "base/Hex.h"
#include "formats/ExportFormats.h"

namespace tessarin {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

struct TextLayout {
  std::string_view opening;      // written before everything, line break included
  std::string_view firstPrefix;  // before character 0's values
  std::string_view prefix;       // before the values of characters 1..127
  bool numberedLines;            // prefix is a line number and " DATA " instead
  std::string_view separator;    // between the values of one character
  std::string_view lineEnd;      // after characters 0..126
  std::string_view closing;      // after character 127
};

// Indexed by export type; entry 0 (the picture) is unused.
constexpr std::array<TextLayout, 6> kLayouts = {{
    {},
    {"", "\t.BYTE ", "\t.BYTE ", false, ",", "\r\n", ""},
    {"PROC font()=[\r\n", "", "", false, " ", "\r\n", "\r\n]\r\nMODULE\r\n"},
    {"10000 REM *** DATA FONT ***\r\n", "10010 DATA ", "", true, ",", "\r\n", ""},
    {"", "data font() byte = ", "data byte = ", false, ",", ",\r\n", ""},
    {"", "\tdta ", "\tdta ", false, ",", "\r\n", ""},
}};

void AppendValue(std::string& out, Byte value, bool hexadecimal) {
  if (hexadecimal) {
    out.push_back('$');
    AppendHex(out, value);
  } else {
    out += std::to_string(value);
  }
}

void AppendPrefix(std::string& out, const TextLayout& layout, int character) {
  if (character == 0) {
    out += layout.firstPrefix;
  } else if (layout.numberedLines) {
    out += std::to_string(10010 + 10 * character);
    out += " DATA ";
  } else {
    out += layout.prefix;
  }
}

}  // namespace

std::span<const Byte, kFontBytes> FontBytes(const FontMemory& ft, int font) {
  const std::size_t start = font == 1 ? kFontBytes : 0;
  return std::span<const Byte, kFontBytes>(ft.data() + start, kFontBytes);
}

std::string ExportLinesText(std::span<const Byte> bytes, std::size_t valuesPerLine, int exportType,
                            bool hexadecimal) {
  if (!IsTextExportType(exportType) || valuesPerLine == 0) return {};
  const TextLayout& layout = kLayouts[static_cast<std::size_t>(exportType)];
  const std::size_t lines = bytes.size() / valuesPerLine;
  std::string out;
  out.reserve(8 * bytes.size());
  out += layout.opening;
  AppendPrefix(out, layout, 0);
  for (std::size_t p = 0; p < lines * valuesPerLine; ++p) {
    const std::size_t n = p / valuesPerLine, r = p % valuesPerLine;
    AppendValue(out, bytes[p], hexadecimal);
    if (r + 1 < valuesPerLine) {
      out += layout.separator;
    } else if (n + 1 < lines) {
      out += layout.lineEnd;
      AppendPrefix(out, layout, static_cast<int>(n + 1));
    }
  }
  out += layout.closing;
  return out;
}

std::string FontExportText(std::span<const Byte, kFontBytes> font, int exportType, bool hexadecimal) {
  return ExportLinesText(font, 8, exportType, hexadecimal);
}

std::string ExportFontPreview(const FontMemory& ft, int font, int exportType, int dataType) {
  const std::string text = FontExportText(FontBytes(ft, font), exportType, dataType == 1);
  // Read back as a list of lines, a lone CR or LF ending a line as CR LF does; the export
  // never holds either alone, but the preview must not depend on that.
  std::string preview;
  preview.reserve(text.size() + 2);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    preview.append(text, start, end - start);
    preview += kLineBreak;
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return preview;
}

}  // namespace tessarin
