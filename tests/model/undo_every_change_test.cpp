// Undo and redo of every change a user makes: each action one step, put back exactly and
// shown as a fresh drawing would show it.
#include <random>

#include "AllocationCounter.h"
#include "PictureFiles.h"
#include "ScreenPictures.h"
#include "convertdialog/TConvertPictureForm.h"
#include "display/TAtariColorSelectorForm.h"
#include "formats/ClipboardBlock.h"
#include "formats/ViewFile.h"
#include "picture/PictureFile.h"
#include "render/Renderer.h"
#include "started_editor.h"

namespace tessarin::testing {
namespace {

using B = TMouseButton;

// Everything an undo step may change, with the controls that show it.
struct Shown {
  // Both fonts lie in one block, font 1 in its first 1024 bytes.
  FontMemory ft;
  std::string fname1, fname2, caption;
  ColorRegisters cpal;
  ColorMode mode;
  ViewCells vw;
  LineFonts chsline;
  int columns;
  bool forty;
  int clientWidth;
  // Whether Rotate_left and b_colorSwitch are enabled: an undo that put back the mode but not its
  // buttons would fail the comparison.
  bool rotate, recolour;
  bool operator==(const Shown&) const = default;
};

// Takes a snapshot by value, so it stays as it was while the form goes on changing. The
// initialiser goes by position and must keep the order of the fields in Shown.
Shown ShownBy(const TMainForm& f) {
  const Document& d = f.document;
  return {d.ft(),       d.fname1(),   d.fname2(),        f.Caption,      d.cpal(),      d.mode(),
          d.vw(),       d.chsline(),  d.viewColumns(),   f.CheckBox40bytes.Checked, f.ClientWidth,
          f.Rotate_left.Enabled, f.b_colorSwitch.Enabled};
}

// The pictures as the repaint left them are those a drawing of everything makes.
::testing::AssertionResult PicturesCurrent(TMainForm& f) {
  const TImage* images[] = {&f.I_fn, &f.i_view, &f.i_chset, &f.i_col, &f.i_ch, &f.Ic1, &f.Ic2, &f.i_actcol};
  // The copies must be taken before RepaintAll, which draws over the same images. Afterwards the
  // form holds the fresh drawing, so a stale picture is reported by one call and no longer there
  // for the next.
  std::vector<Canvas> shown;
  for (const TImage* image : images) shown.push_back(image->Picture);
  f.RepaintAll();
  f.RepaintChanges();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Canvas& now = images[i]->Picture;
    if (!SamePixels(shown[i], 0, 0, now, 0, 0, now.width(), now.height()))
      return ::testing::AssertionFailure() << images[i]->Name << " is not what a fresh drawing shows";
  }
  return ::testing::AssertionSuccess();
}

// Starts each test with an empty history and a document unlike the default one. The
// using-declarations make the inherited members public, because the functions in the action tables
// are no members of the class and reach them through a reference.
class UndoEveryChange : public StartedEditor {
 public:
  using StartedEditor::dir;
  using StartedEditor::f;
  using StartedEditor::platform;
  using StartedEditor::select;
  TConvertPictureForm converter;
  TAtariColorSelectorForm picker;
  // The fixed seed makes a failing run repeatable. SetUp, viewFile and the random walk all draw
  // from this one generator, so an added draw changes the numbers of everything after it.
  std::mt19937 rng{23};

  void SetUp() override {
    StartedEditor::SetUp();
    // The form opens these two objects as its dialogs, so an action can set a colour or press OK
    // on the very object the form then reads.
    f.dialogs.convertPicture = &converter;
    f.dialogs.colorSelector = &picker;
    picker.FormCreate();
    // A state every action changes something of: registers off their defaults, a view
    // of many codes, lines in both fonts, fonts with names of the user's.
    randomRegisters(rng);
    std::uniform_int_distribution<int> code(0, 255), font(1, 2);
    f.document.setCells(Drawn<ViewCells>([&] { return code(rng); }));
    f.document.setLineFonts(Drawn<LineFonts>([&] { return font(rng); }));
    f.document.setFontName(0, dir.file("mine1.fnt"));
    f.document.setFontName(1, dir.file("mine2.fnt"));
    // The names were set on the document directly, past the form's own commands. The caption is
    // part of Shown, so it has to be brought in line before a test takes its first snapshot.
    f.UpdateFormCaption();
    // Starts the history over, so that none of the changes above counts as a step or slips into
    // the first step of a test.
    f.Add2UndoInitial();
    f.RepaintChanges();
  }
  // Sends a press on the first cell, a move for each further one, then the release. Cells are 16
  // pixels wide and high and the 4 lands inside them: cell (3, 2) is aimed at as (52, 36). The
  // list must hold at least one cell, as the first is read unchecked; a single cell gives a press
  // and release without moves.
  void stroke(std::initializer_list<std::pair<int, int>> cells) {
    auto at = cells.begin();
    f.i_viewMouseDown(B::mbLeft, ssLeft, 16 * at->first + 4, 16 * at->second + 4);
    for (++at; at != cells.end(); ++at) f.i_viewMouseMove(ssLeft, 16 * at->first + 4, 16 * at->second + 4);
    f.i_viewMouseUp(B::mbLeft, 0, 0, 0);
  }
  // In MegaCopy mode: the clipboard's block pasted with its top left at a cell of the
  // font map or the view, as the user aims and clicks.
  void paste(bool intoView, int x, int y) {
    // Pasting is armed first, then the pointer moves over the target with no button held, and only
    // then comes the press at the same point. The caller switches MegaCopy mode on before and off
    // after.
    f.b_pstClick();
    if (intoView) {
      f.i_viewMouseMove(0, 16 * x + 4, 16 * y + 4);
      f.i_viewMouseDown(B::mbLeft, ssLeft, 16 * x + 4, 16 * y + 4);
    } else {
      f.I_fnMouseMove(0, 16 * x + 4, 16 * y + 4);
      f.I_fnMouseDown(B::mbLeft, ssLeft, 16 * x + 4, 16 * y + 4);
    }
  }
  // A block of the font map copied, and pasted in MegaCopy mode at a cell of either picture.
  void pasteCopied(bool intoView, int x, int y) {
    // The block's text goes straight onto the clipboard, so no selecting or copying in the form is
    // needed. MegaCopy mode is left again at the end, because in the random walk any other action
    // may follow.
    platform.clipboard = MapBlockText(f.document, 4, 0, 6, 1);
    f.SpeedButtonMegaCopyClick(true);
    paste(intoView, x, y);
    f.SpeedButtonMegaCopyClick(false);
  }
  // Writes a view file from a document of its own and returns its path, leaving the edited
  // document alone. Fonts, cells and line fonts are drawn anew on each call, so loading the file a
  // second time in the random walk still brings a change. Each call overwrites the same file.
  std::string viewFile() {
    Document d;
    std::uniform_int_distribution<int> byte(0, 255);
    d.setFonts(Drawn<FontMemory>([&] { return byte(rng); }));
    d.setCells(Drawn<ViewCells>([&] { return byte(rng); }));
    // Line fonts are 1 or 2: a drawn 6 gives 1, a drawn 7 gives 2.
    d.setLineFonts(Drawn<LineFonts>([&] { return 1 + byte(rng) % 2; }));
    d.setRegisters({0x0A, 0x70, 0x24, 0x36, 0x48, 0x5A});
    d.setMode(ColorMode::Graphics12);
    d.setViewColumns(40);
    WriteText(dir.file("other.atrview"), WriteViewFile(d, "other1.fnt", "other2.fnt"));
    return dir.file("other.atrview");
  }
};

// The action is a plain function pointer, so its lambda captures nothing and gets the fixture as
// its argument. That lets one table serve both the test per action and the random walk.
struct ActionCase {
  const char* name;
  void (*act)(UndoEveryChange&);
};

// Each action has to work from any state the others leave, since the random walk runs them in any
// order. Files, answers and inputs are queued before the click that asks for them. The names
// become test names, so they hold letters and digits only.
const ActionCase kActions[] = {
    {"ViewStroke", [](UndoEveryChange& t) { t.stroke({{1, 1}, {2, 1}, {3, 2}, {3, 3}}); }},
    {"PasteIntoView", [](UndoEveryChange& t) { t.pasteCopied(true, 30, 20); }},
    {"PasteIntoFontMap", [](UndoEveryChange& t) { t.pasteCopied(false, 10, 9); }},
    {"EnterTextIntoView",
     [](UndoEveryChange& t) {
       t.f.SpeedButtonMegaCopyClick(true);
       t.platform.inputs.push_back("Tessarin");
       t.f.b_enterTextMouseDown(B::mbLeft, 0, 0, 0);
       t.paste(true, 2, 24);
       t.f.SpeedButtonMegaCopyClick(false);
     }},
    {"ClearView",
     [](UndoEveryChange& t) {
       t.platform.answers.push_back(MsgResult::Yes);
       t.f.b_clrviewClick();
     }},
    {"LineFont", [](UndoEveryChange& t) { t.f.i_chsetMouseDown(B::mbLeft, 0, 5, 16 * 7 + 4); }},
    {"ColourPicked",
     [](UndoEveryChange& t) {
       // The handler runs while the dialog is open and stands in for the user's choice. It is set
       // on every run, since another action may have left its own there.
       t.platform.onModal = [&t](ModalWindow) { t.picker.selectedColorIndex = 0x96; };
       t.f.i_colMouseDown(B::mbLeft, 0, 50, 20);  // PF1
     }},
    {"BakPickedLumTakingItsHue",
     [](UndoEveryChange& t) {
       // One pick can change two registers here. The first register shows the high digit of the
       // second: 0x0E beside 0x36 becomes 0x3E. Undo must put both back in the same step.
       t.platform.onModal = [&t](ModalWindow) { t.picker.selectedColorIndex = 0xC4; };
       t.f.i_colMouseDown(B::mbLeft, 0, 50, 2);
     }},
    {"DefaultColoursRestored",
     [](UndoEveryChange& t) {
       t.platform.answers.push_back(MsgResult::Yes);
       t.f.i_colMouseDown(B::mbLeft, ssShift, 2, 2);
     }},
    {"ChangeGfx", [](UndoEveryChange& t) { t.f.b_gfxClick(); }},
    {"FortyBytes", [](UndoEveryChange& t) { t.f.SetCheckBox40bytes(true); }},
    {"ViewFileWithFonts",
     [](UndoEveryChange& t) {
       t.platform.files.push_back(t.viewFile());
       t.platform.answers.push_back(MsgResult::Yes);
       t.f.b_lviewClick();
     }},
    {"ViewFileWithoutFonts",
     [](UndoEveryChange& t) {
       // The case before this one queues a Yes to take the file's fonts; this one queues no
       // answer.
       t.platform.files.push_back(t.viewFile());
       t.f.b_lviewClick();
     }},
    {"OlderViewFile",
     [](UndoEveryChange& t) {
       t.platform.files.push_back(SharedData("views/mp_title-vic20.vf2"));
       t.f.b_lviewClick();
     }},
    {"FontLoaded",
     [](UndoEveryChange& t) {
       t.platform.files.push_back(SharedData("fonts/eba_BROADWAY.FNT"));
       t.f.b_load1Click();
     }},
    {"PictureConverted",
     [](UndoEveryChange& t) {
       // A random screen is rendered and saved as a PNG, so the converter gets a picture that
       // characters of known fonts can make up.
       const Document screen = RandomScreen(t.rng, SharedFont("eba_GOTHIC.FNT"), SharedFont("mp_hoppe.fnt"),
                                            ColorMode::Graphics0, true);
       WriteBytes(t.dir.file("screen.png"), WritePng(RenderViewPicture(screen)));
       t.platform.files.push_back(t.dir.file("screen.png"));
       t.platform.onModal = [&t](ModalWindow) { t.converter.ButtonOKClick(); };
       t.f.ExecuteAction("Convert_picture");
     }},
    {"CharacterEditedAndLeft",
     [](UndoEveryChange& t) {
       t.select(65);
       t.f.i_chMouseDown(B::mbLeft, 0, 45, 65);
       t.f.i_chMouseUp(B::mbLeft, 0, 45, 65);
       // Selecting another character is what records the edit. Without it the change would stay
       // pending and the history would still be empty.
       t.select(66);
     }},
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class UndoEachAction : public UndoEveryChange, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(UndoEachAction, IsOneStepThatUndoAndRedoPutBackExactly) {
  const Shown before = ShownBy(f);
  GetParam().act(*this);
  const Shown after = ShownBy(f);
  // An action that changed nothing would pass every check below without testing anything.
  ASSERT_FALSE(after == before);
  EXPECT_EQ(f.history.size(), 1u) << "one step";
  // Undo first records what is pending as a step of its own, so a leftover here would be undone in
  // place of the action.
  EXPECT_FALSE(f.document.journalChanged()) << "nothing left pending";
  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  EXPECT_TRUE(ShownBy(f) == before);
  EXPECT_TRUE(PicturesCurrent(f));
  EXPECT_FALSE(f.Undo_Font.Enabled);
  ASSERT_TRUE(f.ExecuteAction("Redo_Font"));
  EXPECT_TRUE(ShownBy(f) == after);
  EXPECT_TRUE(PicturesCurrent(f));
  EXPECT_FALSE(f.Redo_Font.Enabled);
}

INSTANTIATE_TEST_SUITE_P(Actions, UndoEachAction, ::testing::ValuesIn(kActions),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(UndoEveryChange, ManyActionsUndoneGoBackThroughEveryStateAndRedoneComeBack) {
  // states[k] is what shows after k steps, with the start at states[0]. It grows only when the
  // history does, so the two stay in line for the walk back.
  std::vector<Shown> states{ShownBy(f)};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kActions) - 1);
  // 150 actions give at most 150 steps, fewer than the 248 font steps the history keeps, so the
  // count alone pushes none out.
  for (int i = 0; i < 150; ++i) {
    const ActionCase& action = kActions[pick(rng)];
    SCOPED_TRACE(action.name);
    const std::size_t steps = f.history.size();
    action.act(*this);
    ASSERT_FALSE(f.document.journalChanged());
    ASSERT_LE(f.history.size(), steps + 1);
    // An action may find nothing to change, such as loading the font file that is already loaded.
    // It then adds no step, and nothing that shows may differ either.
    if (f.history.size() > steps)
      states.push_back(ShownBy(f));
    else
      ASSERT_TRUE(ShownBy(f) == states.back()) << "a change that is no step";
  }
  ASSERT_GT(states.size(), 100u);
  // With 121 states the first round has k = 120, compares with states[119] and is reported as undo
  // 1; the last compares with the start.
  for (std::size_t k = states.size() - 1; k > 0; --k) {
    ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
    ASSERT_TRUE(ShownBy(f) == states[k - 1]) << "undo " << states.size() - k;
  }
  EXPECT_FALSE(f.Undo_Font.Enabled);
  // The pictures are compared once for each direction. Every undo before it repainted only its own
  // changes, so an area one of them missed shows up here unless a later one drew over it.
  EXPECT_TRUE(PicturesCurrent(f));
  for (std::size_t k = 1; k < states.size(); ++k) {
    ASSERT_TRUE(f.ExecuteAction("Redo_Font"));
    ASSERT_TRUE(ShownBy(f) == states[k]) << "redo " << k;
  }
  EXPECT_TRUE(PicturesCurrent(f));
}

TEST_F(UndoEveryChange, AStrokeIsOneStepFromPressToRelease) {
  const ViewCells start = f.document.vw();
  select(0x21);
  stroke({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 2}});
  EXPECT_EQ(f.history.size(), 1u);
  const ViewCells first = f.document.vw();
  // Selecting a character to draw with records nothing, as no glyph was edited; the count of 2
  // below depends on that.
  select(0x22);
  stroke({{0, 5}, {1, 5}});
  EXPECT_EQ(f.history.size(), 2u);
  // The keyboard's stroke: Space held while the arrows move.
  f.ImageKeyDown(f.i_view, TCursorKey::Space, 0);
  for (int i = 0; i < 4; ++i) f.ImageKeyDown(f.i_view, TCursorKey::Down, 0);
  EXPECT_EQ(f.history.size(), 2u) << "no step while Space is held";
  f.ImageKeyUp(f.i_view, TCursorKey::Space, 0);
  EXPECT_EQ(f.history.size(), 3u);
  // The first undo takes back the keyboard's stroke, the second the stroke in row 5, which leaves
  // the view as the first stroke made it.
  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  EXPECT_EQ(f.document.vw(), first);
  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  EXPECT_EQ(f.document.vw(), start);
  EXPECT_FALSE(f.Undo_Font.Enabled);
}

TEST_F(UndoEveryChange, AnUndoInTheMiddleOfAStrokeTakesBackWhatItPaintedSoFar) {
  const ViewCells start = f.document.vw();
  select(0x21);
  f.i_viewMouseDown(B::mbLeft, ssLeft, 4, 4);
  // x = 20 lies in column 1, as 20 / 16 = 1, so two cells are painted when the undo comes and the
  // button is still down.
  f.i_viewMouseMove(ssLeft, 20, 4);
  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  EXPECT_EQ(f.document.vw(), start);
  EXPECT_TRUE(f.Redo_Font.Enabled);
  // The release after the undo must record no step: a new step would drop the undone one, and the
  // redo below would have nothing to bring back.
  f.i_viewMouseUp(B::mbLeft, 0, 0, 0);
  ASSERT_TRUE(f.ExecuteAction("Redo_Font"));
  EXPECT_EQ(f.document.cell(1, 0), 0x21);
}

TEST_F(UndoEveryChange, AnEditUnderWayStaysAStepOfItsOwnBeforeALoadReplacesTheFonts) {
  struct Case {
    const char* what;
    void (*load)(UndoEveryChange&);
  };
  const Case cases[] = {
      {"Load 1",
       [](UndoEveryChange& t) {
         t.platform.files.push_back(SharedData("fonts/eba_BROADWAY.FNT"));
         t.f.b_load1Click();
       }},
      {"a view file with its fonts, in the same mode",
       [](UndoEveryChange& t) {
         t.platform.files.push_back(t.viewFile());
         t.platform.answers.push_back(MsgResult::Yes);
         t.f.b_lviewClick();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.Add2UndoInitial();
    // Switching the mode selects the character again, which records its edit. The mode is
    // therefore matched to the view file's beforehand, so that the load itself has to keep the
    // edit apart.
    if (!f.document.gfx()) f.b_gfxClick();
    select(65);
    f.i_chMouseDown(B::mbLeft, ssCtrl, 45, 45);
    ASSERT_TRUE(f.CharacterEdited());
    const FontMemory edited = f.document.ft();
    c.load(*this);
    ASSERT_NE(f.document.ft(), edited);
    // One undo must stop at the edited fonts. Were the edit recorded together with the load, it
    // would go back to the fonts before both.
    ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
    EXPECT_EQ(f.document.ft(), edited) << "the edit is there to come back to";
  }
}

TEST_F(UndoEveryChange, SaveOneAfterUndoingALoadWritesWhereTheCaptionSays) {
  const std::vector<unsigned char> a = SharedFont("eba_GOTHIC.FNT"), b = SharedFont("mp_hoppe.fnt");
  WriteBytes(dir.file("a.fnt"), a);
  WriteBytes(dir.file("b.fnt"), b);
  // The two loads take these in order, so b.fnt replaces a.fnt as font 1.
  platform.files = {dir.file("a.fnt"), dir.file("b.fnt")};
  f.b_load1Click();
  f.b_load1Click();
  ASSERT_EQ(f.document.fname1(), dir.file("b.fnt"));
  // Only the part from the first " - " on is compared. A caption without it would make substr
  // throw, which fails the test.
  const auto caption = [this] { return f.Caption.substr(f.Caption.find(" - ")); };
  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  EXPECT_EQ(f.document.fname1(), dir.file("a.fnt"));
  EXPECT_EQ(caption(), " - a.fnt/mine2.fnt");
  ASSERT_TRUE(f.ExecuteAction("Redo_Font"));
  EXPECT_EQ(caption(), " - b.fnt/mine2.fnt");
  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  // An edit of font 1, saved: it goes to a.fnt, and b.fnt keeps its own font.
  select(1);
  f.i_chMouseDown(B::mbLeft, ssCtrl, 5, 5);
  // Emptied so that the check after the save sees only dialogs the save itself opened; font 1 has
  // a name and needs none.
  platform.dialogs.clear();
  ASSERT_TRUE(f.b_save1Click());
  EXPECT_TRUE(platform.dialogs.empty());
  EXPECT_EQ(ReadBytes(dir.file("a.fnt")),
            std::vector<unsigned char>(f.document.ft().begin(), f.document.ft().begin() + 1024));
  // Together with the comparison above, this shows that the edit reached the file and not just the
  // old font again.
  EXPECT_NE(ReadBytes(dir.file("a.fnt")), a);
  EXPECT_EQ(ReadBytes(dir.file("b.fnt")), b);
}

TEST_F(UndoEveryChange, ARenameIsNoStep) {
  platform.files.push_back(dir.file("renamed.fnt"));
  f.b_save1asClick();
  ASSERT_EQ(f.document.fname1(), dir.file("renamed.fnt"));
  EXPECT_EQ(f.history.size(), 0u);
  stroke({{0, 0}});
  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  // A name is recorded only in a step that also changes glyphs. The stroke changes cells alone, so
  // its undo leaves the new name in place.
  EXPECT_EQ(f.document.fname1(), dir.file("renamed.fnt")) << "undoing a stroke keeps the name";
}

TEST_F(UndoEveryChange, AStepCostsWhatItChangedNotACopyOfTheDocument) {
  struct Case {
    const char* what;
    void (*act)(UndoEveryChange&, int);
  };
  const Case cases[] = {
      // Leaving the character records its one-pixel edit.
      {"a pixel", [](UndoEveryChange& t, int i) {
         t.select(65 + i % 2);
         t.f.i_chMouseDown(B::mbLeft, ssCtrl, 5, 5);
       }},
      {"a cell", [](UndoEveryChange& t, int i) { t.stroke({{i % 40, i / 40}}); }},
  };
  constexpr int kSteps = 200;  // fewer than the font steps kept
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.Add2UndoInitial();
    select(0x41);
    // One action runs before the measuring, so that what is allocated only the first time is not
    // charged to the steps.
    c.act(*this, 0);
    const std::size_t steps = f.history.size();
    const AllocationScope scope;
    const std::size_t live = LiveBytes();
    // Pixel edits alternate between characters 65 and 66, and each call records the edit of the
    // call before it. Strokes visit a new cell each time: i = 45 paints column 5 of row 1.
    for (int i = 1; i <= kSteps; ++i) c.act(*this, i);
    const std::size_t recorded = f.history.size() - steps;
    // One action may go unrecorded, for example where a cell already held the character drawn. The
    // check also keeps the division below from dividing by zero.
    ASSERT_GE(recorded, static_cast<std::size_t>(kSteps - 1));
    // The view alone has 1040 cells, so a step that held a copy of it could not stay under 100
    // bytes.
    EXPECT_LT((LiveBytes() - live) / recorded, 100u) << "bytes held per step";
    EXPECT_LT(f.history.bytes() / f.history.size(), 100u);
  }
}

}  // namespace
}  // namespace tessarin::testing
