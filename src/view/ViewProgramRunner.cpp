#include "view/ViewProgramRunner.h"

#include "base/Utf8.h"
#include "formats/ViewProgram.h"

namespace tessarin {

namespace {
constexpr const char* kNoEmulator =
    "No emulator is named. Start the editor with --emulator COMMAND or set TESSARIN_EMULATOR, for "
    "example to \"atari800 -run\".";
// A command is shown up to this many characters: one of any length keeps the message on the
// screen with its button.
constexpr std::size_t kShownCommand = 200;

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}
}  // namespace

void ViewProgramRunner::Run(const Document& document) {
  if (emulatorCommand.empty()) {
    messages_.ShowMessage(kNoEmulator);
    return;
  }
  RunProgram("view", WriteViewProgram(document));
}

void ViewProgramRunner::RunProgram(const std::string& stem, const std::vector<std::uint8_t>& program) {
  if (emulatorCommand.empty()) {
    messages_.ShowMessage(kNoEmulator);
    return;
  }
  // A file for each run: an emulator still running keeps the program it was started with.
  std::string file;
  const std::string name = stem + "-" + std::to_string(++runs_) + ".xex";
  if (!messages_.Succeeded(programFiles_.writeFile(name, program, file))) return;
  std::vector<std::string> command = emulatorCommand;
  command.push_back(file);
  const std::string emulator = "The emulator \"" + Abbreviated(Joined(emulatorCommand), kShownCommand) + "\"";
  const std::string failed = platform_.startProgram(command, [this, emulator](const std::string& how) {
    messages_.ShowError(emulator + " " + how + ".");
  });
  if (!failed.empty()) messages_.ShowError(emulator + " could not be started: " + failed + ".");
}

}  // namespace tessarin
