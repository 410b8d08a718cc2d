// The main window's widgets: one per model control, where the design puts it.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <climits>

#include "MainWindowFixture.h"
#include "ui/AccessibleNames.h"
#include "ui/FrameWidget.h"
#include "ui/ImageWidget.h"

namespace tessarin::testing {
namespace {

// Checks the main window's widgets from two sides: against the model's list of controls, and
// against a fixed table of positions, sizes, texts, hints and states as they stand after a start.
// Further tests measure whether the captions fit and whether the window's width follows a check
// box. The tests work on the fixture's window and model, and one that changes the model directly
// calls sync() before it reads the widgets. The two helpers turn a control's kind into a Qt class
// name and a widget into the text it shows.
const char* ExpectedClass(ControlKind kind) {
  switch (kind) {
    case ControlKind::Panel: return "QFrame";
    case ControlKind::Button: return "QPushButton";
    case ControlKind::SpeedButton: return "QToolButton";
    case ControlKind::Label: return "QLabel";
    case ControlKind::ComboBox: return "QComboBox";
    case ControlKind::CheckBox: return "QCheckBox";
    case ControlKind::ListBox: return "QListWidget";
    // The class name in Qt's meta-object includes the namespace, so the project's own widgets need
    // the qualified name here.
    case ControlKind::Image: return "tessarin::ImageWidget";
    case ControlKind::Shape: return "tessarin::FrameWidget";
    case ControlKind::Memo: return "QPlainTextEdit";
    case ControlKind::Edit: return "QLineEdit";
  }
  // Reached only for a value outside the cases above. No widget inherits a class with an empty
  // name, so the check that uses the result then fails.
  return "";
}

// QAbstractButton covers push buttons, tool buttons and check boxes in one cast. A widget that is
// neither a button nor a label gives an empty string, which callers take as nothing to compare.
QString ShownText(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return {};
}

TEST_F(MainWindowTest, EveryControlIsAWidgetInItsModelState) {
  for (const TControl* control : model->controls.All()) {
    SCOPED_TRACE(control->Name);
    QWidget* w = widget(control->Name.c_str());
    // ASSERT leaves the whole test at the first control without a widget, because the lines below
    // dereference w.
    ASSERT_NE(w, nullptr);
    // inherits() also accepts a subclass, so a control may be built from a class derived from the
    // one expected.
    EXPECT_TRUE(w->inherits(ExpectedClass(control->Kind))) << w->metaObject()->className();
    // An empty Parent stands for the form itself, whose widget bears the object name TMainForm.
    EXPECT_EQ(w->parentWidget()->objectName().toStdString(),
              control->Parent.empty() ? "TMainForm" : control->Parent);
    EXPECT_EQ(w->geometry(), QRect(control->Left, control->Top, control->Width, control->Height));
    EXPECT_EQ(w->toolTip().toStdString(), control->Hint);
    // isHidden() asks for the widget's own flag. isVisible() would also be false for a shown
    // control inside a hidden panel and would not match the model's Visible.
    EXPECT_EQ(!w->isHidden(), control->Visible);
    // A control tied to an action takes its enabled state from the action, and its own Enabled
    // counts only when there is none.
    const TAction* action = model->controls.ActionOf(*control);
    EXPECT_EQ(w->isEnabled(), action ? action->Enabled : control->Enabled);
    if (control->Kind == ControlKind::Button || control->Kind == ControlKind::Label ||
        control->Kind == ControlKind::CheckBox)
      EXPECT_EQ(ShownText(w).toStdString(), control->Caption);
    if (control->Kind == ControlKind::Image) EXPECT_EQ(w->accessibleName(), AccessibleNameOf(control->Name));
  }
}

// One row of the table below. A row may leave values open: a width of 0 skips the size, and a null
// or empty text or hint skips that comparison. Visible and enabled are compared for every row.
struct Expected {
  const char* name;
  int x, y, w, h;  // x == INT_MIN: the design gives no position
  const char* text;
  const char* hint;
  bool visible, enabled;
};
// The mark has to lie outside real coordinates. A small negative number would not do, as p_status
// stands at x = -1.
constexpr int kAny = INT_MIN;

// The layout after a start without arguments, as the design gives it.
const Expected kDesign[] = {
    {"p_hh", 1, 0, 105, 177, "", "", true, true},
    {"b_new", kAny, 0, 0, 0, "New", "", true, true},
    {"b_load1", kAny, 0, 0, 0, "Load 1", "Load font 1, or both from a .fn2 (or drop the file on the window)", true,
     true},
    {"b_load2", kAny, 0, 0, 0, "Load 2", "Load font 2 (or drop the file on the lower half of the font map)", true,
     true},
    {"b_save1", kAny, 0, 0, 0, "Save 1", "", true, true},
    {"b_save1as", kAny, 0, 0, 0, "as...", "", true, true},
    {"b_about", kAny, 0, 0, 0, "About", "", true, true},
    {"b_quit", kAny, 0, 0, 0, "Quit", "", true, true},
    {"p_xx", 113, 0, 289, 177, "", "", true, true},
    {"i_ch", 64, 8, 160, 160, "", "", true, true},
    {"Ic1", 8, 8, 49, 17, "", "", true, true},
    {"Ic2", 232, 8, 49, 17, "", "", true, true},
    {"b_rol", kAny, 0, 49, 17, "ROL", "Rotate Left (R)", true, true},
    {"b_ror", kAny, 0, 49, 17, "ROR", "Rotate Right (Shift+R)", true, true},
    {"b_hmir", kAny, 0, 49, 17, "H MIR", "Horizontal Mirror (M)", true, true},
    {"b_vmir", kAny, 0, 49, 17, "V MIR", "Vertical Mirror (Shift+M)", true, true},
    {"b_inv", kAny, 0, 49, 17, "INV", "Invert (i)", true, true},
    {"b_resd", kAny, 0, 49, 17, "RES D", "Restore Default", true, true},
    {"b_ress", kAny, 0, 49, 17, "RES S", "Restore Last Saved", true, true},
    {"b_cpy", kAny, 0, 49, 17, "CPY", "Copy To Clipboard", true, true},
    {"b_pst", kAny, 0, 49, 17, "PST", "Paste From Clipboard", true, true},
    {"p_zz", 409, 0, 105, 177, "", "", true, true},
    {"b_gfx", kAny, 0, 0, 0, "Change GFX", "Graphics 0 <--> 12", true, true},
    {"i_col", 8, 40, 89, 56, "", "Shift+Click to restore default", true, true},
    {"b_colorSwitch", kAny, 0, 64, 25, "Recolor", nullptr, true, false},
    {"b_colorSwSetup", kAny, 0, 22, 22, nullptr, nullptr, true, false},
    {"b_exportBMP", kAny, 0, 0, 0, "Export font", "", true, true},
    {"p_status", -1, 179, 515, 25, "", "", true, true},
    {"l_char", kAny, 0, 0, 0, "Char: Font 1 $00 #0", "", true, true},
    {"l_col", kAny, 0, 0, 0, "Color:", "", true, true},
    {"i_actcol", 232, 6, 49, 17, "", "", true, true},
    {"SpeedButtonUndo", 315, 1, 22, 22, nullptr, "Undo Font Change", true, false},
    {"SpeedButtonRedo", 344, 1, 22, 22, nullptr, "Redo Font Change", true, false},
    {"SpeedButtonMegaCopy", kAny, 0, 0, 0, "Mega Copy", "Toggle MegaCopy Mode", true, true},
    {"I_fn", 2, 208, 512, 256, "", "", true, true},
    {"i_chset", 520, 0, 15, 416, "", "Click to switch font", true, true},
    {"i_view", 536, 0, 640, 416, "", "", true, true},
    {"i_abo", 536, 136, 512, 128, "", "", true, true},
    {"b_enterText", 520, 416, 89, 25, "Enter text",
     "Text to clipboard, hold SHIFT while clicking to inverse", true, false},
    {"CheckBox40bytes", 696, 422, 66, 17, "40 Bytes", "", true, true},
    {"b_clrview", 768, 416, 89, 25, "Clear View", "", true, true},
    {"b_lview", 864, 416, 89, 25, "Load View", "Load a view file (or drop it on the window)", true, true},
    {"b_sview", 960, 416, 89, 25, "Save View", "", true, true},
    {"Shape1", 0, 206, 20, 20, "", "", true, true},
    {"Shape2", 26, 206, 20, 20, "", "", false, true},
    {"Shape1v", 714, 8, 20, 20, "", "", false, true},
    {"Shape2v", 740, 8, 20, 20, "", "", false, true},
    {"ImageMegacopy", 26, 256, 105, 105, "", "", false, true},
    {"ImageMegaCopyV", 560, 296, 105, 105, "", "", false, true},
    {"p_color_switch", 544, 8, 153, 97, "", "", false, true},
    {"lb_cs1", kAny, 0, 65, 65, "", "", true, true},
    {"lb_cs2", kAny, 0, 65, 65, "", "", true, true},
    {"i_rec1", kAny, 0, 49, 17, "", "", true, true},
    {"i_rec2", kAny, 0, 49, 17, "", "", true, true},
};

TEST_F(MainWindowTest, StartsAsDesigned) {
  EXPECT_TRUE(window->windowTitle().startsWith("Atari Tessarin v"));
  // In the table i_view has x 536 and width 640, which reach 1176. The starting width is 536 + 512
  // = 1048, so 128 pixels fewer.
  EXPECT_EQ(window->size(), QSize(1048, 465));
  // Equal limits are how Qt fixes a window's size, which fits the missing maximize button checked
  // next.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  for (const Expected& e : kDesign) {
    SCOPED_TRACE(e.name);
    QWidget* w = widget(e.name);
    ASSERT_NE(w, nullptr);
    // With x left open the row's y is ignored too, so the 0 written there says nothing about the
    // widget.
    if (e.x != kAny) EXPECT_EQ(w->pos(), QPoint(e.x, e.y));
    if (e.w) EXPECT_EQ(w->size(), QSize(e.w, e.h));
    // The pointer is tested before the character, since some rows hold a null text.
    if (e.text && *e.text) EXPECT_EQ(ShownText(w), e.text);
    if (e.hint && *e.hint) EXPECT_EQ(w->toolTip(), e.hint);
    EXPECT_EQ(!w->isHidden(), e.visible);
    EXPECT_EQ(w->isEnabled(), e.enabled);
  }
  auto* combo = widget<QComboBox>("ComboBoxWriteMode");
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), "Rewrite");
  EXPECT_EQ(combo->itemText(1), "Insert");
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_FALSE(combo->isEditable());
  for (const char* name : {"lb_cs1", "lb_cs2"}) {
    auto* list = widget<QListWidget>(name);
    // item() returns null past the last row, so the count must hold before the items are
    // dereferenced.
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), "BAK (00)");
    EXPECT_EQ(list->item(3)->text(), "PF2 (11)");
    // The distance between the tops of two neighbouring rows is the row height. Four rows of 13
    // take 52 pixels of the list's 65.
    EXPECT_EQ(list->visualItemRect(list->item(1)).top() - list->visualItemRect(list->item(0)).top(), 13);
    EXPECT_EQ(list->currentRow(), 0);
  }
  auto* mega = widget<QToolButton>("SpeedButtonMegaCopy");
  EXPECT_TRUE(mega->isCheckable());
  EXPECT_FALSE(mega->isChecked());
  // These three have a null text in the table, so their icon is what is checked instead.
  for (const char* name : {"SpeedButtonUndo", "SpeedButtonRedo", "b_colorSwSetup"})
    EXPECT_FALSE(widget<QToolButton>(name)->icon().isNull()) << name;
  EXPECT_EQ(widget("i_abo")->cursor().shape(), Qt::PointingHandCursor);
}

// The fixed layout leaves no room to spare: a caption wider than its control is cut.
TEST_F(MainWindowTest, CaptionsFitTheirControls) {
  model->l_char.Caption = "Char: Font 2 $FF #255";  // the widest the status line gets
  sync();
  // The search goes through all levels of children and includes hidden widgets, so captions in
  // panels that are not shown yet are measured as well.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QString text = ShownText(w);
    // Qt creates inner widgets of its own, and those without a name or a text are passed over.
    if (text.isEmpty() || w->objectName().isEmpty()) continue;
    SCOPED_TRACE(w->objectName().toStdString());
    int needed = w->fontMetrics().horizontalAdvance(text);
    // QCheckBox is itself a QAbstractButton, so it must be tested first or its indicator would not
    // be counted. Other buttons get 4 pixels for their edges: one 49 wide, such as b_rol, may hold
    // a caption of up to 45.
    if (qobject_cast<QCheckBox*>(w))
      needed += w->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    else if (qobject_cast<QAbstractButton*>(w))
      needed += 4;
    EXPECT_LE(needed, w->width()) << text.toStdString();
  }
}

TEST_F(MainWindowTest, WindowWidthFollowsTheFortyBytesBox) {
  auto* box = widget<QCheckBox>("CheckBox40bytes");
  // The click goes through the widget, so the box, the model's Checked and the window's width must
  // all follow from one user action.
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_TRUE(model->CheckBox40bytes.Checked);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(window->size(), QSize(1176, 465));
  // The limits must move along with the width, because Qt keeps a window within its minimum and
  // maximum size.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(window->size(), QSize(1048, 465));
}

}  // namespace
}  // namespace tessarin::testing
