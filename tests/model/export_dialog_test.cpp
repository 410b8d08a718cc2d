// The export dialog's behaviour: which choices it offers, what the memo shows, what
// "Save as..." asks and writes, and how closing resets it.
#include <gtest/gtest.h>

#include <cerrno>

#include "DocumentEdits.h"
#include "formats/ExportFormats.h"
#include "formats/SourceExport.h"
#include "picture/PictureFile.h"
#include "export/TExportWindowForm.h"
#include "export_support.h"
#include "started_editor.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

// Declaration order matters here: dialog and platform are both initialised from scene, so scene
// must stay the first member, and members are destroyed in reverse, so the dialog goes before the
// document and picture it was built on. gtest constructs a new fixture for each test, so no
// choice, queued answer or message carries over from one test to the next.
struct ExportDialog : ::testing::Test {
  ExportScene scene;
  TExportWindowForm dialog{scene.form->document, scene.form->I_fn.Picture, scene.platform};
  ScriptedPlatform& platform = scene.platform;

  // Gives the main form the address of this dialog, so that a click on the form's own export
  // button reaches the instance the test inspects. The form gets a plain pointer to a fixture
  // member and must not delete it.
  void SetUp() override { scene.form->dialogs.exportWindow = &dialog; }

  // Stands for a user's pick: the index is stored first because the change handler takes the
  // choice from the control, not from an argument. The two helpers below work the same way.
  void ChooseType(int type) {
    dialog.ComboBoxExportType.ItemIndex = type;
    dialog.ComboBoxExportTypeChange();
  }
  void ChooseDataType(int dataType) {
    dialog.ComboBoxDataType.ItemIndex = dataType;
    dialog.ComboBoxDataTypeChange();
  }
  void ChooseFont(int font) {
    dialog.ComboBoxFontNumber.ItemIndex = font;
    dialog.ComboBoxFontNumberChange();
  }
  // Builds the expected memo text straight from the document's current font bytes, without going
  // through the dialog. font and dataType are zero-based combo indices, so 0 is the font listed as
  // "1", and dataType 1 is hexadecimal. A comparison with this checks that the dialog passes the
  // right choices on; the literal strings in the tests check the format itself.
  std::string Preview(int font, int type, int dataType) const {
    return ExportFontPreview(scene.form->document.ft(), font, type, dataType);
  }
};

TEST_F(ExportDialog, StartsWithNothingChosenAndTheControlsInPlace) {
  EXPECT_EQ(dialog.Caption, "Export to ...");
  EXPECT_EQ(dialog.ClientWidth, 358);
  // The export formats' row for the label lies below the memo, every other control where
  // it always was.
  EXPECT_EQ(dialog.ClientHeight, 465);
  // One expected row per control. It holds a reference, so the loop reads the live control and not
  // a copy. A width of -1 marks a text label whose size is not compared, only its position and
  // caption.
  struct Place {
    const TControl& control;
    const char* name;
    int left, top, width, height;
    const char* caption;
  };
  const Place places[] = {
      {dialog.Label3, "Label3", 8, 13, -1, -1, "Select font :"},
      {dialog.ComboBoxFontNumber, "ComboBoxFontNumber", 104, 8, 145, 21, ""},
      {dialog.Label1, "Label1", 8, 46, -1, -1, "Export font to :"},
      {dialog.ComboBoxExportType, "ComboBoxExportType", 104, 42, 145, 21, ""},
      {dialog.Label2, "Label2", 8, 78, -1, -1, "Data type :"},
      {dialog.ComboBoxDataType, "ComboBoxDataType", 104, 75, 145, 21, ""},
      {dialog.Button_Export, "Button_Export", 269, 8, 81, 25, "Save as..."},
      {dialog.ButtonCopyClipboard, "ButtonCopyClipboard", 269, 42, 81, 25, "To Clipboard"},
      {dialog.Button_Cancel, "Button_Cancel", 269, 73, 81, 25, "Cancel"},
      {dialog.MemoExport, "MemoExport", 8, 104, 342, 324, ""},
      {dialog.Label4, "Label4", 8, 441, -1, -1, "Label :"},
      {dialog.EditLabel, "EditLabel", 104, 436, 145, 21, ""},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.control.Name, p.name);
    EXPECT_EQ(p.control.Left, p.left);
    EXPECT_EQ(p.control.Top, p.top);
    if (p.width >= 0) {
      EXPECT_EQ(p.control.Width, p.width);
      EXPECT_EQ(p.control.Height, p.height);
    }
    EXPECT_EQ(p.control.Caption, p.caption);
  }
  // The entries count from 1 but the index from 0: ItemIndex 0 is font "1".
  EXPECT_EQ(dialog.ComboBoxFontNumber.Items, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(dialog.ComboBoxFontNumber.ItemIndex, 0);
  // The dialog's own six first, then the formats tessarin-cli has as well.
  EXPECT_EQ(dialog.ComboBoxExportType.Items,
            (std::vector<std::string>{"Image BMP", "Assembler", "Action! ", "Atari Basic",
                                      "FastBasic", "MADS dta", "ca65", "C", "Image PNG"}));
  // The label already has a default text while its box is disabled, since no type that takes a
  // label is chosen yet.
  EXPECT_EQ(dialog.EditLabel.Text, "font");
  EXPECT_FALSE(dialog.EditLabel.Enabled);
  EXPECT_FALSE(dialog.EditLabel.Hint.empty());
  // Index -1 means no selection, and the prompt is then shown through Text. The prompt starts with
  // a capital here, while closing the dialog leaves it in lower case; both are compared exactly.
  EXPECT_EQ(dialog.ComboBoxExportType.ItemIndex, -1);
  EXPECT_EQ(dialog.ComboBoxExportType.Text, "Select an item");
  EXPECT_TRUE(dialog.ComboBoxDataType.Items.empty());
  EXPECT_EQ(dialog.ComboBoxDataType.ItemIndex, -1);
  EXPECT_EQ(dialog.ComboBoxDataType.Text, "Select an item");
  EXPECT_FALSE(dialog.ComboBoxDataType.Enabled);
  EXPECT_FALSE(dialog.Button_Export.Enabled);
  EXPECT_TRUE(dialog.MemoExport.ReadOnly);
  EXPECT_EQ(dialog.MemoExport.Text, "");
}

TEST_F(ExportDialog, EachTypeOffersItsDataTypesAndPreviewsTheText) {
  struct Case {
    int type;
    std::vector<std::string> items;
    bool enabled;
  };
  // The order counts as well as the wording: the position is the data type passed to the
  // exporters, 0 for decimal and 1 for hexadecimal.
  const std::vector<std::string> both = {"Byte in decimal", "Byte in hexadecimal"};
  const Case cases[] = {{kExportAssembler, both, true},
                        {kExportImageBmp, {"Binary"}, false},
                        {kExportAction, both, true},
                        {kExportAtariBasic, {"Byte in decimal"}, false},
                        {kExportFastBasic, {"Byte in decimal"}, false},
                        {kExportMadsDta, both, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // In the first round no type has been chosen and the list is still empty, so this also covers
    // a stale index of 1 left over from before the first choice. In each round ChooseType must
    // bring it back to 0.
    ChooseDataType(1);  // a previous choice must not survive the change of type
    ChooseType(c.type);
    EXPECT_EQ(dialog.ComboBoxDataType.Items, c.items);
    EXPECT_EQ(dialog.ComboBoxDataType.ItemIndex, 0);
    EXPECT_EQ(dialog.ComboBoxDataType.Enabled, c.enabled);
    EXPECT_TRUE(dialog.Button_Export.Enabled);
    // The picture has no text: its memo is empty even after a text type was shown.
    EXPECT_EQ(dialog.MemoExport.Text, c.type == kExportImageBmp ? "" : Preview(0, c.type, 0));
  }
}

TEST_F(ExportDialog, DataTypeAndFontChangesRefreshThePreview) {
  ChooseType(kExportAssembler);
  // Fixed text from the scene's first font: eight bytes to a line, CR LF between lines, decimal
  // without padding. The Preview comparisons would follow a change of format, but this line and
  // the "$00" one below would not.
  EXPECT_TRUE(dialog.MemoExport.Text.starts_with("\t.BYTE 0,0,0,0,0,0,0,0\r\n\t.BYTE 0,24,24,24"));
  ChooseDataType(1);
  EXPECT_TRUE(dialog.MemoExport.Text.starts_with("\t.BYTE $00,$00,"));
  EXPECT_EQ(dialog.MemoExport.Text, Preview(0, kExportAssembler, 1));
  ChooseFont(1);
  EXPECT_EQ(dialog.MemoExport.Text, Preview(1, kExportAssembler, 1));
  // Guards the checks around it: if both fonts gave the same text, a dialog that ignored the font
  // choice would pass as well.
  EXPECT_NE(Preview(0, kExportAssembler, 1), Preview(1, kExportAssembler, 1));
  ChooseFont(0);
  EXPECT_EQ(dialog.MemoExport.Text, Preview(0, kExportAssembler, 1));
}

TEST_F(ExportDialog, NoTypeChosenChangesNothing) {
  // A marker text: any refresh of the preview, even one that empties the memo, would replace it.
  dialog.MemoExport.Text = "kept";
  dialog.ComboBoxExportTypeChange();
  ChooseFont(1);
  EXPECT_EQ(dialog.MemoExport.Text, "kept");
  EXPECT_FALSE(dialog.Button_Export.Enabled);
  EXPECT_FALSE(dialog.ComboBoxDataType.Enabled);
  // The handler is called directly although the button is disabled, so it has to check for a
  // missing type itself and return before it asks for a file.
  dialog.Button_ExportClick();
  EXPECT_TRUE(platform.dialogs.empty());
}

TEST_F(ExportDialog, SaveAsAsksWithTheFontsFilterAndWritesWhatThePreviewShows) {
  TempDir dir;
  struct Case {
    int font, type, dataType;
    const char* filter;
    const char* extension;
  };
  // The number in the filter is the font index plus one: index 0 gives "Font1", index 1 gives
  // "Font2".
  const Case cases[] = {{0, kExportImageBmp, 0, "Font1 (*.bmp)|*.bmp", "bmp"},
                        {1, kExportImageBmp, 0, "Font2 (*.bmp)|*.bmp", "bmp"},
                        {0, kExportAction, 1, "Font1 (*.txt)|*.txt", "txt"},
                        {1, kExportFastBasic, 0, "Font2 (*.txt)|*.txt", "txt"}};
  // Empty at first, because a new dialog has no last file name to offer.
  std::string previousName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    ChooseFont(c.font);
    ChooseType(c.type);
    // Has to follow ChooseType, which sets the data type back to 0; the other way round, the
    // hexadecimal case would be exported in decimal.
    ChooseDataType(c.dataType);
    // The name depends on the type and not on the font, so both BMP cases use the same file. The
    // second save overwrites the first, and the byte comparison then shows that the content is the
    // second font's.
    const std::string name = dir.file("out" + std::to_string(c.type) + "." + c.extension);
    // The scripted platform takes its answers from this queue, so the name must be there before
    // the click that asks for it.
    platform.files.push_back(name);
    dialog.Button_ExportClick();
    ASSERT_FALSE(platform.dialogs.empty());
    const DialogRecord& asked = platform.dialogs.back();
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.request.filter, c.filter);
    EXPECT_EQ(asked.request.defaultExt, c.extension);
    EXPECT_EQ(asked.request.initialDir, "");
    EXPECT_EQ(asked.request.fileName, previousName);  // the last chosen name is offered again
    previousName = name;
    const std::vector<unsigned char> written = ReadBytes(name);
    if (c.type == kExportImageBmp) {
      const std::vector<std::uint8_t> expected = FontBitmapFile(scene.form->I_fn.Picture, c.font);
      EXPECT_EQ(written, (std::vector<unsigned char>(expected.begin(), expected.end())));
    } else {
      const std::string text = FontExportText(FontBytes(scene.form->document.ft(), c.font), c.type, c.dataType == 1);
      EXPECT_EQ(std::string(written.begin(), written.end()), text);
      // The preview is the same text, with the line break a list of lines always ends in.
      EXPECT_TRUE(dialog.MemoExport.Text.starts_with(text));
    }
  }
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ExportDialog, SaveAsReadsTheFontsAtTheMomentOfTheClick) {
  TempDir dir;
  ChooseType(kExportMadsDta);
  // The byte is changed after ChooseType has filled the memo, and no handler runs in between, so
  // the memo still shows the old value. 0x5A is 90 in decimal, so a file that starts with 90 was
  // built from the document at the click and not copied from the memo.
  SetFontByte(scene.form->document, 0, 0x5A);
  platform.files.push_back(dir.file("late.txt"));
  dialog.Button_ExportClick();
  EXPECT_TRUE(ReadText(dir.file("late.txt")).starts_with("\tdta 90,"));
}

TEST_F(ExportDialog, CancelledSaveWritesNothingAndKeepsTheLastName) {
  TempDir dir;
  ChooseType(kExportAssembler);
  platform.files.push_back(dir.file("first.txt"));
  dialog.Button_ExportClick();
  // An empty optional is the answer of a user who cancels. Two cancels are needed: the request is
  // recorded as it was asked, so only the third one shows which name the first cancel left behind.
  platform.files.push_back(std::nullopt);
  dialog.Button_ExportClick();
  platform.files.push_back(std::nullopt);
  dialog.Button_ExportClick();
  EXPECT_EQ(platform.dialogs.back().request.fileName, dir.file("first.txt"));
  EXPECT_EQ(dialog.lastFileName, dir.file("first.txt"));
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ExportDialog, AFailedWriteShowsTheSystemTextAndKeepsTheOldFile) {
  TempDir dir;
  // One picture and one text type, so that a failure is tried for both kinds of output.
  for (const int type : {kExportImageBmp, kExportAtariBasic}) {
    SCOPED_TRACE(type);
    platform.messages.clear();
    ChooseType(type);
    WriteText(dir.file("keep"), "old");
    platform.files.push_back(dir.file("keep"));
    // The failure is switched on just for the click and off again straight after it, so that the
    // next round can prepare its file and later writes are not affected.
    SetInjectedWriteFailure(EIO);
    dialog.Button_ExportClick();
    SetInjectedWriteFailure(0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Atari Tessarin");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Error);
    EXPECT_NE(platform.messages[0].text.find("Input/output error"), std::string::npos)
        << platform.messages[0].text;
    // The old content must survive whole: a save that truncated the target before writing would
    // leave it empty or partial here.
    EXPECT_EQ(ReadText(dir.file("keep")), "old");
  }
}

TEST_F(ExportDialog, ClipboardGetsTheMemoTextOrThePicture) {
  // Nothing chosen: nothing to copy, and the clipboard keeps what it holds.
  platform.clipboard = "before";
  dialog.ButtonCopyClipboardClick();
  EXPECT_EQ(platform.clipboard, "before");
  ChooseType(kExportAtariBasic);
  dialog.ButtonCopyClipboardClick();
  EXPECT_EQ(platform.clipboard, Preview(0, kExportAtariBasic, 0));
  EXPECT_FALSE(platform.clipboardImage);
  // Image BMP: the picture "Save as..." writes, of the font chosen, in the place of the text.
  ChooseType(kExportImageBmp);
  for (const int font : {0, 1}) {
    ChooseFont(font);
    dialog.ButtonCopyClipboardClick();
    // In the first round the clipboard still holds the Atari Basic text copied above, so an empty
    // string shows that the picture replaced it.
    EXPECT_EQ(platform.clipboard, "");
    ASSERT_TRUE(platform.clipboardImage);
    const Canvas expected = FontBitmapPicture(scene.form->I_fn.Picture, font);
    // The size is asserted before the loop so that the pixel reads below stay inside the copied
    // picture.
    ASSERT_EQ(platform.clipboardImage->width(), kExportBitmapWidth);
    ASSERT_EQ(platform.clipboardImage->height(), kExportBitmapHeight);
    for (int y = 0; y < kExportBitmapHeight; ++y)
      for (int x = 0; x < kExportBitmapWidth; ++x)
        ASSERT_EQ(platform.clipboardImage->pixel(x, y), expected.pixel(x, y)) << font << ": " << x << ", " << y;
  }
  // The scene's two fonts differ, so each picture is its own font's.
  const Canvas one = FontBitmapPicture(scene.form->I_fn.Picture, 0);
  const Canvas two = FontBitmapPicture(scene.form->I_fn.Picture, 1);
  bool differ = false;
  for (int y = 0; y < kExportBitmapHeight; ++y)
    for (int x = 0; x < kExportBitmapWidth; ++x) differ = differ || one.pixel(x, y) != two.pixel(x, y);
  EXPECT_TRUE(differ);
}

// After the dialog's own six, the formats tessarin-cli writes too: ca65 and C show their
// text and take a label, PNG is a picture as BMP is.
TEST_F(ExportDialog, Ca65AndCShowTheirTextUnderTheLabelAndPngIsAPicture) {
  // Positions in the export type list that the first test checks: "ca65" is the seventh entry, so
  // its index is 6.
  constexpr int kCa65 = 6, kC = 7, kPng = 8;
  const std::vector<std::string> both = {"Byte in decimal", "Byte in hexadecimal"};
  const auto font = [&](int n) { return FontBytes(scene.form->document.ft(), n); };
  ChooseType(kCa65);
  EXPECT_EQ(dialog.ComboBoxDataType.Items, both);
  EXPECT_TRUE(dialog.ComboBoxDataType.Enabled);
  EXPECT_TRUE(dialog.EditLabel.Enabled);
  EXPECT_EQ(dialog.MemoExport.Text, FontCa65Text(font(0), "font", false));
  dialog.EditLabel.Text = "glyphs";
  dialog.EditLabelChange();
  ChooseDataType(1);
  ChooseFont(1);
  EXPECT_EQ(dialog.MemoExport.Text, FontCa65Text(font(1), "glyphs", true));
  ChooseType(kC);
  // Changing the type resets the data type to decimal, hence false, but keeps font 1 and the label
  // "glyphs" chosen before.
  EXPECT_EQ(dialog.MemoExport.Text, FontCText(font(1), "glyphs", false));
  dialog.ButtonCopyClipboardClick();
  EXPECT_EQ(platform.clipboard, dialog.MemoExport.Text);

  TempDir dir;
  platform.files.push_back(dir.file("font.c"));
  dialog.Button_ExportClick();
  EXPECT_EQ(platform.dialogs.back().request.filter, "Font2 (*.c)|*.c");
  // The whole file is compared here, not just the start of the memo as for the .txt formats.
  EXPECT_EQ(ReadText(dir.file("font.c")), dialog.MemoExport.Text);

  ChooseType(kPng);
  EXPECT_EQ(dialog.ComboBoxDataType.Items, std::vector<std::string>{"Binary"});
  EXPECT_FALSE(dialog.ComboBoxDataType.Enabled);
  EXPECT_FALSE(dialog.EditLabel.Enabled);
  EXPECT_EQ(dialog.MemoExport.Text, "");
  platform.files.push_back(dir.file("font.png"));
  dialog.Button_ExportClick();
  EXPECT_EQ(platform.dialogs.back().request.filter, "Font2 (*.png)|*.png");
  EXPECT_EQ(platform.dialogs.back().request.defaultExt, "png");
  // Font 1 is still selected from the ca65 steps, so both the file and the clipboard must show the
  // second font.
  const std::vector<std::uint8_t> png = WritePng(FontBitmapPicture(scene.form->I_fn.Picture, 1));
  EXPECT_EQ(ReadBytes(dir.file("font.png")), (std::vector<unsigned char>(png.begin(), png.end())));
  dialog.ButtonCopyClipboardClick();
  ASSERT_TRUE(platform.clipboardImage);
  EXPECT_TRUE(SamePixels(*platform.clipboardImage, 0, 0, FontBitmapPicture(scene.form->I_fn.Picture, 1), 0,
                                  0, kExportBitmapWidth, kExportBitmapHeight));
  EXPECT_TRUE(platform.messages.empty());
}

// The label goes into the source as it is: one the tool would refuse, or that could break
// out of it, is refused as tessarin-cli refuses its --label, and nothing is written or copied.
TEST_F(ExportDialog, ALabelThatIsNoIdentifierOfTheLanguageIsRefused) {
  // The text in says is searched for within the message, so a row may give the full sentence or
  // only the part that tells its reason apart.
  struct Case {
    int type;
    const char* label;
    const char* says;
  };
  // Each row fails for a different reason: a ca65 instruction, a leading digit, characters that
  // would end the declaration, an empty label, and a well-formed C identifier that the standard
  // library already uses.
  const Case cases[] = {
      {6, "lda", "The label \"lda\" is an instruction or register name of ca65, not a label."},
      {6, "2font", "The label \"2font\" must be an identifier: a letter or _, then letters, digits and _."},
      {7, "x;system(\"rm\")", "must be an identifier"},
      {7, "", "The label \"\" must be an identifier"},
      {7, "memcpy", "is reserved in C (a name of its standard library)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The records are cleared in each round because the checks count them: one warning from "Save
    // as..." and one from the clipboard button make exactly two.
    platform.messages.clear();
    platform.dialogs.clear();
    platform.clipboard = "before";
    ChooseType(c.type);
    dialog.EditLabel.Text = c.label;
    dialog.EditLabelChange();
    dialog.Button_ExportClick();
    dialog.ButtonCopyClipboardClick();
    EXPECT_TRUE(platform.dialogs.empty()) << "no file is asked for";
    EXPECT_EQ(platform.clipboard, "before");
    ASSERT_EQ(platform.messages.size(), 2u);
    for (const auto& message : platform.messages) {
      EXPECT_EQ(message.icon, MsgIcon::Warning);
      EXPECT_NE(message.text.find(c.says), std::string::npos) << message.text;
    }
  }
  // A format without a label does not look at it.
  platform.messages.clear();
  // The label box still holds "memcpy" from the last row, so a copy without a message shows that
  // the label is not checked for this type.
  ChooseType(kExportAssembler);
  dialog.ButtonCopyClipboardClick();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(platform.clipboard, dialog.MemoExport.Text);
}

TEST_F(ExportDialog, CtrlASelectsTheWholeMemoAndNoOtherKeyIsTaken) {
  // Besides the plain letters these are the control codes of Ctrl+C, Ctrl+V and Ctrl+X, and
  // backspace. The handler must return false for them so that the memo's own handling still gets
  // the key.
  for (const char key : {'a', 'A', '\x03', '\x16', '\x18', '\b'}) {
    EXPECT_FALSE(dialog.MemoExportKeyPress(key)) << int{key};
    EXPECT_FALSE(dialog.MemoExport.SelectAllRequested);
  }
  // Ctrl+A arrives as character 1, the code of 'A' (65) less 64. It comes last because
  // SelectAllRequested is not reset here, and the loop above needs it to be false.
  EXPECT_TRUE(dialog.MemoExportKeyPress('\x01'));
  EXPECT_TRUE(dialog.MemoExport.SelectAllRequested);
}

TEST_F(ExportDialog, CloseResetsTheTypeChoicesButKeepsTheFontAndTheMemo) {
  ChooseFont(1);
  ChooseType(kExportAction);
  ChooseDataType(1);
  const std::string memo = dialog.MemoExport.Text;
  // Cancel is checked just for the request to close. The test then runs FormClose itself, as the
  // form's close event would, before it looks at the reset.
  dialog.Button_CancelClick();
  EXPECT_TRUE(dialog.CloseRequested);
  dialog.FormClose();
  EXPECT_FALSE(dialog.Button_Export.Enabled);
  EXPECT_EQ(dialog.ComboBoxExportType.ItemIndex, -1);
  EXPECT_EQ(dialog.ComboBoxDataType.ItemIndex, -1);
  EXPECT_FALSE(dialog.ComboBoxDataType.Enabled);
  EXPECT_EQ(dialog.ComboBoxExportType.Text, "select an item");
  EXPECT_EQ(dialog.ComboBoxDataType.Text, "select an item");
  EXPECT_EQ(dialog.ComboBoxFontNumber.ItemIndex, 1);
  EXPECT_EQ(dialog.MemoExport.Text, memo);
  // Choosing again after the close works as before, on the font that was kept.
  ChooseType(kExportAtariBasic);
  EXPECT_EQ(dialog.MemoExport.Text, Preview(1, kExportAtariBasic, 0));
}

TEST_F(ExportDialog, ExportFontButtonEmptiesTheMemoAndShowsTheDialogModally) {
  ChooseType(kExportAssembler);
  // Without text in the memo beforehand, finding it empty later would prove nothing.
  ASSERT_FALSE(dialog.MemoExport.Text.empty());
  // A marker that differs from the empty string, so that a dialog that was never shown cannot pass
  // for one shown with an empty memo.
  std::string memoWhenShown = "not shown";
  // Runs while the modal window is up, so it records the memo as the user would first see it, not
  // as it is after the click returns.
  platform.onModal = [&](ModalWindow) { memoWhenShown = dialog.MemoExport.Text; };
  scene.form->b_exportBMPClick();
  EXPECT_EQ(platform.modals, (std::vector<ModalWindow>{ModalWindow::ExportWindow}));
  EXPECT_EQ(memoWhenShown, "");
}

}  // namespace
}  // namespace tessarin
