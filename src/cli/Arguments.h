#pragma once
// The options and operands of one tessarin-cli command, read the same way for every command:
// "--name value" or "--name=value", flags without a value, "--" ending the options, "-" and
// anything else not beginning with a dash an operand, "--help" or "-h" anywhere before "--".
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

struct OptionRule {
  std::string_view name;  // with its dashes: "--format"
  bool takesValue;
};

struct ParsedArguments {
  bool help = false;
  std::map<std::string, std::string, std::less<>> options;  // given options; a flag's value is ""
  std::vector<std::string> operands;
  std::string error;  // the first thing wrong, for the user; empty when all is well

  bool has(std::string_view name) const { return options.find(name) != options.end(); }
  // The option's value, or the fallback when it was not given.
  std::string value(std::string_view name, std::string fallback = {}) const;
};

// An option given twice, a value missing, a value given to a flag, and an unknown option are
// errors.
ParsedArguments ParseArguments(std::span<const std::string> arguments, std::span<const OptionRule> options);

// The text of a usage error: the message and where to look.
std::string UsageError(const std::string& message);

}  // namespace tessarin
