#pragma once
// The names the editor's loads and saves juggle: the folder the file dialogs open in, the
// folder the editor started in, the folder of its own files (default.atrview, tovi.act and
// the stock font "Default.fnt" that the start and New write), and the names fonts take
// from the files they were loaded from.
#include <string>
#include <string_view>

#include "base/FileIO.h"
#include "document/Document.h"
#include "formats/FontFile.h"

namespace tessarin {

class EditorFiles {
 public:
  static constexpr std::string_view kDefaultView = "default.atrview";
  static constexpr std::string_view kPaletteFile = "tovi.act";
  static constexpr std::string_view kStockFont = "Default.fnt";

  // The start folder is the current folder then.
  EditorFiles();

  // The working folder the file dialogs open in, with a trailing '/'.
  std::string pathf;

  // The folder the editor started in, with a trailing '/': the dialogs open there until a
  // folder is chosen.
  const std::string& StartFolder() const { return startFolder_; }
  // The folder of the editor's own files, with a trailing '/': the start folder, or a data
  // folder of the editor's own.
  const std::string& DataFolder() const { return dataFolder_; }
  // Keeps the editor's own files in that folder: the start makes it (and the folders it
  // lies in) open to this user alone where it is missing, and uses none that is a symbolic
  // link or another user's. Empty: no such folder could be named.
  void UseOwnDataFolder(std::string folder);
  // Makes or checks a data folder of the editor's own; a failure refuses it, so that
  // nothing is read or written there.
  IoStatus PrepareDataFolder();
  // The name of one of the editor's own files; empty while the data folder is refused.
  std::string DataFile(std::string_view name) const;
  // The font names the default view left relative (no such file in the data folder yet, as
  // with the stock font until the first start writes it) mean the data folder's files, not
  // the current folder's.
  void AnchorDefaultFontNames(Document& document) const;
  // The stock font is the program's: the start and New rewrite it, so it is never taken
  // for a font's own file. True when the name means that file, under any name or link.
  bool IsStockFont(const std::string& name) const;

  // The dialogs open next in the folder of a file chosen, loaded or saved.
  void Chosen(const std::string& fileName) { pathf = ExtractFilePath(fileName); }
  // The dialogs open in the start folder again, as after the start.
  void StartOver() { pathf = startFolder_; }

  // The names of the fonts a file was loaded into: the file's own, or for a dual file, which
  // is never written, a file of its own beside it for each font.
  static void NameLoadedFonts(Document& document, const std::string& fileName, FontSlot slot);

 private:
  std::string startFolder_;
  std::string dataFolder_;
  bool ownDataFolder_ = false;
  bool dataFolderRefused_ = false;
};

}  // namespace tessarin
