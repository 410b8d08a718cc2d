// tessarin-cli convert: the picture read, converted and written as two fonts and the view
// file that names them, by the same conversion as the editor's "Convert picture…".
#include <array>

#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "cli/CommandContext.h"
#include "cli/Commands.h"
#include "cli/InputFiles.h"
#include "cli/OutputGuard.h"
#include "convert/PictureConversion.h"
#include "formats/FontFile.h"
#include "formats/ViewFile.h"
#include "picture/PictureFile.h"

namespace tessarin {
namespace {

constexpr OptionRule kOptions[] = {{"--gfx12", false}, {"--palette", true}};

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CommandContext c(arguments, kOptions, out, err);
  if (c.finished) return *c.finished;
  const ParsedArguments& parsed = c.parsed;
  if (parsed.operands.size() != 2) return c.usage("convert expects PICTURE and OUTPUT.atrview");
  const std::string& picture = parsed.operands[0];
  const std::string& view = parsed.operands[1];
  if (picture.empty() || view.empty()) return c.usage("empty file name");
  if (FileKindOf(view) != FileKind::View) return c.usage("OUTPUT must be an .atrview file, not '" + view + "'");
  const std::string base = view.substr(0, view.size() - ExtractFileExt(view).size());
  const std::array<std::string, 2> fonts = {base + "-1.fnt", base + "-2.fnt"};
  const std::string palette = parsed.value("--palette");
  if (parsed.has("--palette") && palette.empty()) return c.usage("--palette needs ntsc, pal or a file name");
  const std::array<std::string, 3> outputs = {fonts[0], fonts[1], view};
  if (const int status =
          CheckOutputs(outputs, {{"PICTURE", picture}, {"--palette", PaletteFileOf(palette)}}, c.console);
      status != kExitOk)
    return status;

  // The registers take the colours of this palette nearest the picture's.
  Document colours = StartingDocument();
  if (!LoadPaletteOption(palette, colours, c.console)) return kExitFailed;

  const PictureRead read = ReadPictureFile(picture, kMaxPictureWidth, kMaxPictureHeight);
  if (!read.ok) {
    c.console.printLine(read.error);
    return kExitFailed;
  }
  const ColorMode mode = parsed.has("--gfx12") ? ColorMode::Graphics12 : ColorMode::Graphics0;
  PictureConversion conversion = ConvertPicture(read.picture, mode, colours.palette(), kDefaultRegisters);
  if (!conversion.ok) {
    c.console.printLine(picture + ": " + conversion.error);
    return kExitFailed;
  }
  Document& result = conversion.result;
  // The fonts lie beside the view file, so it names them relative to its folder and the
  // three can be moved together; a font elsewhere keeps an absolute name.
  const std::string viewFolder = ExtractFilePath(view);
  result.setFontName(0, NameFromFolder(fonts[0], viewFolder));
  result.setFontName(1, NameFromFolder(fonts[1], viewFolder));
  // The view last: whatever fails, no view file names a font that is not there.
  std::string written;
  const auto write = [&](const std::string& path, const auto& bytes) {
    const IoStatus status = WriteFileAtomic(path, bytes);
    if (!status) {
      c.console.printLine(status.message + (written.empty() ? "" : " (" + written + " written before it)"));
      return false;
    }
    written += (written.empty() ? "" : " and ") + path;
    return true;
  };
  if (!write(fonts[0], WriteFontFile(result, 0)) || !write(fonts[1], WriteFontFile(result, 1)) ||
      !write(view, WriteViewFile(result)))
    return kExitFailed;
  out << conversion.report.text() << '\n';
  return StandardOutputStatus(out, err);
}

std::string Help() {
  return "convert: PICTURE, a PNG or BMP picture of a screen, into the view file OUTPUT.atrview\n"
         "and the two fonts it names, OUTPUT-1.fnt and OUTPUT-2.fnt (font 2 is the standard set\n"
         "when one font is enough). Graphics 0 takes pictures up to 320 x 208 pixels; with\n"
         "--gfx12, Graphics 12 takes up to 160 x 208, or 320 x 208 with each wide pixel two\n"
         "pixels wide. Pictures enlarged 2, 3 or 4 times, such as the editor's view picture, are\n"
         "read at their true size. The fonts are written first, the view file last. One line\n"
         "tells whether the view shows the picture exactly (exact:), in shape with colours\n"
         "replaced by the nearest palette colour (shapes exact:), or how many cells and pixels\n"
         "differ in shape (approximate:).\n"
         "  --gfx12          convert for Graphics 12 (four colours) instead of Graphics 0\n" +
         PaletteOptionHelp("the colours the registers are matched in");
}

}  // namespace

const CliCommand kConvertCommand = {
    "convert",
    "convert [--gfx12] [--palette ntsc|pal|FILE] PICTURE OUTPUT.atrview",
    Help,
    Run,
};

}  // namespace tessarin
