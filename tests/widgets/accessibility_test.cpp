// What assistive technology finds in the windows: the pictures and frames by names a
// person understands, each its own, and nothing that is hidden.
#include <QAccessible>
#include <QSet>

#include "MainWindowFixture.h"
#include "convertdialog/TConvertPictureForm.h"
#include "display/TAtariColorSelectorForm.h"
#include "ui/AtariColorSelectorWindow.h"
#include "ui/ConvertPictureWindow.h"

namespace tessarin::testing {
namespace {

QString NameOf(QObject* object) { return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name); }

// Every object assistive technology reaches from the window, as it walks the tree.
QList<QObject*> Reached(QObject* window) {
  QList<QObject*> reached;
  QList<QAccessibleInterface*> pending = {QAccessible::queryAccessibleInterface(window)};
  while (!pending.isEmpty()) {
    QAccessibleInterface* node = pending.takeFirst();
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      EXPECT_EQ(node->indexOfChild(child), i) << NameOf(child->object()).toStdString();
      reached << child->object();
      pending << child;
    }
  }
  return reached;
}

using AccessibilityTest = MainWindowTest;

TEST_F(AccessibilityTest, EveryPictureAndFrameHasANameOfItsOwn) {
  const std::pair<const char*, const char*> named[] = {
      {"I_fn", "Font map"},           {"i_ch", "Editing grid"},         {"i_view", "View"},
      {"i_chset", "Line fonts"},      {"i_col", "Colour registers"},     {"Ic1", "Drawing colour 1"},
      {"Ic2", "Drawing colour 2"},    {"i_actcol", "Active colour"},     {"i_abo", "About Atari Tessarin"},
      {"lb_cs1", "Recolour colour 1"}, {"p_color_switch", "Recolour lists"},
  };
  for (const auto& [control, name] : named) EXPECT_EQ(NameOf(widget(control)), name) << control;
  // Each picture, frame and list is told apart from every other control of the window by
  // its name, which is none of the object names the code goes by.
  QSet<QString> pictures, others;
  for (const TControl* control : model->controls.All()) {
    const QString name = NameOf(widget(control->Name.c_str()));
    const bool captionless = control->Kind == ControlKind::Image || control->Kind == ControlKind::Shape ||
                             control->Kind == ControlKind::ListBox;
    if (!captionless) {
      others << name;
      continue;
    }
    EXPECT_FALSE(name.isEmpty()) << control->Name;
    EXPECT_NE(name.toStdString(), control->Name);
    EXPECT_FALSE(pictures.contains(name)) << name.toStdString() << " twice";
    pictures << name;
  }
  EXPECT_FALSE(pictures.intersects(others)) << "a picture is called as a button is";

  TAtariColorSelectorForm selectorModel;
  selectorModel.FormCreate();
  AtariColorSelectorWindow selector(selectorModel, nullptr);
  EXPECT_EQ(NameOf(selector.findChild<QWidget*>("ImagePalette")), "Palette colours");
  EXPECT_EQ(NameOf(selector.findChild<QWidget*>("ImageSelected")), "Chosen colour");
  TConvertPictureForm convertModel;
  ConvertPictureWindow convert(convertModel, nullptr);
  EXPECT_EQ(NameOf(convert.findChild<QWidget*>("ImagePicture")), "Picture");
  EXPECT_EQ(NameOf(convert.findChild<QWidget*>("ImageResult")), "Result");
}

// Hidden, the previews, frames and the recolour lists are not there to be read; shown,
// they are, in their places. (That a reader is told as they come and go needs the
// accessibility bus: the end-to-end scenario listens.)
TEST_F(AccessibilityTest, HiddenWidgetsAreLeftOutUntilTheyShow) {
  const auto expectReachedAsShown = [this] {
    const QList<QObject*> reached = Reached(window.get());
    for (const TControl* control : model->controls.All()) {
      QWidget* w = widget(control->Name.c_str());
      EXPECT_EQ(reached.contains(w), w->isVisibleTo(window.get())) << control->Name;
    }
  };
  const std::vector<TControl*> sometimes = {&model->ImageMegacopy, &model->ImageMegaCopyV, &model->Shape2,
                                            &model->Shape1v, &model->Shape2v, &model->p_color_switch,
                                            &model->i_abo};
  model->i_abo.Visible = false;
  sync();
  for (const TControl* control : sometimes) ASSERT_FALSE(control->Visible) << control->Name;
  expectReachedAsShown();
  for (TControl* control : sometimes) control->Visible = true;
  sync();
  expectReachedAsShown();
  model->Shape1.Visible = false;
  model->ImageMegacopy.Visible = false;
  sync();
  expectReachedAsShown();
}

}  // namespace
}  // namespace tessarin::testing
