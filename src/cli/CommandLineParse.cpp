// The command line of tessarin-cli.
#include <array>
#include <string_view>

#include "base/FileIO.h"
#include "cli/CommandLineConvert.h"
#include "cli/CommandLineExport.h"
#include "formats/ExportFormats.h"

namespace tessarin {
namespace {

// Turns the argument list into an ExportCommand, a request for help or one error text, without
// touching a file. ParseCommandLine walks the arguments once, sorts them into options and
// positional names, and stops at the first error; rules that tie options together wait until the
// walk is over, so the order of options does not matter. The format table maps names to the export
// types that the export step switches on. The usage text repeats these rules by hand and has to
// change along with them.
struct FormatName {
  std::string_view name;
  int exportType;
};
// The names must be lower case, because FormatOf lowers the user's text before comparing: BMP
// finds bmp, but an entry spelt BMP would never match. The array's size has to grow with a new
// entry.
constexpr std::array<FormatName, 6> kFormats = {{{"bmp", kExportImageBmp},
                                                 {"assembler", kExportAssembler},
                                                 {"action", kExportAction},
                                                 {"basic", kExportAtariBasic},
                                                 {"fastbasic", kExportFastBasic},
                                                 {"mads", kExportMadsDta}}};

// Returns -1 for an unknown name, the same value an ExportCommand starts with; the caller tests
// for a negative number.
int FormatOf(const std::string& name) {
  const std::string lower = LowerCase(name);
  for (const FormatName& f : kFormats)
    if (lower == f.name) return f.exportType;
  return -1;
}

// Used only after all options are read, since --hex may stand before --format.
bool OffersHexadecimal(int exportType) {
  return exportType == kExportAssembler || exportType == kExportAction || exportType == kExportMadsDta;
}

// Leaves help false and command empty, the state in which a caller reads error. The hint is added
// here, so messages are passed without it.
ParsedCommandLine Fail(std::string message) {
  ParsedCommandLine parsed;
  parsed.error = std::move(message) + " (see tessarin-cli --help)";
  return parsed;
}

// Splits "--name=value"; an option without "=" takes the next argument as its value.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& inlineValue,
               bool hasInline, std::string& value) {
  // An inline value may be empty: --font= gives an empty text and true, and the caller has to
  // reject it.
  if (hasInline) {
    value = inlineValue;
    return true;
  }
  // The next argument is taken whatever it looks like, so --format --hex tries --hex as the format
  // name. Moving i makes the caller's loop skip the argument just used.
  if (i + 1 >= args.size()) return false;
  value = args[++i];
  return true;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return Fail("no command given");
  // Here help counts only as the first argument; the bare word help is not recognised after
  // export.
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") return {true, std::nullopt, {}};
  if (args[0] != "export") return Fail("unknown command '" + args[0] + "'");

  ExportCommand command;
  // These flags catch an option given twice, which the values cannot show: font is 0 both by
  // default and after --font 1.
  bool formatGiven = false, fontGiven = false, paletteGiven = false;
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone dash or an empty argument is too short for an option and counts as a file name; the
    // empty one is refused at the end. After -- everything is a name, so a file called -x can be
    // given.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Help wins over whatever follows it, but an error in an earlier argument has already
    // returned.
    if (arg == "--help" || arg == "-h") return {true, std::nullopt, {}};
    const std::size_t equals = arg.find('=');
    // Without an equals sign, find gives npos and substr takes the whole argument. With --font=2
    // the name is --font and the inline value 2.
    const std::string name = arg.substr(0, equals);
    const bool hasInline = equals != std::string::npos;
    const std::string inlineValue = hasInline ? arg.substr(equals + 1) : std::string();
    std::string value;
    // --hex takes no value, so --hex=1 drops through to the unknown option error. Repeating --hex
    // is harmless and allowed.
    if (name == "--hex" && !hasInline) {
      command.hexadecimal = true;
    } else if (name == "--format") {
      if (formatGiven) return Fail("--format given twice");
      if (!TakeValue(args, i, inlineValue, hasInline, value)) return Fail("--format needs a value");
      command.exportType = FormatOf(value);
      if (command.exportType < 0) return Fail("unknown format '" + value + "'");
      formatGiven = true;
    } else if (name == "--font") {
      if (fontGiven) return Fail("--font given twice");
      if (!TakeValue(args, i, inlineValue, hasInline, value)) return Fail("--font needs a value");
      // The texts are compared, not numbers, so 01 or an empty value is refused too. The stored
      // font counts from 0: 2 becomes 1.
      if (value != "1" && value != "2") return Fail("--font must be 1 or 2, not '" + value + "'");
      command.font = value == "2" ? 1 : 0;
      fontGiven = true;
    } else if (name == "--palette") {
      if (paletteGiven) return Fail("--palette given twice");
      // Emptiness is tested here because an empty palette name in the command means the built-in
      // palette; --palette= would otherwise pass as no palette at all.
      if (!TakeValue(args, i, inlineValue, hasInline, value) || value.empty())
        return Fail("--palette needs a file name");
      command.palette = value;
      paletteGiven = true;
    } else {
      return Fail("unknown option '" + arg + "'");
    }
  }
  if (!formatGiven) return Fail("no --format given");
  // Only now is the format certain to be known, which both this check and the next one need.
  if (command.hexadecimal && !OffersHexadecimal(command.exportType))
    return Fail("--hex is offered for assembler, action and mads only");
  if (paletteGiven && command.exportType != kExportImageBmp) return Fail("--palette is for the bmp format only");
  if (positional.size() != 2) return Fail("expected INPUT and OUTPUT");
  command.input = positional[0];
  command.output = positional[1];
  if (command.input.empty() || command.output.empty()) return Fail("empty file name");
  ParsedCommandLine parsed;
  parsed.command = command;
  return parsed;
}

// The convert text goes in directly before the exit status lines with nothing between them, so it
// has to end with a line break of its own.
std::string CommandLineUsage() {
  return "Usage: tessarin-cli export --format FORMAT [--hex] [--font 1|2] [--palette FILE.act] INPUT OUTPUT\n"
         "       tessarin-cli convert [--gfx12] PICTURE OUTPUT.atrview\n"
         "       tessarin-cli --help\n"
         "\n"
         "Exports one font of INPUT to OUTPUT, byte for byte as the editor's \"Export font\" dialog\n"
         "saves it.\n"
         "\n"
         "  --format FORMAT  assembler  .BYTE lines for an assembler (ca65 and others)\n"
         "                   action     an Action! PROC with the bytes\n"
         "                   basic      Atari Basic DATA lines from 10000 on\n"
         "                   fastbasic  FastBasic data lines\n"
         "                   mads       dta lines for the MADS assembler\n"
         "                   bmp        a 256 x 64 picture of the font and its inverse form\n"
         "  --hex            bytes as $00..$FF instead of decimal (assembler, action, mads)\n"
         "  --font 1|2       the font to export (default 1)\n"
         "  --palette FILE   a 768-byte .act palette for the picture (default: the built-in one)\n"
         "\n"
         "INPUT is a .fnt file (font 1), a .fn2 file (fonts 1 and 2) or an .atrview view file (its\n"
         "fonts, colour registers and colour mode). Without a view file the picture uses the\n"
         "default colour registers in Graphics 0. OUTPUT is replaced only once the export is\n"
         "complete; a failed export leaves it as it was.\n"
         "\n" +
         ConvertCommandUsage() +
         "Exit status: 0 done, 1 the input could not be read or the output not written,\n"
         "2 a wrong command line.\n";
}

}  // namespace tessarin
