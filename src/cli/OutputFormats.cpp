/*
 * Checks a command's export options against its table of formats and builds the help text from the
 * same table. ChooseFormatIndex finds the row first, because the later checks read that row's
 * option bits, and the first check that fails sets the message and ends with -1. The messages name
 * the formats that do take an option by filtering the table, so a new row appears in them and in
 * the help by itself.
 */
#include "cli/OutputFormats.h"

#include "base/FileIO.h"

namespace tessarin {
namespace {

// As wide as the "--format FORMAT" text with its spaces that begins the first help line, so that
// the names line up under each other.
constexpr std::string_view kFormatIndent = "                   ";
constexpr std::size_t kNameColumn = 11;

// "a, b and c": the formats that take the option.
std::string FormatsTaking(std::span<const FormatTraits> formats, unsigned option) {
  std::vector<std::string_view> names;
  for (const FormatTraits& f : formats)
    if (f.options & option) names.push_back(f.name);
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

// FormatsTaking puts " and " in only from two names on, so finding it tells plural from singular.
// A format name must not contain " and " itself.
std::string OnlyFor(std::span<const FormatTraits> formats, unsigned option) {
  const std::string names = FormatsTaking(formats, option);
  return names + (names.find(" and ") == std::string::npos ? " format only" : " formats only");
}

}  // namespace

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::string FormatHelpOf(std::span<const FormatTraits> formats) {
  std::string help;
  for (const FormatTraits& f : formats) {
    help += help.empty() ? "  --format FORMAT  " : kFormatIndent;
    help += f.name;
    // A name of 4 characters gets 7 spaces. One of 11 or more would make the unsigned subtraction
    // reach zero or wrap round, so it gets two spaces instead.
    help += std::string(kNameColumn > f.name.size() ? kNameColumn - f.name.size() : 2, ' ');
    help += f.description;
    help += '\n';
  }
  return help;
}

int ChooseFormatIndex(const ParsedArguments& arguments, std::span<const FormatTraits> formats,
                      std::string_view defaultLabel, ExportChoices& choices, std::string& error) {
  // The choices are filled while the checks run, so after a -1 they may be half set and only the
  // error counts.
  const auto fail = [&](const std::string& message) {
    error = message;
    return -1;
  };
  if (!arguments.has("--format")) return fail("no --format given");
  const std::string name = arguments.value("--format");
  int index = -1;
  // Only the typed name is lowered, so the names in a table have to be lower case to be found.
  for (std::size_t i = 0; i < formats.size(); ++i)
    if (LowerCase(name) == formats[i].name) index = static_cast<int>(i);
  if (index < 0) return fail("unknown format '" + name + "'");
  const FormatTraits* format = &formats[static_cast<std::size_t>(index)];

  choices.hexadecimal = arguments.has("--hex");
  if (choices.hexadecimal && !(format->options & kTakesHex))
    return fail("--hex is offered for " + FormatsTaking(formats, kTakesHex) + " only");
  const unsigned labelled = kTakesCa65Label | kTakesCLabel;
  if (arguments.has("--label") && !(format->options & labelled))
    return fail("--label is for the " + OnlyFor(formats, labelled));
  choices.label = arguments.value("--label", std::string(defaultLabel));
  // The default label passes through the same check as a typed one. A format with the C bit is
  // held to C's rules, any other labelled one to ca65's.
  if (format->options & labelled) {
    const SourceLanguage language = format->options & kTakesCLabel ? SourceLanguage::C : SourceLanguage::Ca65;
    if (const auto problem = SourceLabelProblem(choices.label, language))
      return fail("--label '" + choices.label + "' " + *problem);
  }
  if (arguments.has("--palette") && !(format->options & kTakesPalette))
    return fail("--palette is for the " + OnlyFor(formats, kTakesPalette));
  // An empty choice means "not given" to LoadPaletteOption, so an empty value typed by the user
  // has to be refused here.
  if (arguments.has("--palette") && arguments.value("--palette").empty()) return fail("--palette needs ntsc, pal or a file name");
  if (arguments.has("--as") && !(format->options & kTakesLayout))
    return fail("--as is for the " + OnlyFor(formats, kTakesLayout));
  const std::string layout = arguments.value("--as", "cells");
  if (layout != "cells" && layout != "tiles") return fail("--as must be cells or tiles, not '" + layout + "'");
  choices.tiles = layout == "tiles";
  return index;
}

}  // namespace tessarin
