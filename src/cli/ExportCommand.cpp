// tessarin-cli export: one font as the editor's "Export font" dialog writes it, or as source
// for ca65 and C, or as the dialog's picture in PNG.
#include "cli/CommandContext.h"
#include "cli/Commands.h"
#include "cli/InputFiles.h"
#include "cli/OutputFormats.h"
#include "cli/OutputGuard.h"
#include "fontexport/FontExports.h"

namespace tessarin {
namespace {

// Turns the description of a format into the option bits of the command's table. A format has one
// label language, so at most one of the two label bits is set.
unsigned OptionsOf(const FontExportFormat& format) {
  unsigned options = kPlainFormat;
  if (format.takesHex) options |= kTakesHex;
  if (format.label == SourceLanguage::Ca65) options |= kTakesCa65Label;
  if (format.label == SourceLanguage::C) options |= kTakesCLabel;
  if (format.picture) options |= kTakesPalette;
  return options;
}

// The export dialog's formats, each as a line of the command's table.
const std::vector<OutputFormat>& FontFormats() {
  // Built on the first call and kept for the rest of the run, so callers may hold references and
  // pointers into it.
  static const std::vector<OutputFormat> formats = [] {
    std::vector<OutputFormat> list;
    // The lambda keeps a reference to the format and uses it at the write, long after this loop
    // has ended, so the elements of FontExportFormats() must outlive the list.
    for (const FontExportFormat& format : FontExportFormats())
      list.push_back({format.name, OptionsOf(format), format.description,
                      [&format](const Document& document, const ExportChoices& choices) {
                        return format.write({document}, {choices.font, choices.hexadecimal, choices.label});
                      }});
    return list;
  }();
  return formats;
}

constexpr OptionRule kOptions[] = {
    {"--format", true}, {"--hex", false}, {"--label", true}, {"--font", true}, {"--palette", true}};

// Fills the document by the kind of the input and prints the reason itself when it returns false,
// so the caller only passes on the status. Here font counts from 0, so 1 means font 2.
bool LoadFontInput(const std::string& input, int font, Document& document, Console& console) {
  const FileKind kind = FileKindOf(input);
  if (kind == FileKind::View) return LoadViewFile(input, FileKind::View, document, console);
  if (kind == FileKind::Map) {
    // The loader needs somewhere to put the map's cells; only what it loads into the document is
    // used for the export.
    Map map;
    return LoadMapFile(input, document, map, console);
  }
  if (!IsFontKind(kind)) {
    console.printLine(input + ": INPUT is a " + FileKindName(kind) +
                      ", which holds no font; it must be a font file, a .fn2, an .atrview or an .atrmap file");
    return false;
  }
  FontFileRead read;
  if (!LoadFontFile(input, kind == FileKind::DualFont ? FontSlot::Both : FontSlot::Font1, document, console, &read))
    return false;
  // This asks what was really read, not what the extension promises: a binary file with both fonts
  // in its one segment passes, while a file with a single font is refused when font 2 is wanted.
  if (font == 1 && read.slot != FontSlot::Both) {
    console.printLine(input + ": a font file holds font 1 only; --font 2 needs a .fn2 or .atrview file");
    return false;
  }
  return true;
}

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CommandContext c(arguments, kOptions, out, err);
  if (c.finished) return *c.finished;
  ExportChoices choices;
  std::string error;
  // A null format means that the options do not fit together or name no format, and error then
  // holds the text for the user.
  const OutputFormat* format = ChooseFormat(c.parsed, FontFormats(), kDefaultFontLabel, choices, error);
  if (!format) return c.usage(error);
  // Compared as text, so "01" or "2 " is refused without any number being parsed. Without the
  // option, font 1 is taken.
  const std::string font = c.parsed.value("--font", "1");
  if (font != "1" && font != "2") return c.usage("--font must be 1 or 2, not '" + font + "'");
  choices.font = font == "2" ? 1 : 0;
  if (c.parsed.operands.size() != 2) return c.usage("expected INPUT and OUTPUT");
  const std::string& input = c.parsed.operands[0];
  const std::string& output = c.parsed.operands[1];
  if (input.empty() || output.empty()) return c.usage("empty file name");
  const std::string palette = c.parsed.value("--palette");
  // Checked before anything is loaded. An OUTPUT that is also the input or the palette file counts
  // as a wrong command line, not as a failed write.
  if (OutputIsAnInput(output, {{"INPUT", input}, {"--palette", PaletteFileOf(palette)}}, c.console))
    return kExitUsage;

  // The document begins with default colours, so an input that brings only a font can still be
  // drawn as a picture.
  Document document = StartingDocument();
  if (!LoadPaletteOption(palette, document, c.console)) return kExitFailed;
  if (!LoadFontInput(input, choices.font, document, c.console)) return kExitFailed;
  // The format's write gives the complete output in memory first; c.write then puts it in the file
  // and turns the result into the exit status.
  return c.write(output, format->write(document, choices));
}

// The list of formats comes from the same table that ChooseFormat searches, so a format added
// there shows up in the help by itself.
std::string Help() {
  return "export: one font of INPUT as source text or a picture, in a format of the editor's\n"
         "\"Export font\" dialog, byte for byte as it saves it\n" +
         FormatHelp(FontFormats()) +
         "  --hex            bytes as $00..$FF (0x00..0xFF in c) instead of decimal\n"
         "  --label NAME     the label (ca65) or the array's name (c), default font; an identifier\n"
         "  --font 1|2       the font to export (default 1)\n" +
         PaletteOptionHelp("the picture's colours") +
         "INPUT is a .fn2 file (fonts 1 and 2), an .atrview view file or an .atrmap map file (its\n"
         "fonts, colour registers and colour mode) or a font file (font 1): a .fnt, or any other\n"
         "name but those of views, maps, palettes and pictures, as the editor loads it; an Atari\n"
         "DOS binary file of one font segment (1024 or 2048 bytes, perhaps with a run address) is\n"
         "that font, or both. Without a view or map file the picture has the default colour\n"
         "registers in Graphics 0.\n";
}

}  // namespace

const CliCommand kExportCommand = {
    "export",
    "export --format FORMAT [--hex] [--label NAME] [--font 1|2] [--palette ntsc|pal|FILE] INPUT OUTPUT",
    Help,
    Run,
};

}  // namespace tessarin
