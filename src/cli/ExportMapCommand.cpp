// tessarin-cli export-map: a map for a game, its screen codes or its tile numbers and tile
// set, raw or as source, its picture at one pixel a hi-res pixel, or the Atari program
// that scrolls through it.
#include "cli/CommandContext.h"
#include "cli/Commands.h"
#include "cli/InputFiles.h"
#include "cli/OutputFormats.h"
#include "cli/OutputGuard.h"
#include "formats/MapExport.h"
#include "picture/PictureFile.h"
#include "render/MapPicture.h"

namespace tessarin {
namespace {

struct MapInput {
  const Document& document;
  const Map& map;
  const MapExportParts& parts;  // the bytes of the layout chosen
  std::string& refusal;         // why a format writes nothing, for the user
};

std::vector<std::uint8_t> Binary(const MapInput& in, const ExportChoices&) { return MapBinary(in.parts); }

std::vector<std::uint8_t> Ca65Text(const MapInput& in, const ExportChoices& choices) {
  return BytesOf(MapCa65Text(in.map, in.parts, choices.label, choices.hexadecimal));
}

std::vector<std::uint8_t> CText(const MapInput& in, const ExportChoices& choices) {
  return BytesOf(MapCText(in.map, in.parts, choices.label, choices.hexadecimal));
}

// The whole map, a row of cells at a time: no picture of it is ever held whole.
std::vector<std::uint8_t> Png(const MapInput& in, const ExportChoices&) {
  const Map& map = in.map;
  return WritePngStrips(map.width() * kMapCellPixels, map.height() * kMapCellPixels, kMapCellPixels,
                        [&](int top, Canvas& strip) {
                          RenderMapCells(in.document, map, {0, top / kMapCellPixels, map.width(), 1}, 1, strip, 0, 0);
                        });
}

// A map too large for the Atari's memory is refused, with what it needs.
std::vector<std::uint8_t> Program(const MapInput& in, const ExportChoices&) {
  MapProgram program = WriteMapProgram(MapProgramSourceOf(in.map, in.document));
  in.refusal = program.refusal;
  return {program.file.begin(), program.file.end()};
}

const OutputFormatFor<MapInput> kMapFormats[] = {
    {"bin", kTakesLayout, "the bytes: codes row by row, or tile numbers then the tile set", Binary},
    {"ca65", kTakesLayout | kTakesHex | kTakesCa65Label, ".byte lines under an exported label, for ca65", Ca65Text},
    {"c", kTakesLayout | kTakesHex | kTakesCLabel, "a C array: const unsigned char NAME[ROWS][COLUMNS]", CText},
    {"png", kTakesPalette, "the whole map, a pixel a hi-res pixel (8 x 8 a cell)", Png},
    {"xex", kPlainFormat, "an Atari program (DOS binary load file) that scrolls the map", Program},
};

constexpr std::string_view kDefaultMapLabel = "map";

constexpr OptionRule kOptions[] = {
    {"--format", true}, {"--as", true}, {"--hex", false}, {"--label", true}, {"--palette", true}};

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CommandContext c(arguments, kOptions, out, err);
  if (c.finished) return *c.finished;
  ExportChoices choices;
  std::string error;
  const auto* format = ChooseFormat(c.parsed, kMapFormats, kDefaultMapLabel, choices, error);
  if (!format) return c.usage(error);
  if (choices.tiles && (format->options & (kTakesCa65Label | kTakesCLabel))) {
    const SourceLanguage language = format->options & kTakesCLabel ? SourceLanguage::C : SourceLanguage::Ca65;
    if (const auto problem = SourceLabelProblem(MapTilesLabel(choices.label), language))
      return c.usage("the tile set's label '" + MapTilesLabel(choices.label) + "' " + *problem);
  }
  if (c.parsed.operands.size() != 2) return c.usage("expected MAP and OUTPUT");
  const std::string& path = c.parsed.operands[0];
  const std::string& output = c.parsed.operands[1];
  if (path.empty() || output.empty()) return c.usage("empty file name");
  const std::string palette = c.parsed.value("--palette");
  if (OutputIsAnInput(output, {{"MAP", path}, {"--palette", PaletteFileOf(palette)}}, c.console)) return kExitUsage;

  if (FileKindOf(path) != FileKind::Map) {
    c.console.printLine(path + ": MAP must be an .atrmap file");
    return kExitFailed;
  }
  Document document = StartingDocument();
  Map map;
  if (!LoadPaletteOption(palette, document, c.console) || !LoadMapFile(path, document, map, c.console))
    return kExitFailed;
  const std::optional<MapExportParts> parts =
      MapExportPartsOf(map, choices.tiles ? MapLayout::Tiles : MapLayout::Cells, error);
  if (!parts) {
    c.console.printLine(path + ": cannot export the map as tiles: " + error);
    return kExitFailed;
  }
  std::string refusal;
  const std::vector<std::uint8_t> bytes = format->write(MapInput{document, map, *parts, refusal}, choices);
  if (!refusal.empty()) {
    c.console.printLine(path + ": " + refusal);
    return kExitFailed;
  }
  return c.write(output, bytes);
}

std::string Help() {
  return "export-map: MAP for a game: its screen codes, or its tile numbers and tile set, its\n"
         "picture, or an Atari program that scrolls through it\n" +
         FormatHelp(kMapFormats) +
         "  --as cells|tiles cells (the default): the W x H screen codes row by row; tiles: the\n"
         "                   tile numbers row by row, from the tile map or each block found in\n"
         "                   the set, then the tile set, tile 0 first (in source under a second\n"
         "                   label, NAME_tiles)\n"
         "  --hex            bytes as $00..$FF (0x00..0xFF in c) instead of decimal\n"
         "  --label NAME     the label (ca65) or the array's name (c), default map; an identifier\n" +
         PaletteOptionHelp("the picture's colours") +
         "MAP is an .atrmap map file; the picture and the program have its fonts, colour\n"
         "registers and mode. The program shows the map through a window of the screen's size\n"
         "and scrolls it with the joystick or the arrow keys until the button or another key\n"
         "is pressed; a map too large for the Atari's memory is refused.\n";
}

}  // namespace

const CliCommand kExportMapCommand = {
    "export-map",
    "export-map --format FORMAT [--as cells|tiles] [--hex] [--label NAME] [--palette ntsc|pal|FILE] MAP OUTPUT",
    Help,
    Run,
};

}  // namespace tessarin
