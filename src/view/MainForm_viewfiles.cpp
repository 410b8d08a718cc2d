// Loading and saving view files: the JSON format, the older binary ones, raw screen codes.
#include <algorithm>

#include "base/JsonFields.h"
#include "core/TMainForm.h"
#include "formats/ViewFile.h"

namespace tessarin {

namespace {
constexpr const char* kLoadViewFilter =
    "Atari Tessarin View (*.atrview,*.vf2,*.vfn)|*.atrview;*.vf2;*.vfn|Raw data (*.dat)|*.dat";
constexpr const char* kSaveViewFilter = "Atari Tessarin View (*.atrview)|*.atrview|Raw data (*.dat)|*.dat";
// A view file's line is a few kilobytes; anything this long without a line break is no
// view file, and reading on would only cost time.
constexpr std::size_t kMaxViewLine = 1 << 20;
}  // namespace

TMainForm::ViewLoad TMainForm::LoadViewFile(const std::string& fileName, bool forceLoadFont) {
  std::vector<std::uint8_t> bytes;
  const IoStatus status = ReadPrefix(fileName, kMaxViewLine + 1, bytes);
  if (!status) {
    ShowError(status.message);
    return ViewLoad::Failed;
  }
  const auto lineEnd = std::find_if(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == '\n' || b == '\r'; });
  JsonFields json;
  if (lineEnd != bytes.end() || bytes.size() <= kMaxViewLine)
    json.parse(Latin1ToUtf8IfNeeded(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::size_t>(lineEnd - bytes.begin()))));

  std::int32_t version = 0;
  std::string error;
  if (!json.getInteger("version", version, error)) {
    ShowMessage("Viewfile broken");
    return ViewLoad::Refused;
  }
  if (version < kOldestViewFileVersion) return ViewLoad::Refused;

  std::string chars, lines, colors, data, fontname1, fontname2;
  std::int32_t coloredGfx = 0;
  if (!json.getText("chars", chars, error) || !json.getText("lines", lines, error) ||
      !json.getText("colors", colors, error) || !json.getText("data", data, error) ||
      !json.getText("fontname1", fontname1, error) || !json.getText("fontname2", fontname2, error) ||
      !json.getInteger("coloredGfx", coloredGfx, error)) {
    ShowMessage("Viewfile broken: " + error);
    return ViewLoad::Refused;
  }
  int cellsPerLine = 32;
  if (version < kViewFileVersion) {
    fortyBytes = "0";
  } else {
    std::string forty;
    if (!json.getText("fortyBytes", forty, error)) {
      ShowMessage("Viewfile broken: " + error);
      return ViewLoad::Refused;
    }
    fortyBytes = forty;
    cellsPerLine = 40;
  }

  // A bad pair stops the load where it stands: what was stored before it stays.
  const auto pair = [&](const std::string& text, std::size_t pos, Byte& out) {
    if (ReadViewPair(text, pos, out, error)) return true;
    ShowError(error);
    return false;
  };
  for (int y = 0; y < kViewLines; ++y) {
    Byte font = 0;
    if (!pair(lines, 2 * static_cast<std::size_t>(y), font)) return ViewLoad::Failed;
    chsline[static_cast<std::size_t>(y)] = static_cast<Byte>(font + 1);
    for (int x = 0; x < cellsPerLine; ++x)
      if (!pair(chars, 2 * static_cast<std::size_t>(x + cellsPerLine * y), cell(x, y))) return ViewLoad::Failed;
  }
  for (std::size_t i = 0; i < cpal.size(); ++i)
    if (!pair(colors, 2 * i, cpal[i])) return ViewLoad::Failed;
  if ((coloredGfx == 1) != gfx) b_gfxClick();

  if (forceLoadFont || platform.messageBox("Load embedded fonts",
                                           "Would you like to load fonts embedded in this view file?",
                                           MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes) {
    fname1 = fontname1;
    fname2 = fontname2;
    for (std::size_t i = 0; i < ft.size(); ++i)
      if (!pair(data, 2 * i, ft[i])) return ViewLoad::Failed;
    UpdateFormCaption();
    Add2UndoFullDifferenceScan();
  }
  if ((fortyBytes == "1" && !CheckBox40bytes.Checked) || (fortyBytes == "0" && CheckBox40bytes.Checked))
    SetCheckBox40bytes(!CheckBox40bytes.Checked);
  return ViewLoad::Done;
}

bool TMainForm::SaveViewFile(const std::string& fileName) {
  ViewFileState state;
  state.coloredGfx = gfx;
  state.vw = &vw;
  state.chsline = &chsline;
  state.cpal = &cpal;
  state.fontname1 = fname1;
  state.fontname2 = fname2;
  state.ft = &ft;
  state.fortyColumns = GetActualViewWidth() == 40;
  const IoStatus status = WriteFileAtomic(fileName, ViewFileText(state));
  if (!status) ShowError(status.message);
  return static_cast<bool>(status);
}

Byte TMainForm::NearestAtariColor(Byte red, Byte green, Byte blue) const {
  int best = 0;
  long bestSum = 9999999;
  for (int n = 0; n < 256; n += 2) {
    const std::uint32_t c = palette[static_cast<std::size_t>(n)];
    const long dr = static_cast<long>(c & 0xFF) - red;
    const long dg = static_cast<long>((c >> 8) & 0xFF) - green;
    const long db = static_cast<long>((c >> 16) & 0xFF) - blue;
    const long sum = dr * dr + dg * dg + db * db;
    if (sum < bestSum) {
      bestSum = sum;
      best = n;
    }
  }
  return static_cast<Byte>(best);
}

void TMainForm::RedrawAfterViewLoad() {
  RedrawSet();
  RedrawLineTypes();
  redrawview();
  redrawpal();
  redrawviewchar();
  redrawchar();
}

bool TMainForm::ReadRawView(const std::string& fileName) {
  // Lines of as many cells as are in use, the way the raw writer lays them out.
  const int width = GetActualViewWidth();
  std::array<Byte, kViewColumns * kViewLines> bytes{};
  std::size_t count = 0;
  const IoStatus status =
      ReadAtMost(fileName, std::span(bytes.data(), static_cast<std::size_t>(width * kViewLines)), count);
  if (!status) {
    ShowError(status.message);
    return false;
  }
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(width * y + x);
      if (at < count) cell(x, y) = bytes[at];
    }
  return true;
}

bool TMainForm::WriteRawView(const std::string& fileName) {
  const int width = GetActualViewWidth();
  std::vector<Byte> bytes;
  bytes.reserve(static_cast<std::size_t>(width * kViewLines));
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < width; ++x) bytes.push_back(cell(x, y));
  const IoStatus status = WriteFileAtomic(fileName, bytes);
  if (!status) ShowError(status.message);
  return static_cast<bool>(status);
}

bool TMainForm::ReadBinaryView(const std::string& fileName, const std::string& ext) {
  // The largest thing any of these formats holds is a version-3 file of 860 bytes.
  std::vector<std::uint8_t> bytes;
  const IoStatus status = ReadPrefix(fileName, 1 + 1 + 8 + 18 + 832, bytes);
  if (!status) {
    ShowError(status.message);
    return false;
  }
  std::size_t at = 0;
  const auto next = [&](Byte& out) {
    if (at >= bytes.size()) {
      ShowError("Read beyond end of file \"" + fileName + "\".");
      return false;
    }
    out = bytes[at++];
    return true;
  };
  const bool vf2 = ext == ".vf2", vfn = ext == ".vfn";
  Byte version = 0;
  if (vf2) {
    if (!next(version)) return false;
    if (version > 3) {
      platform.messageBox("Error", "File was created in newer version of Tessarin (bad load file\?\?\?)",
                          MsgIcon::Error, MsgButtons::Ok);
      return false;
    }
  }
  Byte mode = 0;
  if (!next(mode)) return false;
  gfx = mode == 0;  // flipped to the wanted mode by the switch, which also redraws
  b_gfxClick();
  if (vf2)
    for (int y = 0; y < 8; ++y)
      if (!next(chsline[static_cast<std::size_t>(y)])) return false;
  for (std::size_t i = 0; i < cpal.size(); ++i) {
    Byte r = 0, g = 0, b = 0;
    if (!next(r) || !next(g) || !next(b)) return false;
    cpal[i] = NearestAtariColor(r, g, b);
  }
  // Cell blocks shorter than their format's size read the missing cells as 0.
  const auto block = [&](std::size_t index) { return at + index < bytes.size() ? bytes[at + index] : Byte{0}; };
  if (vf2 && version == 2) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 31; ++x) cell(x, y) = block(static_cast<std::size_t>(31 * y + x));
  } else if (vf2 && version == 3) {
    for (int y = 0; y < 26; ++y)
      for (int x = 0; x < 32; ++x) cell(x, y) = block(static_cast<std::size_t>(32 * y + x));
  } else if (vfn) {
    for (int x = 0; x < 31; ++x) {
      for (int y = 0; y < 6; ++y) cell(x, y) = block(static_cast<std::size_t>(6 * x + y));
      cell(x, 6) = 0;
      cell(x, 7) = 0;
    }
  }
  return true;
}

// A load stopped midway keeps what it read; the pictures show it, so that what is on the
// screen is what a save would write.
void TMainForm::ShowPartialViewLoad() { RedrawAfterViewLoad(); }

void TMainForm::b_lviewClick() {
  const auto name = platform.openFileDialog({kLoadViewFilter, pathf, "", ""});
  if (!name) return;
  const std::string ext = LowerCase(ExtractFileExt(*name));
  if (ext == ".atrview") {
    if (LoadViewFile(*name, false) == ViewLoad::Failed) {
      ShowPartialViewLoad();
      return;
    }
    pathf = ExtractFilePath(*name);
    RedrawAfterViewLoad();
  } else if (ext == ".dat") {
    if (!ReadRawView(*name)) return;
    pathf = ExtractFilePath(*name);
    RedrawAfterViewLoad();
  } else {
    if (!ReadBinaryView(*name, ext)) {
      ShowPartialViewLoad();
      return;
    }
    // The mode switch inside the read repainted the enlarged character before the colours
    // were read: paint it again, or it shows the old ones until the next selection.
    RedrawSet();
    redrawview();
    redrawpal();
    redrawchar();
    redrawviewchar();
    RedrawLineTypes();
    pathf = ExtractFilePath(*name);
  }
}

void TMainForm::b_sviewClick() {
  const auto name = platform.saveFileDialog({kSaveViewFilter, pathf, "", "atrview"});
  if (!name) return;
  const std::string ext = LowerCase(ExtractFileExt(*name));
  if (ext == ".atrview") {
    if (!SaveViewFile(*name)) return;
  } else if (ext == ".dat") {
    if (!WriteRawView(*name)) return;
  }
  pathf = ExtractFilePath(*name);
}

}  // namespace tessarin
