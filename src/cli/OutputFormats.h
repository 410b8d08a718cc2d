#pragma once
// The --format tables of the exporting commands: each format is one line of a table, with the
// options it takes, its line of --help and the function that makes its bytes from what the
// command read (the document, or a map and the document it is drawn with). The checks of
// --format, --hex, --label, --palette and --as against a table are here once for every
// command.
#include <cstdint>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Arguments.h"
#include "document/Document.h"
#include "formats/SourceExport.h"

namespace tessarin {

enum FormatOption : unsigned {
  kPlainFormat = 0,
  kTakesHex = 1,
  kTakesCa65Label = 2,
  kTakesCLabel = 4,
  kTakesPalette = 8,  // a picture: its colours come from the palette
  kTakesLayout = 16,  // a map's bytes as cells or as tiles (--as)
};

struct ExportChoices {
  int font = 0;  // 0 = font 1, 1 = font 2
  bool hexadecimal = false;
  std::string label;
  bool tiles = false;  // --as tiles
};

// A format's writer may carry what it needs (a line of another table, say), so it is a
// function object rather than a plain function.
template <class Subject>
struct OutputFormatFor {
  using Write = std::function<std::vector<std::uint8_t>(const Subject& subject, const ExportChoices& choices)>;
  std::string_view name;
  unsigned options;
  std::string_view description;  // its line in --help
  Write write;
};
using OutputFormat = OutputFormatFor<Document>;
using WriteOutput = OutputFormat::Write;

std::vector<std::uint8_t> BytesOf(const std::string& text);

// What the checks need of a format.
struct FormatTraits {
  std::string_view name;
  unsigned options;
  std::string_view description;
};

template <class Formats>
std::vector<FormatTraits> TraitsOf(const Formats& formats) {
  std::vector<FormatTraits> traits;
  for (const auto& f : formats) traits.push_back({f.name, f.options, f.description});
  return traits;
}

// The "--format FORMAT" lines of --help, a line a format.
std::string FormatHelpOf(std::span<const FormatTraits> formats);
template <class Formats>
std::string FormatHelp(const Formats& formats) {
  return FormatHelpOf(TraitsOf(formats));
}

// The format --format names, with --hex, --label (defaultLabel when not given) and --as
// checked against it into choices, and --palette allowed only for a picture. Null (-1),
// with what is wrong in `error`, when something does not fit.
int ChooseFormatIndex(const ParsedArguments& arguments, std::span<const FormatTraits> formats,
                      std::string_view defaultLabel, ExportChoices& choices, std::string& error);
template <class Formats>
auto ChooseFormat(const ParsedArguments& arguments, const Formats& formats, std::string_view defaultLabel,
                  ExportChoices& choices, std::string& error) -> decltype(&*std::begin(formats)) {
  const int i = ChooseFormatIndex(arguments, TraitsOf(formats), defaultLabel, choices, error);
  return i < 0 ? nullptr : &*(std::begin(formats) + i);
}

}  // namespace tessarin
