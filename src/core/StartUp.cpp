// What the main window does while it is created, and the New button.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Embedded.h"
#include "core/TMainForm.h"
#include "document/Palette.h"

namespace tessarin {

namespace {
constexpr const char* kDefaultView = "default.atrview";
constexpr const char* kPaletteFile = "tovi.act";
constexpr const char* kStockFont = "Default.fnt";

enum class StartKind { Default, ViewFile, DualFont, SingleFont };

StartKind KindOf(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return StartKind::Default;
  // Every other kind, the older views among them, is a font, as it always was.
  switch (FileKindOf(arguments[0])) {
    case FileKind::View: return StartKind::ViewFile;
    case FileKind::DualFont: return StartKind::DualFont;
    default: return StartKind::SingleFont;
  }
}

// Font 1 as the stock font that restoring a character reads. It is refreshed only while it
// is a regular file, never written through a link.
bool SaveStockFont(TMainForm& form) {
  const std::span<const Byte> font(form.document.ft().data(), kFontBytes);
  const std::string stock = form.DataFile(kStockFont);
  // A start finds it as the last one left it, mostly: a file that holds these very bytes
  // is not written again, and the start does not wait for the disk.
  if (IsRegularFileHolding(stock, font)) return true;
  const IoStatus status = WriteFileAtomic(stock, font, WriteMode::OwnFile);
  if (!status) form.ShowError(status.message);
  return static_cast<bool>(status);
}

// A data folder of the editor's own, made where it is missing as the XDG base directories
// ask: each missing folder on the way open to this user alone, those that exist as they
// are. The folder itself must be a folder of this user's, not a link: whoever could plant
// one would choose what the editor reads as its defaults and where it writes them.
IoStatus MakeDataFolder(const std::string& folder) {
  if (folder.empty())
    return IoStatus::Fail("The editor has no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder.");
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::string quoted = "\"" + path + "\"";
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string step = path.substr(0, end);
    if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST)
      return IoStatus::Fail("Cannot make the data folder " + quoted + ". " + std::strerror(errno) + ".");
    if (end == std::string::npos) break;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0)
    return IoStatus::Fail("Cannot open the data folder " + quoted + ". " + std::strerror(errno) + ".");
  const std::string unused = ": the editor's files are neither read nor written there.";
  if (S_ISLNK(st.st_mode)) return IoStatus::Fail("The data folder " + quoted + " is a symbolic link" + unused);
  if (!S_ISDIR(st.st_mode)) return IoStatus::Fail("The data folder " + quoted + " is not a folder" + unused);
  if (st.st_uid != ::geteuid())
    return IoStatus::Fail("The data folder " + quoted + " belongs to another user" + unused);
  return IoStatus::Ok();
}
}  // namespace

void TMainForm::UseOwnDataFolder(std::string folder) {
  dataFolder = std::move(folder);
  ownDataFolder_ = true;
  // Nothing is read there before the start has looked at it.
  dataFolderRefused_ = true;
}

std::string TMainForm::DataFile(std::string_view name) const {
  return dataFolderRefused_ ? std::string() : dataFolder + std::string(name);
}

bool TMainForm::PrepareDataFolder() {
  if (!ownDataFolder_) return true;
  const IoStatus status = MakeDataFolder(dataFolder);
  dataFolderRefused_ = !status;
  if (!status) ShowError(status.message);
  return static_cast<bool>(status);
}

void TMainForm::AnchorDefaultFontNames() {
  // A name the load left relative (no such file in the data folder yet, as with the stock
  // font until the first start writes it) would otherwise mean the current folder's file.
  if (!ownDataFolder_) return;
  for (int font = 0; font < 2; ++font) {
    const std::string name = font == 0 ? document.fname1() : document.fname2();
    if (!name.empty() && name.front() != '/') document.setFontName(font, dataFolder + name);
  }
}

bool TMainForm::ExtractResourceFiles() {
  // Made only where nothing stands at the name: a link planted there (an unpacked archive
  // is enough) must not make the start write some other file.
  const auto extract = [this](const char* name, std::span<const std::uint8_t> bytes) {
    const IoStatus status = WriteFileAtomic(DataFile(name), bytes, WriteMode::CreateOnly);
    if (!status) ShowError(status.message);
    return static_cast<bool>(status);
  };
  return PrepareDataFolder() && extract(kDefaultView, embedded::DefaultView()) &&
         extract(kPaletteFile, embedded::DefaultPalette());
}

void TMainForm::FormCreate(const std::vector<std::string>& arguments) {
  const RepaintWhenDone repaint(*this);
  ac = 2;
  // A step that fails is reported where it fails, and the start goes on with what the
  // program carries in its place: the window is always an editor that can be used.
  const bool extracted = ExtractResourceFiles();
  // A palette file that could not be written is not there to read either (nor reported
  // twice); the built-in palette is the one it would have held.
  if (!(extracted || FileExists(DataFile(kPaletteFile))) || !LoadPalette()) document.setPalette(EmbeddedPalette());
  session.selection.copyRange = {};
  history.clear();
  selectedCharacterIndex = 0;
  LineFonts fonts;
  fonts.fill(1);
  document.setLineFonts(fonts);
  pathf = startFolder;

  const StartKind kind = KindOf(arguments);
  const std::string argument = arguments.size() == 1 ? arguments[0] : std::string();
  if (kind != StartKind::Default) pathf = ExtractFilePath(argument);
  bool started = false;
  switch (kind) {
    case StartKind::Default:
      SetTimer1Enabled(true);
      i_abo.Visible = true;
      started = StartFromDefaultView(extracted);
      break;
    case StartKind::ViewFile:
      started = LoadViewFile(argument, true) == ViewLoad::Done;
      if (started) {
        UpdateFormCaption();
        RepaintAll();
        // The view file's folder, or the current folder for a bare name (never the root).
        // The caption keeps the name the view file gave.
        document.setFontName(1, pathf + kStockFont);
      }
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
  // Where the default view could not be written, none is there to read.
  if (!extracted && !FileExists(DataFile(kDefaultView))) return false;
  if (LoadViewFile(DataFile(kDefaultView), true) != ViewLoad::Done) return false;
  AnchorDefaultFontNames();
  UpdateFormCaption();
  RepaintAll();
  // Refreshes the stock font that restoring a character reads. It always goes to
  // "Default.fnt" here, whatever font name the default view holds, so that a planted view
  // file cannot make the start overwrite some other file; and not into a folder that has
  // just refused the default files. A failure is reported, and the start goes on.
  if (extracted) SaveStockFont(*this);
  return true;
}

bool TMainForm::StartFromFontFile(const std::string& fileName, bool dual) {
  default_pal();
  // As "Load 1" loads it, a short file said so; the first undo step comes after the start.
  const std::optional<FontSlot> loaded = LoadFontFile(fileName, dual ? FontSlot::Both : FontSlot::Font1);
  if (!loaded) return false;
  NameLoadedFonts(fileName, *loaded);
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
  if (!Ask("Are you sure to load default character sets?")) return;
  // The fonts are about to be replaced: an edit not recorded yet becomes a step of its own,
  // so that Undo brings back everything the user had.
  if (CharacterEdited()) {
    CommitPendingEdit();
    UpdateUndoButtons(false);
  }
  pathf = startFolder;
  if (!ExtractResourceFiles()) return;
  const ViewLoad load = LoadViewFile(DataFile(kDefaultView), true);
  if (load == ViewLoad::Failed) return;
  AnchorDefaultFontNames();
  UpdateFormCaption();
  RepaintAll();
  // The user's fonts stay when the default view is refused; they are not the stock font.
  if (load == ViewLoad::Done) SaveStockFont(*this);
}

}  // namespace tessarin
