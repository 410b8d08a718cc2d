// tessarin-cli export-view: a view's screen codes for a program, as the raw file the editor
// saves, or as the picture the editor shows.
#include "base/FileIO.h"
#include "cli/CommandContext.h"
#include "cli/Commands.h"
#include "cli/InputFiles.h"
#include "cli/OutputFormats.h"
#include "cli/OutputGuard.h"
#include "formats/BinaryView.h"
#include "formats/ViewProgram.h"
#include "picture/PictureFile.h"
#include "render/Renderer.h"

namespace tessarin {
namespace {

// This text carries no label, so only the number base is handed on; the table row offers --hex and
// no --label to match.
std::vector<std::uint8_t> AssemblerText(const Document& document, const ExportChoices& choices) {
  return BytesOf(ViewAssemblerText(document, choices.hexadecimal));
}

// The label and the number base both reach the text, as the row's two option flags promise. CText
// below works the same way.
std::vector<std::uint8_t> Ca65Text(const Document& document, const ExportChoices& choices) {
  return BytesOf(ViewCa65Text(document, choices.label, choices.hexadecimal));
}

std::vector<std::uint8_t> CText(const Document& document, const ExportChoices& choices) {
  return BytesOf(ViewCText(document, choices.label, choices.hexadecimal));
}

// The choices go unused, in keeping with kPlainFormat in the table. The parameter stays so that
// every row can hold a writer of the same shape.
std::vector<std::uint8_t> RawView(const Document& document, const ExportChoices&) { return WriteRawView(document); }

// The view as the editor draws it, as wide as the columns in use.
std::vector<std::uint8_t> Png(const Document& document, const ExportChoices&) {
  // The whole view is rendered first and then cut to the columns in use: at 16 pixels a cell, 32
  // columns give 512 pixels and 40 give 640. Cells to the right of that are left out of the file.
  const Canvas view = RenderViewPicture(document);
  Canvas shown(document.viewColumns() * kCellPixels, kViewHeight);
  shown.copyRect(0, 0, view, 0, 0, shown.width(), shown.height());
  return WritePng(shown);
}

std::vector<std::uint8_t> Program(const Document& document, const ExportChoices&) { return WriteViewProgram(document); }

// A format is one line: its name, the options it takes, its line of --help and its writer.
const OutputFormat kViewFormats[] = {
    {"assembler", kTakesHex, ".BYTE lines, a line of codes a screen line", AssemblerText},
    {"ca65", kTakesHex | kTakesCa65Label, ".byte lines under an exported label, for ca65", Ca65Text},
    {"c", kTakesHex | kTakesCLabel, "a C array: const unsigned char NAME[26][COLUMNS]", CText},
    {"dat", kPlainFormat, "the raw screen codes, as the editor's Save View writes .dat", RawView},
    {"png", kTakesPalette, "the view's picture as the editor shows it, 512 or 640 x 416", Png},
    {"xex", kPlainFormat, "an Atari program (DOS binary load file) that shows the view", Program},
};

// True marks an option that is followed by a value; --hex stands alone.
constexpr OptionRule kOptions[] = {
    {"--format", true}, {"--hex", false}, {"--label", true}, {"--columns", true}, {"--palette", true}};

// What the arguments alone can settle is checked first and ends as a usage error. Only then are
// files loaded, where a failure returns kExitFailed, and the output is written last.
int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CommandContext c(arguments, kOptions, out, err);
  if (c.finished) return *c.finished;
  ExportChoices choices;
  std::string error;
  const OutputFormat* format = ChooseFormat(c.parsed, kViewFormats, kDefaultViewLabel, choices, error);
  if (!format) return c.usage(error);
  const std::string columns = c.parsed.value("--columns");
  // The has test tells an absent option from an empty value: without --columns the empty string is
  // fine, but an empty value given to it is refused here.
  if (c.parsed.has("--columns") && columns != "32" && columns != "40")
    return c.usage("--columns must be 32 or 40, not '" + columns + "'");
  if (c.parsed.operands.size() != 2) return c.usage("expected VIEW and OUTPUT");
  const std::string& view = c.parsed.operands[0];
  const std::string& output = c.parsed.operands[1];
  if (view.empty() || output.empty()) return c.usage("empty file name");
  const std::string palette = c.parsed.value("--palette");
  // PaletteFileOf is empty for ntsc, pal and no option, so a palette is compared with the output
  // only when it is a file.
  if (OutputIsAnInput(output, {{"VIEW", view}, {"--palette", PaletteFileOf(palette)}}, c.console)) return kExitUsage;

  const FileKind kind = FileKindOf(view);
  if (!IsViewKind(kind)) {
    c.console.printLine(view + ": VIEW must be an .atrview, .vf2, .vfn or .dat file");
    return kExitFailed;
  }
  Document document = StartingDocument();
  // The palette goes in before the view because LoadViewFile hands the document's palette to the
  // view's reader.
  if (!LoadPaletteOption(palette, document, c.console)) return kExitFailed;
  // By now the text is empty, 32 or 40, so stoi cannot throw. With no option a raw view gets its
  // width from its size.
  const int columnCount = columns.empty() ? kRawColumnsBySize : std::stoi(columns);
  if (!LoadViewFile(view, kind, document, c.console, columnCount)) return kExitFailed;
  // This has to follow the load, which sets the columns from the file: an .atrview saved with 40
  // columns is exported with 32 after --columns 32.
  if (columnCount != kRawColumnsBySize) document.setViewColumns(columnCount);
  return c.write(output, format->write(document, choices));
}

// The format lines come from kViewFormats, the table that Run chooses from, so a new row shows up
// in the help by itself.
std::string Help() {
  return "export-view: the screen codes of VIEW (a line of source a screen line) or its picture\n" +
         FormatHelp(kViewFormats) +
         "  --hex            codes as $00..$FF (0x00..0xFF in c) instead of decimal\n"
         "  --label NAME     the label (ca65) or the array's name (c), default view; an identifier\n"
         "  --columns 32|40  the columns in use (default: the view's own; a .dat longer than 832\n"
         "                   bytes has 40)\n" +
         PaletteOptionHelp("the picture's colours") +
         "VIEW is an .atrview, .vf2, .vfn or .dat view file; what it does not hold is the\n"
         "standard character set as both fonts, the default colour registers in Graphics 0 and\n"
         "code 0.\n";
}

}  // namespace

const CliCommand kExportViewCommand = {
    "export-view",
    "export-view --format FORMAT [--hex] [--label NAME] [--columns 32|40] [--palette ntsc|pal|FILE] VIEW OUTPUT",
    Help,
    Run,
};

}  // namespace tessarin
