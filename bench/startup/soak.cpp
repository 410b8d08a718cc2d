// Drives the main window's model through many random steps of a user (clicks and drags
// in the font map, the editing grid and the view, the line-font strip, the wheel, the keys,
// MegaCopy, the mode and the column count) and prints its resident memory as it goes: after
// a warm-up it must stay flat, whatever the number of edits and the length of the history.
//   tessarin-soak [STEPS]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include <filesystem>

#include "ResidentMemory.h"
#include "ScriptedPlatform.h"
#include "core/TMainForm.h"

int main(int argc, char** argv) {
  using namespace tessarin;
  using bench::ResidentMiB;
  const long steps = argc > 1 ? std::atol(argv[1]) : 100000;
  // A folder of its own for the default files the start writes.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("tessarin-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  testing::ScriptedPlatform platform;
  TMainForm form(platform);
  form.FormCreate({});
  std::mt19937 rng(20261221);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const TMouseButton buttons[] = {TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle};
  const char* const actions[] = {"Previous_char", "Next_char", "Rotate_left", "Mirror_horizontal", "Mirror_vertical",
                                 "Shift_up", "Invert", "Clear", "Undo_Font", "Redo_Font", "Clipboard_copy",
                                 "Clipboard_paste", "EscapePressed", "Color2", "Color3"};
  std::printf("| steps | resident memory |\n|---|---|\n");
  double warm = 0;
  for (long step = 1; step <= steps; ++step) {
    const TMouseButton button = buttons[pick(3)];
    const TShiftState shift = (button == TMouseButton::mbLeft ? TShiftState{ssLeft} : 0) | (pick(8) == 0 ? TShiftState{ssCtrl} : 0);
    switch (pick(12)) {
      case 0: form.I_fnMouseDown(button, shift, pick(512), pick(256)); break;
      case 1: form.I_fnMouseMove(shift, pick(512), pick(256)); break;
      case 2: form.I_fnMouseUp(button, shift, pick(512), pick(256)); break;
      case 3:
        form.i_chMouseDown(button, shift, pick(160), pick(160));
        form.i_chMouseMove(shift, pick(160), pick(160));
        form.i_chMouseUp(button, shift, 0, 0);
        break;
      case 4: form.i_viewMouseDown(button, shift, pick(640), pick(416)); break;
      case 5: form.i_viewMouseMove(shift, pick(640), pick(416)); break;
      case 6: form.i_viewMouseUp(button, shift, pick(640), pick(416)); break;
      case 7: form.i_chsetMouseDown(button, shift, 4, pick(416)); break;
      case 8: {
        bool handled = false;
        form.FormMouseWheel(pick(4) == 0 ? TShiftState{ssMiddle} : 0, pick(2) ? 120 : -120, handled);
        break;
      }
      case 9: form.ExecuteAction(actions[pick(static_cast<int>(std::size(actions)))]); break;
      case 10:
        if (pick(50) == 0) form.SpeedButtonMegaCopyClick(!form.SpeedButtonMegaCopy.Down);
        break;
      case 11:
        if (pick(100) == 0) form.b_gfxClick();
        if (pick(100) == 0) form.SetCheckBox40bytes(!form.CheckBox40bytes.Checked);
        break;
    }
    // The scripted platform keeps a record of every message; that is the test's, not the
    // editor's.
    if (step % 1000 == 0) platform.clearRecords();
    if (step % (steps / 10) == 0) {
      const double mib = ResidentMiB();
      if (step == steps / 10) warm = mib;
      std::printf("| %ld | %.2f MiB |\n", step, mib);
    }
  }
  std::printf("| growth after the first tenth | %+.2f MiB |\n", ResidentMiB() - warm);
  std::error_code ec;
  std::filesystem::current_path("/", ec);
  std::filesystem::remove_all(folder, ec);
  return 0;
}
