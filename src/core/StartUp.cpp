// What the main window does while it is created, and the New button.
#include "base/Embedded.h"
#include "core/TMainForm.h"

namespace tessarin {

namespace {
constexpr const char* kDefaultView = "default.atrview";
constexpr const char* kPaletteFile = "tovi.act";
constexpr const char* kStockFont = "Default.fnt";

enum class StartKind { Default, ViewFile, DualFont, SingleFont };

StartKind KindOf(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return StartKind::Default;
  const std::string ext = LowerCase(ExtractFileExt(arguments[0]));
  if (ext == ".atrview") return StartKind::ViewFile;
  if (ext == ".fn2") return StartKind::DualFont;
  return StartKind::SingleFont;
}

// Font 1 as the stock font that restoring a character reads. It is refreshed only while it
// is a regular file, never written through a link.
bool SaveStockFont(TMainForm& form) {
  const std::span<const Byte> font(form.document.ft.data(), kFontBytes);
  // A start finds it as the last one left it, mostly: a file that holds these very bytes
  // is not written again, and the start does not wait for the disk.
  if (IsRegularFileHolding(kStockFont, font)) return true;
  const IoStatus status = WriteFileAtomic(kStockFont, font, WriteMode::OwnFile);
  if (!status) form.ShowError(status.message);
  return static_cast<bool>(status);
}
}  // namespace

bool TMainForm::ExtractResourceFiles() {
  // Made only where nothing stands at the name: a link planted there (an unpacked archive
  // is enough) must not make the start write some other file.
  const auto extract = [this](const char* name, std::span<const std::uint8_t> bytes) {
    const IoStatus status = WriteFileAtomic(name, bytes, WriteMode::CreateOnly);
    if (!status) ShowError(status.message);
    return static_cast<bool>(status);
  };
  return extract(kDefaultView, embedded::DefaultView()) && extract(kPaletteFile, embedded::DefaultPalette());
}

void TMainForm::FormCreate(const std::vector<std::string>& arguments) {
  const RepaintWhenDone repaint(*this);
  ac = 2;
  // A failure at any step is reported there and leaves the window as far as it got.
  if (!ExtractResourceFiles()) return;
  if (!LoadPalette()) return;
  megaCopy.copyRange = {};
  history.undoBufferIndex = 0;
  history.undoBufferFlags.fill(-1);
  selectedCharacterIndex = 0;
  LineFonts fonts;
  fonts.fill(1);
  document.setLineFonts(fonts);
  pathf = programFolder;

  const StartKind kind = KindOf(arguments);
  const std::string argument = arguments.size() == 1 ? arguments[0] : std::string();
  switch (kind) {
    case StartKind::Default: {
      SetTimer1Enabled(true);
      i_abo.Visible = true;
      const ViewLoad load = LoadViewFile(kDefaultView, true);
      if (load == ViewLoad::Failed) return;
      UpdateFormCaption();
      RepaintAll();
      // Refreshes the stock font that restoring a character reads. It always goes to
      // "Default.fnt" here, whatever font name the default view holds, so that a planted
      // view file cannot make the start overwrite some other file. A refused view file
      // gave no fonts, and empty ones must not replace the stock font.
      if (load == ViewLoad::Done && !SaveStockFont(*this)) return;
      break;
    }
    case StartKind::ViewFile:
      pathf = ExtractFilePath(argument);
      if (LoadViewFile(argument, true) == ViewLoad::Failed) return;
      UpdateFormCaption();
      RepaintAll();
      // The view file's folder, or the current folder for a bare name (never the root).
      // The caption keeps the name the view file gave.
      document.fname2 = pathf + kStockFont;
      break;
    case StartKind::DualFont: {
      pathf = ExtractFilePath(argument);
      if (const IoStatus status = Load_font(argument, 2); !status) {
        ShowError(status.message);
        return;
      }
      const std::string base = argument.substr(0, argument.size() >= 4 ? argument.size() - 4 : 0);
      document.setFontName(0, base + "1.fnt");
      document.setFontName(1, base + "2.fnt");
      break;
    }
    case StartKind::SingleFont:
      pathf = ExtractFilePath(argument);
      document.setFontName(0, argument);
      break;
  }

  if (kind == StartKind::DualFont || kind == StartKind::SingleFont) {
    default_pal();
    if (kind == StartKind::SingleFont) {
      if (const IoStatus status = Load_font(document.fname1, 0); !status) {
        ShowError(status.message);
        return;
      }
      // Font 2 has no file of its own: it starts as the standard character set, without a
      // name, so "Save 2" asks where to write it.
      document.setFontBytes(kFontBytes, embedded::StandardFont());
      document.setFontName(1, "");
    }
    UpdateFormCaption();
    DefaultView();
    RepaintAll();
    RepaintChanges();
    // A start from font files shows the empty grid until the first selection.
    grid();
  }

  lb_cs1.Items = {kRegisterLabels[6], kRegisterLabels[7], kRegisterLabels[8], kRegisterLabels[9]};
  lb_cs2.Items = lb_cs1.Items;
  lb_cs1.ItemIndex = 0;
  lb_cs2.ItemIndex = 0;
  lb_cs1Click();
  lb_cs2Click();
  Add2UndoInitial();
  UpdateUndoButtons(false);
}

void TMainForm::b_newClick() {
  const RepaintWhenDone repaint(*this);
  if (!Ask("Are you sure to load default character sets?")) return;
  // The fonts are about to be replaced: an edit not recorded yet becomes a step of its own,
  // so that Undo brings back everything the user had.
  if (CharacterEdited()) {
    CommitPendingEdit();
    UpdateUndoButtons(false);
  }
  pathf = programFolder;
  if (!ExtractResourceFiles()) return;
  const ViewLoad load = LoadViewFile(kDefaultView, true);
  if (load == ViewLoad::Failed) return;
  UpdateFormCaption();
  RepaintAll();
  // The user's fonts stay when the default view is refused; they are not the stock font.
  if (load == ViewLoad::Done) SaveStockFont(*this);
}

}  // namespace tessarin
