// The view as a program for the Atari: written to a file the user names, or to a file of the
// editor's own that the user's emulator is started with.
#include "base/Utf8.h"
#include "core/TMainForm.h"
#include "formats/ViewProgram.h"

namespace tessarin {

namespace {
constexpr const char* kProgramFilter = "Atari program (*.xex)|*.xex";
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

void TMainForm::Export_viewProgramExecute() {
  const RepaintWhenDone repaint(*this);
  const auto name = platform.saveFileDialog({kProgramFilter, pathf, "", "xex"});
  if (!name) return;
  if (const IoStatus written = WriteFileAtomic(*name, WriteViewProgram(document)); !written) {
    ShowError(written.message);
    return;
  }
  pathf = ExtractFilePath(*name);
}

void TMainForm::Run_viewProgramExecute() {
  const RepaintWhenDone repaint(*this);
  if (emulatorCommand.empty()) {
    ShowMessage(kNoEmulator);
    return;
  }
  // A file for each run: an emulator still running keeps the view it was started with.
  std::string file;
  const std::string name = "view-" + std::to_string(++programRuns_) + ".xex";
  if (const IoStatus written = programFiles_.writeFile(name, WriteViewProgram(document), file); !written) {
    ShowError(written.message);
    return;
  }
  std::vector<std::string> command = emulatorCommand;
  command.push_back(file);
  const std::string emulator = "The emulator \"" + Abbreviated(Joined(emulatorCommand), kShownCommand) + "\"";
  const std::string failed = platform.startProgram(command, [this, emulator](const std::string& how) {
    ShowError(emulator + " " + how + ".");
  });
  if (!failed.empty()) ShowError(emulator + " could not be started: " + failed + ".");
}

}  // namespace tessarin
