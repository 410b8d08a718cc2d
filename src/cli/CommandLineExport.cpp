// tessarin-cli export: the input read into a document, drawn by the renderer and written by
// the same export functions as the editor's, without a window.
#include "cli/CommandLineExport.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/FileIO.h"
#include "cli/CommandLineConvert.h"
#include "cli/ConsolePlatform.h"
#include "document/Document.h"
#include "formats/ExportFormats.h"
#include "formats/FontFile.h"
#include "formats/PaletteFile.h"
#include "formats/ViewFile.h"
#include "render/Renderer.h"

namespace tessarin {
namespace {

// Carries a parsed command line through to an output file and an exit status. RunCommandLine
// passes convert to its own entry point, answers help and parse errors itself, and gives an export
// to RunExportCommand. There one Document is the shared state: default registers and palette go in
// first, the loader picked by the input's extension then puts the input's data over them, and the
// export step reads the result. A loader that fails prints its own message and returns false,
// which the caller turns into kExitFailed.
enum class InputKind { SingleFont, DualFont, View, Unknown };

// The extension alone decides, in upper or lower case: SET.FNT gives .fnt and so SingleFont. The
// content is not looked at here.
InputKind KindOf(const std::string& name) {
  const std::string ext = LowerCase(ExtractFileExt(name));
  if (ext == ".fnt") return InputKind::SingleFont;
  if (ext == ".fn2") return InputKind::DualFont;
  if (ext == ".atrview") return InputKind::View;
  return InputKind::Unknown;
}

bool LoadPaletteOption(const ExportCommand& command, Document& document, ConsolePlatform& console) {
  // The built-in palette goes in before anything can fail; it is the result when no --palette was
  // given, and the base that ReadPaletteFile is handed below.
  document.setPalette(EmbeddedPalette());
  if (command.palette.empty()) return true;
  std::vector<std::uint8_t> bytes;
  if (const IoStatus status = ReadPrefix(command.palette, kPaletteFileBytes, bytes); !status) {
    console.printLine(status.message);
    return false;
  }
  const PaletteRead read = ReadPaletteFile(bytes, document.palette);
  // A short palette is refused, not mixed with the built-in one: with 700 bytes read the message
  // says 700 of 768 and the export stops. The document takes the new palette only after this test.
  if (!read.complete()) {
    console.printLine(command.palette + ": Palette load error (" + std::to_string(read.bytes) + " of " +
                      std::to_string(kPaletteFileBytes) + " bytes)");
    return false;
  }
  document.setPalette(read.palette);
  return true;
}

// A font file too short for what it should hold would export bytes that are not in it.
bool LoadFontFile(Document& document, const ExportCommand& command, FontSlot slot, ConsolePlatform& console) {
  std::vector<std::uint8_t> bytes;
  // The slot sets both the number of bytes asked for and the number the message below names, so
  // the same code serves .fnt with one font and .fn2 with two.
  if (const IoStatus status = ReadPrefix(command.input, FontSlotBytes(slot), bytes); !status) {
    console.printLine(status.message);
    return false;
  }
  const FontFileRead read = ReadFontFile(bytes, slot);
  if (!read.complete()) {
    console.printLine(command.input + ": Not enough data in provided file! (" + std::to_string(read.count) +
                      " of " + std::to_string(FontSlotBytes(slot)) + " bytes)");
    return false;
  }
  ApplyFontFile(read, document);
  return true;
}

// The view file whole, as the editor loads it with its fonts; anything it would report
// stops the export.
bool LoadView(Document& document, const ExportCommand& command, ConsolePlatform& console) {
  std::vector<std::uint8_t> bytes;
  if (const IoStatus status = ReadPrefix(command.input, kMaxViewFileLine + 1, bytes); !status) {
    console.printLine(status.message);
    return false;
  }
  const ViewFileRead read = ReadViewFile(bytes);
  const std::string name = command.input + ": ";
  // Only Read leaves the switch; the other outcomes print their message and return, so the Apply
  // calls below work only on a view that was read.
  switch (read.outcome) {
    case ViewFileRead::Outcome::Broken:
      console.printLine(name + "Viewfile broken");
      return false;
    case ViewFileRead::Outcome::MissingMember:
      console.printLine(name + "Viewfile broken: " + read.error);
      return false;
    case ViewFileRead::Outcome::TooOld:
      console.printLine(name + "view file not loaded (its version is older than 1911)");
      return false;
    case ViewFileRead::Outcome::Read:
      break;
  }
  // The braced list is built before the loop starts, so all three steps run, in this order, even
  // when the first reports an error. Only the first error is printed, and the caller then gives up
  // the document.
  for (const auto& error : {ApplyViewFileLayout(read, document), ApplyViewFileColors(read, document),
                            ApplyViewFileFonts(read, document)}) {
    if (error) {
      console.printLine(name + *error);
      return false;
    }
  }
  document.fortyBytes = read.fortyBytes;
  // Only the exact text 1 means 40 columns; anything else, an empty text included, gives 32.
  document.setViewColumns(read.fortyBytes == "1" ? 40 : 32);
  document.setMode(read.coloredGfx);
  // LUM shows BAK's hue, as in the editor's colour panel.
  document.normalizeLum();
  return true;
}

bool LoadInput(Document& document, const ExportCommand& command, ConsolePlatform& console) {
  switch (KindOf(command.input)) {
    case InputKind::Unknown:
      console.printLine(command.input + ": INPUT must be a .fnt, .fn2 or .atrview file");
      return false;
    case InputKind::SingleFont:
      // The font number counts from 0 here, so 1 is what the user typed as --font 2.
      if (command.font == 1) {
        console.printLine(command.input + ": a .fnt file holds font 1 only; --font 2 needs a .fn2 or .atrview file");
        return false;
      }
      return LoadFontFile(document, command, FontSlot::Font1, console);
    // Both fonts are loaded whichever was asked for; command.font picks one at the export.
    case InputKind::DualFont:
      return LoadFontFile(document, command, FontSlot::Both, console);
    case InputKind::View:
      return LoadView(document, command, console);
  }
  // Every InputKind returns inside the switch; this covers a value outside the enumerators.
  return false;
}

}  // namespace

int RunExportCommand(const ExportCommand& command, std::ostream& err) {
  ConsolePlatform console(err, "tessarin-cli: ");
  // Swapped arguments would replace the font by its export; a link or another name of the
  // same file counts as the same.
  std::error_code ec;
  // The overload with ec does not throw. An OUTPUT that does not exist yet gives false, so the
  // usual case goes on; ec itself is not needed.
  if (std::filesystem::equivalent(command.input, command.output, ec)) {
    console.printLine(command.output + ": OUTPUT is the INPUT file; it would be overwritten (see tessarin-cli --help)");
    return kExitUsage;
  }
  if (!command.palette.empty() && std::filesystem::equivalent(command.palette, command.output, ec)) {
    console.printLine(command.output + ": OUTPUT is the --palette file; it would be overwritten (see tessarin-cli --help)");
    return kExitUsage;
  }
  Document document;
  // The defaults must precede LoadInput: a font file leaves these registers in place, while a view
  // brings its own colours, which a later call here would overwrite.
  document.setRegisters(kDefaultRegisters);
  if (!LoadPaletteOption(command, document, console)) return kExitFailed;
  if (!LoadInput(document, command, console)) return kExitFailed;
  // Only the bmp branch draws, and so only it uses the palette and registers; the text formats
  // need no more than the font bytes in document.ft. Both branches yield an IoStatus, so one test
  // below covers them.
  const IoStatus written =
      command.exportType == kExportImageBmp
          ? WriteFileAtomic(command.output, FontBitmapFile(RenderFontMapPicture(document), command.font))
          : ExportFontText(document.ft, command.font, command.output, command.exportType, command.hexadecimal);
  if (!written) {
    console.printLine(written.message);
    return kExitFailed;
  }
  return kExitOk;
}

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // This comes before ParseCommandLine, which accepts only export and help and would call convert
  // an unknown command.
  if (!arguments.empty() && arguments[0] == "convert") return RunConvertCommandLine(arguments, out, err);
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (parsed.help) {
    // Cleared so that the message below cannot name an error left by an earlier call. The flush
    // makes buffered text reach the stream's target now, while a failure can still change the exit
    // status.
    errno = 0;
    out << CommandLineUsage() << std::flush;
    // A usage nobody received (a full disk, a closed pipe) is no success.
    if (!out) {
      ConsolePlatform(err, "tessarin-cli: ")
          .printLine(std::string("cannot write to standard output") + (errno != 0 ? ": " + std::string(std::strerror(errno)) : ""));
      return kExitFailed;
    }
    return kExitOk;
  }
  // Without help, a missing command means that parsed.error is set.
  if (!parsed.command) {
    ConsolePlatform(err, "tessarin-cli: ").printLine(parsed.error);
    return kExitUsage;
  }
  return RunExportCommand(*parsed.command, err);
}

}  // namespace tessarin
