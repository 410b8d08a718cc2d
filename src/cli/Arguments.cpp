/*
 * Sorts a command's arguments into options and operands in one pass from left to right, testing
 * each option against the caller's rules. The pass ends at the first error or request for help, so
 * what was gathered by then may be incomplete: callers look at help and error before using the
 * rest.
 */
#include "cli/Arguments.h"

#include <algorithm>

namespace tessarin {

std::string ParsedArguments::value(std::string_view name, std::string fallback) const {
  const auto found = options.find(name);
  return found == options.end() ? fallback : found->second;
}

std::string UsageError(const std::string& message) { return message + " (see tessarin-cli --help)"; }

ParsedArguments ParseArguments(std::span<const std::string> args, std::span<const OptionRule> rules) {
  ParsedArguments parsed;
  const auto fail = [&](const std::string& message) {
    parsed.error = UsageError(message);
    return parsed;
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      return parsed;
    }
    const std::size_t equals = arg.find('=');
    // Without '=' the position is npos and substr gives the whole argument. Only the first '='
    // splits, so "--name=a=b" has the value "a=b".
    const std::string name = arg.substr(0, equals);
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const OptionRule& s) { return s.name == name; });
    if (rule == rules.end()) return fail("unknown option '" + arg + "'");
    if (parsed.has(name)) return fail(name + " given twice");
    std::string value;
    if (!rule->takesValue) {
      if (equals != std::string::npos) return fail(name + " takes no value");
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, even "--help" or "--".
      value = args[++i];
    } else {
      return fail(name + " needs a value");
    }
    parsed.options.emplace(name, std::move(value));
  }
  return parsed;
}

}  // namespace tessarin
