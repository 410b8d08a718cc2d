#pragma once
// The export formats of a font, in one table that the export dialog and tessarin-cli's
// export both list: each format's name on the command line, its item in the dialog, the
// options it takes and its writer. The dialog's formats come first, in its order, and write
// byte for byte what the dialog always has.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Canvas.h"
#include "document/Document.h"
#include "formats/SourceExport.h"

namespace tessarin {

// What an export is made from: the document, and the font map as the editor shows it where
// the editor exports (the pictures are its pixels); without one the renderer draws it.
struct FontExportSource {
  const Document& document;
  const Canvas* fontMap = nullptr;
};

struct FontExportChoices {
  int font = 0;  // 0 = font 1, 1 = font 2
  bool hexadecimal = false;
  std::string_view label = kDefaultFontLabel;  // checked with the format's language beforehand
};

struct FontExportFormat {
  std::string_view name;          // tessarin-cli's --format
  std::string_view dialogLabel;   // the export dialog's item
  bool takesHex;                  // decimal or hexadecimal bytes
  std::optional<SourceLanguage> label;  // takes a label (a name in this language)
  bool picture;                   // no text to show; the palette gives its colours
  std::string_view extension;     // the save dialog's, added to a name typed without one
  std::string_view description;   // its line in tessarin-cli's --help
  std::vector<std::uint8_t> (*write)(const FontExportSource& source, const FontExportChoices& choices);
  // The text the dialog shows of it; null for a picture.
  std::string (*preview)(const FontExportSource& source, const FontExportChoices& choices);
};

std::span<const FontExportFormat> FontExportFormats();

// Why the label cannot name the bytes in the format, or nothing when it can (or the format
// takes none).
std::optional<std::string> FontExportLabelProblem(const FontExportFormat& format, std::string_view label);

// The picture of the chosen font the picture formats write: the font map's cells at half size.
Canvas FontExportPicture(const FontExportSource& source, int font);

}  // namespace tessarin
