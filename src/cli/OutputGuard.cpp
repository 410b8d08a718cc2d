#include "cli/OutputGuard.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "base/FileIO.h"
#include "cli/CommandLine.h"

namespace tessarin {
namespace {

// What a name stands for. A file that exists is known by its device and inode, whatever
// link or other name leads to it; one a save is still to make, by the name it would get,
// its folder resolved through every link.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string path;

  bool operator==(const FileIdentity& other) const {
    return exists == other.exists && (exists ? device == other.device && inode == other.inode : path == other.path);
  }
};

std::optional<FileIdentity> IdentityOf(const std::string& name) {
  if (name.empty()) return std::nullopt;
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0) return FileIdentity{true, st.st_dev, st.st_ino, {}};
  std::string target;
  CheckWriteTarget(name, target);  // only where its links end; what it refuses comes later
  const std::string folder = ExtractFilePath(target).empty() ? "." : ExtractFilePath(target);
  char resolved[PATH_MAX];
  if (!::realpath(folder.c_str(), resolved)) return std::nullopt;  // no file will be made there
  return FileIdentity{false, 0, 0, std::string(resolved) + "/" + ExtractFileName(target)};
}

}  // namespace

bool OutputIsAnInput(const std::string& output, std::initializer_list<ReadFile> inputs, Console& console) {
  const std::optional<FileIdentity> written = IdentityOf(output);
  if (!written) return false;
  for (const ReadFile& input : inputs) {
    // A file that is not there is not read either: the reading says so.
    const std::optional<FileIdentity> read = IdentityOf(input.path);
    if (read && read->exists && read == written) {
      console.printLine(output + ": OUTPUT is the " + std::string(input.role) +
                        " file; it would be overwritten (see tessarin-cli --help)");
      return true;
    }
  }
  return false;
}

int CheckOutputs(std::span<const std::string> outputs, std::initializer_list<ReadFile> inputs, Console& console) {
  for (const std::string& output : outputs)
    if (OutputIsAnInput(output, inputs, console)) return kExitUsage;
  std::vector<std::optional<FileIdentity>> identities;
  for (const std::string& output : outputs) identities.push_back(IdentityOf(output));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (identities[i] && identities[i] == identities[j]) {
        console.printLine(outputs[i] + ": the same file as " + outputs[j] +
                          ", which is written too; one would overwrite the other (see tessarin-cli --help)");
        return kExitUsage;
      }
    }
  }
  for (const std::string& output : outputs) {
    std::string target;
    if (const IoStatus writable = CheckWriteTarget(output, target); !writable) {
      console.printLine(writable.message);
      return kExitFailed;
    }
  }
  return kExitOk;
}

}  // namespace tessarin
