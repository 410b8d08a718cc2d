/*
 * Checks copying, typing and pasting of character blocks, from the JSON block text up to the whole
 * editor driven by mouse gestures and actions. The plain tests call the block writer, the block
 * parser and the character conversion directly. The fixture tests select cells in the font map or
 * the view, run a command, and compare the scripted clipboard, messages, font bytes and view cells
 * with values worked out from the fixture's font snapshot. Pastes read their text from that
 * clipboard and, in MegaCopy mode, their place from copyTarget, so both are set before the paste
 * runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ClipboardBlock.h"
#include "clipboard_support.h"

namespace tessarin::testing {
namespace {

using Clipboard = ClipboardEditor;

// ---- the block text ----

TEST(ClipboardBlockText, IsCompactJsonWithStringMembersInOrder) {
  EXPECT_EQ(ClipboardBlockText(1, 1, "01", "0018181818001800"),
            R"({"width":"1","height":"1","chars":"01","data":"0018181818001800"})");
  // Empty digit strings still give their members, and the sizes are written as passed, without
  // being checked against the digits.
  EXPECT_EQ(ClipboardBlockText(32, 16, "", ""), R"({"width":"32","height":"16","chars":"","data":""})");
}

// The digits come back exactly as written, with the lower case of ff00 kept. Three codes for a 3 x
// 2 block still parse, so the parser does not compare the digits with the sizes; running out of
// digits shows up only in the paste.
TEST(ClipboardBlockText, ReadsBackWhatItWrites) {
  ClipboardBlock b;
  ASSERT_TRUE(ParseClipboardBlock(ClipboardBlockText(3, 2, "0102AB", "ff00"), b));
  EXPECT_EQ(b.width, 3);
  EXPECT_EQ(b.height, 2);
  EXPECT_EQ(b.chars, "0102AB");
  EXPECT_EQ(b.data, "ff00");
}

// A size may be a JSON integer or a string of decimal digits with an optional minus sign. The
// limit is exact: 2147483647 passes and 2147483648 fails, quoted or not. Blanks, hex prefixes and
// fractions fail even when the number would be whole, as in "7.0". Negative sizes parse, and it is
// the paste that has to turn them into no cells at all.
TEST(ClipboardBlockText, SizesAreIntegersOrDecimalStringsWithin32Bits) {
  struct Case {
    const char* width;  // the JSON value as written
    bool ok;
    std::int32_t value;
  };
  const Case cases[] = {
      {R"("7")", true, 7},          {"7", true, 7},
      {R"("007")", true, 7},        {R"("2147483647")", true, 2147483647},
      {R"("-2")", true, -2},        {R"("2147483648")", false, 0},
      {"2147483648", false, 0},     {R"("99999999999999999999")", false, 0},
      {"1e300", false, 0},          {"7.5", false, 0},
      {R"("7.0")", false, 0},       {R"(" 7")", false, 0},
      {R"("7 ")", false, 0},        {R"("0x7")", false, 0},
      {R"("")", false, 0},          {"true", false, 0},
      {"null", false, 0},           {"[7]", false, 0},
      {R"({"v":7})", false, 0},
  };
  for (const Case& c : cases) {
    const std::string text =
        std::string(R"({"width":)") + c.width + R"(,"height":"1","chars":"00","data":"0000000000000000"})";
    ClipboardBlock b;
    EXPECT_EQ(ParseClipboardBlock(text, b), c.ok) << c.width;
    // The width is compared only after a successful parse, so the test sets no rule for what a
    // failed parse leaves in the block.
    if (c.ok) { EXPECT_EQ(b.width, c.value) << c.width; }
  }
}

TEST(ClipboardBlockText, OnlyTopLevelMembersCount) {
  ClipboardBlock b;
  // Members of nested objects are not the block's.
  EXPECT_FALSE(ParseClipboardBlock(
      R"({"x":{"width":"1","height":"1","chars":"00","data":"0000000000000000"}})", b));
  // The top level has to be an object; an array holding one complete block is refused.
  EXPECT_FALSE(ParseClipboardBlock(R"([{"width":"1","height":"1","chars":"00","data":"00"}])", b));
  // Nested values beside the members are skipped.
  ASSERT_TRUE(ParseClipboardBlock(
      R"({"x":[{"width":"9"},[1,2]],"width":"2","y":{"height":"9"},"height":"3","chars":"","data":""})", b));
  // The decoys hold the value 9, one before the real width and one before the real height, so a
  // parser that took the first match at any depth would return 9 here.
  EXPECT_EQ(b.width, 2);
  EXPECT_EQ(b.height, 3);
}

// ---- copying ----

TEST_F(Clipboard, CopyOfTheCharacterUnderEditMatchesTheDocumentedBlock) {
  // The glyph goes to font bytes 8..15, which belong to character 1, and the click at x = 16 + 4
  // falls in column 1 of the map's first row. The expected text can then be spelled out as a
  // literal instead of being built by the fixture's helpers.
  const std::array<Byte, 8> exclamation = {0x00, 0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00};
  f.document.setFontBytes(8, exclamation);
  f.I_fnMouseDown(TMouseButton::mbLeft, 0, 16 + 4, 4);
  copy();
  const std::string expected = R"({"width":"1","height":"1","chars":"01","data":"0018181818001800"})";
  EXPECT_EQ(platform.clipboard, expected);
  // A copy fills the platform's clipboard and the editor's own clipboardLocal with the same text;
  // the copy tests hold the two together.
  EXPECT_EQ(f.clipboardLocal, expected);
}

// The code in the block is the cell's index within its own font's 256 cells, while the glyph
// ignores the inverse bit. Cell 300 is 256 + 44, so its code is 2C and its glyph starts at 1024 +
// 8 * 44; cell 130 keeps code 82 but takes the bytes of character 2.
TEST_F(Clipboard, NormalModeCopiesTheSelectedCellWithItsScreenCode) {
  struct Case {
    int index;
    const char* code;
    int offset;
  };
  const Case cases[] = {
      {300, "2C", 1024 + 8 * 44},  // font 2
      {130, "82", 16},             // inverse of font 1's character 2
      {511, "FF", 2040},           // last inverse cell of font 2
      {0, "00", 0},
  };
  for (const Case& c : cases) {
    // Turns the index into a point inside its cell, with 32 cells of 16 pixels to a row: index 300
    // is column 12, row 9.
    f.I_fnMouseDown(TMouseButton::mbLeft, 0, 16 * (c.index % 32) + 4, 16 * (c.index / 32) + 4);
    copy();
    EXPECT_EQ(platform.clipboard, block("1", "1", c.code, glyph(c.offset))) << c.index;
    EXPECT_EQ(f.clipboardLocal, platform.clipboard);
  }
}

// Row 5 holds cells 160..191, the inverses of characters 32..63. The codes keep their inverse bit,
// A0 to BF, and the data stays uninverted, so the inversion is carried by the code alone.
TEST_F(Clipboard, CopyOfAnInverseRowCarriesTheNormalGlyphs) {
  megaCopy(true);
  dragMap(0, 5, 31, 5);
  copy();
  std::string chars, data;
  for (int c = 0; c < 32; ++c) {
    AppendHex(chars, static_cast<Byte>(160 + c));
    data += glyph(8 * (32 + c));
  }
  EXPECT_EQ(platform.clipboard, block("32", "1", chars, data));
}

TEST_F(Clipboard, CopyFromTheViewTakesEachLinesFont) {
  f.document.setCell(4, 6, 193);
  f.document.setCell(5, 6, 0x10);
  f.document.setCell(4, 7, 193);
  f.document.setCell(5, 7, 0x7F);
  f.document.setLineFont(6, 2);
  // A view file may hold other line values; they show font 1, and so they copy.
  f.document.setLineFont(7, 7);
  megaCopy(true);
  dragView(4, 6, 5, 7);
  copy();
  EXPECT_EQ(platform.clipboard,
            block("2", "2", "C110C17F",
                  glyph(1024 + 520) + glyph(1024 + 8 * 0x10) + glyph(520) + glyph(8 * 0x7F)));
}

TEST_F(Clipboard, CopyHappensOnlyFromAFinishedSelection) {
  const std::string before = "untouched";
  // Puts a marker in both clipboards and expects both to keep it. Its argument names the selection
  // state in the failure output.
  const auto copiesNothing = [&](const char* when) {
    platform.clipboard = before;
    f.clipboardLocal = before;
    copy();
    EXPECT_EQ(platform.clipboard, before) << when;
    EXPECT_EQ(f.clipboardLocal, before) << when;
  };
  megaCopy(true);
  copiesNothing("None");
  // A press without a release leaves the selection in progress, which is not enough to copy from.
  pressMap(2, 1);
  copiesNothing("Selecting");
  escape();
  copiesNothing("None after Esc from Selecting");
  dragMap(2, 1, 3, 1);
  platform.clipboard = "something else";
  pasteCommand();  // a foreign clipboard hides both selection frames
  EXPECT_FALSE(f.Shape1.Visible);
  copiesNothing("Pasting");
  escape();
  // Leaving the paste returns the status to Selected, but the frame stays hidden. The status alone
  // therefore does not permit a copy; a new drag has to bring the frame back first.
  ASSERT_EQ(f.session.megaCopy.megaCopyStatus, TMegaCopyStatus::Selected);
  copiesNothing("Selected without a visible frame");
  dragMap(2, 1, 3, 1);
  copy();
  EXPECT_EQ(platform.clipboard, block("2", "1", "2223", glyph(8 * 34) + glyph(8 * 35)));
}

// ---- typed text ----

TEST(AtariConvertChar, MovesSpaceDigitsSignsAndCapitalsOnly) {
  // The converted characters move down by 32, so '0' (48) becomes 16 and 'A' (65) becomes 33. The
  // neighbours 31, 33, 47 and 91 pin the edges of the converted ranges, and codes from 128 up stay
  // as they are.
  struct Case {
    int in, out;
  };
  const Case cases[] = {{32, 0},   {48, 16},  {57, 25},  {58, 26},  {64, 32},   {65, 33},
                        {90, 58},  {0, 0},    {31, 31},  {33, 33},  {47, 47},   {91, 91},
                        {97, 97},  {122, 122}, {127, 127}, {128, 128}, {160, 160}, {255, 255}};
  for (const Case& c : cases) EXPECT_EQ(AtariConvertChar(static_cast<Byte>(c.in)), c.out) << c.in;
}

TEST_F(Clipboard, EnterTextIsOnlyAvailableInMegaCopy) {
  platform.inputs.push_back("Hi!");
  EXPECT_FALSE(f.b_enterText.Enabled);
  // Calls the handler directly although the button is disabled, so the handler itself must refuse.
  // An answer is queued beforehand, and the empty prompt list shows that the question was never
  // asked.
  f.b_enterTextMouseDown(TMouseButton::mbLeft, 0, 5, 5);
  EXPECT_TRUE(platform.inputPrompts.empty());
  EXPECT_TRUE(platform.clipboard.empty());
  megaCopy(true);
  EXPECT_TRUE(f.b_enterText.Enabled);
  megaCopy(false);
  EXPECT_FALSE(f.b_enterText.Enabled);
}

TEST_F(Clipboard, EnterTextAsksAndDoesNothingOnCancelOrEmpty) {
  megaCopy(true);
  const TRect range = f.session.selection.copyRange;
  // The first prompt is cancelled and the second is answered with an empty string. Both must leave
  // the clipboards and the copy range alone.
  platform.inputs = {std::nullopt, std::string()};
  f.b_enterTextMouseDown(TMouseButton::mbLeft, 0, 5, 5);
  f.b_enterTextMouseDown(TMouseButton::mbRight, ssShift, 5, 5);
  EXPECT_EQ(platform.inputPrompts, (std::vector<std::string>(2, "Enter text|Enter text to be added to clipboard:")));
  EXPECT_TRUE(platform.clipboard.empty());
  EXPECT_TRUE(f.clipboardLocal.empty());
  EXPECT_EQ(f.session.selection.copyRange, range);
}

// Typed text becomes a block one row high, at most 32 cells wide, with glyphs from font 1. Shift
// sets the inverse bit of each code but not of the glyphs: 'H' is 72, converts to 40, and gives 28
// or, with Shift, A8, both with the glyph of character 40. The mouse button makes no difference.
TEST_F(Clipboard, EnterTextMakesAOneRowBlockFromFontOne) {
  struct Case {
    const char* typed;  // UTF-8
    TShiftState shift;
    TMouseButton button;
    const char* width;
    std::string chars;
    std::vector<int> characters;  // of font 1 whose glyphs the block carries
  };
  // This string has to outlive the case table, which keeps only the pointer from c_str(). Its 40
  // letters check the cut to 32 cells.
  const std::string forty(40, 'A');
  const Case cases[] = {
      {"Hi!", 0, TMouseButton::mbLeft, "3", "286921", {40, 105, 33}},
      {"Hi!", ssShift | ssLeft, TMouseButton::mbLeft, "3", "A8E9A1", {40, 105, 33}},
      {"Hi!", ssShift | ssMiddle, TMouseButton::mbMiddle, "3", "A8E9A1", {40, 105, 33}},
      // The low byte of each character's 16-bit code is converted: é is E9, Ł (U+0141) is 'A'.
      {"\xC3\xA9\xC5\x81 ", 0, TMouseButton::mbLeft, "3", "E92100", {0x69, 33, 0}},
      // U+1F600 is the pair D83D DE00: two characters, 3D ('=') and 00.
      {"\xF0\x9F\x98\x80", 0, TMouseButton::mbLeft, "2", "1D00", {0x1D, 0}},
      {forty.c_str(), 0, TMouseButton::mbRight, "32", std::string(), std::vector<int>(32, 33)},
  };
  for (const Case& c : cases) {
    megaCopy(true);
    platform.inputs.push_back(std::string(c.typed));
    f.b_enterTextMouseDown(c.button, c.shift, 5, 5);
    std::string chars = c.chars;
    // An empty chars field stands for the long case, where each kept 'A' gives code 21.
    if (chars.empty())
      for (int i = 0; i < 32; ++i) chars += "21";
    std::string data;
    for (int ch : c.characters) data += glyph(8 * ch);
    const std::string expected = block(c.width, "1", chars, data);
    EXPECT_EQ(platform.clipboard, expected) << c.typed;
    EXPECT_EQ(f.clipboardLocal, expected) << c.typed;
    const int length = static_cast<int>(c.characters.size());
    // The copy range is set to the block's size with inclusive corners, so three characters give
    // right = 2.
    EXPECT_EQ(f.session.selection.copyRange, (TRect{0, 0, length - 1, 0})) << c.typed;
  }
}

// ---- pasting in normal mode ----

TEST_F(Clipboard, NormalPasteReplacesTheCharacterUnderEditAsOneUndoStep) {
  // Cell 130 is the inverse of font 1's character 2: the paste lands in bytes 16..23.
  f.I_fnMouseDown(TMouseButton::mbLeft, 0, 16 * 2 + 4, 16 * 4 + 4);
  // Puts character 2 into the view once as a normal and once as an inverse cell, so that the pixel
  // checks below can tell whether the paste redrew both forms.
  f.document.setCell(0, 0, 2);
  f.document.setCell(1, 0, 130);
  f.redrawview();
  f.Add2UndoInitial();  // the view as set here is no step of the paste
  // chars is not used, and data beyond the first glyph is ignored.
  platform.clipboard = block("1", "1", "7F", "80000000000000FF" "1234");
  ASSERT_TRUE(f.ExecuteAction("Clipboard_paste"));
  EXPECT_TRUE(platform.messages.empty());

  FontMemory expected = original;
  // The first row becomes 80 and the last FF. The first row then has a set pixel beside a clear
  // one, and the last row is set right across, which gives the pixel checks known colours.
  expected[16] = 0x80;
  expected[23] = 0xFF;
  for (int i = 17; i < 23; ++i) expected[static_cast<std::size_t>(i)] = 0;
  EXPECT_EQ(f.document.ft(), expected);
  EXPECT_EQ(f.selectedCharacterIndex, 130);
  EXPECT_EQ(f.history.size(), 1u) << "recorded as a step";
  EXPECT_FALSE(f.document.journalChanged());
  EXPECT_FALSE(f.CharacterEdited());
  EXPECT_TRUE(f.Undo_Font.Enabled);

  // Redrawn: the map's normal and inverse cells, the editing grid and the view cells.
  EXPECT_EQ(f.I_fn.Picture.screenColorAt(32, 0), reg(0));
  // A font pixel is two image pixels wide here, so x = 32 and x = 34 are the first two pixels of
  // cell 2. Row 80 sets only the first: register 0 then 1 in the normal cell, and the reverse in
  // the inverse cell 64 pixels lower.
  EXPECT_EQ(f.I_fn.Picture.screenColorAt(34, 0), reg(1));
  EXPECT_EQ(f.I_fn.Picture.screenColorAt(32, 64), reg(1));
  EXPECT_EQ(f.I_fn.Picture.screenColorAt(34, 64), reg(0));
  EXPECT_EQ(f.i_ch.Picture.screenColorAt(10, 10), reg(0));
  EXPECT_EQ(f.i_ch.Picture.screenColorAt(30, 10), reg(1));
  EXPECT_EQ(f.i_view.Picture.screenColorAt(0, 0), reg(0));
  EXPECT_EQ(f.i_view.Picture.screenColorAt(16, 0), reg(1));
  EXPECT_EQ(f.i_view.Picture.screenColorAt(14, 14), reg(0));
  EXPECT_EQ(f.i_view.Picture.screenColorAt(30, 14), reg(1));

  // A single undo has to bring back the whole font, which shows that the glyph was recorded as one
  // step and not byte by byte.
  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  EXPECT_EQ(f.document.ft(), original);
}

// Outside MegaCopy mode only a 1 x 1 block fits. Either dimension above 1 is enough to refuse, and
// the message quotes the declared sizes. The largest pair has a product far beyond 32 bits, so the
// check must not depend on a 32-bit area.
TEST_F(Clipboard, NormalPasteRefusesBlocksLargerThanOneCell) {
  struct Case {
    const char* width;
    const char* height;
    const char* says;
  };
  const Case cases[] = {
      {"2", "1", "2x1"},
      {"1", "2", "1x2"},
      {"3", "2", "3x2"},
      {"2147483647", "2147483647", "2147483647x2147483647"},
  };
  f.I_fnMouseDown(TMouseButton::mbLeft, 0, 4, 4);
  for (const Case& c : cases) {
    platform.messages.clear();
    // The data is all F digits, which differs from the glyph of character 0, so a write in spite
    // of the refusal would show in the font comparison.
    platform.clipboard = block(c.width, c.height, "0000", std::string(32, 'F'));
    f.b_pstClick();
    ASSERT_EQ(platform.messages.size(), 1u) << c.says;
    EXPECT_EQ(platform.messages[0].text,
              std::string("Unable to paste clipboard outside megacopy mode. Clipboard contains ") + c.says + " data.");
    EXPECT_EQ(f.document.ft(), original) << c.says;
  }
}

// ---- pasting in MegaCopy mode ----

TEST_F(Clipboard, MegaCopyPasteIntoTheMapWritesGlyphsAsOneUndoStep) {
  megaCopy(true);
  // The position is taken before the paste so that the test can require exactly one new step,
  // however many cells are written.
  const std::size_t slot = f.history.position();
  // Two cells on the inverse row 14 (font 2's inverse half): they change font 2's
  // characters 70 and 71; the codes in chars play no part.
  const std::string a = "0102030405060708", b = "F1F2F3F4F5F6F7F8";
  platform.clipboard = block("2", "1", "zz", a + b);
  // Column 6 of row 14 is cell 454. Less 256 for font 2 and 128 for the inverse half, that is
  // character 70, and the second cell of the block lands on 71.
  f.session.megaCopy.copyTarget = {6, 14};
  EXPECT_TRUE(f.Clipboard_pasteBlock(false));
  EXPECT_TRUE(platform.messages.empty());
  FontMemory expected = original;
  for (int i = 0; i < 8; ++i) {
    expected[static_cast<std::size_t>(1024 + 8 * 70 + i)] = static_cast<Byte>(i + 1);
    expected[static_cast<std::size_t>(1024 + 8 * 71 + i)] = static_cast<Byte>(0xF1 + i);
  }
  EXPECT_EQ(f.document.ft(), expected);
  EXPECT_EQ(f.selectedCharacterIndex, 14 * 32 + 7) << "bottom-right target";
  EXPECT_EQ(f.history.position(), slot + 1);
  EXPECT_FALSE(f.document.journalChanged());
  // The map shows the new glyphs in both halves.
  EXPECT_EQ(f.I_fn.Picture.screenColorAt(16 * 7, 16 * 14), reg(1)) << "F1 inverse: first pixel set";
  EXPECT_EQ(f.I_fn.Picture.screenColorAt(16 * 7, 16 * 10), reg(0)) << "F1 normal: first pixel set";
  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  EXPECT_EQ(f.document.ft(), original);
}

// A paste into the view is the mirror of one into the map: it decodes chars and never looks at
// data, which here is not hex. The codes are stored whatever their case, and the fonts must not
// change.
TEST_F(Clipboard, MegaCopyPasteIntoTheViewWritesCodesOnly) {
  megaCopy(true);
  const std::size_t slot = f.history.position();
  const auto view = f.document.vw();
  f.document.setLineFont(4, 2);
  platform.clipboard = block("2", "2", "41c1ff00", "not hex at all");
  f.session.megaCopy.copyTarget = {38, 3};
  EXPECT_TRUE(f.Clipboard_pasteBlock(true));
  EXPECT_TRUE(platform.messages.empty());
  auto expected = view;
  // The view is stored column by column with 26 lines each, while the block runs row by row. The
  // second code, C1, therefore lands 26 bytes after the first, and the third, FF, only one byte
  // after it.
  expected[26 * 38 + 3] = 0x41;
  expected[26 * 39 + 3] = 0xC1;
  expected[26 * 38 + 4] = 0xFF;
  expected[26 * 39 + 4] = 0x00;
  EXPECT_EQ(f.document.vw(), expected);
  EXPECT_EQ(f.document.ft(), original);
  // The paste is an undo step, of the view alone.
  EXPECT_EQ(f.history.position(), slot + 1);
  EXPECT_TRUE(f.Undo_Font.Enabled);
  // Redrawn from the map: (39, 3) shows cell 1 of row 6, (38, 4) on a font-2 line row 15.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // C1 is 193, which is row 6, column 1 of the map, at pixel (16, 96). FF on a font 2 line is
      // cell 511, at pixel (496, 240).
      ASSERT_EQ(f.i_view.Picture.pixel(16 * 39 + x, 48 + y), f.I_fn.Picture.pixel(16 + x, 96 + y));
      ASSERT_EQ(f.i_view.Picture.pixel(16 * 38 + x, 64 + y), f.I_fn.Picture.pixel(16 * 31 + x, 240 + y));
    }
  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  EXPECT_EQ(f.document.vw(), view);
  EXPECT_EQ(f.document.ft(), original);
}

TEST_F(Clipboard, APasteKeepsToTheGridWhateverSizeTheBlockDeclares) {
  megaCopy(true);
  // A fully populated 40 x 30 block: cell m carries code m mod 256 and glyph bytes m, m+1, ...
  const int w = 40, h = 30;
  std::string chars, data;
  for (int m = 0; m < w * h; ++m) {
    AppendHex(chars, static_cast<Byte>(m));
    for (int i = 0; i < 8; ++i) AppendHex(data, static_cast<Byte>(m + i));
  }
  platform.clipboard = block(std::to_string(w), std::to_string(h), chars, data);

  // Only two columns and two rows of the 32 x 16 map are left from here, so 4 of the 1200 cells
  // may be written and the rest are dropped without a message.
  f.session.megaCopy.copyTarget = {30, 14};
  EXPECT_TRUE(f.Clipboard_pasteBlock(false));
  FontMemory expected = original;
  // Cells (30..31, 14..15) are inverse cells of font 2's characters 94, 95, 126, 127.
  const struct { int character, m; } mapCells[] = {{94, 0}, {95, 1}, {126, w}, {127, w + 1}};
  // Clipping must not change the block's stride. The second row written starts at block cell 40,
  // not at cell 2, so character 126 gets the bytes 40, 41 and so on.
  for (const auto& c : mapCells)
    for (int i = 0; i < 8; ++i)
      expected[static_cast<std::size_t>(1024 + 8 * c.character + i)] = static_cast<Byte>(c.m + i);
  EXPECT_EQ(f.document.ft(), expected);
  // The selection moves to the last cell actually reached, 15 * 32 + 31, and not to where the
  // declared size would end.
  EXPECT_EQ(f.selectedCharacterIndex, 511);

  const auto view = f.document.vw();
  // The 40 x 26 view again has room for 2 x 2 cells from here. The last of them is byte 26 * 39 +
  // 25 = 1039, the final byte of the view.
  f.session.megaCopy.copyTarget = {38, 24};
  EXPECT_TRUE(f.Clipboard_pasteBlock(true));
  auto expectedView = view;
  expectedView[26 * 38 + 24] = 0;
  expectedView[26 * 39 + 24] = 1;
  expectedView[26 * 38 + 25] = static_cast<Byte>(w);
  expectedView[26 * 39 + 25] = static_cast<Byte>(w + 1);
  EXPECT_EQ(f.document.vw(), expectedView);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Clipboard, HostileTextsGetTheirMessageAndStayInsideTheGrid) {
  const std::string one = "0123456789ABCDEF";
  const std::string parseError = "Clipboard data parsing error";
  // The brackets balance, so this is valid JSON and must be skipped as a nested value; a parser
  // that recursed once per level could run out of stack.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  struct Case {
    const char* name;
    std::string text;
    std::string message;  // empty: none
    int mapCellsWritten;  // of the 2 x 2 cells at the target, in block order
    int viewCellsWritten;
  };
  // Two kinds of failure are kept apart. Text that does not parse writes nothing, while a block
  // that parses is written cell by cell until a pair is missing or is not hex, and the cells
  // before that point stay. The width 4294967297 is 2^32 + 1, which would pass as 1 if it were cut
  // to 32 bits. Zero and negative sizes give no cells and no message.
  const Case cases[] = {
      {"not JSON", "hello", parseError, 0, 0},
      {"empty", "", parseError, 0, 0},
      {"truncated", R"({"width":"1","height":"1","chars":"00","data":")", parseError, 0, 0},
      {"trailing text", block("1", "1", "00", one) + "x", parseError, 0, 0},
      {"an array", "[" + block("1", "1", "00", one) + "]", parseError, 0, 0},
      {"a string", R"("width")", parseError, 0, 0},
      {"no data", R"({"width":"1","height":"1","chars":"00"})", parseError, 0, 0},
      {"no width", R"({"height":"1","chars":"00","data":"0000000000000000"})", parseError, 0, 0},
      {"width is a boolean", R"({"width":true,"height":"1","chars":"00","data":"00"})", parseError, 0, 0},
      {"height is text", block("1", "one", "00", one), parseError, 0, 0},
      {"chars is a number", R"({"width":"1","height":"1","chars":7,"data":"0000000000000000"})", parseError, 0, 0},
      {"data is an object", R"({"width":"1","height":"1","chars":"00","data":{}})", parseError, 0, 0},
      {"width beyond 32 bits", block("4294967297", "1", "00", one), parseError, 0, 0},
      {"unbalanced deep nesting", std::string(1000000, '['), parseError, 0, 0},
      {"megabytes of junk", std::string(3000000, 'x'), parseError, 0, 0},
      {"deep nesting beside the members", R"({"x":)" + deep + "," + block("2", "2", "00010203", one + one + one + one).substr(1),
       "", 4, 4},
      {"megabytes beside the members",
       R"({"pad":")" + std::string(3000000, 'p') + "\"," + block("1", "1", "7f", one).substr(1), "", 1, 1},
      {"zero width", block("0", "5", "00", one), "", 0, 0},
      {"negative sizes", block("-3", "-2", "00", one), "", 0, 0},
      {"huge sizes, short digits", block("999999999", "999999999", "01", one),
       "'' is not a valid hexadecimal byte", 1, 1},
      {"largest sizes", block("2147483647", "2147483647", "0102", one + one), "'' is not a valid hexadecimal byte", 2,
       2},
      {"a bad pair", block("2", "2", "01ZZ", one + "ZZ23456789ABCDEF"), "'ZZ' is not a valid hexadecimal byte", 1,
       1},
      {"an odd digit at the end", block("2", "1", "01F", one + "F"),
       "'F' is not a valid hexadecimal byte", 1, 1},
  };
  megaCopy(true);
  // Gives the view's last cell a value other than zero before the snapshot, so that a stray 00
  // written there would be noticed.
  f.document.setCell(39, 25, 0xEE);
  const auto view = f.document.vw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool toView : {false, true}) {
      // Fonts and view are put back before each pass, because the cells written before an error
      // are not rolled back.
      f.document.setFonts(original);
      f.document.setCells(view);
      platform.messages.clear();
      platform.clipboard = c.text;
      // The bottom-right 2 x 2 cells of each grid: everything else must stay.
      f.session.megaCopy.copyTarget = toView ? TPoint{38, 24} : TPoint{30, 14};
      f.Clipboard_pasteBlock(toView);
      if (c.message.empty()) {
        EXPECT_TRUE(platform.messages.empty()) << platform.messages.front().text;
      } else {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, c.message);
        // The parse failure is a plain notice, a bad pair an error.
        EXPECT_EQ(platform.messages[0].icon, c.message == parseError ? MsgIcon::None : MsgIcon::Error);
      }
      // Only the first cells of the target in block order may change: put those back and
      // everything must be as it was.
      const int written = toView ? c.viewCellsWritten : c.mapCellsWritten;
      // The font offsets and view indexes of the four target cells, in the order in which a paste
      // fills them.
      const int characters[] = {1024 + 8 * 94, 1024 + 8 * 95, 1024 + 8 * 126, 1024 + 8 * 127};
      const std::size_t cells[] = {26 * 38 + 24, 26 * 39 + 24, 26 * 38 + 25, 26 * 39 + 25};
      FontMemory ft = f.document.ft();
      auto vw = f.document.vw();
      for (int k = 0; k < written; ++k) {
        if (toView) {
          vw[cells[k]] = view[cells[k]];
          continue;
        }
        // Checks that the cell really changed before its original bytes are put back in the copy;
        // otherwise a paste that wrote too little would go unnoticed.
        EXPECT_NE(glyph(f.document.ft(), characters[k]), glyph(characters[k])) << "cell " << k << " written";
        std::copy(original.begin() + characters[k], original.begin() + characters[k] + 8, ft.begin() + characters[k]);
      }
      EXPECT_EQ(ft, original) << "font bytes beyond the cells written";
      EXPECT_EQ(vw, view) << "view cells beyond the cells written";
      if (written > 0 && !toView) { EXPECT_EQ(glyph(f.document.ft(), characters[0]), one); }
    }
  }
}

// With a 1 x 1 block the data is written byte by byte, so an error in the middle leaves the new
// bytes in front and the old ones behind. For A1A2A3ZZ, three bytes are replaced and the last five
// keep their values.
TEST_F(Clipboard, HostileTextsInNormalModeOnlyReachTheCharacterUnderEdit) {
  const std::string parseError = "Clipboard data parsing error";
  struct Case {
    const char* name;
    std::string text;
    std::string message;
    std::string bytes;  // the character's bytes afterwards, as hex
  };
  f.I_fnMouseDown(TMouseButton::mbLeft, 0, 16 * 5 + 4, 4);
  // Cell 5 of the top row is character 5, at bytes 40..47. Its digits are kept to build the partly
  // overwritten results: two hex digits per byte, so substr(6) starts at the fourth byte.
  const std::string kept = glyph(40);
  const Case cases[] = {
      {"not JSON", "{", parseError, kept},
      {"an array", "[1,1,\"00\",\"00\"]", parseError, kept},
      {"a bad pair midway", block("1", "1", "00", "A1A2A3ZZ00000000"), "'ZZ' is not a valid hexadecimal byte",
       "A1A2A3" + kept.substr(6)},
      {"short data", block("1", "1", "00", "B1B2"), "'' is not a valid hexadecimal byte", "B1B2" + kept.substr(4)},
      {"lower case", block("1", "1", "00", "abcdef0123456789"), "", "ABCDEF0123456789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.document.setFontBytes(40, std::span(original).subspan(40, 8));
    platform.messages.clear();
    platform.clipboard = c.text;
    f.b_pstClick();
    if (c.message.empty()) {
      EXPECT_TRUE(platform.messages.empty());
    } else {
      ASSERT_EQ(platform.messages.size(), 1u);
      EXPECT_EQ(platform.messages[0].text, c.message);
    }
    EXPECT_EQ(glyph(f.document.ft(), 40), c.bytes);
    FontMemory rest = f.document.ft();
    std::copy(original.begin() + 40, original.begin() + 48, rest.begin() + 40);
    // With the eight bytes of the character put back, the whole font has to equal the original, so
    // no other glyph was touched.
    EXPECT_EQ(rest, original);
  }
}

}  // namespace
}  // namespace tessarin::testing
