/*
 * Gives a command its parsed arguments and turns usage and write errors into a printed message and
 * an exit status; a command goes on only while finished is empty.
 */
#include "cli/CommandContext.h"

#include "base/FileIO.h"
#include "cli/CommandLine.h"

namespace tessarin {

CommandContext::CommandContext(std::span<const std::string> arguments, std::span<const OptionRule> options,
                               std::ostream& out, std::ostream& err)
    : console(err, "tessarin-cli: "), parsed(ParseArguments(arguments, options)) {
  // ParseArguments returns at once on help, before any error is set, so the two cases never meet.
  if (parsed.help) {
    finished = PrintUsage(out, err);
  } else if (!parsed.error.empty()) {
    console.printLine(parsed.error);
    finished = kExitUsage;
  }
}

int CommandContext::usage(const std::string& message) {
  console.printLine(UsageError(message));
  return kExitUsage;
}

int CommandContext::write(const std::string& output, std::span<const std::uint8_t> bytes) {
  if (const IoStatus written = WriteFileAtomic(output, bytes); !written) {
    console.printLine(written.message);
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace tessarin
