// tessarin-cli import: a picture of a font, as the export draws it or as a sheet of the 128
// characters, back to the font's 1024 bytes.
#include "base/FileIO.h"
#include "cli/CommandContext.h"
#include "cli/Commands.h"
#include "cli/InputFiles.h"
#include "cli/OutputGuard.h"
#include "picture/PictureFile.h"
#include "render/FontPicture.h"

namespace tessarin {
namespace {

// A font's picture is small; a file far larger than any PNG or BMP of 256 x 64 pixels is no
// such picture, and is not read further.
constexpr std::size_t kMaxFontPictureBytes = std::size_t{4} << 20;

// Only --gfx12 is a plain switch; the options marked true take a value.
constexpr OptionRule kOptions[] = {{"--from", true}, {"--gfx12", false}, {"--view", true}, {"--palette", true}};

// Reads the picture, then matches its pixels to the document's registers and palette, so the
// document must have its final colours and mode before the call. Either failure is printed here,
// and the caller only has to return its exit code.
bool ReadFontPictureFile(const std::string& path, const Document& document, FontPictureRead& font,
                         Console& console) {
  // Twice the sheet's width leaves room for the export's 256 x 64 picture, which has the inverse
  // forms too; the 128 x 64 sheet fits within it.
  const PictureRead picture = ReadPictureFile(path, 2 * kFontSheetWidth, kFontSheetHeight, kMaxFontPictureBytes);
  if (!picture.ok) {
    console.printLine(picture.error);
    return false;
  }
  font = ReadFontPicture(picture.picture, document);
  if (!font.ok) console.printLine(path + ": " + font.error);
  return font.ok;
}

// The document serves only as the key for reading colours here. What goes to OUTPUT is the font
// read from the picture, not the fonts the document holds.
int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CommandContext c(arguments, kOptions, out, err);
  if (c.finished) return *c.finished;
  const ParsedArguments& parsed = c.parsed;
  Console& console = c.console;
  if (!parsed.has("--from")) return c.usage("no --from given");
  // The picture is recognised by its content; the BMP export's picture reads as well.
  const std::string from = LowerCase(parsed.value("--from"));
  // Case does not matter in the comparison, but the message quotes the value as it was typed.
  // After this test the value is not used again.
  if (from != "png" && from != "bmp") return c.usage("unknown --from '" + parsed.value("--from") + "'");
  const std::string view = parsed.value("--view");
  const std::string palette = parsed.value("--palette");
  // This is worked out even without --view, which does no harm: the check below asks for the
  // option first, and the load asks for a name.
  const FileKind viewKind = FileKindOf(view);
  // A raw view is turned away because it holds screen codes alone, with no registers or mode to
  // take.
  if (parsed.has("--view") && (!IsViewKind(viewKind) || viewKind == FileKind::RawView))
    return c.usage("--view needs a view file with colours (.atrview, .vf2 or .vfn)");
  // LoadPaletteOption takes an empty choice for no choice, so an empty value has to be caught here
  // or it would pass silently as the default.
  if (parsed.has("--palette") && palette.empty()) return c.usage("--palette needs ntsc, pal or a file name");
  if (parsed.operands.size() != 2) return c.usage("expected PICTURE and OUTPUT");
  const std::string& picture = parsed.operands[0];
  const std::string& output = parsed.operands[1];
  if (picture.empty() || output.empty()) return c.usage("empty file name");
  if (OutputIsAnInput(output, {{"PICTURE", picture}, {"--view", view}, {"--palette", PaletteFileOf(palette)}}, console))
    return kExitUsage;

  Document document = StartingDocument();
  if (!LoadPaletteOption(palette, document, console)) return kExitFailed;
  if (!view.empty() && !LoadViewFile(view, viewKind, document, console)) return kExitFailed;
  // This comes after the view, whose load sets the mode from the file; set earlier, --gfx12 would
  // be overwritten by a Graphics 0 view.
  if (parsed.has("--gfx12")) document.setMode(ColorMode::Graphics12);
  FontPictureRead font;
  // Nothing is written until the picture has been read in full, so a refused picture produces no
  // output.
  if (!ReadFontPictureFile(picture, document, font, console)) return kExitFailed;
  return c.write(output, font.font);
}

std::string Help() {
  return "import: a picture of a font back to its 1024 bytes in OUTPUT\n"
         "  --from png       PICTURE is a PNG (or BMP) picture: the export's 256 x 64 (the\n"
         "                   characters over their inverse forms, which must match them) or a\n"
         "                   128 x 64 sheet of 16 x 8 characters\n"
         "  --gfx12          read it in Graphics 12: BAK, PF0, PF1, PF2 are 00 to 11, two pixels\n"
         "                   wide (default Graphics 0: LUM set, BAK clear)\n"
         "  --view FILE      take the colour registers and the mode from a view file\n" +
         PaletteOptionHelp("the registers' colours") +
         "Each pixel must have the colour of one of those registers (the default ones without\n"
         "--view); the first that has not is named.\n";
}

}  // namespace

const CliCommand kImportCommand = {
    "import",
    "import --from png [--gfx12] [--view FILE.atrview] [--palette ntsc|pal|FILE] PICTURE OUTPUT.fnt",
    Help,
    Run,
};

}  // namespace tessarin
