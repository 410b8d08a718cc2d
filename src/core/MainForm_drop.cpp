// Files dropped on the window from the desktop: each opens as the button for its kind
// opens the file chosen in its dialog, with the same questions, messages and undo step.
#include <algorithm>
#include <array>
#include <string_view>

#include "core/TMainForm.h"

namespace tessarin {

namespace {
constexpr std::array<std::string_view, 4> kViewExtensions = {".atrview", ".vf2", ".vfn", ".dat"};
constexpr std::array<std::string_view, 2> kPictureExtensions = {".png", ".bmp"};

template <std::size_t N>
bool IsOneOf(const std::string& ext, const std::array<std::string_view, N>& extensions) {
  return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}
}  // namespace

void TMainForm::FormDropFiles(const std::vector<std::string>& paths, int x, int y) {
  if (paths.empty()) return;
  const RepaintWhenDone repaint(*this);
  if (paths.size() > 1) {
    ShowMessage("Drop one file at a time.");
    return;
  }
  const std::string& name = paths.front();
  // A drop names its file in whatever case the file has, so extensions match in any case,
  // ".FN2" marking a dual file too, as on the command line.
  const std::string ext = LowerCase(ExtractFileExt(name));
  if (IsOneOf(ext, kViewExtensions)) {
    LoadView(name);
  } else if (IsOneOf(ext, kPictureExtensions)) {
    ConvertPictureFile(name);
  } else {
    const int mapX = x - I_fn.Left, mapY = y - I_fn.Top;
    const bool fontTwoRows = mapX >= 0 && mapX < I_fn.Width && mapY >= I_fn.Height / 2 && mapY < I_fn.Height;
    if (fontTwoRows)
      LoadFont2(name);
    else
      LoadFont1(name, ext == ".fn2");
  }
}

}  // namespace tessarin
