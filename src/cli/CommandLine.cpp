// The dispatcher: the first argument names the command, the command reads the rest.
#include "cli/CommandLine.h"

#include <cerrno>
#include <cstring>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "Version.h"

namespace tessarin {
namespace {

// A new command is one line here and its file.
constexpr const CliCommand* kCommands[] = {
    &kExportCommand,
    &kImportCommand,
    &kExportViewCommand,
    &kExportMapCommand,
    &kInfoCommand,
    &kConvertCommand,
};

}  // namespace

std::span<const CliCommand* const> CliCommands() { return kCommands; }

// The first synopsis finds the string still empty and gets "Usage: "; the later ones get seven
// spaces, the same width, so that all synopses start in one column.
std::string CommandLineUsage() {
  std::string usage;
  for (const CliCommand* command : kCommands)
    usage += std::string(usage.empty() ? "Usage: " : "       ") + "tessarin-cli " + std::string(command->synopsis) + "\n";
  usage += "       tessarin-cli --help | --version\n";
  for (const CliCommand* command : kCommands) usage += "\n" + command->help();
  usage +=
      "\n"
      "Extensions are matched in any case. OUTPUT is replaced only once it is complete, so a\n"
      "failed command leaves it as it was; an OUTPUT that is one of the files read, under any\n"
      "name or link, is refused, and so are two outputs of one command that are the same file.\n"
      "\n"
      "Exit status: 0 done, 1 the input could not be read or the output not written,\n"
      "2 a wrong command line.\n";
  return usage;
}

int PrintUsage(std::ostream& out, std::ostream& err) {
  // Cleared so that the reason StandardOutputStatus may add comes from this output and not from an
  // earlier call that left errno set.
  errno = 0;
  out << CommandLineUsage();
  return StandardOutputStatus(out, err);
}

std::string CommandLineVersion() {
  return "tessarin-cli " + std::to_string(TESSARIN_VERSION_MAJOR) + "." + std::to_string(TESSARIN_VERSION_MINOR) + "." +
         std::to_string(TESSARIN_VERSION_PATCH) + "." + std::to_string(TESSARIN_VERSION_TWEAK) + "\n";
}

int StandardOutputStatus(std::ostream& out, std::ostream& err) {
  // Buffered text can still fail to go out, so it is flushed before the stream's state is tested;
  // otherwise the failure would come after the status was given.
  out.flush();
  if (!out) {
    // With errno still 0 the system gave no reason, and the message ends without one.
    Console(err, "tessarin-cli: ")
        .printLine(std::string("cannot write to standard output") + (errno != 0 ? ": " + std::string(std::strerror(errno)) : ""));
    return kExitFailed;
  }
  return kExitOk;
}

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  Console console(err, "tessarin-cli: ");
  if (arguments.empty()) {
    console.printLine(UsageError("no command given"));
    return kExitUsage;
  }
  const std::string& name = arguments[0];
  // These words are compared before the table is searched, so a command given one of these names
  // could not be reached.
  if (name == "--help" || name == "-h" || name == "help") return PrintUsage(out, err);
  if (name == "--version") {
    errno = 0;
    out << CommandLineVersion();
    return StandardOutputStatus(out, err);
  }
  // Names match exactly, case included. The command gets a view of the caller's vector without its
  // first element, not a copy, so it must not keep the span after it returns.
  for (const CliCommand* command : kCommands)
    if (name == command->name) return command->run(std::span(arguments).subspan(1), out, err);
  console.printLine(UsageError("unknown command '" + name + "'"));
  return kExitUsage;
}

}  // namespace tessarin
