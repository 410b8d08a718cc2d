#pragma once
// A fresh folder per test, made the current folder while the test runs (the editor keeps
// its default files in the current folder).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tessarin::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessarin-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    // Folders made read-only by a test must be writable again to be removed.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The reference data shipped beside the project.
inline std::string SharedData(const std::string& relative) {
  return std::string(TESSARIN_SHARED_DATA) + "/" + relative;
}

// The reference data's one Atari DOS font file: FF FF 00 A0 FF A3, then its font.
inline const char* kDosReferenceFont = "eba_BIG1.FNT";

// One font of the reference data, as fonts/NAME holds it: its first 1024 bytes, or those
// after the header of the DOS font file.
inline std::vector<unsigned char> SharedFont(const std::string& name) {
  std::vector<unsigned char> bytes = ReadBytes(SharedData("fonts/" + name));
  if (name == kDosReferenceFont) bytes.erase(bytes.begin(), bytes.begin() + 6);
  bytes.resize(1024);
  return bytes;
}

}  // namespace tessarin::testing
