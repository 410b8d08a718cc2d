// "Convert picture…" in the editor: the dialog shows the picture and the result in the
// chosen mode; OK takes the result over with the fonts as one undo step, Cancel and pictures
// that cannot be read change nothing.
#include <gtest/gtest.h>

#include <random>

#include "MapPictures.h"
#include "PictureFiles.h"
#include "ScreenPictures.h"
#include "convert/ScreenPicture.h"
#include "convertdialog/TConvertPictureForm.h"
#include "mapwindow/TMapForm.h"
#include "picture/PictureFile.h"
#include "started_editor.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

// What a conversion may change, and what must stay when it does not.
struct EditorState {
  FontMemory ft;
  ColorRegisters cpal;
  bool gfx;
  ViewCells vw;
  LineFonts chsline;
  std::string fname1, fname2;
  bool forty;
  std::size_t undoIndex;
  bool operator==(const EditorState&) const = default;
};

class ConvertPicture : public StartedEditor {
 protected:
  TConvertPictureForm dialog;
  std::mt19937 rng{21};

  void SetUp() override {
    StartedEditor::SetUp();
    f.dialogs.convertPicture = &dialog;
  }
  EditorState state() const {
    const Document& d = f.document;
    return {d.ft(), d.cpal(), d.gfx(), d.vw(), d.chsline(), d.fname1(), d.fname2(), f.CheckBox40bytes.Checked,
            f.history.position()};
  }
  // Ctrl+I, the picture chosen in the file dialog, and `act` on the dialog while it shows.
  void convert(const std::string& file, const std::function<void()>& act) {
    platform.files.push_back(file);
    platform.onModal = [act](ModalWindow window) {
      ASSERT_EQ(window, ModalWindow::ConvertPicture);
      act();
    };
    f.ExecuteAction("Convert_picture");
  }
  std::string picture(const Canvas& canvas, const char* name = "screen.png") {
    WriteBytes(dir.file(name), WritePng(canvas));
    return dir.file(name);
  }
};

TEST_F(ConvertPicture, OkTakesOverTheResultWithTheFontsAsOneUndoStep) {
  std::array<bool, kViewLines> lines{};
  for (bool& second : lines) second = rng() % 2 != 0;
  const Document screen = RandomScreen(rng, SharedFont("eba_BROADWAY.FNT"), SharedFont("mp_hoppe.fnt"), ColorMode::Graphics12, true, lines);
  const Canvas view = RenderViewPicture(screen);
  // An edit under way: it stays an undo step of its own.
  select(65);
  f.i_chMouseDown(TMouseButton::mbLeft, ssCtrl, 5, 5);
  const FontMemory edited = f.document.ft();
  const EditorState before = state();

  convert(picture(HalfSize(view)), [&] {
    EXPECT_EQ(dialog.ChosenMode(), ColorMode::Graphics0) << "the editor's mode first";
    EXPECT_EQ(dialog.LabelReport.Caption.rfind("approximate: ", 0), 0u) << dialog.LabelReport.Caption;
    dialog.ComboBoxMode.ItemIndex = 1;
    dialog.ComboBoxModeChange();
    EXPECT_TRUE(dialog.ButtonOK.Enabled);
    EXPECT_EQ(dialog.LabelReport.Caption.rfind("exact: ", 0), 0u) << dialog.LabelReport.Caption;
    EXPECT_EQ(dialog.LabelPicture.Caption, "Picture: screen.png, 320 x 208 pixels, read as 160 x 208 wide pixels");
    EXPECT_TRUE(SamePixels(dialog.ImagePicture.Picture, 0, 0, view, 0, 0, kViewWidth, kViewHeight));
    EXPECT_TRUE(SamePixels(dialog.ImageResult.Picture, 0, 0, view, 0, 0, kViewWidth, kViewHeight));
    dialog.ButtonOKClick();
  });
  EXPECT_EQ(platform.dialogs.back().request.filter, "Pictures (*.png,*.bmp)|*.png;*.bmp;*.PNG;*.BMP");
  EXPECT_TRUE(platform.messages.empty());
  const Document& converted = dialog.Conversion().result;
  EXPECT_EQ(f.document.ft(), converted.ft());
  EXPECT_EQ(f.document.cpal(), converted.cpal());
  EXPECT_TRUE(f.document.gfx());
  EXPECT_EQ(f.document.vw(), converted.vw());
  EXPECT_EQ(f.document.chsline(), converted.chsline());
  EXPECT_TRUE(f.CheckBox40bytes.Checked);
  // The window shows the picture: every picture redrawn from the new state.
  EXPECT_TRUE(SamePixels(f.i_view.Picture, 0, 0, view, 0, 0, kViewWidth, kViewHeight));
  EXPECT_TRUE(MapCellCurrent(f, 65));
  EXPECT_TRUE(GridCurrent(f));
  EXPECT_FALSE(f.Rotate_left.Enabled) << "the editor is in Graphics 12";
  // The converted fonts have no file yet: the fonts loaded before are not replaced by Save.
  EXPECT_EQ(f.document.fname1(), "");
  EXPECT_EQ(f.document.fname2(), "");
  EXPECT_EQ(f.Caption.substr(f.Caption.find(" - ")), " - (not saved)/(not saved)");
  platform.clearRecords();
  EXPECT_FALSE(f.b_save1Click());
  EXPECT_FALSE(f.b_save2Click());
  ASSERT_EQ(platform.dialogs.size(), 2u);
  EXPECT_TRUE(platform.dialogs[0].save && platform.dialogs[1].save);

  ASSERT_TRUE(f.Undo_Font.Enabled);
  f.Undo();
  EXPECT_EQ(f.document.ft(), edited) << "one undo step takes back the converted fonts";
  // The converted view, registers, mode, line fonts, columns and names go with them.
  EXPECT_EQ(f.document.vw(), before.vw);
  EXPECT_EQ(f.document.cpal(), before.cpal);
  EXPECT_EQ(f.document.gfx(), before.gfx);
  EXPECT_EQ(f.document.chsline(), before.chsline);
  EXPECT_EQ(f.CheckBox40bytes.Checked, before.forty);
  EXPECT_EQ(f.document.fname1(), before.fname1);
  EXPECT_TRUE(SamePixels(f.i_view.Picture, 0, 0, RenderViewPicture(f.document), 0, 0, kViewWidth, kViewHeight))
      << "the earlier fonts shown with the earlier view";
  f.Undo();
  EXPECT_NE(f.document.ft(), edited) << "the edit before the conversion is a step of its own";
  f.Redo();
  f.Redo();
  EXPECT_EQ(f.document.ft(), converted.ft());
}

TEST_F(ConvertPicture, CancelChangesNothing) {
  const Document screen = RandomScreen(rng, SharedFont("eba_GOTHIC.FNT"), SharedFont("eba_GOTHIC.FNT"), ColorMode::Graphics0, true);
  const EditorState before = state();
  const Canvas shownBefore = f.i_view.Picture;
  convert(picture(RenderViewPicture(screen)), [&] {
    EXPECT_EQ(dialog.ChosenMode(), ColorMode::Graphics0);
    dialog.ButtonCancelClick();
  });
  EXPECT_FALSE(dialog.Accepted);
  EXPECT_TRUE(state() == before);
  EXPECT_TRUE(SamePixels(f.i_view.Picture, 0, 0, shownBefore, 0, 0, kViewWidth, kViewHeight));
  EXPECT_TRUE(platform.messages.empty());
}

// The mode switch converts again: the same picture read in the other mode, or refused by
// it, in which case OK does nothing.
TEST_F(ConvertPicture, TheModeSwitchConvertsAgain) {
  const Document screen = RandomScreen(rng, SharedFont("eba_THIN.FNT"), SharedFont("eba_THIN.FNT"), ColorMode::Graphics0, false);
  const Canvas small = HalfSize(RenderViewPicture(screen));
  const Canvas narrow = Cut(small, 160, 208);
  convert(picture(narrow), [&] {
    EXPECT_EQ(dialog.ChosenMode(), ColorMode::Graphics0);
    EXPECT_EQ(dialog.LabelResult.Caption, "Result in Graphics 0");
    dialog.ComboBoxMode.ItemIndex = 1;
    dialog.ComboBoxModeChange();
    EXPECT_EQ(dialog.LabelResult.Caption, "Result in Graphics 12");
    EXPECT_TRUE(dialog.Conversion().ok);
    EXPECT_EQ(dialog.Conversion().screen.width, 160) << "one picture pixel a wide pixel";
    EXPECT_TRUE(dialog.Conversion().result.gfx());
    // Each wide pixel four pixels wide, as the view shows it.
    EXPECT_EQ(dialog.ImagePicture.Picture.pixel(636, 0), 0xFF000000u | dialog.Conversion().screen.at(159, 0));
    dialog.ButtonOKClick();
  });
  EXPECT_TRUE(f.document.gfx());
  EXPECT_TRUE(f.CheckBox40bytes.Checked) << "160 wide pixels are 40 cells";

  // Too wide for Graphics 12 and not doubled, so only Graphics 0 reads it.
  convert(picture(small), [&] {
    EXPECT_EQ(dialog.ChosenMode(), ColorMode::Graphics0) << "the editor's mode cannot read it; the other one can";
    dialog.ComboBoxMode.ItemIndex = 1;
    dialog.ComboBoxModeChange();
    EXPECT_FALSE(dialog.Conversion().ok);
    EXPECT_FALSE(dialog.ButtonOK.Enabled);
    EXPECT_EQ(dialog.LabelReport.Caption.rfind("Cannot convert: the picture is 320 x 208 pixels, which Graphics 12 takes "
                                               "only with each wide pixel two pixels wide, and pixels (", 0), 0u)
        << dialog.LabelReport.Caption;
    EXPECT_TRUE(RectIs(dialog.ImageResult.Picture, 0, 0, kViewWidth, kViewHeight,
                       ToScreenColor(TConvertPictureForm::kFaceColor)));
    dialog.ButtonOKClick();
    EXPECT_FALSE(dialog.Accepted);
    dialog.ButtonCancelClick();
  });
  EXPECT_TRUE(f.document.gfx()) << "nothing taken over";
}

TEST_F(ConvertPicture, PicturesThatCannotBeReadAreReportedAndChangeNothing) {
  const std::vector<std::uint8_t> png = WritePng(Canvas(64, 16));
  const Bytes bmp = EncodeBmp({320, 208, 24, 0, {}, {}, Bytes(320 * 208 * 3, 0x40)});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"not a picture", {'n', 'o', 't'}, "not a PNG or BMP picture"},
      {"cut short", {png.begin(), png.end() - 20}, "cut short"},
      {"too large", WritePng(Canvas(8, kMaxMapPictureHeight + 8)), "too large"},
      {"a BMP with 20 of its 208 rows", {bmp.begin(), bmp.begin() + 54 + 20 * 320 * 3}, "cut short"},
      {"damaged pixel data", WithDamagedPixels(WritePng(Noise(rng, 64, 16))), "the picture cannot be read ("},
  };
  const EditorState before = state();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.clearRecords();
    WriteBytes(dir.file("bad.png"), c.bytes);
    convert(dir.file("bad.png"), [] { ADD_FAILURE() << "no dialog for a picture that cannot be read"; });
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Error);
    EXPECT_NE(platform.messages[0].text.find(c.error), std::string::npos) << platform.messages[0].text;
    EXPECT_TRUE(state() == before);
  }
  // A picture no mode can read opens the dialog with the reason and no OK.
  std::mt19937 noise(1);
  convert(picture(Noise(noise, 700, 300)), [&] {
    EXPECT_FALSE(dialog.ButtonOK.Enabled);
    EXPECT_NE(dialog.LabelReport.Caption.find("700 x 300 pixels"), std::string::npos);
    dialog.ButtonCancelClick();
  });
  EXPECT_TRUE(state() == before);
}

// A picture larger than a screen converts to a map: the dialog says so and shows the map's
// top-left screen; OK takes the fonts, the registers, the mode and the map as one undo step,
// the map opening in the map window, and leaves the view as it was; Cancel, and a dropped
// picture's Cancel, change nothing.
TEST_F(ConvertPicture, APictureLargerThanAScreenConvertsToAMap) {
  TMapForm mapWindow(f);
  mapWindow.fileName = dir.file("old.atrmap");  // a map loaded before
  const Map mapBefore = f.document.map();
  std::mt19937 draw(31);
  const Document drawing = DrawingDocument(draw, ColorMode::Graphics0);
  const Canvas level = PictureOf(drawing, DrawnMap(draw, 96, 40, 125, [](int y) { return y % 5 == 2; }));
  const Canvas shown = Enlarged(Cut(level, kViewWidth / 2, kViewHeight / 2), 2, 2);
  const EditorState before = state();
  convert(picture(level, "level.png"), [&] {
    EXPECT_TRUE(dialog.ConvertsToMap());
    EXPECT_TRUE(dialog.ButtonOK.Enabled);
    EXPECT_EQ(dialog.LabelPicture.Caption, "Picture: level.png, 768 x 320 pixels");
    EXPECT_EQ(dialog.LabelResult.Caption, "Result in Graphics 0: a 96 x 40 map for the map window, its top-left screen shown");
    EXPECT_EQ(dialog.LabelReport.Caption.rfind("exact: the map shows the picture pixel for pixel (Graphics 0, a map of "
                                               "96 x 40 cells, 2 fonts by rows", 0), 0u)
        << dialog.LabelReport.Caption;
    EXPECT_TRUE(SamePixels(dialog.ImagePicture.Picture, 0, 0, shown, 0, 0, kViewWidth, kViewHeight));
    EXPECT_TRUE(SamePixels(dialog.ImageResult.Picture, 0, 0, shown, 0, 0, kViewWidth, kViewHeight));
    // Graphics 12 reads a map's picture only with its pixels in pairs.
    dialog.ComboBoxMode.ItemIndex = 1;
    dialog.ComboBoxModeChange();
    EXPECT_FALSE(dialog.ButtonOK.Enabled);
    EXPECT_EQ(dialog.LabelReport.Caption.rfind("Cannot convert: the picture is 768 x 320 pixels, which a Graphics 12 "
                                               "map takes only with each wide pixel two pixels wide, and pixels (", 0), 0u)
        << dialog.LabelReport.Caption;
    dialog.ComboBoxMode.ItemIndex = 0;
    dialog.ComboBoxModeChange();
    dialog.ButtonOKClick();
  });
  ASSERT_TRUE(dialog.Accepted);
  const Document& converted = dialog.Conversion().result;
  EXPECT_EQ(f.document.ft(), converted.ft());
  EXPECT_EQ(f.document.cpal(), converted.cpal());
  EXPECT_FALSE(f.document.gfx());
  EXPECT_EQ(f.document.vw(), before.vw) << "the view is not the map";
  EXPECT_EQ(f.document.chsline(), before.chsline);
  EXPECT_EQ(f.CheckBox40bytes.Checked, before.forty);
  EXPECT_EQ(f.document.fname1(), "");
  EXPECT_TRUE(SamePixels(f.i_view.Picture, 0, 0, RenderViewPicture(f.document), 0, 0, kViewWidth, kViewHeight));
  ASSERT_TRUE(dialog.Conversion().map);
  EXPECT_TRUE(f.document.map() == *dialog.Conversion().map);
  EXPECT_EQ(std::pair(f.document.map().width(), f.document.map().height()), std::pair(96, 40));
  EXPECT_EQ(platform.windowsShown, std::vector<ModelessWindow>{ModelessWindow::Map});
  EXPECT_EQ(mapWindow.fileName, "") << "Save Map asks where the converted map goes";
  EXPECT_EQ(std::pair(mapWindow.scrollX(), mapWindow.scrollY()), std::pair(0, 0));
  EXPECT_EQ(f.history.position(), before.undoIndex + 1) << "one undo step";
  f.Undo();
  EXPECT_TRUE(state() == before);
  EXPECT_TRUE(f.document.map() == mapBefore) << "the map goes back with the fonts";
  f.Redo();
  EXPECT_TRUE(f.document.map() == *dialog.Conversion().map);
  EXPECT_EQ(f.document.ft(), converted.ft());
  f.Undo();

  // Cancel, here on a dropped picture, changes nothing.
  platform.clearRecords();
  platform.onModal = [this](ModalWindow) {
    EXPECT_TRUE(dialog.ConvertsToMap());
    dialog.ButtonCancelClick();
  };
  f.FormDropFiles({dir.file("level.png")}, 700, 100);
  EXPECT_EQ(platform.modals, std::vector<ModalWindow>{ModalWindow::ConvertPicture});
  EXPECT_TRUE(state() == before);
  EXPECT_TRUE(f.document.map() == mapBefore);
}

// A picture dropped on the window takes the way Ctrl+I takes after its file dialog.
TEST_F(ConvertPicture, ADroppedPictureOpensTheSameDialog) {
  const Document screen = RandomScreen(rng, SharedFont("eba_BROADWAY.FNT"), SharedFont("mp_hoppe.fnt"), ColorMode::Graphics0, false, {});
  const Canvas view = RenderViewPicture(screen);
  const std::string file = picture(HalfSize(view), "shot.PNG");
  platform.onModal = [this](ModalWindow window) {
    ASSERT_EQ(window, ModalWindow::ConvertPicture);
    EXPECT_EQ(dialog.LabelPicture.Caption.rfind("Picture: shot.PNG, ", 0), 0u) << dialog.LabelPicture.Caption;
    dialog.ButtonOKClick();
  };
  f.FormDropFiles({file}, 700, 100);
  EXPECT_TRUE(platform.dialogs.empty()) << "no file dialog for a dropped file";
  EXPECT_EQ(platform.modals, std::vector<ModalWindow>{ModalWindow::ConvertPicture});
  EXPECT_TRUE(SamePixels(f.i_view.Picture, 0, 0, view, 0, 0, kViewWidth, kViewHeight)) << "the view shows the picture";

  // A picture that cannot be read is reported, and the dialog does not open.
  platform.clearRecords();
  const EditorState before = state();
  f.FormDropFiles({dir.file("missing.bmp")}, 700, 100);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.find("missing.bmp"), std::string::npos) << platform.messages[0].text;
  EXPECT_TRUE(platform.modals.empty());
  EXPECT_EQ(state(), before);
}

}  // namespace
}  // namespace tessarin
