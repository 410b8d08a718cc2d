#include "core/EditorFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/FilePaths.h"

namespace tessarin {

namespace {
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

EditorFiles::EditorFiles() : startFolder_(CurrentFolder()), dataFolder_(startFolder_) {}

void EditorFiles::UseOwnDataFolder(std::string folder) {
  dataFolder_ = std::move(folder);
  ownDataFolder_ = true;
  // Nothing is read there before the start has looked at it.
  dataFolderRefused_ = true;
}

IoStatus EditorFiles::PrepareDataFolder() {
  if (!ownDataFolder_) return IoStatus::Ok();
  IoStatus status = MakeDataFolder(dataFolder_);
  dataFolderRefused_ = !status;
  return status;
}

std::string EditorFiles::DataFile(std::string_view name) const {
  return dataFolderRefused_ ? std::string() : dataFolder_ + std::string(name);
}

void EditorFiles::AnchorDefaultFontNames(Document& document) const {
  if (!ownDataFolder_) return;
  for (int font = 0; font < 2; ++font) {
    const std::string name = font == 0 ? document.fname1() : document.fname2();
    if (!name.empty() && name.front() != '/') document.setFontName(font, dataFolder_ + name);
  }
}

bool EditorFiles::IsStockFont(const std::string& name) const {
  const std::string stock = DataFile(kStockFont);
  return !stock.empty() && SameFile(name, stock);
}

void EditorFiles::NameLoadedFonts(Document& document, const std::string& fileName, FontSlot slot) {
  switch (slot) {
    case FontSlot::Font1: document.setFontName(0, fileName); break;
    case FontSlot::Font2: document.setFontName(1, fileName); break;
    case FontSlot::Both: {
      const std::string base = fileName.substr(0, fileName.size() - ExtractFileExt(fileName).size());
      document.setFontName(0, base + "1.fnt");
      document.setFontName(1, base + "2.fnt");
      break;
    }
  }
}

}  // namespace tessarin
