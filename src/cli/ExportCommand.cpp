// tessarin-cli export: one font as the editor's "Export font" dialog writes it, or as source
// for ca65 and C, or as the dialog's picture in PNG.
#include "cli/CommandContext.h"
#include "cli/Commands.h"
#include "cli/InputFiles.h"
#include "cli/OutputFormats.h"
#include "cli/OutputGuard.h"
#include "formats/ExportFormats.h"
#include "picture/PictureFile.h"
#include "render/Renderer.h"

namespace tessarin {
namespace {

template <int ExportType>
std::vector<std::uint8_t> DialogText(const Document& document, const ExportChoices& choices) {
  return BytesOf(FontExportText(FontBytes(document.ft(), choices.font), ExportType, choices.hexadecimal));
}

std::vector<std::uint8_t> Ca65Text(const Document& document, const ExportChoices& choices) {
  return BytesOf(FontCa65Text(FontBytes(document.ft(), choices.font), choices.label, choices.hexadecimal));
}

std::vector<std::uint8_t> CText(const Document& document, const ExportChoices& choices) {
  return BytesOf(FontCText(FontBytes(document.ft(), choices.font), choices.label, choices.hexadecimal));
}

std::vector<std::uint8_t> Bmp(const Document& document, const ExportChoices& choices) {
  return FontBitmapFile(RenderFontMapPicture(document), choices.font);
}

std::vector<std::uint8_t> Png(const Document& document, const ExportChoices& choices) {
  return WritePng(FontBitmapPicture(RenderFontMapPicture(document), choices.font));
}

constexpr OutputFormat kFontFormats[] = {
    {"assembler", kTakesHex, ".BYTE lines for an assembler, as the dialog writes them", DialogText<kExportAssembler>},
    {"action", kTakesHex, "an Action! PROC with the bytes", DialogText<kExportAction>},
    {"basic", kPlainFormat, "Atari Basic DATA lines from 10000 on", DialogText<kExportAtariBasic>},
    {"fastbasic", kPlainFormat, "FastBasic data lines", DialogText<kExportFastBasic>},
    {"mads", kTakesHex, "dta lines for the MADS assembler", DialogText<kExportMadsDta>},
    {"ca65", kTakesHex | kTakesCa65Label, ".byte lines under an exported label, for ca65", Ca65Text},
    {"c", kTakesHex | kTakesCLabel, "a C array: const unsigned char NAME[1024]", CText},
    {"bmp", kTakesPalette, "a 256 x 64 picture of the font and its inverse form", Bmp},
    {"png", kTakesPalette, "the same picture as PNG", Png},
};

constexpr OptionRule kOptions[] = {
    {"--format", true}, {"--hex", false}, {"--label", true}, {"--font", true}, {"--palette", true}};

bool LoadFontInput(const std::string& input, int font, Document& document, Console& console) {
  switch (FileKindOf(input)) {
    case FileKind::Font:
      if (font == 1) {
        console.printLine(input + ": a font file holds font 1 only; --font 2 needs a .fn2 or .atrview file");
        return false;
      }
      return LoadFontFile(input, FontSlot::Font1, document, console);
    case FileKind::DualFont:
      return LoadFontFile(input, FontSlot::Both, document, console);
    case FileKind::View:
      return LoadViewFile(input, FileKind::View, document, console);
    case FileKind::Map: {
      Map map;
      return LoadMapFile(input, document, map, console);
    }
    default:
      console.printLine(input + ": INPUT is a " + FileKindName(FileKindOf(input)) +
                        ", which holds no font; it must be a font file, a .fn2 or an .atrview file");
      return false;
  }
}

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CommandContext c(arguments, kOptions, out, err);
  if (c.finished) return *c.finished;
  ExportChoices choices;
  std::string error;
  const OutputFormat* format = ChooseFormat(c.parsed, kFontFormats, kDefaultFontLabel, choices, error);
  if (!format) return c.usage(error);
  const std::string font = c.parsed.value("--font", "1");
  if (font != "1" && font != "2") return c.usage("--font must be 1 or 2, not '" + font + "'");
  choices.font = font == "2" ? 1 : 0;
  if (c.parsed.operands.size() != 2) return c.usage("expected INPUT and OUTPUT");
  const std::string& input = c.parsed.operands[0];
  const std::string& output = c.parsed.operands[1];
  if (input.empty() || output.empty()) return c.usage("empty file name");
  const std::string palette = c.parsed.value("--palette");
  if (OutputIsAnInput(output, {{"INPUT", input}, {"--palette", PaletteFileOf(palette)}}, c.console))
    return kExitUsage;

  Document document = StartingDocument();
  if (!LoadPaletteOption(palette, document, c.console)) return kExitFailed;
  if (!LoadFontInput(input, choices.font, document, c.console)) return kExitFailed;
  return c.write(output, format->write(document, choices));
}

std::string Help() {
  return "export: one font of INPUT as source text or a picture; the formats of the editor's\n"
         "\"Export font\" dialog come out byte for byte as it saves them\n" +
         FormatHelp(kFontFormats) +
         "  --hex            bytes as $00..$FF (0x00..0xFF in c) instead of decimal\n"
         "  --label NAME     the label (ca65) or the array's name (c), default font; an identifier\n"
         "  --font 1|2       the font to export (default 1)\n" +
         PaletteOptionHelp("the picture's colours") +
         "INPUT is a .fn2 file (fonts 1 and 2), an .atrview view file or an .atrmap map file (its\n"
         "fonts, colour registers and colour mode) or a font file (font 1): a .fnt, or any other\n"
         "name but those of views, palettes and pictures, as the editor loads it; without a view\n"
         "or map file the picture has the default colour registers in Graphics 0.\n";
}

}  // namespace

const CliCommand kExportCommand = {
    "export",
    "export --format FORMAT [--hex] [--label NAME] [--font 1|2] [--palette ntsc|pal|FILE] INPUT OUTPUT",
    Help,
    Run,
};

}  // namespace tessarin
