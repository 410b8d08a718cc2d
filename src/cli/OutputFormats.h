#pragma once
// The --format tables of the exporting commands: each format is one line of a table, with the
// options it takes, its line of --help and the function that makes its bytes from the
// document. The checks of --format, --hex, --label and --palette against a table are here
// once for every command.
#include <cstdint>
#include <functional>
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
};

struct ExportChoices {
  int font = 0;  // 0 = font 1, 1 = font 2
  bool hexadecimal = false;
  std::string label;
};

using WriteOutput = std::function<std::vector<std::uint8_t>(const Document& document, const ExportChoices& choices)>;

struct OutputFormat {
  std::string_view name;
  unsigned options;
  std::string_view description;  // its line in --help
  WriteOutput write;
};

std::vector<std::uint8_t> BytesOf(const std::string& text);

// The "--format FORMAT" lines of --help, a line a format.
std::string FormatHelp(std::span<const OutputFormat> formats);

// The format --format names, with --hex and --label (defaultLabel when not given) checked
// against it into choices, and --palette allowed only for a picture. Null, with what is
// wrong in `error`, when something does not fit.
const OutputFormat* ChooseFormat(const ParsedArguments& arguments, std::span<const OutputFormat> formats,
                                 std::string_view defaultLabel, ExportChoices& choices, std::string& error);

}  // namespace tessarin
