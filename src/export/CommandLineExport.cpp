// tessarin-cli export: load the input into a window-less main window, then export.
#include "export/CommandLineExport.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/TMainForm.h"
#include "display/Palette.h"
#include "export/ConsolePlatform.h"
#include "export/ExportFormats.h"

namespace tessarin {
namespace {

enum class InputKind { SingleFont, DualFont, View, Unknown };

// The extension is lower-cased before the comparison, so "A.FNT" is accepted like "a.fnt".
// Load_font is told the slot explicitly and does not look at the name.
InputKind KindOf(const std::string& name) {
  const std::string ext = LowerCase(ExtractFileExt(name));
  if (ext == ".fnt") return InputKind::SingleFont;
  if (ext == ".fn2") return InputKind::DualFont;
  if (ext == ".atrview") return InputKind::View;
  return InputKind::Unknown;
}

bool LoadPaletteOption(const ExportCommand& command, TMyPalette& palette, ConsolePlatform& console) {
  // The built-in palette goes in first, so a command without a palette option succeeds with it. A
  // file that cannot be read or is too short ends the export instead of mixing its colours with
  // these.
  palette = EmbeddedPalette();
  if (command.palette.empty()) return true;
  const PaletteLoad load = ReadPaletteFile(command.palette, palette);
  if (!load.status) {
    console.printLine(load.status.message);
    return false;
  }
  if (load.bytesRead < kPaletteFileBytes) {
    console.printLine(command.palette + ": Palette load error (" + std::to_string(load.bytesRead) +
                      " of " + std::to_string(kPaletteFileBytes) + " bytes)");
    return false;
  }
  return true;
}

// A font file too short for what it should hold would export bytes that are not in it.
bool LoadFontFile(TMainForm& form, const ExportCommand& command, InputKind kind,
                  ConsolePlatform& console) {
  // The size is checked here because Load_font applies whatever the file holds and returns only
  // the read status, so a short file would pass there unnoticed. The probe bytes are dropped and
  // Load_font reads the file again.
  const std::size_t wanted = kind == InputKind::DualFont ? 2 * kFontBytes : kFontBytes;
  std::vector<std::uint8_t> probe;
  const IoStatus read = ReadPrefix(command.input, wanted, probe);
  if (!read) {
    console.printLine(read.message);
    return false;
  }
  if (probe.size() < wanted) {
    console.printLine(command.input + ": Not enough data in provided file! (" +
                      std::to_string(probe.size()) + " of " + std::to_string(wanted) + " bytes)");
    return false;
  }
  // Load_font takes 0 for font 1 and 2 for both fonts.
  const IoStatus loaded = form.Load_font(command.input, kind == InputKind::DualFont ? 2 : 0);
  if (!loaded) console.printLine(loaded.message);
  return static_cast<bool>(loaded);
}

bool LoadView(TMainForm& form, const ExportCommand& command, ConsolePlatform& console) {
  // The count before the load shows afterwards whether the reader said anything, so a failure gets
  // exactly one explanation from here when it was silent and none when it was not.
  const int before = console.messagesShown();
  // The reader's messages do not name the file; the tool's user needs to see which.
  console.setPrefix("tessarin-cli: " + command.input + ": ");
  const TMainForm::ViewLoad result = form.LoadViewFile(command.input, true);
  // Restored before either return, because the same console reports later failures, and those may
  // concern the output file.
  console.setPrefix("tessarin-cli: ");
  if (result == TMainForm::ViewLoad::Done) return true;
  // The view file reader reports its failures itself, all but a file too old to read.
  if (console.messagesShown() == before)
    console.printLine(command.input + ": view file not loaded (its version is older than 1911)");
  return false;
}

bool LoadInput(TMainForm& form, const ExportCommand& command, ConsolePlatform& console) {
  const InputKind kind = KindOf(command.input);
  switch (kind) {
    case InputKind::Unknown:
      console.printLine(command.input + ": INPUT must be a .fnt, .fn2 or .atrview file");
      return false;
    case InputKind::SingleFont:
      // Font numbers count from 0 here, so 1 is the second font, which a single-font file cannot
      // supply. Refusing it before loading avoids exporting bytes that did not come from the
      // input.
      if (command.font == 1) {
        console.printLine(command.input + ": a .fnt file holds font 1 only; --font 2 needs a .fn2 or .atrview file");
        return false;
      }
      return LoadFontFile(form, command, kind, console);
    case InputKind::DualFont:
      return LoadFontFile(form, command, kind, console);
    case InputKind::View:
      return LoadView(form, command, console);
  }
  return false;
}

}  // namespace

// The order matters: the output is compared with both input files before anything is loaded or
// written, then the palette, the input and the redraw follow, and the export comes last. The first
// failure prints its message and ends the run, with the usage code for clashing paths and the
// failure code for the rest.
int RunExportCommand(const ExportCommand& command, std::ostream& err) {
  ConsolePlatform console(err, "tessarin-cli: ");
  // Swapped arguments would replace the font by its export; a link or another name of the
  // same file counts as the same.
  std::error_code ec;
  // With an error code passed in, an output that does not exist yet yields false instead of an
  // exception, so a new file goes through. A missing input also passes here and is reported by the
  // loader.
  if (std::filesystem::equivalent(command.input, command.output, ec)) {
    console.printLine(command.output + ": OUTPUT is the INPUT file; it would be overwritten (see tessarin-cli --help)");
    return kExitUsage;
  }
  if (!command.palette.empty() && std::filesystem::equivalent(command.palette, command.output, ec)) {
    console.printLine(command.output + ": OUTPUT is the --palette file; it would be overwritten (see tessarin-cli --help)");
    return kExitUsage;
  }
  // Declared after the console it is given, so it is destroyed before it.
  auto form = std::make_unique<TMainForm>(console);
  // The palette is in place before default_pal and the input load run.
  if (!LoadPaletteOption(command, form->palette, console)) return kExitFailed;
  form->default_pal();
  form->gfx = false;
  if (!LoadInput(*form, command, console)) return kExitFailed;
  // The bitmap export takes the picture in I_fn, not the font bytes, so the redraw has to come
  // after the load and before the export. The text export reads ft directly.
  form->RedrawSet();
  const IoStatus written =
      command.exportType == kExportImageBmp
          ? ExportFontBitmap(command.font, command.output, form->I_fn.Picture)
          : ExportFontText(form->ft, command.font, command.output, command.exportType,
                           command.hexadecimal);
  if (!written) {
    console.printLine(written.message);
    return kExitFailed;
  }
  return kExitOk;
}

// Help wins over everything else and goes to standard output, while errors go to the error stream.
// A command that could not be parsed gives the usage code, and only a parsed one reaches
// RunExportCommand.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (parsed.help) {
    // Cleared so that a value left by some earlier call is not reported as the reason. The flush
    // below makes a buffered write fail before the stream is tested.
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
  if (!parsed.command) {
    ConsolePlatform(err, "tessarin-cli: ").printLine(parsed.error);
    return kExitUsage;
  }
  return RunExportCommand(*parsed.command, err);
}

}  // namespace tessarin
