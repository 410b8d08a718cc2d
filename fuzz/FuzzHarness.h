#pragma once
// Shared set-up of the fuzz targets: one editor model in a private folder on a memory
// file system, driven through the scripted platform, and the invariants every handler
// must keep whatever it was given.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ScriptedPlatform.h"
#include "base/Embedded.h"
#include "core/TMainForm.h"

namespace tessarin::fuzz {

// Aborting works in builds that define NDEBUG too, where assert would vanish, and the fuzzer
// records it as a crash with the input that caused it.
inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// Everything a refused load must leave as it was.
struct Snapshot {
  FontMemory ft;
  std::array<Byte, 40 * 26> vw;
  std::array<Byte, 26> chsline;
  std::array<Byte, 6> cpal;
  ColorMode mode;
  std::string fname1, fname2, fortyBytes;
  bool forty;
  std::size_t undoSteps, undoPosition;
  bool operator==(const Snapshot&) const = default;
};

// What an undo step puts back: all but the font names (which go with glyphs) and the history.
inline bool SameContent(const Snapshot& a, const Snapshot& b) {
  return a.ft == b.ft && a.vw == b.vw && a.chsline == b.chsline && a.cpal == b.cpal && a.mode == b.mode &&
         a.fortyBytes == b.fortyBytes && a.forty == b.forty;
}

class Harness {
 public:
  Harness() {
    const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    folder_ = std::string(base) + "/tessarin-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    form = std::make_unique<TMainForm>(platform);
    form->ac = 2;
    form->document.setPalette(EmbeddedPalette());
    form->default_pal();
    const auto standard = embedded::StandardFont();
    form->document.setFontBytes(0, standard);
    form->document.setFontBytes(kFontBytes, standard);
    form->Add2UndoInitial();
    form->UpdateUndoButtons(false);
  }
  ~Harness() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Each input starts with an empty record of what the platform was asked.
  void begin() { platform.clearRecords(); }

  // Truncation keeps a short input from ending in the tail of a longer one written earlier under
  // the same name. The stream closes on return, so the caller can open the path at once.
  std::string write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    const std::string path = folder_ + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
  }

  Snapshot snapshot() const {
    const TMainForm& f = *form;
    return {f.document.ft(), f.document.vw(), f.document.chsline(), f.document.cpal(), f.document.mode(), f.document.fname1(), f.document.fname2(), f.document.fortyBytes(),
            f.CheckBox40bytes.Checked, f.history.size(), f.history.position()};
  }

  // The undo history: the position among its steps, no step empty, no more font steps than
  // it keeps, and beyond its bound in bytes nothing but those font steps and the newest step.
  void checkUndoHistory() const {
    const UndoHistory& h = form->history;
    Check(h.position() <= h.size(), "the position lies among the steps");
    int fontSteps = 0;
    std::size_t bytes = 0;
    bool moreThanFonts = false;
    for (std::size_t i = 0; i < h.size(); ++i) {
      const UndoStep& step = h.step(i);
      Check(!step.empty(), "no step is empty");
      fontSteps += step.changesGlyphs() ? 1 : 0;
      bytes += step.bytes();
      if (i + 1 < h.size()) moreThanFonts = moreThanFonts || step.changesMoreThanFonts();
    }
    Check(fontSteps == h.fontSteps() && fontSteps <= UndoHistory::kFontSteps, "the font steps kept");
    Check(bytes == h.bytes(), "the history's bytes counted");
    Check(bytes <= h.boundBytes() || !moreThanFonts, "within the bound but for the font steps and the newest");
  }

  void checkInvariants() const {
    const TMainForm& f = *form;
    Check(f.I_fn.Picture.width() == 512 && f.I_fn.Picture.height() == 256, "font map size");
    Check(f.i_view.Picture.width() == 640 && f.i_view.Picture.height() == 416, "view size");
    Check(f.i_ch.Picture.width() == 160 && f.i_ch.Picture.height() == 160, "editor size");
    Check(f.i_chset.Picture.width() == 15 && f.i_chset.Picture.height() == 416, "strip size");
    Check(f.i_col.Picture.width() == 89 && f.i_col.Picture.height() == 56, "colour panel size");
    Check(f.ImageMegacopy.Picture.width() <= 640 && f.ImageMegacopy.Picture.height() <= 416, "preview size");
    Check(f.ImageMegaCopyV.Picture.width() <= 640 && f.ImageMegaCopyV.Picture.height() <= 416, "preview size");
    Check(f.ImageMegacopy.Width <= 640 && f.ImageMegacopy.Height <= 416, "preview control size");
    Check(f.selectedCharacterIndex <= 511, "selection inside the map");
    Check(f.ClientWidth == 1048 || f.ClientWidth == 1176, "window width");
    Check(f.ClientWidth == (f.CheckBox40bytes.Checked ? 1176 : 1048), "width follows the check box");
    Check(f.ac >= 2 && f.ac <= 4, "drawing colour register");
    checkUndoHistory();
  }

  bool messageShown(const std::string& text) const {
    for (const auto& m : platform.messages)
      if (m.text == text) return true;
    return false;
  }

  // Declared before form, which is built on it: members are destroyed in reverse order, so the
  // platform outlives the form.
  testing::ScriptedPlatform platform;
  std::unique_ptr<TMainForm> form;

 private:
  std::string folder_;
};

// Reads the fuzz input front to back.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // Past the end it gives 0 and at_ stays put, so short inputs still run and restSize cannot wrap
  // below zero.
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  bool flag() { return byte() & 1; }
  // Two bytes make 0 to 65535, reduced to 0 to limit - 1: bytes 1 and 1 give 257, and 257 % 33 is
  // 26. A limit of 0 or less consumes nothing.
  int number(int limit) { return limit <= 0 ? 0 : (byte() | (byte() << 8)) % limit; }
  const std::uint8_t* rest() const { return data_ + at_; }
  std::size_t restSize() const { return size_ - at_; }
  std::string restText() const { return std::string(reinterpret_cast<const char*>(rest()), restSize()); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace tessarin::fuzz
