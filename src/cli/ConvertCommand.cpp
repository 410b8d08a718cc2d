// tessarin-cli convert: the picture read, converted and written as two fonts and the view
// file or the map file that names them, by the same conversion as the editor's "Convert
// picture…".
#include <array>
#include <charconv>
#include <optional>

#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "cli/CommandContext.h"
#include "cli/Commands.h"
#include "cli/InputFiles.h"
#include "cli/OutputGuard.h"
#include "convert/PictureConversion.h"
#include "formats/FontFile.h"
#include "formats/MapFile.h"
#include "formats/ViewFile.h"
#include "picture/PictureFile.h"

namespace tessarin {
namespace {

// Only --gfx12 is a flag. A value given to it, or one missing from the other two, is found while
// the CommandContext is built, before Run looks at anything.
constexpr OptionRule kOptions[] = {{"--gfx12", false}, {"--tile", true}, {"--palette", true}};

// "WxH", each side 1 to 8 cells; nothing where the text is none.
std::optional<std::array<int, 2>> TileSizeOf(std::string_view text) {
  // The split is at the first x, so "2x2x2" leaves "2x2" as the second part, and the check below
  // that the whole part was read refuses it.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  std::array<int, 2> size{};
  const std::string_view parts[2] = {text.substr(0, x), text.substr(x + 1)};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string_view part = parts[k];
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), size[k]);
    // Each test stops a different text: "x2" has an empty part, "99999999999x2" overflows an int,
    // "2x2 " leaves a character unread, and "-1x2" or "0x2" reads as a number but is below 1.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || size[k] < 1 ||
        size[k] > kMaxTileSide)
      return std::nullopt;
  }
  return size;
}

// The order matters: everything that can be wrong in the command line is answered first with the
// usage status, then the palette and picture are read and converted, and only then is a file
// written. A failure before the writes therefore leaves the outputs as they were.
int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CommandContext c(arguments, kOptions, out, err);
  if (c.finished) return *c.finished;
  const ParsedArguments& parsed = c.parsed;
  if (parsed.operands.size() != 2) return c.usage("convert expects PICTURE and OUTPUT.atrview or OUTPUT.atrmap");
  const std::string& picture = parsed.operands[0];
  const std::string& output = parsed.operands[1];
  if (picture.empty() || output.empty()) return c.usage("empty file name");
  // The kind of OUTPUT picks the whole route: the size limits of the picture, the conversion
  // called, and the format of the last file written.
  const FileKind kind = FileKindOf(output);
  if (kind != FileKind::View && kind != FileKind::Map)
    return c.usage("OUTPUT must be an .atrview or an .atrmap file, not '" + output + "'");
  const bool toMap = kind == FileKind::Map;
  MapConversionChoices choices;
  if (parsed.has("--tile")) {
    if (!toMap) return c.usage("--tile groups a map's cells into tiles: OUTPUT must be an .atrmap file");
    const auto size = TileSizeOf(parsed.value("--tile"));
    if (!size) return c.usage("--tile takes WIDTHxHEIGHT, each 1 to 8 cells, such as 2x2; not '" + parsed.value("--tile") + "'");
    choices.tileWidth = (*size)[0];
    choices.tileHeight = (*size)[1];
  }
  // The font names are derived and not asked for: screen.atrview gives screen-1.fnt and
  // screen-2.fnt in the same folder.
  const std::string base = output.substr(0, output.size() - ExtractFileExt(output).size());
  const std::array<std::string, 2> fonts = {base + "-1.fnt", base + "-2.fnt"};
  const std::string palette = parsed.value("--palette");
  // An empty value looks the same as the option not given once it is read with value(), so has()
  // tells the two apart here.
  if (parsed.has("--palette") && palette.empty()) return c.usage("--palette needs ntsc, pal or a file name");
  // The two fonts are checked along with OUTPUT because the user never typed their names and may
  // not expect one of them to be a file the command reads.
  const std::array<std::string, 3> outputs = {fonts[0], fonts[1], output};
  if (const int status =
          CheckOutputs(outputs, {{"PICTURE", picture}, {"--palette", PaletteFileOf(palette)}}, c.console);
      status != kExitOk)
    return status;

  // The registers take the colours of this palette nearest the picture's.
  Document colours = StartingDocument();
  if (!LoadPaletteOption(palette, colours, c.console)) return kExitFailed;

  // A map may be far larger than a screen, so each route has its own limits for the read.
  PictureRead read = toMap ? ReadPictureFile(picture, kMaxMapPictureWidth, kMaxMapPictureHeight)
                           : ReadPictureFile(picture, kMaxPictureWidth, kMaxPictureHeight);
  if (!read.ok) {
    c.console.printLine(read.error);
    return kExitFailed;
  }
  const ColorMode mode = parsed.has("--gfx12") ? ColorMode::Graphics12 : ColorMode::Graphics0;
  // The canvas is shared and constant, so the conversion can hold on to it while the failure
  // branch below still reads it.
  auto pixels = std::make_shared<const Canvas>(std::move(read.picture));
  PictureConversion conversion =
      toMap ? ConvertPictureToMap(pixels, mode, colours.palette(), kDefaultRegisters, choices)
            : ConvertPicture(pixels, mode, colours.palette(), kDefaultRegisters);
  if (!conversion.ok) {
    // A picture larger than a screen that a map takes: say where it goes.
    const bool aMap = !toMap && LargerThanAScreen(*pixels) && ReadMapPicture(pixels, mode).ok;
    // The hint appears only after a trial read as a map has succeeded, so it is not given for a
    // picture that a map would refuse too.
    c.console.printLine(picture + ": " + conversion.error + (aMap ? "; as a map it converts to OUTPUT.atrmap" : ""));
    return kExitFailed;
  }
  // Gives up this function's share of the canvas. It has to come after the failure branch, which
  // still reads the pixels, and the memory goes only when the last holder lets go.
  pixels.reset();
  // The picture is no longer needed while the files are written.
  conversion.screen.source.reset();
  Document& result = conversion.result;
  // The fonts lie beside the view or map file, so it names them relative to its folder and
  // the three can be moved together; a font elsewhere keeps an absolute name.
  const std::string folder = ExtractFilePath(output);
  // Both names must be set before the last write, since the view or map file is made from them.
  result.setFontName(0, NameFromFolder(fonts[0], folder));
  result.setFontName(1, NameFromFolder(fonts[1], folder));
  // The view or map last: whatever fails, no such file names a font that is not there.
  std::string written;
  // Writes one file and remembers its name. If the second font fails, the message ends with the
  // first font's name and "written before it", so the user knows which files were already
  // replaced.
  const auto write = [&](const std::string& path, const auto& bytes) {
    const IoStatus status = WriteFileAtomic(path, bytes);
    if (!status) {
      c.console.printLine(status.message + (written.empty() ? "" : " (" + written + " written before it)"));
      return false;
    }
    written += (written.empty() ? "" : " and ") + path;
    return true;
  };
  // The || stops at the first failure, so later files are neither built nor written. The map is
  // dereferenced only when toMap is set, the case in which ConvertPictureToMap made the
  // conversion.
  if (!write(fonts[0], WriteFontFile(result, 0)) || !write(fonts[1], WriteFontFile(result, 1)) ||
      !write(output, toMap ? WriteMapFile(*conversion.map, result, result.fname1(), result.fname2())
                           : WriteViewFile(result)))
    return kExitFailed;
  // The report is printed once all three files are in place. If standard output fails here the
  // status is 1, though the files stay.
  out << conversion.report.text() << '\n';
  return StandardOutputStatus(out, err);
}

std::string Help() {
  return "convert: PICTURE, a PNG or BMP picture of a screen, into the view file OUTPUT.atrview\n"
         "and the two fonts it names, OUTPUT-1.fnt and OUTPUT-2.fnt (font 2 is the standard set\n"
         "when one font is enough); or a picture of any size a map has into the map file\n"
         "OUTPUT.atrmap and its two fonts. For a view, Graphics 0 takes pictures up to 320 x 208\n"
         "pixels; with --gfx12, Graphics 12 takes up to 160 x 208, or 320 x 208 with each wide\n"
         "pixel two pixels wide. For a map, any multiple of 8 x 8 pixels up to 8192 x 8192 (a\n"
         "map of up to 1024 x 1024 characters), in Graphics 12 with each wide pixel two pixels\n"
         "wide; each row of the map is in font 1 or font 2. Pictures enlarged 2, 3 or 4 times,\n"
         "such as the editor's view picture, are read at their true size. The fonts are written\n"
         "first, the view or map file last. One line tells whether the result shows the picture\n"
         "exactly (exact:), in shape with colours replaced by the nearest palette colour (shapes\n"
         "exact:), or how many cells and pixels differ in shape (approximate:), and for a map its\n"
         "size, its fonts' characters and its tiles.\n"
         "  --gfx12          convert for Graphics 12 (four colours) instead of Graphics 0\n"
         "  --tile WxH       a map's cells grouped into tiles of W x H cells (1 to 8 each), equal\n"
         "                   ones stored once; the map is stored as tiles when it is a whole\n"
         "                   number of them and at most 256 differ, else as cells (the line\n"
         "                   says why)\n" +
         PaletteOptionHelp("the colours the registers are matched in");
}

}  // namespace

const CliCommand kConvertCommand = {
    "convert",
    "convert [--gfx12] [--tile WxH] [--palette ntsc|pal|FILE] PICTURE OUTPUT.atrview|OUTPUT.atrmap",
    Help,
    Run,
};

}  // namespace tessarin
