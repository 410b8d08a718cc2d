#pragma once
// What every command does first and last: its arguments read against its options, --help
// answered, a wrong command line reported with the usage status, and its output written
// atomically with the system's text on failure.
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "cli/Arguments.h"
#include "cli/Console.h"

namespace tessarin {

class CommandContext {
 public:
  CommandContext(std::span<const std::string> arguments, std::span<const OptionRule> options, std::ostream& out,
                 std::ostream& err);

  Console console;
  ParsedArguments parsed;
  // The exit status when reading the arguments already ended the command (--help, an error).
  std::optional<int> finished;

  // Reports the usage error, with where to look, and gives its status.
  int usage(const std::string& message);
  // Writes OUTPUT and gives the exit status.
  int write(const std::string& output, std::span<const std::uint8_t> bytes);
};

}  // namespace tessarin
