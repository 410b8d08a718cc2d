// Files dropped on the window from the desktop: each opens as the button for its kind
// opens the file chosen in its dialog, with the same questions, messages and undo step.
#include "core/TMainForm.h"

namespace tessarin {

void TMainForm::FormDropFiles(const std::vector<std::string>& paths, int x, int y) {
  if (paths.empty()) return;
  const RepaintWhenDone repaint(*this);
  if (paths.size() > 1) {
    messages_.ShowMessage("Drop one file at a time.");
    return;
  }
  const std::string& name = paths.front();
  // A drop names its file in whatever case the file has, so extensions match in any case,
  // ".FN2" marking a dual file too, as on the command line.
  const FileKind kind = FileKindOf(name);
  if (IsViewKind(kind)) {
    LoadView(name);
  } else if (kind == FileKind::Map) {
    OpenMapFile(name);
  } else if (kind == FileKind::Picture) {
    ConvertPictureFile(name);
  } else {
    const int mapX = x - I_fn.Left, mapY = y - I_fn.Top;
    const bool fontTwoRows = mapX >= 0 && mapX < I_fn.Width && mapY >= I_fn.Height / 2 && mapY < I_fn.Height;
    LoadFonts(name, fontTwoRows ? FontSlot::Font2 : kind == FileKind::DualFont ? FontSlot::Both : FontSlot::Font1);
  }
}

}  // namespace tessarin
