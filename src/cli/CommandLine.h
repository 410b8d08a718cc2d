#pragma once
// tessarin-cli: the editor's file formats, exports and pictures without a window. Each
// command reads its own arguments and files into a document, uses the formats and the
// renderer the editor uses, and writes its output atomically.
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the input could not be read or the output not written
constexpr int kExitUsage = 2;   // the command line itself is wrong

struct CliCommand {
  std::string_view name;
  std::string_view synopsis;  // what follows "tessarin-cli " in the usage
  // The command's part of --help: what it does, its options and operands.
  std::string (*help)();
  // The arguments after the command's name; messages go to err as single lines.
  int (*run)(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);
};

// Every command, in the order --help lists them.
std::span<const CliCommand* const> CliCommands();

std::string CommandLineUsage();

// Prints the usage to out, for --help.
int PrintUsage(std::ostream& out, std::ostream& err);

// "tessarin-cli 1.0.0.1\n", what --version prints.
std::string CommandLineVersion();

// The exit status of a command whose result went to standard output: what nobody received
// (a full disk, a closed pipe) is no success, and is told on err.
int StandardOutputStatus(std::ostream& out, std::ostream& err);

// The whole tool: arguments without the program name. Usage goes to out.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace tessarin
