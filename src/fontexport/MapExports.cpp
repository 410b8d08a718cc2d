/*
 * Writes a map as raw bytes, source text, a picture or an Atari program, through one table that
 * pairs each format's options with its writer. A caller takes a row from the list or by name, has
 * the label checked by MapExportLabelProblem, and then calls the row's write. The raw and source
 * formats use the bytes already laid out in source.parts, while the picture and the program are
 * made from the map and the document.
 */
#include "fontexport/MapExports.h"

#include "picture/PictureFile.h"
#include "render/MapPicture.h"

namespace tessarin {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The unnamed parameters are there so that every writer fits the table's one function type; a
// writer that cannot refuse leaves the refusal text untouched.
Bytes Binary(const MapExportSource& source, const MapExportChoices&, std::string&) { return MapBinary(source.parts); }

Bytes Ca65(const MapExportSource& source, const MapExportChoices& choices, std::string&) {
  return BytesOf(MapCa65Text(source.map, source.parts, choices.label, choices.hexadecimal));
}

Bytes C(const MapExportSource& source, const MapExportChoices& choices, std::string&) {
  return BytesOf(MapCText(source.map, source.parts, choices.label, choices.hexadecimal));
}

// The whole map, a row of cells at a time: no picture of it is ever held whole.
Bytes Png(const MapExportSource& source, const MapExportChoices&, std::string&) {
  const Map& map = source.map;
  return WritePngStrips(map.width() * kMapCellPixels, map.height() * kMapCellPixels, kMapCellPixels,
                        [&](int top, Canvas& strip) {
                          // The strip's top is in pixels and the renderer wants a row of cells: at
                          // 8 pixels a cell, top 24 is row 3, drawn at the strip's own origin.
                          RenderMapCells(source.document, map, {0, top / kMapCellPixels, map.width(), 1}, 1, strip,
                                         0, 0);
                        });
}

// A map too large for the Atari's memory is refused, with what it needs.
Bytes Program(const MapExportSource& source, const MapExportChoices&, std::string& refusal) {
  MapProgram program = WriteMapProgram(MapProgramSourceOf(source.map, source.document));
  // Assigned whether or not the program was made, so whatever the caller's string held before is
  // replaced.
  refusal = program.refusal;
  return {program.file.begin(), program.file.end()};
}

constexpr auto kCa65 = SourceLanguage::Ca65;
constexpr auto kC = SourceLanguage::C;
constexpr std::optional<SourceLanguage> kNoLabel;

// The values go by position: the two flags after the label are picture and program, so png sets
// the first and xex the second.
constexpr MapExportFormat kFormats[] = {
    {"bin", "Binary (bin)", true, false, kNoLabel, false, false, "bin",
     "the bytes: codes row by row, or tile numbers then the tile set", Binary},
    {"ca65", "ca65", true, true, kCa65, false, false, "s", ".byte lines under an exported label, for ca65", Ca65},
    {"c", "C", true, true, kC, false, false, "c", "a C array: const unsigned char NAME[ROWS][COLUMNS]", C},
    {"png", "Image PNG", false, false, kNoLabel, true, false, "png",
     "the whole map, a pixel a hi-res pixel (8 x 8 a cell)", Png},
    {"xex", "Atari program (xex)", false, false, kNoLabel, false, true, "xex",
     "an Atari program (DOS binary load file) that scrolls the map", Program},
};

}  // namespace

std::span<const MapExportFormat> MapExportFormats() { return kFormats; }

// The name must match exactly, case included; an unknown one gives null. The pointer leads into
// the constant table, so it stays valid.
const MapExportFormat* MapExportFormatNamed(std::string_view name) {
  for (const MapExportFormat& format : kFormats)
    if (format.name == name) return &format;
  return nullptr;
}

std::optional<std::string> MapExportLabelProblem(const MapExportFormat& format, std::string_view label, bool tiles) {
  if (!format.label) return std::nullopt;
  if (auto problem = SourceLabelProblem(label, *format.label)) return "the label '" + std::string(label) + "' " + *problem;
  if (!tiles) return std::nullopt;
  // The tile set gets a name made from the label, so it is checked separately, and the message
  // quotes that name, not the one typed.
  const std::string second = MapTilesLabel(label);
  if (auto problem = SourceLabelProblem(second, *format.label))
    return "the tile set's label '" + second + "' " + *problem;
  return std::nullopt;
}

}  // namespace tessarin
