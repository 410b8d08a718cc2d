// What the main window does while it is created, and the New button.
#include "base/Embedded.h"
#include "core/TMainForm.h"
#include "display/Swatches.h"

namespace tessarin {

namespace {
enum class StartKind { Default, ViewFile, MapFile, DualFont, SingleFont };

StartKind KindOf(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return StartKind::Default;
  // A map opens in the map window; every other kind, the older views among them, is a
  // font, as it always was.
  switch (FileKindOf(arguments[0])) {
    case FileKind::View: return StartKind::ViewFile;
    case FileKind::Map: return StartKind::MapFile;
    case FileKind::DualFont: return StartKind::DualFont;
    default: return StartKind::SingleFont;
  }
}
}  // namespace

void TMainForm::SaveStockFont() {
  const std::span<const Byte> font(document.ft().data(), kFontBytes);
  const std::string stock = files.DataFile(EditorFiles::kStockFont);
  // A start finds it as the last one left it, mostly: a file that holds these very bytes
  // is not written again, and the start does not wait for the disk.
  if (IsRegularFileHolding(stock, font)) return;
  messages_.Succeeded(WriteFileAtomic(stock, font, WriteMode::OwnFile));
}

bool TMainForm::ExtractResourceFiles() {
  // Made only where nothing stands at the name: a link planted there (an unpacked archive
  // is enough) must not make the start write some other file.
  const auto extract = [this](std::string_view name, std::span<const std::uint8_t> bytes) {
    return messages_.Succeeded(WriteFileAtomic(files.DataFile(name), bytes, WriteMode::CreateOnly));
  };
  return messages_.Succeeded(files.PrepareDataFolder()) && extract(EditorFiles::kDefaultView, embedded::DefaultView()) &&
         extract(EditorFiles::kPaletteFile, embedded::DefaultPalette());
}

void TMainForm::FormCreate(const std::vector<std::string>& arguments) {
  const RepaintWhenDone repaint(*this);
  ac = 2;
  // A step that fails is reported where it fails, and the start goes on with what the
  // program carries in its place: the window is always an editor that can be used.
  const bool extracted = ExtractResourceFiles();
  // A palette file that could not be written is not there to read either (nor reported
  // twice); the built-in palette is the one it would have held.
  if (!(extracted || FileExists(files.DataFile(EditorFiles::kPaletteFile))) || !LoadPalette())
    document.setPalette(EmbeddedPalette());
  session.selection.copyRange = {};
  history.clear();
  selectedCharacterIndex = 0;
  LineFonts fonts;
  fonts.fill(1);
  document.setLineFonts(fonts);
  files.StartOver();

  const StartKind kind = KindOf(arguments);
  const std::string argument = arguments.size() == 1 ? arguments[0] : std::string();
  if (kind != StartKind::Default) files.Chosen(argument);
  bool started = false;
  switch (kind) {
    case StartKind::Default:
      about_.ShowForAWhile();
      started = StartFromDefaultView(extracted);
      break;
    case StartKind::ViewFile:
      started = LoadViewFile(argument, true) == ViewLoad::Done;
      if (started) {
        UpdateFormCaption();
        RepaintAll();
        // The view file's folder, or the current folder for a bare name (never the root).
        // The caption keeps the name the view file gave.
        document.setFontName(1, files.pathf + std::string(EditorFiles::kStockFont));
      }
      break;
    case StartKind::MapFile:
      // The default view's start, then the map with its fonts, registers and mode; a map
      // that cannot be read is reported and the start goes on without it.
      started = StartFromDefaultView(extracted);
      if (started) OpenMapFile(argument);
      break;
    case StartKind::DualFont:
    case StartKind::SingleFont:
      started = StartFromFontFile(argument, kind == StartKind::DualFont);
      break;
  }
  if (!started) StartFromBuiltInView();

  lb_cs1.Items = {kRegisterLabels[6], kRegisterLabels[7], kRegisterLabels[8], kRegisterLabels[9]};
  lb_cs2.Items = lb_cs1.Items;
  lb_cs1.ItemIndex = 0;
  lb_cs2.ItemIndex = 0;
  lb_cs1Click();
  lb_cs2Click();
  Add2UndoInitial();
  UpdateUndoButtons(false);
}

bool TMainForm::StartFromDefaultView(bool extracted) {
  const std::string view = files.DataFile(EditorFiles::kDefaultView);
  // Where the default view could not be written, none is there to read.
  if (!extracted && !FileExists(view)) return false;
  if (LoadViewFile(view, true) != ViewLoad::Done) return false;
  files.AnchorDefaultFontNames(document);
  UpdateFormCaption();
  RepaintAll();
  // Refreshes the stock font that restoring a character reads. It always goes to
  // "Default.fnt" here, whatever font name the default view holds, so that a planted view
  // file cannot make the start overwrite some other file; and not into a folder that has
  // just refused the default files. A failure is reported, and the start goes on.
  if (extracted) SaveStockFont();
  return true;
}

bool TMainForm::StartFromFontFile(const std::string& fileName, bool dual) {
  default_pal();
  // As "Load 1" loads it, a short file said so; the first undo step comes after the start.
  const std::optional<FontSlot> loaded = LoadFontFile(fileName, dual ? FontSlot::Both : FontSlot::Font1);
  if (!loaded) return false;
  EditorFiles::NameLoadedFonts(document, fileName, *loaded);
  if (*loaded != FontSlot::Both) {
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
  return true;
}

void TMainForm::StartFromBuiltInView() {
  // What a default start shows, from the default view built into the program, over
  // whatever a load stopped midway left.
  document.setCells({});
  LoadViewBytes(embedded::DefaultView(), "", true);
  UpdateFormCaption();
  RepaintAll();
}

void TMainForm::b_newClick() {
  const RepaintWhenDone repaint(*this);
  if (!messages_.Ask("Are you sure to load default character sets?")) return;
  // The fonts are about to be replaced: an edit not recorded yet becomes a step of its own,
  // so that Undo brings back everything the user had.
  if (CharacterEdited()) {
    CommitPendingEdit();
    UpdateUndoButtons(false);
  }
  files.StartOver();
  if (!ExtractResourceFiles()) return;
  const ViewLoad load = LoadViewFile(files.DataFile(EditorFiles::kDefaultView), true);
  if (load == ViewLoad::Failed) return;
  files.AnchorDefaultFontNames(document);
  UpdateFormCaption();
  RepaintAll();
  // The user's fonts stay when the default view is refused; they are not the stock font.
  if (load == ViewLoad::Done) SaveStockFont();
}

}  // namespace tessarin
