// tessarin-cli convert: the picture read, converted and written as two fonts and the view
// file that names them, without a window.
#include "cli/CommandLineConvert.h"

#include <filesystem>

#include "base/FileIO.h"
#include "cli/CommandLineExport.h"
#include "cli/ConsolePlatform.h"
#include "convert/PictureConversion.h"
#include "formats/FontFile.h"
#include "formats/ViewFile.h"
#include "picture/PictureFile.h"

namespace tessarin {
namespace {

constexpr const char* kPrefix = "tessarin-cli: ";

struct ConvertCommand {
  bool graphics12 = false;
  std::string picture;
  std::string view;
  std::array<std::string, 2> fonts;  // the view's name without .atrview, then -1.fnt, -2.fnt
};

// When help or error is set, command may be only partly filled and is not to be run.
struct ParsedConvert {
  bool help = false;
  ConvertCommand command;
  std::string error;  // set for a wrong command line
};

// Starts from a fresh result, so nothing read before the mistake is passed on.
ParsedConvert Wrong(std::string message) {
  ParsedConvert parsed;
  parsed.error = std::move(message) + " (see tessarin-cli --help)";
  return parsed;
}

// Checks the form of the command line without touching a file. Reading starts at args[1]; the
// entry before it is not looked at. The operands are counted after the loop, so an unknown option
// is reported ahead of a missing operand.
ParsedConvert ParseConvert(const std::vector<std::string>& args) {
  ParsedConvert parsed;
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      positional.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      return parsed;
    } else if (arg == "--gfx12") {
      if (parsed.command.graphics12) return Wrong("--gfx12 given twice");
      parsed.command.graphics12 = true;
    } else {
      return Wrong("unknown option '" + arg + "' for convert");
    }
  }
  if (positional.size() != 2) return Wrong("convert expects PICTURE and OUTPUT.atrview");
  ConvertCommand& c = parsed.command;
  c.picture = positional[0];
  c.view = positional[1];
  if (c.picture.empty() || c.view.empty()) return Wrong("empty file name");
  const std::string ext = ExtractFileExt(c.view);
  if (LowerCase(ext) != ".atrview") return Wrong("OUTPUT must be an .atrview file, not '" + c.view + "'");
  // The extension is cut by its length and compared in lower case only, so the rest of the name
  // keeps its spelling: "art/Pic.ATRVIEW" gives "art/Pic-1.fnt" and "art/Pic-2.fnt".
  const std::string base = c.view.substr(0, c.view.size() - ext.size());
  c.fonts = {base + "-1.fnt", base + "-2.fnt"};
  return parsed;
}

// The name the view file gives a font: one the editor finds from any folder.
std::string NameInView(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // Normalizing works on the text alone: in the folder /work, "a/../pic-1.fnt" becomes
  // "/work/pic-1.fnt". If the absolute path cannot be found, the name is used as given.
  return ec ? path : absolute.lexically_normal().string();
}

// Reads and converts the picture completely before the first write, so a picture that cannot be
// read or converted leaves the outputs as they were.
int Run(const ConvertCommand& c, std::ostream& out, ConsolePlatform& console) {
  std::error_code ec;
  for (const std::string& output : {c.fonts[0], c.fonts[1], c.view}) {
    // Compares the files themselves, not their names, so another spelling or a link to the picture
    // is caught as well. An output that does not exist yet sets ec and returns false, which is the
    // usual case and no error here.
    if (std::filesystem::equivalent(c.picture, output, ec)) {
      console.printLine(output + ": that is the PICTURE file; it would be overwritten (see tessarin-cli --help)");
      return kExitUsage;
    }
  }
  const PictureRead read = ReadPictureFile(c.picture, kMaxPictureWidth, kMaxPictureHeight);
  if (!read.ok) {
    console.printLine(read.error);
    return kExitFailed;
  }
  PictureConversion conversion = ConvertPicture(read.picture, c.graphics12, EmbeddedPalette(), kDefaultRegisters);
  if (!conversion.ok) {
    console.printLine(c.picture + ": " + conversion.error);
    return kExitFailed;
  }
  Document& result = conversion.result;
  // Set before WriteViewFile is given the document, because the view has to name the fonts written
  // beside it.
  result.fname1 = NameInView(c.fonts[0]);
  result.fname2 = NameInView(c.fonts[1]);
  // The view last: whatever fails, no view file names a font that is not there.
  std::string written;
  // Collects the names already written, since those files stay when a later one fails. If the view
  // fails, the message ends with both font names and "written before it".
  const auto write = [&](const std::string& path, const auto& bytes) {
    const IoStatus status = WriteFileAtomic(path, bytes);
    if (!status) {
      console.printLine(status.message + (written.empty() ? "" : " (" + written + " written before it)"));
      return false;
    }
    written += (written.empty() ? "" : " and ") + path;
    return true;
  };
  // The || stops at the first failure, so no later file is built or written.
  if (!write(c.fonts[0], WriteFontFile(result, 0)) || !write(c.fonts[1], WriteFontFile(result, 1)) ||
      !write(c.view, WriteViewFile(result)))
    return kExitFailed;
  // The report is printed only after all three files are in place.
  out << conversion.report.text() << '\n';
  return kExitOk;
}

}  // namespace

std::string ConvertCommandUsage() {
  return "Converts PICTURE, a PNG or BMP picture of a screen, into the view file OUTPUT.atrview\n"
         "and the two fonts it names, OUTPUT-1.fnt and OUTPUT-2.fnt (font 2 is the standard set\n"
         "when one font is enough). Graphics 0 takes pictures up to 320 x 208 pixels; with\n"
         "--gfx12, Graphics 12 takes up to 160 x 208, or 320 x 208 with each wide pixel two\n"
         "pixels wide. Pictures enlarged 2, 3 or 4 times, such as the editor's view picture, are\n"
         "read at their true size. The fonts are written first, the view file last. One line\n"
         "tells whether the view shows the picture exactly, or how many cells and pixels differ.\n"
         "\n";
}

int RunConvertCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  ConsolePlatform console(err, kPrefix);
  // A wrong command line ends below with the usage status before Run opens any file.
  const ParsedConvert parsed = ParseConvert(arguments);
  if (parsed.help) {
    out << CommandLineUsage();
    return kExitOk;
  }
  if (!parsed.error.empty()) {
    console.printLine(parsed.error);
    return kExitUsage;
  }
  return Run(parsed.command, out, console);
}

}  // namespace tessarin
