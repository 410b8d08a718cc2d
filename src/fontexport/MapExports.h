#pragma once
// The export formats of a map, in one table that the map window's export and tessarin-cli's
// export-map both list: each format's name on the command line, its item in the window's
// export, the options it takes and its writer. A map goes out as a game takes it (its
// screen codes, or its tile numbers and tile set, raw or as source), as its picture, or as
// the Atari program that scrolls through it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"
#include "document/Map.h"
#include "formats/MapExport.h"
#include "formats/SourceExport.h"

namespace tessarin {

constexpr std::string_view kDefaultMapLabel = "map";

struct MapExportSource {
  const Document& document;  // the fonts, registers and mode the map is drawn with
  const Map& map;
  const MapExportParts& parts;  // the bytes of the layout chosen
};

struct MapExportChoices {
  bool hexadecimal = false;
  std::string_view label = kDefaultMapLabel;  // checked with the format's language beforehand
};

struct MapExportFormat {
  std::string_view name;         // tessarin-cli's --format
  std::string_view dialogLabel;  // the map window's export
  bool takesLayout;              // cells or tiles
  bool takesHex;
  std::optional<SourceLanguage> label;
  bool picture;                 // the palette gives its colours
  bool program;                 // an Atari program: the map window writes it with "Export as program…"
  std::string_view extension;   // the save dialog's, added to a name typed without one
  std::string_view description;  // its line in tessarin-cli's --help
  // The file's bytes; or none, with the reason in `refusal`.
  std::vector<std::uint8_t> (*write)(const MapExportSource& source, const MapExportChoices& choices,
                                     std::string& refusal);
};

std::span<const MapExportFormat> MapExportFormats();
const MapExportFormat* MapExportFormatNamed(std::string_view name);

// Why the label (and, for tiles, the tile set's second label) cannot name the bytes in the
// format, or nothing when they can (or the format takes none).
std::optional<std::string> MapExportLabelProblem(const MapExportFormat& format, std::string_view label, bool tiles);

}  // namespace tessarin
