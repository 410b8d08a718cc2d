// tessarin-cli export-map: a map for a game, its screen codes or its tile numbers and tile
// set, raw or as source, its picture at one pixel a hi-res pixel, or the Atari program
// that scrolls through it.
#include "cli/CommandContext.h"
#include "cli/Commands.h"
#include "cli/InputFiles.h"
#include "cli/OutputFormats.h"
#include "cli/OutputGuard.h"
#include "fontexport/MapExports.h"

namespace tessarin {
namespace {

unsigned OptionsOf(const MapExportFormat& format) {
  unsigned options = kPlainFormat;
  if (format.takesLayout) options |= kTakesLayout;
  if (format.takesHex) options |= kTakesHex;
  if (format.label == SourceLanguage::Ca65) options |= kTakesCa65Label;
  if (format.label == SourceLanguage::C) options |= kTakesCLabel;
  if (format.picture) options |= kTakesPalette;
  return options;
}

// What a format's writer is given: the map, the document it is drawn with and the bytes of
// the layout chosen; it says why it writes nothing, for the user.
struct MapInput {
  MapExportSource source;
  std::string& refusal;
};

// The map window's formats, each as a line of the command's table.
const std::vector<OutputFormatFor<MapInput>>& MapFormats() {
  static const std::vector<OutputFormatFor<MapInput>> formats = [] {
    std::vector<OutputFormatFor<MapInput>> list;
    for (const MapExportFormat& format : MapExportFormats())
      list.push_back({format.name, OptionsOf(format), format.description,
                      [&format](const MapInput& in, const ExportChoices& choices) {
                        return format.write(in.source, {choices.hexadecimal, choices.label}, in.refusal);
                      }});
    return list;
  }();
  return formats;
}

constexpr OptionRule kOptions[] = {
    {"--format", true}, {"--as", true}, {"--hex", false}, {"--label", true}, {"--palette", true}};

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CommandContext c(arguments, kOptions, out, err);
  if (c.finished) return *c.finished;
  ExportChoices choices;
  std::string error;
  const auto* format = ChooseFormat(c.parsed, MapFormats(), kDefaultMapLabel, choices, error);
  if (!format) return c.usage(error);
  // The label itself was checked with the format; the tile set's comes from it.
  if (const auto problem = MapExportLabelProblem(*MapExportFormatNamed(format->name), choices.label, choices.tiles))
    return c.usage(*problem);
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
  const std::vector<std::uint8_t> bytes = format->write(MapInput{{document, map, *parts}, refusal}, choices);
  if (!refusal.empty()) {
    c.console.printLine(path + ": " + refusal);
    return kExitFailed;
  }
  return c.write(output, bytes);
}

std::string Help() {
  return "export-map: MAP for a game: its screen codes, or its tile numbers and tile set, its\n"
         "picture, or an Atari program that scrolls through it\n" +
         FormatHelp(MapFormats()) +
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
