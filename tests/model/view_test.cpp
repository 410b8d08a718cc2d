// The view: painting and picking with the mouse, line fonts, clearing, the column count.
#include <gtest/gtest.h>

#include <memory>

#include "DocumentEdits.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "started_editor.h"
#include "core/TMainForm.h"

namespace tessarin {
namespace {

using testing::ScriptedPlatform;
using testing::TempDir;
using B = TMouseButton;

// Fixture for the view tests. Every test drives the form's mouse handlers directly with pixel
// positions and then reads the document or compares pictures, so no real window events are
// involved. View, font map and strip share one grid of 16 pixels: a position divided by 16 gives
// the column or line.
class View : public testing::StartedEditor {
 protected:
  // A short name for the editor that the base fixture holds. It is a reference, so what the tests
  // change through it is the fixture's own editor.
  TMainForm& form = f;


  // The font map has 32 characters to a row, and the 4 added pixels put the press inside the cell.
  // Index 300 is row 9, column 12, so the press lands at (196, 148).
  void Select(int index) { form.I_fnMouseDown(B::mbLeft, 0, 16 * (index % 32) + 4, 16 * (index / 32) + 4); }

  // Whether view cell (x, y) shows exactly the font-map cell (column, row).
  bool Shows(int x, int y, int column, int row) const {
    // Compares the two 16 by 16 pixel squares and stops at the first difference. It reads what is
    // painted, not the document, so the font map has to be up to date before a test calls it.
    for (int dy = 0; dy < 16; ++dy)
      for (int dx = 0; dx < 16; ++dx)
        if (form.i_view.Picture.pixel(16 * x + dx, 16 * y + dy) !=
            form.I_fn.Picture.pixel(16 * column + dx, 16 * row + dy))
          return false;
    return true;
  }
  bool SameBand(const Canvas& c, int line1, int line2) const {
    for (int dy = 0; dy < 16; ++dy)
      for (int dx = 0; dx < c.width(); ++dx)
        if (c.pixel(dx, 16 * line1 + dy) != c.pixel(dx, 16 * line2 + dy)) return false;
    return true;
  }
};

TEST_F(View, ALeftPressStoresTheScreenCodeAndTheLineChoosesTheFont) {
  // Character 44 differs between the fonts, so the cell shows which one is used.
  for (int i = 0; i < 8; ++i) {
    // A character is 8 bytes, and the second font starts 1024 bytes after the first, so index 300
    // (256 + 44) is character 44 of font 2.
    SetFontByte(form.document, 8 * 44 + static_cast<std::size_t>(i), 0x81);
    SetFontByte(form.document, 1024 + 8 * 44 + static_cast<std::size_t>(i), 0x3C);
  }
  // Both pictures that Shows compares must hold the two new glyphs before the first press.
  form.RedrawSet();
  Select(300);
  ASSERT_EQ(form.selectedCharacterIndex, 300);

  // Pixel (83, 159) is in cell (5, 9), on its last pixel row. Of the selected index 300 only 300 -
  // 256 = 44 is stored, because the font belongs to the line and not to the cell.
  form.i_viewMouseDown(B::mbLeft, 0, 5 * 16 + 3, 9 * 16 + 15);
  EXPECT_EQ(form.document.cell(5, 9), 44);
  EXPECT_TRUE(Shows(5, 9, 12, 1)) << "font 1, character 44";
  form.i_viewMouseUp(B::mbLeft, 0, 0, 0);

  form.i_chsetMouseDown(B::mbLeft, 0, 3, 9 * 16);
  EXPECT_EQ(form.document.chsline()[9], 2);
  EXPECT_EQ(form.document.cell(5, 9), 44);
  EXPECT_TRUE(Shows(5, 9, 12, 9)) << "font 2, character 44";

  // An inverse index drops only the font: code 128 + 44.
  Select(428);
  form.i_viewMouseDown(B::mbLeft, 0, 16 * 39, 16 * 25);
  EXPECT_EQ(form.document.cell(39, 25), 172);
  EXPECT_TRUE(Shows(39, 25, 12, 5));
}

// A pick turns code and line font back into a map index: the code itself for font 1, the code plus
// 256 for font 2. Code $C1 is therefore 193 or 193 + 256 = 449.
TEST_F(View, ARightPressPicksTheCharacterTheCellShows) {
  struct Case {
    Byte code;
    Byte lineFont;
    int index;
    const char* status;
  };
  const Case cases[] = {
      {0xC1, 2, 449, "Char: Font 2 $C1 #193"},
      {0xC1, 1, 193, "Char: Font 1 $C1 #193"},
      {0x21, 7, 33, "Char: Font 1 $21 #33"},  // anything but 2 is font 1
      {0x7F, 2, 383, "Char: Font 2 $7F #127"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    form.document.setCell(10, 4, c.code);
    form.document.setLineFont(4, c.lineFont);
    form.i_viewMouseDown(B::mbRight, 0, 10 * 16 + 8, 4 * 16 + 1);
    form.i_viewMouseUp(B::mbRight, 0, 0, 0);
    EXPECT_EQ(form.selectedCharacterIndex, c.index);
    EXPECT_EQ(form.l_char.Caption, c.status);
    EXPECT_EQ(form.document.cell(10, 4), c.code) << "picking writes nothing";
  }
}

TEST_F(View, APickRecordsTheEditOfTheCharacterLeftBehind) {
  Select(65);
  SetFontByte(form.document, 8 * 65, static_cast<Byte>(form.document.ft()[8 * 65] ^ 0xFF));  // an edit still pending
  // Taken after the font byte has been changed, so the step counted below can only come from the
  // pick.
  const std::size_t steps = form.history.position();
  form.document.setCell(0, 0, 3);
  // The pick moves the selection from 65 to 3, and the pending change to character 65 must reach
  // the history as part of that move. Otherwise it could not be undone on its own.
  form.i_viewMouseDown(B::mbRight, 0, 0, 0);
  EXPECT_EQ(form.selectedCharacterIndex, 3);
  EXPECT_EQ(form.history.position(), steps + 1);
}

TEST_F(View, DraggingPlacesTheSelectedCharacterInEachNewCell) {
  // A right-button drag picks under the press, then paints what it picked.
  form.document.setCell(0, 0, 0x41);
  form.i_viewMouseDown(B::mbRight, 0, 2, 2);
  EXPECT_EQ(form.selectedCharacterIndex, 0x41);
  EXPECT_TRUE(form.tools.paint.clckv);
  form.i_viewMouseMove(ssRight, 20, 2);
  form.i_viewMouseMove(ssRight, 40, 20);
  EXPECT_EQ(form.document.cell(1, 0), 0x41);
  EXPECT_EQ(form.document.cell(2, 1), 0x41);
  // These two hold the cell the drag visited last. The next move compares its own cell with them
  // to decide whether to place again.
  EXPECT_EQ(form.tools.paint.clxv, 2);
  EXPECT_EQ(form.tools.paint.clyv, 1);

  // Moving within a cell does not place again; leaving it and coming back does.
  form.document.setCell(2, 1, 7);
  // (47, 31) is the last pixel of cell (2, 1), the cell the drag is already in, so the 7 written
  // behind its back survives. At x 48 the pointer is in column 3, and the way back to 47 places
  // once more.
  form.i_viewMouseMove(ssRight, 47, 31);
  EXPECT_EQ(form.document.cell(2, 1), 7);
  form.i_viewMouseMove(ssRight, 48, 31);
  form.i_viewMouseMove(ssRight, 47, 31);
  EXPECT_EQ(form.document.cell(3, 1), 0x41);
  EXPECT_EQ(form.document.cell(2, 1), 0x41);

  // Steps off the view place nothing, and the release ends the drag.
  const auto before = form.document.vw();
  // One step past each of three edges: left, right (the view ends at x 640) and bottom (it ends at
  // y 416).
  form.i_viewMouseMove(ssRight, -20, 5);
  form.i_viewMouseMove(ssRight, 700, 5);
  form.i_viewMouseMove(ssRight, 5, 500);
  EXPECT_EQ(form.document.vw(), before);
  form.i_viewMouseUp(B::mbRight, 0, 5, 5);
  EXPECT_FALSE(form.tools.paint.clckv);
  // With the drag ended, a move over cell (12, 12) is hovering only.
  form.i_viewMouseMove(0, 200, 200);
  EXPECT_EQ(form.document.vw(), before);
}

TEST_F(View, ACtrlPressPlacesOnceAndAMiddlePressOnlyStartsADrag) {
  Select(9);
  form.i_viewMouseDown(B::mbLeft, ssCtrl, 100, 100);
  EXPECT_EQ(form.document.cell(6, 6), 9);
  EXPECT_FALSE(form.tools.paint.clckv);
  const auto after = form.document.vw();
  form.i_viewMouseMove(ssLeft | ssCtrl, 140, 100);
  form.i_viewMouseMove(ssLeft, 180, 120);
  EXPECT_EQ(form.document.vw(), after);
  form.i_viewMouseUp(B::mbLeft, 0, 0, 0);

  // The middle button writes nothing on the press, yet it notes cell (18, 18) and starts a drag.
  // The move to x 320 enters column 20, and there the selected character 9 is placed.
  form.i_viewMouseDown(B::mbMiddle, 0, 300, 300);
  EXPECT_EQ(form.document.vw(), after);
  EXPECT_TRUE(form.tools.paint.clckv);
  EXPECT_EQ(form.tools.paint.clxv, 18);
  EXPECT_EQ(form.tools.paint.clyv, 18);
  form.i_viewMouseMove(ssMiddle, 320, 300);
  EXPECT_EQ(form.document.cell(20, 18), 9) << "the drag step always places";
}

TEST_F(View, PressesOutsideTheImageAreIgnored) {
  Select(5);
  const auto before = form.document.vw();
  // The last visited cell is checked as well: a press that is ignored must not shift it, or a
  // later drag would compare with the wrong cell.
  const int cx = form.tools.paint.clxv, cy = form.tools.paint.clyv;
  // 640 and 416 are the first pixels past 40 columns and 26 lines of 16. -16 is the first one that
  // divides to -1; integer division rounds -15 to -1 towards 0.
  for (const auto& [x, y] : {std::pair{640, 0}, {0, 416}, {-16, 0}, {0, -16}, {5000, 5000}, {-100000, 3}}) {
    form.i_viewMouseDown(B::mbLeft, 0, x, y);
    form.i_viewMouseDown(B::mbRight, 0, x, y);
  }
  EXPECT_EQ(form.document.vw(), before);
  EXPECT_EQ(form.selectedCharacterIndex, 5);
  EXPECT_EQ(form.tools.paint.clxv, cx);
  EXPECT_EQ(form.tools.paint.clyv, cy);
  // Up to 15 pixels to the left or above count as the first column or line.
  form.i_viewMouseDown(B::mbLeft, 0, -15, -1);
  EXPECT_EQ(form.document.cell(0, 0), 5);
  form.i_viewMouseDown(B::mbLeft, 0, 639, 415);
  EXPECT_EQ(form.document.cell(39, 25), 5);
}

TEST_F(View, TheHoverFrameSurroundsTheCellUnderThePointer) {
  EXPECT_FALSE(form.Shape2v.Visible);
  // Pixel (35, 50) is in cell (2, 3), whose corner is (32, 48). The frame reaches 2 pixels beyond
  // the cell on each side, hence 16 + 4 = 20, and 536 is where the view starts in the window.
  form.i_viewMouseMove(0, 35, 50);
  EXPECT_TRUE(form.Shape2v.Visible);
  EXPECT_EQ(form.Shape2v.Left, 536 + 32 - 2);
  EXPECT_EQ(form.Shape2v.Top, 48 - 2);
  EXPECT_EQ(form.Shape2v.Width, 20);
  EXPECT_EQ(form.Shape2v.Height, 20);
  EXPECT_EQ(form.Shape2v.PenColor, clBlue);

  // Events on the frame reach the view at the same screen point.
  Select(77);
  form.Shape2vMouseDown(B::mbLeft, 0, 10, 10);  // screen x 566 + 10, y 46 + 10
  EXPECT_EQ(form.document.cell(2, 3), 77);
  // 566 + 30 - 536 = 60 is column 3, so the drag goes on through the frame into the next cell.
  form.Shape2vMouseMove(ssLeft, 30, 10);
  EXPECT_EQ(form.document.cell(3, 3), 77);
  form.Shape2vMouseUp(B::mbLeft, 0, 30, 10);
  EXPECT_FALSE(form.tools.paint.clckv);

  form.Shape2vMouseLeave();
  EXPECT_FALSE(form.Shape2v.Visible);
  form.i_viewMouseMove(0, 639, 415);
  EXPECT_EQ(form.Shape2v.Left, 536 + 624 - 2);
  EXPECT_EQ(form.Shape2v.Top, 400 - 2);
  // Leaving the view hides the picture of a block being pasted along with the frame.
  form.i_viewMouseLeave();
  EXPECT_FALSE(form.Shape2v.Visible);
  EXPECT_FALSE(form.ImageMegaCopyV.Visible);
}

TEST_F(View, TheStripSwitchesTheFontOfOneLine) {
  const Canvas& strip = form.i_chset.Picture;
  ASSERT_TRUE(SameBand(strip, 0, 1));
  form.i_chsetMouseDown(B::mbLeft, 0, 7, 17);
  EXPECT_EQ(form.document.chsline()[1], 2);
  for (int line = 0; line < 26; ++line)
    if (line != 1) {
      EXPECT_EQ(form.document.chsline()[static_cast<std::size_t>(line)], 1);
    }
  EXPECT_FALSE(SameBand(strip, 0, 1)) << "the digit of line 1 is redrawn";
  form.i_chsetMouseDown(B::mbRight, 0, 0, 16 * 7 + 15);
  EXPECT_TRUE(SameBand(strip, 1, 7));
  form.i_chsetMouseDown(B::mbMiddle, 0, 7, 31);
  EXPECT_EQ(form.document.chsline()[1], 1);
  EXPECT_TRUE(SameBand(strip, 0, 1));
  // A value from a file that is neither 1 nor 2 becomes 2.
  form.document.setLineFont(25, 9);
  form.i_chsetMouseDown(B::mbLeft, 0, 7, 16 * 25);
  EXPECT_EQ(form.document.chsline()[25], 2);
  const auto lines = form.document.chsline();
  form.i_chsetMouseDown(B::mbLeft, 0, 7, 416);
  form.i_chsetMouseDown(B::mbLeft, 0, 7, -1);
  EXPECT_EQ(form.document.chsline(), lines);
}

TEST_F(View, ClearViewAsksAndEmptiesCellsAndLineFonts) {
  form.document.setLineFont(3, 2);
  form.document.setCell(35, 20, 0x99);
  const auto cells = form.document.vw();
  const auto lines = form.document.chsline();
  const FontMemory fonts = form.document.ft();

  // With no answer queued the scripted question returns No, and nothing may change then.
  form.b_clrviewClick();  // answered No
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Atari Tessarin");
  EXPECT_EQ(platform.messages[0].text, "Clear view window?");
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Question);
  EXPECT_EQ(platform.messages[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(form.document.vw(), cells);
  EXPECT_EQ(form.document.chsline(), lines);

  // Set before the clearing to show that the column count is not part of what is cleared.
  form.SetCheckBox40bytes(true);
  platform.answers.push_back(MsgResult::Yes);
  form.b_clrviewClick();
  for (Byte code : form.document.vw()) ASSERT_EQ(code, 0);
  for (Byte line : form.document.chsline()) ASSERT_EQ(line, 1);
  EXPECT_EQ(form.document.ft(), fonts);
  EXPECT_TRUE(form.CheckBox40bytes.Checked);
  // Code 0 in font 1 is map cell (0, 0). The pictures are checked over all 40 columns, so a clear
  // that forgot to repaint would be caught.
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_TRUE(Shows(x, y, 0, 0)) << x << "," << y;
  EXPECT_TRUE(SameBand(form.i_chset.Picture, 0, 3));
}

// The eight extra columns widen the window by 8 * 16 = 128 pixels. The count only decides what is
// shown and used; cell (36, 2) outlives the way to 40 columns and back.
TEST_F(View, FortyBytesWidensTheWindowAndKeepsTheCells) {
  form.document.setCell(36, 2, 0x44);
  EXPECT_EQ(form.GetActualViewWidth(), 32);
  EXPECT_EQ(form.ClientWidth, 1048);
  form.SetCheckBox40bytes(true);
  EXPECT_EQ(form.GetActualViewWidth(), 40);
  EXPECT_EQ(form.ClientWidth, 1176);
  form.SetCheckBox40bytes(true);  // no change, no reaction
  EXPECT_EQ(form.ClientWidth, 1176);
  form.SetCheckBox40bytes(false);
  EXPECT_EQ(form.ClientWidth, 1048);
  EXPECT_EQ(form.GetActualViewWidth(), 32);
  EXPECT_EQ(form.document.cell(36, 2), 0x44);
}

TEST_F(View, MouseValidViewKeepsABlockInsideTheView) {
  form.session.selection.copyRange = {4, 5, 6, 6};  // 3 x 2 cells
  EXPECT_TRUE(form.MouseValidView(607, 399));
  EXPECT_FALSE(form.MouseValidView(608, 399));
  EXPECT_FALSE(form.MouseValidView(607, 400));
  form.session.selection.copyRange = {0, 0, 0, 0};
  // A block of one cell may go anywhere in the 40 columns, although only 32 are in use here.
  EXPECT_TRUE(form.MouseValidView(639, 415));
  EXPECT_FALSE(form.MouseValidView(640, 0));
  EXPECT_FALSE(form.MouseValidView(0, 416));
}

TEST_F(View, DefaultViewWritesTheSampleAndResetsTheStrip) {
  // A filler that the sample does not contain, so each cell DefaultView leaves alone can be told
  // from one it writes.
  form.document.setCells(Filled<ViewCells>(0xEE));
  form.document.setLineFonts(Filled<LineFonts>(2));
  form.DefaultView();
  const std::vector<Byte> line2 = {0x34, 0x68, 0x65, 0x00, 0x71, 0x75, 0x69, 0x63, 0x6B, 0x00, 0x62, 0x72, 0x6F,
                                   0x77, 0x6E, 0x00, 0x66, 0x6F, 0x78, 0x00, 0x6A, 0x75, 0x6D, 0x70, 0x73};
  const std::vector<Byte> line3 = {0x6F, 0x76, 0x65, 0x72, 0x00, 0x74, 0x68, 0x65, 0x00,
                                   0x6C, 0x61, 0x7A, 0x79, 0x00, 0x64, 0x6F, 0x67};
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 40; ++x) {
      Byte want = 0xEE;
      if (y == 2 && x >= 3 && x <= 27) want = line2[static_cast<std::size_t>(x - 3)];
      if (y == 3 && x >= 7 && x <= 23) want = line3[static_cast<std::size_t>(x - 7)];
      ASSERT_EQ(form.document.cell(x, y), want) << x << "," << y;
    }
  for (Byte line : form.document.chsline()) EXPECT_EQ(line, 1);
  // A black strip with a white "1" in each band, the same in every band.
  const Canvas& strip = form.i_chset.Picture;
  // Counts the digit's pixels in the first band, so that a strip painted black throughout does not
  // pass.
  int white = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 15; ++x) {
      const Pixel p = strip.pixel(x, y);
      ASSERT_TRUE(p == 0xFF000000u || p == 0xFFFFFFFFu) << x << "," << y;
      if (p == 0xFFFFFFFFu) {
        ++white;
        EXPECT_GE(x, 4);
        EXPECT_GE(y, 2);
      }
    }
  EXPECT_GT(white, 0);
  for (int line = 1; line < 26; ++line) EXPECT_TRUE(SameBand(strip, 0, line)) << line;
  // Switching a line afterwards keeps the strip's colours.
  form.i_chsetMouseDown(B::mbLeft, 0, 0, 0);
  // Only black and white may be left after the switch, so the redrawn digit uses the strip's own
  // two colours.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 15; ++x) {
      const Pixel p = strip.pixel(x, y);
      ASSERT_TRUE(p == 0xFF000000u || p == 0xFFFFFFFFu);
    }
}

}  // namespace
}  // namespace tessarin
