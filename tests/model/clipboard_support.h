#pragma once
// A started editor whose two fonts hold a different glyph in every character, with the
// mouse gestures of the font map and the view spelled out in cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DocumentEdits.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "base/Hex.h"
#include "core/TMainForm.h"

namespace tessarin::testing {

class ClipboardEditor : public ::testing::Test {
 protected:
  TempDir dir;
  ScriptedPlatform platform;
  TMainForm f{platform};
  FontMemory original{};

  void SetUp() override {
    f.FormCreate({});
    ASSERT_TRUE(platform.messages.empty()) << platform.messages.front().text;
    // The stock fonts repeat glyphs (and font 2 equals font 1), which would hide a byte
    // taken from the wrong character.
    for (std::size_t i = 0; i < f.document.ft().size(); ++i)
      SetFontByte(f.document, i, static_cast<Byte>((i * 151 + 17) ^ (i >> 4)));
    original = f.document.ft();
    // Pixel checks tell the registers apart by colour.
    for (int a = 0; a < 6; ++a)
      for (int b = a + 1; b < 6; ++b) ASSERT_NE(reg(a), reg(b)) << "registers " << a << " and " << b;
    f.RedrawSet();
    f.redrawview();
    f.redrawchar();
    f.Add2UndoInitial();
    f.UpdateUndoButtons(false);
  }

  std::uint32_t reg(int k) const { return f.document.palette()[f.document.cpal()[static_cast<std::size_t>(k)]]; }

  // The 16 digits of the eight bytes at an offset of ft, as a block carries them.
  std::string glyph(const FontMemory& ft, int offset) const {
    std::string s;
    for (int i = 0; i < 8; ++i) AppendHex(s, ft[static_cast<std::size_t>(offset + i)]);
    return s;
  }
  std::string glyph(int offset) const { return glyph(original, offset); }

  static std::string block(const std::string& width, const std::string& height, const std::string& chars,
                           const std::string& data) {
    return R"({"width":")" + width + R"(","height":")" + height + R"(","chars":")" + chars +
           R"(","data":")" + data + R"("})";
  }

  void megaCopy(bool on) {
    f.SpeedButtonMegaCopy.Down = on;
    f.SpeedButtonMegaCopyClick();
  }

  // Points at the middle of a cell, in the pixels of the image.
  static int mid(int cell) { return 16 * cell + 8; }

  void pressMap(int c, int r, TShiftState shift = ssLeft) {
    f.I_fnMouseDown(ButtonOf(shift), shift, mid(c), mid(r));
  }
  void moveMap(int c, int r) { f.I_fnMouseMove(ssLeft, mid(c), mid(r)); }
  void releaseMap(int c, int r) { f.I_fnMouseUp(TMouseButton::mbLeft, 0, mid(c), mid(r)); }
  void dragMap(int c0, int r0, int c1, int r1) {
    pressMap(c0, r0);
    moveMap(c1, r1);
    releaseMap(c1, r1);
  }

  void pressView(int c, int l, TShiftState shift = ssLeft) {
    f.i_viewMouseDown(ButtonOf(shift), shift, mid(c), mid(l));
  }
  void moveView(int c, int l) { f.i_viewMouseMove(ssLeft, mid(c), mid(l)); }
  void releaseView(int c, int l) { f.i_viewMouseUp(TMouseButton::mbLeft, 0, mid(c), mid(l)); }
  void dragView(int c0, int l0, int c1, int l1) {
    pressView(c0, l0);
    moveView(c1, l1);
    releaseView(c1, l1);
  }

  // The keys, through the actions that carry them.
  void copy() { ASSERT_TRUE(f.ExecuteAction("Clipboard_copy")); }
  void pasteCommand() { ASSERT_TRUE(f.ExecuteAction("Clipboard_paste")); }
  void escape() { ASSERT_TRUE(f.ExecuteAction("EscapePressed")); }

  static TMouseButton ButtonOf(TShiftState shift) {
    if (shift & ssRight) return TMouseButton::mbRight;
    if (shift & ssMiddle) return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
  }
};

}  // namespace tessarin::testing
