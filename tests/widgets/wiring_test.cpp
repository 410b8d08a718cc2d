// The shell's wiring held to the model: every route names a control the model has, every
// control that takes clicks, the pointer or keys has its route, and every action its
// QAction with the model's key. A name misspelt in a route table fails here.
#include <QAction>
#include <QKeySequence>
#include <map>

#include "MainWindowFixture.h"

namespace tessarin::testing {
namespace {

TEST_F(MainWindowTest, EveryRouteNamesAControlAndEveryControlThatTakesInputHasItsRoute) {
  const MainWindow::Wiring& wiring = window->wiring();
  EXPECT_TRUE(wiring.unknown.empty()) << ::testing::PrintToString(wiring.unknown);

  std::map<std::string, unsigned> routed;
  for (const auto& [name, takes] : wiring.routed) routed[name] |= takes;
  std::map<std::string, const TControl*> controls;
  for (const TControl* control : model->controls.All()) controls[control->Name] = control;
  for (const auto& [name, takes] : routed) EXPECT_TRUE(controls.count(name)) << name;
  for (const auto& [name, control] : controls) {
    const auto found = routed.find(name);
    EXPECT_EQ(found == routed.end() ? 0u : found->second, control->Takes) << name;
  }
  // Some of each, so that a declaration lost on the model's side shows too.
  EXPECT_EQ(model->b_load1.Takes, kTakesClick);
  EXPECT_EQ(model->i_view.Takes, kTakesDrag);
  EXPECT_EQ(model->i_chset.Takes, kTakesMouseDown);

  // The keys: every picture with a keyboard cursor, and no other.
  std::vector<std::string> withCursor;
  for (const TControl* control : model->controls.All())
    if (control->Kind == ControlKind::Image && model->cursors.CursorCell(static_cast<const TImage&>(*control)))
      withCursor.push_back(control->Name);
  EXPECT_EQ(wiring.keys, withCursor);
  EXPECT_EQ(withCursor.size(), 7u);
}

TEST_F(MainWindowTest, EveryActionHasItsQActionWithTheModelsKey) {
  QStringList names;
  for (const auto* list : {&model->ActionListNormalModeOnly, &model->ActionList2}) {
    for (const TAction* action : *list) {
      names << QString::fromStdString(action->Name);
      SCOPED_TRACE(action->Name);
      const auto* qaction = window->findChild<QAction*>(QString::fromStdString(action->Name));
      ASSERT_NE(qaction, nullptr);
      EXPECT_EQ(qaction->shortcut(), QKeySequence(QString::fromStdString(action->ShortCut)));
      EXPECT_EQ(qaction->shortcutContext(), Qt::WindowShortcut);
      EXPECT_EQ(qaction->isEnabled(), action->Enabled);
    }
  }
  // And no key the model does not know of.
  for (const QAction* qaction : window->findChildren<QAction*>())
    if (!qaction->shortcut().isEmpty()) EXPECT_TRUE(names.contains(qaction->objectName())) << qaction->objectName().toStdString();
}

}  // namespace
}  // namespace tessarin::testing
