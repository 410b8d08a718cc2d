#pragma once
// The view run as a program in the user's emulator: each run writes the program to a file
// of the editor's own, which goes when the editor does, and starts the emulator with it.
#include <cstdint>
#include <string>
#include <vector>

#include "base/PrivateFolder.h"
#include "core/Messages.h"
#include "document/Document.h"

namespace tessarin {

class ViewProgramRunner {
 public:
  ViewProgramRunner(Platform& platform, Messages& messages) : platform_(platform), messages_(messages) {}

  // The emulator: the program, then its own arguments before the file's name. Empty when the
  // user named none.
  std::vector<std::string> emulatorCommand;

  // Starts the emulator with the document's view as a program, or says why it cannot; a
  // failure the emulator meets later is told when it ends.
  void Run(const Document& document);
  // The same for any Atari program (the map's): its files are named from `stem`.
  void RunProgram(const std::string& stem, const std::vector<std::uint8_t>& program);

 private:
  Platform& platform_;
  Messages& messages_;
  PrivateFolder programFiles_{"tessarin"};
  int runs_ = 0;
};

}  // namespace tessarin
