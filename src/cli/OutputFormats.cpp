#include "cli/OutputFormats.h"

#include "base/FileIO.h"

namespace tessarin {
namespace {

constexpr std::string_view kFormatIndent = "                   ";
constexpr std::size_t kNameColumn = 11;

// "a, b and c": the formats that take the option.
std::string FormatsTaking(std::span<const OutputFormat> formats, unsigned option) {
  std::vector<std::string_view> names;
  for (const OutputFormat& f : formats)
    if (f.options & option) names.push_back(f.name);
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

std::string OnlyFor(std::span<const OutputFormat> formats, unsigned option) {
  const std::string names = FormatsTaking(formats, option);
  return names + (names.find(" and ") == std::string::npos ? " format only" : " formats only");
}

}  // namespace

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::string FormatHelp(std::span<const OutputFormat> formats) {
  std::string help;
  for (const OutputFormat& f : formats) {
    help += help.empty() ? "  --format FORMAT  " : kFormatIndent;
    help += f.name;
    help += std::string(kNameColumn > f.name.size() ? kNameColumn - f.name.size() : 2, ' ');
    help += f.description;
    help += '\n';
  }
  return help;
}

const OutputFormat* ChooseFormat(const ParsedArguments& arguments, std::span<const OutputFormat> formats,
                                 std::string_view defaultLabel, ExportChoices& choices, std::string& error) {
  const auto fail = [&](const std::string& message) -> const OutputFormat* {
    error = message;
    return nullptr;
  };
  if (!arguments.has("--format")) return fail("no --format given");
  const std::string name = arguments.value("--format");
  const OutputFormat* format = nullptr;
  for (const OutputFormat& f : formats)
    if (LowerCase(name) == f.name) format = &f;
  if (!format) return fail("unknown format '" + name + "'");

  choices.hexadecimal = arguments.has("--hex");
  if (choices.hexadecimal && !(format->options & kTakesHex))
    return fail("--hex is offered for " + FormatsTaking(formats, kTakesHex) + " only");
  const unsigned labelled = kTakesCa65Label | kTakesCLabel;
  if (arguments.has("--label") && !(format->options & labelled))
    return fail("--label is for the " + OnlyFor(formats, labelled));
  choices.label = arguments.value("--label", std::string(defaultLabel));
  if (format->options & labelled) {
    const SourceLanguage language = format->options & kTakesCLabel ? SourceLanguage::C : SourceLanguage::Ca65;
    if (const auto problem = SourceLabelProblem(choices.label, language))
      return fail("--label '" + choices.label + "' " + *problem);
  }
  if (arguments.has("--palette") && !(format->options & kTakesPalette))
    return fail("--palette is for the " + OnlyFor(formats, kTakesPalette));
  if (arguments.has("--palette") && arguments.value("--palette").empty()) return fail("--palette needs ntsc, pal or a file name");
  return format;
}

}  // namespace tessarin
