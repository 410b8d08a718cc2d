#pragma once
// tessarin-cli export: the export dialog's output without a window. The input is read into
// a document by the file formats, drawn by the renderer and written by the same export
// functions as the dialog's, so the files are byte for byte what the dialog writes.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tessarin {

struct ExportCommand {
  int exportType = -1;  // as the dialog's export type box
  bool hexadecimal = false;
  int font = 0;  // 0 = font 1, 1 = font 2
  std::string palette;  // empty: the built-in palette
  std::string input;
  std::string output;
};

struct ParsedCommandLine {
  bool help = false;
  std::optional<ExportCommand> command;
  std::string error;  // set when neither help nor a command came out
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string CommandLineUsage();

// Runs the export; messages go to err as single lines. Returns the exit status.
int RunExportCommand(const ExportCommand& command, std::ostream& err);

// The whole tool: arguments without the program name. Usage goes to out.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the input could not be read or the output not written
constexpr int kExitUsage = 2;   // the command line itself is wrong

}  // namespace tessarin
